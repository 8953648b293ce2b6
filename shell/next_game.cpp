/*
 * Connects the next-game button of a running game to the home catalogue and to the game loop. An
 * enabled NextGameButtonHandler finds the bridge through the shared `ins` and registers; the
 * bridge filters the home tiles, draws one, packs it into a NextGameInfo and sends it back through
 * RefreshVisual. A click returns to RequestNextGameFromButton, which starts a coroutine that
 * exits, waits and enters. `isSwitching` turns further requests away while that coroutine runs,
 * and the entry must not start before GameLoopManager has finished the exit.
 */
#include "shell/next_game.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/random.h"
#include "shell/catalogue.h"
#include "shell/game_item_ui.h"
#include "shell/game_loop.h"
#include "shell/ui_manager.h"

namespace shell {

using engine::GameObject;
using engine::Log;
using engine::Ref;
using Info = NextGameBridge::NextGameInfo;

Ref<NextGameBridge> NextGameBridge::ins;

void NextGameBridge::Awake() {
    // The first live bridge keeps the slot. A later one destroys its whole game object and returns
    // before it can overwrite `ins`.
    if (ins && ins.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    ins = this;
}

void NextGameBridge::OnDestroy() {
    // A duplicate destroyed by Awake also passes through here, so the slot is emptied only by the
    // bridge that holds it.
    if (ins.get() == this) ins = nullptr;
}

void NextGameBridge::Note(const std::string& line) const {
    if (debugLogs) Log::Info(line);
}

// The latest button to register becomes the active one. By the time this returns, the button has
// been linked to the bridge and shows the current offer or the no-game text.
void NextGameBridge::RegisterRuntimeButton(NextGameButtonHandler* buttonHandler) {
    if (!engine::IsAlive(buttonHandler)) return;
    activeRuntimeButton = buttonHandler;
    buttonHandler->bridge = this;
    Note("[NextGameBridge] Runtime next button registered: " + buttonHandler->gameObject()->name);
    // With pickFreshGameWhenButtonEnables set, each registration draws again even if a usable
    // offer exists. With it cleared, an offer survives until it is null or its template is gone.
    if (pickFreshGameWhenButtonEnables || !selectedNextGame || !selectedNextGame->valid()) PickRandomNextGame();
    buttonHandler->RefreshVisual(selectedNextGame);
}

void NextGameBridge::UnregisterRuntimeButton(NextGameButtonHandler* buttonHandler) {
    if (!engine::IsAlive(buttonHandler)) return;
    // If a new button registered before the old one was disabled, the old one's late call must not
    // clear the newer entry.
    if (activeRuntimeButton.get() == buttonHandler) {
        activeRuntimeButton = nullptr;
        Note("[NextGameBridge] Runtime next button unregistered: " + buttonHandler->gameObject()->name);
    }
}

void NextGameBridge::RequestNextGameFromButton(NextGameButtonHandler* buttonHandler) {
    if (isSwitching) return;
    activeRuntimeButton = buttonHandler;
    // The offer can lapse after it was shown, because its template was destroyed or a finished
    // switch cleared it. One new draw is tried before the request is refused.
    if (!selectedNextGame || !selectedNextGame->valid()) PickRandomNextGame();
    if (selectedNextGame && selectedNextGame->valid()) {
        // The coroutine holds its own pointer to the info, so a later draw that replaces
        // selectedNextGame does not change the game being entered.
        StartCoroutine(SwitchToNextGameRoutine(selectedNextGame, Ref<NextGameButtonHandler>(buttonHandler)));
        return;
    }
    Log::Warning("[NextGameBridge] Cannot switch. No valid next game selected.");
    // The handler turns its button off before it calls in, so a refused request has to turn it on
    // again.
    if (engine::IsAlive(buttonHandler)) buttonHandler->SetButtonInteractable(true);
}

std::shared_ptr<Info> NextGameBridge::PickRandomNextGame() {
    std::vector<GameItemUI*> candidates = GetValidGameCandidates();
    if (candidates.empty()) {
        // Dropping the former offer keeps a later tap from entering a game that no longer passes
        // the filters.
        selectedNextGame = nullptr;
        if (debugLogs) Log::Warning("[NextGameBridge] No valid next game candidates found.");
        return nullptr;
    }
    // The result is used directly as an index, so the upper bound must be exclusive: three
    // candidates may give 0, 1 or 2.
    int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
    selectedNextGame = BuildGameInfo(candidates[static_cast<size_t>(index)]);
    Note("[NextGameBridge] Selected next game: " + selectedNextGame->displayName);
    return selectedNextGame;
}

// Returns tiles in home order as raw pointers, meant for use at once rather than for keeping
// across frames. The three skip flags each switch off one filter; gone entries, entries without a
// GameItemUI and repeats are dropped regardless.
std::vector<GameItemUI*> NextGameBridge::GetValidGameCandidates() const {
    std::vector<GameItemUI*> out;
    ScrollListController* list = ScrollListController::ins.get();
    if (!list) {
        Log::Warning("[NextGameBridge] ScrollListController.ins is null.");
        return out;
    }
    // An empty list stands for the absent one: the list is a member, never missing on its own.
    if (list->MainScreenGamesList.empty()) {
        Log::Warning("[NextGameBridge] MainScreenGamesList is null.");
        return out;
    }
    for (const Ref<GameObject>& entry : list->MainScreenGamesList) {
        if (!entry) continue;
        auto* tile = entry->GetComponent<GameItemUI>();
        // A tile listed twice would otherwise be twice as likely to be drawn.
        if (!tile || std::find(out.begin(), out.end(), tile) != out.end()) continue;
        // Built-in tiles get their template at their first tap; a template built already is taken
        // now, the others are known by their record and built only when chosen.
        tile->ResolvePrefab(false);
        if (skipNullPrefabGames && !tile->HasTemplate()) continue;
        // An active gift box is what marks a tile as locked here; a tile with no box counts as
        // open, and Am_i_Unlocked is not consulted.
        if (skipLockedGames && tile->RewardGiftBox && tile->RewardGiftBox->activeSelf()) continue;
        if (skipCurrentGame && IsCurrentGame(tile->itemPrefab.get())) continue;
        out.push_back(tile);
    }
    return out;
}

bool NextGameBridge::IsCurrentGame(GameObject* prefab) const {
    GameLoopManager* loop = GameLoopManager::ins.get();
    if (!engine::IsAlive(prefab) || !loop || !loop->currentGamePrefab) return false;
    // The name is compared as well, so a different template object with the running game's name is
    // also skipped.
    return prefab == loop->currentGamePrefab.get() || prefab->name == loop->currentGamePrefab->name;
}

// The result is never null. A dead item gives an empty info whose valid() is false, which callers
// treat like having no offer.
std::shared_ptr<Info> NextGameBridge::BuildGameInfo(GameItemUI* item) {
    auto info = std::make_shared<Info>();
    if (!engine::IsAlive(item)) return info;
    info->displayName =
        item->nameText && !item->nameText->text.empty() ? item->nameText->text : item->gameObject()->name;
    // The home may not have reached this tile's icon yet; the button shows it at once.
    if (auto* list = ScrollListController::ins.get()) list->EnsureIcon(item);
    if (item->icon) info->icon = item->icon->sprite;
    // This must come before itemPrefab is read: a tile known only by its record has no template
    // until this call builds it.
    item->ResolvePrefab();
    info->prefab = item->itemPrefab;
    // The key is the shown name with a fixed ending and no separator, so "Zipper" gives
    // "ZipperfirstSession". A changed label therefore changes the key too.
    info->firstSessionKey = info->displayName + "firstSession";
    info->amUnlocked = item->Am_i_Unlocked;
    return info;
}

// Runs before the exit and again before the entry, since a pause during the delay can leave the
// time scale at 0.
void NextGameBridge::ResetShellForSwitch() {
    engine::Time::SetTimeScale(1.f);
    GameItemUI::isGameClicked = false;
    if (GameLoopManager* loop = GameLoopManager::ins.get()) loop->ActivateLoadingSplash();
}

// The part up to the first wait runs inside StartCoroutine, so `isSwitching` is already set when
// the click handler returns.
engine::Routine NextGameBridge::SwitchToNextGameRoutine(std::shared_ptr<Info> cachedGame,
                                                        Ref<NextGameButtonHandler> callerButton) {
    isSwitching = true;
    if (callerButton) callerButton->SetButtonInteractable(false);
    ResetShellForSwitch();
    co_await engine::NextFrame();
    PerformBackAction();
    // A zero or negative delay still gives up one frame before the loop is asked whether it is
    // busy.
    if (delayAfterExitGame > 0.f)
        co_await engine::WaitForSecondsRealtime(delayAfterExitGame);
    else
        co_await engine::NextFrame();
    // An exit still waiting for its connectivity answer or its ad would refuse the entry and
    // destroy the new tree, so the entry waits for it to finish.
    co_await engine::WaitWhile([] { return GameLoopManager::ins && GameLoopManager::ins->switching(); });
    ResetShellForSwitch();
    LoadCachedNextGame(cachedGame);
    // Cleared even when the load failed, so the next registration has to draw again. `isSwitching`
    // falls once the entry has been handed over; the loop may still be busy with it.
    selectedNextGame = nullptr;
    activeRuntimeButton = nullptr;
    isSwitching = false;
}

// Prefers the scene's home button, so that leaving through the bridge follows the same path as a
// press on it. Without one, the loop is told to exit directly.
void NextGameBridge::PerformBackAction() {
    if (homeButtonHandler) {
        Note("[NextGameBridge] Calling existing btnHomePress().");
        homeButtonHandler->btnHomePress();
        return;
    }
    GameLoopManager* loop = GameLoopManager::ins.get();
    if (!loop) {
        Log::Warning("[NextGameBridge] GameLoopManager.ins is null. Cannot exit current game.");
        return;
    }
    Note("[NextGameBridge] Calling GameLoopManager.ins.ExitGame() directly.");
    loop->ExitGame();
    engine::Time::SetTimeScale(1.f);
}

void NextGameBridge::LoadCachedNextGame(std::shared_ptr<Info> info) {
    // Checked again although the request checked it: the template may have been destroyed during
    // the exit and the delay.
    if (!info || !info->prefab) {
        Log::Warning("[NextGameBridge] Load failed. Cached next game prefab is null.");
        return;
    }
    GameLoopManager* loop = GameLoopManager::ins.get();
    if (!loop) {
        Log::Warning("[NextGameBridge] GameLoopManager.ins is null. Cannot enter next game.");
        return;
    }
    // An exception leaving this method would end the coroutine before it clears `isSwitching`, and
    // later taps would be refused. It is logged here instead.
    try {
        if (UIManager::ins) UIManager::LogEvent(info->displayName + "_enter");
        Log::Info("<color=green><b>[NextGameBridge] Loading next game: " + info->displayName + "</b></color>");
        GameObject* tree = engine::Instantiate(info->prefab.get(), engine::Vector3::zero, engine::Quaternion::identity);
        if (!tree) throw std::runtime_error("the tree of " + info->prefab->name + " could not be created");
        tree->SetActive(false);
        // Recorded before the entry so that IsCurrentGame recognises the new game when its own
        // button registers.
        loop->currentGamePrefab = info->prefab;
        loop->EnterGame(tree, info->firstSessionKey, info->amUnlocked, false);
    } catch (const std::exception& e) {
        Log::Error(std::string("[NextGameBridge] Failed to load next game: ") + e.what());
    }
}

// ---------------------------------------------------------------- the button

void NextGameButtonHandler::Awake() {
    if (!nextGameButton) nextGameButton = gameObject()->GetComponent<engine::Button>();
    UnbindClick();
    if (nextGameButton) {
        // nextGameButton is public and can be pointed elsewhere later, so the button that really
        // holds the listener is remembered apart for UnbindClick.
        boundButton_ = nextGameButton;
        clickListener_ = nextGameButton->onClick.AddListener([this] { OnNextGameClicked(); });
    }
}

void NextGameButtonHandler::UnbindClick() {
    // Both fields are reset afterwards, so a repeated call does nothing; a listener id of 0 stands
    // for no binding.
    if (boundButton_ && clickListener_) boundButton_->onClick.RemoveListener(clickListener_);
    boundButton_ = nullptr;
    clickListener_ = 0;
}

void NextGameButtonHandler::OnEnable() {
    if (autoFindBridgeOnEnable) FindBridge();
    if (registerToBridgeOnEnable) RegisterToBridge();
}

void NextGameButtonHandler::OnDisable() { UnregisterFromBridge(); }

void NextGameButtonHandler::OnDestroy() {
    UnregisterFromBridge();
    UnbindClick();
}

// A bridge that is already set and alive is kept. The scene search is the fallback for when no
// bridge has filled the shared slot.
void NextGameButtonHandler::FindBridge() {
    if (bridge) return;
    if (NextGameBridge::ins) {
        bridge = NextGameBridge::ins;
        return;
    }
    bridge = engine::FindObjectOfType<NextGameBridge>(true);
}

void NextGameButtonHandler::RegisterToBridge() {
    if (bridge) {
        isRegistered = true;
        bridge->RegisterRuntimeButton(this);
        return;
    }
    SetButtonInteractable(false);
    ShowName(noBridgeText);
    if (debugLogs) Log::Warning("[NextGameButtonHandler] NextGameBridge not found. Button: " + gameObject()->name);
}

void NextGameButtonHandler::UnregisterFromBridge() {
    // OnDisable and OnDestroy both come through here; the flag makes the second call harmless.
    if (isRegistered && bridge) bridge->UnregisterRuntimeButton(this);
    isRegistered = false;
}

void NextGameButtonHandler::ShowName(const std::string& name) {
    if (nextGameNameText) nextGameNameText->text = name;
}

// A null info and one whose template is gone are shown alike: button off, icon hidden, noGameText
// as the name. The old sprite stays on the hidden icon until a valid offer replaces it.
void NextGameButtonHandler::RefreshVisual(const std::shared_ptr<NextGameBridge::NextGameInfo>& info) {
    bool valid = info && info->valid();
    SetButtonInteractable(valid);
    if (nextGameIcon) {
        nextGameIcon->SetEnabled(valid);
        if (valid) nextGameIcon->sprite = info->icon;
    }
    ShowName(valid ? info->displayName : noGameText);
    if (!debugLogs) return;
    if (valid)
        Log::Info("[NextGameButtonHandler] Showing next game: " + info->displayName);
    else
        Log::Warning("[NextGameButtonHandler] No next game to show.");
}

void NextGameButtonHandler::SetButtonInteractable(bool on) {
    if (nextGameButton) nextGameButton->SetInteractable(on);
}

void NextGameButtonHandler::OnNextGameClicked() {
    if (!bridge) FindBridge();
    if (bridge) {
        // Has to precede the request, because a refusal turns the button back on inside that call;
        // the other order would leave it off.
        SetButtonInteractable(false);
        bridge->RequestNextGameFromButton(this);
        return;
    }
    Log::Warning("[NextGameButtonHandler] Cannot load next game. Bridge is null.");
    SetButtonInteractable(false);
    ShowName(noBridgeText);
}

}  // namespace shell
