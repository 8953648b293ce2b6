/*
 * Builds the home tiles once and puts them in the manifest's order. Start leads to
 * BuildFromManifest, which records the positions and then makes the tiles either in one go or over
 * several frames; both ways end in FinishPopulate, which sorts, starts the icon drawing and tells
 * the listeners. built_ and populating_ keep a second build from starting. Positions are matched
 * by tile name, so a tile must carry its game's name.
 */
#include "shell/catalogue.h"

#include <algorithm>
#include <set>

#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "shell/dynamic_games.h"
#include "shell/favourites.h"
#include "shell/game_item_ui.h"
#include "shell/game_loop.h"

namespace shell {

using engine::GameObject;
using engine::Log;
using engine::Ref;

Ref<ScrollListController> ScrollListController::ins;
std::unordered_map<std::string, int> ScrollListController::Gameposition;

void ScrollListController::Awake() { ins = this; }

void ScrollListController::OnDestroy() {
    // Cleared only if it still points here, so that destroying an old list does not unhook a newer
    // one.
    if (ins.get() == this) ins = nullptr;
}

void ScrollListController::Start() { BuildFromManifest(); }

void ScrollListController::BuildFromManifest() {
    if (built_) return;
    MainScreenlist.clear();
    // Without a manifest the list stays empty, every new name counts as unlisted, and the tiles
    // keep the designers' order.
    if (auto* manifest = DynamicControl::DynamicGames::ins.get())
        if (const auto* list = manifest->GetList("mainlist")) MainScreenlist = *list;
    // Entry 0 is skipped, so positions start at 1 and 0 is left to mean unlisted. try_emplace
    // keeps the first position: for main, B, A, B the result is B 1 and A 2.
    for (size_t j = 1; j < MainScreenlist.size(); ++j) Gameposition.try_emplace(MainScreenlist[j], static_cast<int>(j));
    if (tilesPerFrame > 0) {
        if (!populating_) StartCoroutine(PopulateGradually());
    } else {
        PopulateList();
    }
}

void ScrollListController::PopulateList() {
    if (built_ || populating_) return;
    built_ = true;
    if (gameItems.empty())
        for (const auto& registration : GameRegistry::All()) gameItems.push_back(registration.data);
    GameObject* container = contentPanel.get();
    for (const auto& record : gameItems) GameCreation(record, container);
    FinishPopulate();
}

engine::Routine ScrollListController::PopulateGradually() {
    if (built_ || populating_) co_return;
    populating_ = true;
    if (gameItems.empty())
        for (const auto& registration : GameRegistry::All()) gameItems.push_back(registration.data);
    // A copy: the records may change while the tiles are made over several frames.
    const std::vector<MiniGameData> records = gameItems;
    int made = 0;
    for (const auto& record : records) {
        GameCreation(record, contentPanel.get());
        // With tilesPerFrame 3 and 7 records it pauses after the third and sixth tile and finishes
        // in the third frame.
        if (++made % tilesPerFrame == 0) co_await engine::NextFrame();
    }
    // Both flags change before FinishPopulate, so listeners of OnPopulateListCompleted already see
    // built() as true.
    populating_ = false;
    built_ = true;
    FinishPopulate();
}

void ScrollListController::FinishPopulate() {
    // Started ahead of the sort, but it waits a second before it touches the tiles, so its indexes
    // refer to the sorted list.
    StartCoroutine(GamesPositionIssue());

    std::set<std::string> reported;
    auto position = [&reported](const Ref<GameObject>& tile) {
        const std::string& name = tile ? tile->name : std::string();
        auto it = Gameposition.find(name);
        if (it != Gameposition.end()) return it->second;
        // The sort asks for the same tile many times; the set limits the warning to one for each
        // name.
        if (reported.insert(name).second) Log::Warning("Key not found: " + name);
        return 0;
    };
    // Unlisted games (position 0) come first; equal positions keep the designers' order.
    std::stable_sort(MainScreenGamesList.begin(), MainScreenGamesList.end(),
                     [&](const Ref<GameObject>& a, const Ref<GameObject>& b) { return position(a) < position(b); });
    // Rising order matters: placing a tile at i leaves those already placed before it where they
    // are.
    for (size_t i = 0; i < MainScreenGamesList.size(); ++i)
        if (MainScreenGamesList[i]) MainScreenGamesList[i]->transform()->SetSiblingIndex(static_cast<int>(i));
    if (makeIcon) StartCoroutine(FillMissingIcons());
    OnPopulateListCompleted.Invoke();
}

engine::Routine ScrollListController::FillMissingIcons() {
    int drawn = 0;
    // Walks by index and fetches the tile afresh each time, because the list may grow or tiles may
    // be destroyed while the routine is paused.
    for (size_t i = 0; i < MainScreenGamesList.size(); ++i) {
        GameObject* tile = MainScreenGamesList[i].get();
        GameItemUI* item = tile ? tile->GetComponent<GameItemUI>() : nullptr;
        if (!item || !item->icon || item->icon->sprite) continue;
        EnsureIcon(item);
        // Counts only icons drawn here, so tiles that have a picture use up none of the frame's
        // share. The max keeps the divisor above zero.
        if (++drawn % std::max(iconsPerFrame, 1) == 0) co_await engine::NextFrame();
    }
}

GameObject* ScrollListController::GameCreation(const MiniGameData& record, GameObject* container) {
    if (!itemUIPrefab) {
        Log::Error("[ScrollListController] no tile template; " + record.gameName + " gets no tile");
        return nullptr;
    }
    GameObject* tile = engine::Instantiate(itemUIPrefab.get(), container ? container->transform() : nullptr);
    if (!tile) return nullptr;
    // Only tiles made in the home panel join the home list; a caller passing another container
    // must keep track of the returned tile itself.
    if (container && container == contentPanel.get()) MainScreenGamesList.push_back(tile);
    if (auto* item = tile->GetComponent<GameItemUI>())
        item->Setup(record);
    else
        tile->name = record.gameName;
    return tile;
}

void ScrollListController::EnsureIcon(GameItemUI* tile) const {
    if (!tile || !tile->icon || tile->icon->sprite || !makeIcon) return;
    tile->icon->sprite = makeIcon(tile->gameObject()->name);
    tile->icon->SetEnabled(true);
}

GameItemUI* ScrollListController::FindTile(std::string_view gameName) const {
    for (const auto& tile : MainScreenGamesList)
        if (tile && tile->name == gameName) return tile->GetComponent<GameItemUI>();
    return nullptr;
}

namespace {
// Moves each tile's first child, leaving the tile's own position alone. c counts from the start
// point, skipped tiles included, and c / 2 drops the remainder: with start 2 and offset 10, tiles
// 2 and 3 rise by 10, 4 and 5 by 11. The shift is added to the current position, so a second call
// would add up.
void Nudge(const std::vector<Ref<GameObject>>& tiles, int start, float offset) {
    for (size_t i = static_cast<size_t>(std::max(start, 0)), c = 0; i < tiles.size(); ++i, ++c) {
        if (!tiles[i] || tiles[i]->transform()->childCount() == 0) continue;
        auto* first = engine::RectTransform::Of(tiles[i]->transform()->GetChild(0)->gameObject());
        if (!first) continue;
        engine::Vector2 p = first->anchoredPosition();
        p.y += offset + static_cast<float>(c / 2);
        first->SetAnchoredPosition(p);
    }
}
}  // namespace

engine::Routine ScrollListController::GamesPositionIssue() {
    co_await engine::WaitForSeconds(1.f);
    Nudge(MainScreenGamesList, startPointofPositioning, gamePositionOffsetValue);
    if (GameLoopManager* loop = GameLoopManager::ins.get(); loop && loop->mainContent)
        if (auto* fitter = loop->mainContent->GetComponent<engine::ContentSizeFitter>())
            fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    // Looked up after the wait, so favourites that appeared during that second are included.
    if (FavouriteManager* favourites = FavouriteManager::ins.get())
        Nudge(favourites->listOfFavouriteGames, startPointofPositioning, gamePositionOffsetValue);
}

}  // namespace shell
