/*
 * Runs one game tile: Setup fills it from a catalogue record, and a tap goes through
 * ActivatePrefab, StartingGame and Gameplay to GameLoopManager. A built-in game's template is
 * resolved at the tap; a package game's is downloaded first, and the entry follows when the load
 * ends. Tiles with the same package address are grouped in a static map, so one download gives all
 * of them the template.
 */
#include "shell/game_item_ui.h"

#include "engine/assets/assets.h"
#include "engine/assets/icons.h"
#include "engine/core/application.h"
#include "engine/net/reachability.h"
#include "engine/prefs/prefs.h"
#include "platform/endpoints.h"
#include "shell/catalogue.h"
#include "shell/favourites.h"
#include "shell/game_loop.h"
#include "shell/localization_manager.h"
#include "shell/screen_fit.h"
#include "shell/ui_manager.h"

namespace shell {

using engine::GameObject;
using engine::Log;
using engine::Ref;

bool GameItemUI::isGameClicked = false;
// Package address to the tiles that show that package. An entry stays after its list is emptied,
// which still marks the address as known.
std::map<std::string, std::vector<Ref<GameItemUI>>> GameItemUI::assetBundleCache;
std::map<std::string, int> GameItemUI::indexs;
std::vector<Ref<GameItemUI>> GameItemUI::MysteryGames;
std::map<std::string, std::vector<Ref<GameObject>>> GameItemUI::gameObjectsByName;

// These containers are static and outlive the tiles, so what they hold stays until it is cleared
// here.
void GameItemUI::ResetShared() {
    isGameClicked = false;
    assetBundleCache.clear();
    indexs.clear();
    MysteryGames.clear();
    gameObjectsByName.clear();
}

// Falls back from the label to the record and then to the object's name, so a tile without a label
// or a record still has a name for events and keys.
std::string GameItemUI::shownName() const {
    if (nameText) return nameText->text;
    return mydata ? mydata->gameName : gameObject()->name;
}

void GameItemUI::Setup(const MiniGameData& data) {
    mydata = data;
    if (NewTag) NewTag->SetActive(data.isNewGame);
    if (icon) {
        icon->sprite = data.icon;
        icon->SetEnabled(data.icon != nullptr);  // a drawn icon may follow (the home list's makeIcon)
    }
    if (bg && data.bg) bg->sprite = data.bg;
    if (nameText) nameText->text = data.gameName;
    // The object's name doubles as a key: ResolvePrefab finds a missing record by it and the
    // favourites check looks it up.
    gameObject()->name = data.gameName;
    engine::PlayerPrefs::SetInt(data.gameName + "firstSession", 0);
    if (UIManager* ui = UIManager::ins.get())
        ui->RegisterGameObject(gameObject()->name, RewardGiftBox.get());
    else
        gameObjectsByName[gameObject()->name].push_back(RewardGiftBox);

    if (data.IamAssetbundlegame) {
        Am_i_Unlocked = true;
        url = platform::CurrentEndpoints().BundleUrl(data.assetbundleName);
        // Showing the gift box is what locks the tile, since isGameLocked reads the box's
        // visibility.
        if (RewardGiftBox) RewardGiftBox->SetActive(true);
        // Read before the label is localised at the end of Setup, so the key is the untranslated
        // game name.
        std::string key = nameText ? nameText->text : data.gameName;
        // The first tile of an address takes a new place in the mystery list; later ones reuse it.
        // With two tiles listed, a new package becomes the third and gets index 3 - 1 = 2, and
        // another tile with the same address and name gets 2 as well.
        if (auto it = assetBundleCache.find(url); it != assetBundleCache.end()) {
            it->second.push_back(this);
            if (auto found = indexs.find(key); found != indexs.end()) MysteryIndex = found->second;
        } else {
            auto& mystery = UIManager::ins ? UIManager::ins->MysteryGames : MysteryGames;
            mystery.push_back(this);
            MysteryIndex = static_cast<int>(mystery.size()) - 1;
            indexs[key] = MysteryIndex;
            assetBundleCache[url] = {Ref<GameItemUI>(this)};
        }
    }
    // A built-in game's template is looked up at the tap, so the catalogue builds no game trees.

    if (engine::PlayerPrefs::GetInt(data.gameName + "favourite") == 1)
        if (FavouriteManager* favourites = FavouriteManager::ins.get();
            favourites && !favourites->Contains(gameObject()->name))
            favourites->DuplicateObjectInFavourite(this, data.IamAssetbundlegame);

    isNewGame = data.isNewGame;
    // Setup adds listeners without removing earlier ones, so run it once per tile.
    if (actionButton) actionButton->onClick.AddListener([this] { ActivatePrefab(); });
    if (giftBoxButton) giftBoxButton->onClick.AddListener([this] { ShowMisteryPanel(); });

    if (nameText) {
        if (Localizationmanager* loc = Localizationmanager::ins.get())
            loc->SetAndRegister(nameText.get(), data.gameName);
        else
            nameText->text = Localizationmanager::LocalizeText(data.gameName);
    }
}

// With build false only a template that is already built is picked up, and the result is true even
// when there is none yet. Callers that pass false must check itemPrefab before using it.
bool GameItemUI::ResolvePrefab(bool build) {
    if (itemPrefab) return true;
    if (!mydata)
        if (ScrollListController* list = ScrollListController::ins.get())
            for (const auto& record : list->gameItems)
                if (record.gameName == gameObject()->name) {
                    mydata = record;
                    break;
                }
    // Package games stop here: their template comes from the download, not from the built-in
    // assets.
    if (!mydata || mydata->IamAssetbundlegame || mydata->prefab.empty() || !engine::Assets::HasTemplate(mydata->prefab))
        return false;
    itemPrefab = build ? engine::Assets::Template(mydata->prefab) : engine::Assets::BuiltTemplate(mydata->prefab);
    return itemPrefab || !build;
}

// Answers without building anything, and unlike ResolvePrefab it does not search the catalogue for
// a missing record.
bool GameItemUI::HasTemplate() const {
    return itemPrefab || (mydata && !mydata->IamAssetbundlegame && !mydata->prefab.empty() &&
                          engine::Assets::HasTemplate(mydata->prefab));
}

void GameItemUI::ActivatePrefab() {
    ResolvePrefab();
    // An unset hook lets the tap through; a hook that returns false swallows it.
    if (longPressReady && !longPressReady()) return;
    if (!itemPrefab && mydata && mydata->IamAssetbundlegame && !isGameLocked()) {
        // The package is not here yet: fetch it and enter once it has loaded.
        enterWhenLoaded_ = true;
        // The flag is set first because DownloadNow clears it again when there is no address. If a
        // download is already running, DownloadNow returns at once and that download enters the
        // game when it ends.
        DownloadNow();
        return;
    }
    StartingGame(itemPrefab.get());
}

void GameItemUI::StartingGame(GameObject* prefab) {
    if (!prefab) {
        Log::Error("Unable to start " + gameObject()->name + ": game prefab is missing.");
        return;
    }
    Gameplay(prefab);
}

void GameItemUI::Gameplay(GameObject* prefab) {
    if (isGameClicked) return;
    isGameClicked = true;
    if (actionButton) actionButton->SetInteractable(false);
    isGameClicked = false;
    if (actionButton) actionButton->SetInteractable(true);

    std::string shown = shownName();
    GameLoopManager* loop = GameLoopManager::ins.get();
    // The template may have been destroyed since it was resolved, so it is checked before its name
    // or contents are used.
    if (!loop || !engine::IsAlive(prefab)) {
        Log::Error(std::string(loop ? "the template is gone" : "GameLoopManager ins is null") + " " +
                   (engine::IsAlive(prefab) ? prefab->name : std::string("(none)")));
        return;
    }
    if (loop->switching()) {
        // The running switch keeps its template; a restart must not pick up this one.
        Log::Warning("[GameItemUI] a game switch is under way; " + gameObject()->name + " is not entered");
        return;
    }
    // Only an entry that starts is an entry for the funnel.
    UIManager::LogEvent(shown + "_enter");
    loop->ActivateLoadingSplash();
    GameObject* instance = engine::Instantiate(prefab, engine::Vector3::zero, engine::Quaternion::identity);
    if (!instance) {
        Log::Error("Instantiate failed " + prefab->name);
        // The splash went up before the copy was made, so this failure path has to take it down
        // again.
        loop->HideLoading();
        return;
    }
    instance->SetActive(false);
    // RestartCurrentGame copies this template, so it has to be the one the instance was made from.
    loop->currentGamePrefab = prefab;
    loop->CheckInternetAndEnterGame(instance, shown + "firstSession", Am_i_Unlocked, true);
}

void GameItemUI::ShowMisteryPanel() {
    std::string shown = shownName();
    UIManager::LogEvent(shown + "_UnlockPopup");
    // A subscriber takes over the request completely; UIManager's own panel opens only when nobody
    // listens.
    if (mysteryBoxRequested.Count() > 0) {
        mysteryBoxRequested.Invoke(this);
    } else if (UIManager* ui = UIManager::ins.get()) {
        ui->ShowMysteryBox(true);
        if (ui->MysteryBoxPanel) UIManager::mysteryPanelTitled.Invoke(ui->MysteryBoxPanel.get(), shown);
    } else {
        Log::Warning("[GameItemUI] no mystery box in this scene for " + shown);
    }
}

// Uses visibility in the hierarchy, so a box under a hidden parent reads as unlocked, as does a
// tile without a box.
bool GameItemUI::isGameLocked() const { return RewardGiftBox && RewardGiftBox->activeInHierarchy(); }

void GameItemUI::Unlock() {
    if (RewardGiftBox) RewardGiftBox->SetActive(false);
}

void GameItemUI::SetDownloadLook(bool downloadingNow) {
    if (icon) icon->color = downloadingNow ? engine::Color(0.5f, 0.5f, 0.5f, 1.f) : engine::Color(1, 1, 1, 1);
    if (downloadIcon) {
        downloadIcon->gameObject()->SetActive(downloadingNow);
        downloadIcon->fillAmount = 0.f;
    }
    if (actionButton) actionButton->SetInteractable(!downloadingNow);
    if (auto* squash = GetComponentInChildren<UIButtonSmoothScale>(true)) squash->SetEnabled(!downloadingNow);
}

void GameItemUI::DownloadNow() {
    if (downloading()) return;
    if (url.empty()) {
        Log::Warning("[GameItemUI] " + gameObject()->name + " has no package address (no content host)");
        enterWhenLoaded_ = false;
        return;
    }
    // Offline, the tile keeps its normal look, but the fetch still starts because the package may
    // come from the cache.
    if (engine::Reachability::reachable()) SetDownloadLook(true);
    StartCoroutine(DownloadGameAsAnAssetbundle(url));
}

// The address is taken by value so that the coroutine's frame owns it across the waits.
engine::Routine GameItemUI::DownloadGameAsAnAssetbundle(std::string address) {
    auto state = std::make_shared<PackageFetch>();
    // Sharing the state lets Update read the progress and OnDestroy cancel the fetch while it
    // runs.
    fetch_ = state;
    co_await PackageLoader::Fetch(address, engine::Application::persistentDataPath(), state, downloadTimeoutSeconds);
    // A failed fetch leaves the tile as it was before, so a later tap tries again.
    SetDownloadLook(false);
    if (!state->result) {
        Log::Error("Error downloading asset bundle from " + address + ": " + state->error);
        enterWhenLoaded_ = false;
        co_return;
    }
    itemPrefab = state->result;
    amIdownloaded = true;
    // Hands the template to the other tiles of this package, skipping those destroyed in the
    // meantime.
    if (auto it = assetBundleCache.find(address); it != assetBundleCache.end())
        for (auto& tile : it->second)
            if (tile) tile->itemPrefab = state->result;
    if (state->fromCache) StartCoroutine(Assigntoothergames(address, state->result));
    if (enterWhenLoaded_) {
        enterWhenLoaded_ = false;
        StartingGame(itemPrefab.get());
    }
}

engine::Routine GameItemUI::Assigntoothergames(std::string address, Ref<GameObject> prefab) {
    // Tiles that join the list during this second receive the template too.
    co_await engine::WaitForSeconds(1.f);
    if (auto it = assetBundleCache.find(address); it != assetBundleCache.end()) {
        for (auto& tile : it->second)
            if (tile) tile->itemPrefab = prefab;
        // Only the list is emptied. The map entry stays, so a later tile with this address still
        // reuses the mystery index.
        it->second.clear();
    }
}

void GameItemUI::Update() {
    if (fetch_ && !fetch_->done && downloadIcon) downloadIcon->fillAmount = fetch_->progress;
}

void GameItemUI::OnDestroy() {
    if (fetch_) fetch_->cancelled = true;
}

}  // namespace shell
