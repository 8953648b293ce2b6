/*
 * Runs a tile puzzle in which the unlocked tiles of a level are shuffled and the player swaps them
 * in pairs until each is back where it started. Build reads the level object's children by index,
 * records the solved positions and starts Reveal, which shows the solution and then deals the
 * shuffled board. After that tileButton handles each press, passing it to Deselect, Shake or
 * SwapTiles, and a winning swap arms Update to open another level on the next press. A tile moves
 * between parent layers while it is handled, and its object name, a running number given by Build,
 * leads it back to its column.
 */
#include "games/puzzles/huecolors/huecolors.h"

#include <string>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/common/haptics.h"

namespace games::huecolors {

namespace {

constexpr int kDefaultVibrationMs = 400;  // the device's plain vibration
// Index of the first difficult level offered right after the first win, so levels 0 to 2 are
// passed over that time.
constexpr int kMinDifficultAfterFirstWin = 3;

// Animates x and y separately and leaves z alone, since tiles are hidden with a scale of {0, 0,
// 1}.
void ScaleXY(engine::Transform* t, float to, float seconds) {
    engine::DO::ScaleX(t, to, seconds).SetEase(engine::Ease::Linear);
    engine::DO::ScaleY(t, to, seconds).SetEase(engine::Ease::Linear);
}

void MoveXY(engine::Transform* t, engine::Vector3 to, float seconds) {
    engine::DO::LocalMoveX(t, to.x, seconds).SetEase(engine::Ease::Linear);
    engine::DO::LocalMoveY(t, to.y, seconds).SetEase(engine::Ease::Linear);
}

engine::Button* ButtonOf(engine::GameObject* tile) { return tile ? tile->GetComponent<engine::Button>() : nullptr; }

}  // namespace

engine::Ref<HueColorScript> HueColorScript::ins;

void TileShake::Play() {
    engine::Transform* t = transform();
    // A second shake could otherwise start from a half-turned tile and leave it crooked, so the
    // running tween is stopped and the rotation reset first.
    engine::TweenManager::Kill(t);
    t->SetLocalRotation(engine::Quaternion::identity);
    engine::DO::PunchRotation(t, {0, 0, degrees}, seconds, 12, 0.8f);
}

void HueColorScript::Awake() {
    ins = this;
    const auto& list = ChosenList();
    // Range excludes its upper end, so the size itself is never picked. An empty list gives 0, for
    // which CurrentLevel returns null and Build logs an error.
    levelIndex = list.empty() ? 0 : engine::Random::Range(0, static_cast<int>(list.size()));
    for (auto* l : {&simpleLevels, &difficultLevels})
        for (auto& level : *l)
            if (auto* go = level.get()) go->SetActive(false);
    if (auto* level = CurrentLevel()) level->SetActive(true);
}

void HueColorScript::Start() { Build(); }

void HueColorScript::OnDestroy() {
    // Clears the shared reference only if it still points here, so an instance that has since
    // taken over stays registered.
    if (ins.get() == this) ins.reset();
}

// The saved flag is 0 until the first win, when Update sets it to 1; from then on the difficult
// list is used, in later runs as well.
const std::vector<engine::Ref<engine::GameObject>>& HueColorScript::ChosenList() const {
    return engine::PlayerPrefs::GetInt(kInitialKey, 0) != 0 ? difficultLevels : simpleLevels;
}

engine::GameObject* HueColorScript::CurrentLevel() const {
    const auto& list = ChosenList();
    if (levelIndex < 0 || levelIndex >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(levelIndex)].get();
}

// A tile is locked while its first child, the marker, is active. A tile without children counts as
// unlocked.
bool HueColorScript::IsLocked(const engine::GameObject* tile) {
    return tile && tile->transform()->childCount() > 0 && tile->transform()->GetChild(0)->gameObject()->activeSelf();
}

// Build numbers tiles column by column, so dividing by rows gives the column: with 5 rows, tile
// "12" belongs to column 2. This holds only if each column before it supplied its full number of
// rows.
engine::Transform* HueColorScript::ColumnOf(const engine::GameObject* tile) const {
    if (!tile || rows <= 0) return nullptr;
    int number = -1;
    try {
        // stoi throws on a name that is not a number, and such a tile simply has no home column.
        number = std::stoi(tile->name);
    } catch (...) {
        return nullptr;
    }
    const size_t column = static_cast<size_t>(number / rows);
    // A negative number would wrap to a huge or wrong column when cast, so it is rejected before
    // anything is indexed.
    if (number < 0 || column >= tilesParent.size() || !tilesParent[column]) return nullptr;
    return tilesParent[column]->transform();
}

void HueColorScript::Build() {
    // Stays active until Reveal has dealt the board, and comes back when the level is won.
    if (auto* g = gameDissableLayer.get()) g->SetActive(true);
    if (auto* h = hueHue.get()) h->SetActive(true);
    if (auto* t = tapToNext.get()) t->transform()->SetLocalScale({0, 0, 1});
    tilesParent.clear();
    myTiles.clear();
    tiles.assign(static_cast<size_t>(columns), std::vector<engine::Ref<engine::GameObject>>(static_cast<size_t>(rows)));
    locks.clear();
    tilePositions.clear();
    unlockedTiles.clear();
    unlockedTilesPosition.clear();
    tileSwap1.reset();
    isSwapNow = false;
    isSwapRunning = false;
    isRevealed = false;
    engine::GameObject* level = CurrentLevel();
    // The children are read up to index 9 below, so a level with fewer than ten cannot be used.
    if (!level || level->transform()->childCount() < 10) {
        engine::Log::Error("[HueColorScript] level " + std::to_string(levelIndex) + " is missing or incomplete.");
        return;
    }
    engine::Transform* lt = level->transform();
    // The columns are children 1 to columns, between the back layer at 0 and the locked layer at
    // 7. More than six columns would run into the layers.
    for (int c = 1; c <= columns; ++c) tilesParent.emplace_back(lt->GetChild(c)->gameObject());
    lockedTileParent = lt->GetChild(7)->gameObject();
    frontParent = lt->GetChild(8)->gameObject();
    backParent = lt->GetChild(0)->gameObject();
    gameCompletedHeart = lt->GetChild(9)->gameObject();
    gameCompletedHeart->SetActive(false);
    for (int c = 0; c < columns; ++c) {
        engine::Transform* column = tilesParent[static_cast<size_t>(c)]->transform();
        for (int r = 0; r < rows && r < column->childCount(); ++r) {
            engine::GameObject* tile = column->GetChild(r)->gameObject();
            tile->transform()->SetLocalScale({0, 0, 1});
            // The name equals the tile's index in myTiles and tilePositions. ColumnOf and the
            // check for a repeated press both depend on it.
            tile->name = std::to_string(myTiles.size());
            myTiles.emplace_back(tile);
            engine::GameObject* marker = tile->transform()->GetChild(0)->gameObject();
            // A level won earlier in this run shrank its markers; they show again on the new board.
            marker->transform()->SetLocalScale(engine::Vector3::one);
            locks.emplace_back(marker);
            tiles[static_cast<size_t>(c)][static_cast<size_t>(r)] = tile;
            const engine::Vector3 at = tile->transform()->localPosition();
            // The position before shuffling is the solution, kept at the same index as the tile
            // for isGameCompleted to compare.
            tilePositions.push_back(at);
            if (auto* label = tile->transform()->GetChild(1)->GetComponent<engine::Text>())
                label->text = engine::fmt::Float(at.x) + "," + engine::fmt::Float(at.y);
            // Tiles whose marker is hidden may move; each goes into both lists, so the two start
            // out matched.
            if (!marker->activeSelf()) {
                unlockedTilesPosition.push_back(at);
                unlockedTiles.emplace_back(tile);
            }
        }
    }
    if (columns > 4 && rows > 3 && tiles[4][3]) engine::Log::Info("Item: " + tiles[4][3]->name);
    StartCoroutine(Reveal());
}

engine::Routine HueColorScript::Reveal() {
    // Rows appear from the first to the last, 0.05 seconds apart, and the finished picture then
    // stays for a second.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            if (auto* tile = tiles[static_cast<size_t>(c)][static_cast<size_t>(r)].get())
                ScaleXY(tile->transform(), 1.f, 0.25f);
        co_await engine::WaitForSeconds(0.05f);
    }
    co_await engine::WaitForSeconds(1.f);
    for (auto& tile : unlockedTiles) {
        if (tile) ScaleXY(tile->transform(), 0.f, 0.25f);
        co_await engine::WaitForSeconds(0.05f);
    }
    co_await engine::WaitForSeconds(0.25f);
    const int n = static_cast<int>(unlockedTiles.size());
    // Fisher-Yates shuffle: each place i takes a random tile from i to n - 1. Only the tiles are
    // mixed; unlockedTilesPosition keeps its order, so tile j is then dealt to free place j.
    for (int i = 0; i < n; ++i) {
        const int k = engine::Random::Range(i, n);
        std::swap(unlockedTiles[static_cast<size_t>(i)], unlockedTiles[static_cast<size_t>(k)]);
    }
    for (int j = 0; j < n; ++j) {
        if (auto* tile = unlockedTiles[static_cast<size_t>(j)].get()) {
            // The tile stays under its own column while taking a local position that may come from
            // another, which works as long as the columns share one origin.
            tile->transform()->SetLocalPosition(unlockedTilesPosition[static_cast<size_t>(j)]);
            ScaleXY(tile->transform(), 1.f, 0.25f);
        }
        co_await engine::WaitForSeconds(0.05f);
    }
    engine::Log::Info("HGello");
    if (auto* g = gameDissableLayer.get()) g->SetActive(false);
    isRevealed = true;
}

void HueColorScript::Deselect() {
    engine::GameObject* selected = tileSwap1.get();
    if (!selected) return;
    // The selection pulse loops without end, so it must be killed before the tile is scaled back
    // to 1.
    engine::TweenManager::Kill(selected->transform());
    ScaleXY(selected->transform(), 1.f, 0.25f);
    if (engine::Transform* home = ColumnOf(selected)) selected->transform()->SetParent(home, true);
    tileSwap1.reset();
}

void HueColorScript::tileButton(engine::GameObject* tile) {
    if (!tile) return;
    // A running swap still moves the selected tile; a press now would pull it from under the swap.
    if (isSwapRunning) return;
    if (auto* s = tapSound.get()) s->Play();
    // A locked tile can't be moved, so pressing it buzzes, shakes it and also drops the current
    // selection.
    if (IsLocked(tile)) {
        kit::BuzzFor(kDefaultVibrationMs);
        isSwapNow = false;
        // Shake switches the button on again after its 0.75 seconds, so presses on this tile can't
        // stack up shakes.
        if (auto* b = ButtonOf(tile)) b->SetInteractable(false);
        Deselect();
        StartCoroutine(Shake(tile));
        return;
    }
    engine::GameObject* selected = tileSwap1.get();
    // Pressing the selected tile again cancels the selection; names are unique within a board, so
    // they identify the tile.
    if (selected && selected->name == tile->name) {
        Deselect();
        isSwapNow = false;
        return;
    }
    if (isSwapNow && selected) {
        isSwapNow = false;
        StartCoroutine(SwapTiles(tile));
        return;
    }
    // Taken before the tile changes parent, because SwapTiles sends the other tile to this place.
    swapVector1 = tile->transform()->localPosition();
    if (auto* front = frontParent.get()) tile->transform()->SetParent(front->transform(), true);
    tileSwap1 = tile;
    // Pulses until Deselect or SwapTiles kills the tween; x and y need a loop each.
    engine::DO::ScaleX(tile->transform(), 1.1f, 0.25f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
    engine::DO::ScaleY(tile->transform(), 1.1f, 0.25f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
    isSwapNow = true;
}

// Holds a reference instead of a plain pointer because the tile may be destroyed during the wait,
// so it is looked up again afterwards.
engine::Routine HueColorScript::Shake(engine::Ref<engine::GameObject> tile) {
    if (auto* t = tile.get()) {
        if (auto* layer = lockedTileParent.get()) t->transform()->SetParent(layer->transform(), true);
        if (auto* shake = t->GetComponent<TileShake>()) shake->Play();
    }
    co_await engine::WaitForSeconds(0.75f);
    if (auto* t = tile.get()) {
        if (engine::Transform* home = ColumnOf(t)) t->transform()->SetParent(home, true);
        if (auto* b = ButtonOf(t)) b->SetInteractable(true);
    }
}

engine::Routine HueColorScript::SwapTiles(engine::Ref<engine::GameObject> second) {
    engine::GameObject* first = tileSwap1.get();
    engine::GameObject* other = second.get();
    if (!first || !other) co_return;
    // Set before the first wait, so that tileButton turns presses away for as long as the two
    // tiles are moving.
    isSwapRunning = true;
    swapVector2 = other->transform()->localPosition();
    // The second tile passes behind the board while the selected one stays in the front layer.
    if (auto* back = backParent.get()) other->transform()->SetParent(back->transform(), true);
    MoveXY(first->transform(), swapVector2, 0.25f);
    MoveXY(other->transform(), swapVector1, 0.25f);
    co_await engine::WaitForSeconds(0.25f);
    if ((first = tileSwap1.get())) {
        // Ends the pulse and whatever is left of the move. The exact target is then set by hand,
        // because isGameCompleted compares positions for equality.
        engine::TweenManager::Kill(first->transform());
        first->transform()->SetLocalPosition({swapVector2.x, swapVector2.y, first->transform()->localPosition().z});
        ScaleXY(first->transform(), 1.f, 0.25f);
        if (engine::Transform* home = ColumnOf(first)) first->transform()->SetParent(home, true);
    }
    if ((other = second.get()))
        if (engine::Transform* home = ColumnOf(other)) other->transform()->SetParent(home, true);
    // Cleared once both tiles are back in their columns; from here a new press is accepted.
    tileSwap1.reset();
    isSwapRunning = false;
    co_await engine::WaitForSeconds(0.25f);
    if (!isGameCompleted()) co_return;
    isLevelComplete = true;
    if (auto* g = gameDissableLayer.get()) g->SetActive(true);
    if (auto* h = gameCompletedHeart.get()) h->SetActive(true);
    for (auto& marker : locks)
        if (auto* m = marker.get()) ScaleXY(m->transform(), 0.f, 0.5f);
    co_await engine::WaitForSeconds(0.5f);
    if (auto* h = hueHue.get()) h->SetActive(false);
    if (auto* t = tapToNext.get()) ScaleXY(t->transform(), 0.35f, 0.5f);
}

bool HueColorScript::isGameCompleted() {
    verifyTiles.clear();
    verifyTilePositions.clear();
    for (auto& column : tilesParent) {
        if (!column) continue;
        engine::Transform* ct = column->transform();
        for (int i = 0; i < ct->childCount(); ++i) {
            verifyTiles.emplace_back(ct->GetChild(i)->gameObject());
            verifyTilePositions.push_back(ct->GetChild(i)->localPosition());
        }
    }
    if (myTiles.size() != tilePositions.size() || myTiles.empty()) return false;
    // Compares each tile with its own recorded place, so two tiles standing in each other's places
    // fail the check even if they look alike.
    for (size_t i = 0; i < myTiles.size(); ++i) {
        engine::GameObject* tile = myTiles[i].get();
        if (!tile || !(tile->transform()->localPosition() == tilePositions[i])) return false;
    }
    return true;
}

void HueColorScript::Update() {
    if (!isLevelComplete || !engine::Input::GetMouseButtonDown(0)) return;
    // Cleared at once so that one press moves on by one level.
    isLevelComplete = false;
    // Fetched before the saved flag changes: after the first win CurrentLevel would look in the
    // difficult list and the finished simple level would stay visible.
    engine::GameObject* won = CurrentLevel();
    tilesParent.clear();
    myTiles.clear();
    tiles.clear();
    locks.clear();
    tilePositions.clear();
    unlockedTiles.clear();
    unlockedTilesPosition.clear();
    lockedTileParent.reset();
    frontParent.reset();
    backParent.reset();
    gameCompletedHeart.reset();
    if (won) won->SetActive(false);
    const int count = static_cast<int>(difficultLevels.size());
    if (engine::PlayerPrefs::GetInt(kInitialKey, 0) == 0) {
        engine::PlayerPrefs::SetInt(kInitialKey, 1);
        // With 10 difficult levels this picks from 3 to 9. With 3 or fewer the range would be
        // empty, so the first level is used.
        if (count > kMinDifficultAfterFirstWin) {
            levelIndex = engine::Random::Range(kMinDifficultAfterFirstWin, count);
        } else {
            engine::Log::Warning(
                "[HueColorScript] too few difficult levels to start from the fourth; using the first.");
            levelIndex = 0;
        }
    } else {
        // Later wins draw from the whole difficult list, and the level just won may come up again.
        levelIndex = count > 0 ? engine::Random::Range(0, count) : 0;
    }
    if (auto* level = CurrentLevel()) level->SetActive(true);
    Build();
}

}  // namespace games::huecolors
