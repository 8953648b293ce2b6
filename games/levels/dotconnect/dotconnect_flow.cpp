/*
 * Runs a level from loading to its end, and the panels and power-ups around it. GameManager waits
 * for the loader, counts moves and time, and announces changes through events; the popups and the
 * counter display subscribe to those and call back into it when a button is pressed. Two flags
 * steer the flow: isWaitingForContinue pauses the clock while an offer is open, and isLevelOver
 * closes the level for good. Progress, coins, the clock and power-up charges live in Database, so
 * they are shared by all the classes here. Subscribers keep weak references and unsubscribe on
 * disable, since a level and its objects can be destroyed at any point.
 */
#include "games/levels/dotconnect/dotconnect_flow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/builders.h"
#include "games/common/haptics.h"

namespace games::Pipweave {

namespace {

// Prices are in coins. A continue gives either moves or seconds, depending on which of the two ran
// out.
constexpr int kContinueCost = 10;
constexpr int kPowerupCost = 15;
constexpr int kContinueMoves = 5;
constexpr float kContinueSeconds = 240.f;

std::string CoinText(float coins) { return engine::fmt::Float(coins); }

// Does nothing when no selector is assigned, so the popups can call it unconditionally.
void SetSelector(const engine::Ref<DotSelector>& s, bool on) {
    if (s) s->SetEnabled(on);
}

// A rewarded video whose only answer is the reward; nothing comes back when it is not watched.
void ShowRewardedVideo(std::function<void()> reward) {
    // Without a bridge the reward callback is dropped and never runs, so a caller must not wait
    // for it or change state ahead of it.
    kit::RewardedVideoBridge* bridge = kit::RewardedVideoBridge::Instance.get();
    if (!bridge) {
        engine::Log::Warning("[PowerupManager] No rewarded video bridge; nothing requested.");
        return;
    }
    bridge->RequestRewarded(std::move(reward));
}

}  // namespace

// ---------------------------------------------------------------- GameManager

void GameManager::Awake() { Instance = this; }

void GameManager::OnDestroy() {
    // Clears the pointer only if it still refers to this object. On a respawn the new manager may
    // already have registered itself, and an unconditional reset would wipe out the live one.
    if (Instance.get() == this) Instance.reset();
}

void GameManager::Start() { StartCoroutine(Opening()); }

namespace {
// A level that cannot be played sends the player back to the menu rather than leave an empty board.
void BackToMenuFromBrokenLevel() {
    if (SceneSwitcher* s = SceneSwitcher::Instance.get())
        s->LoadMainMenuScene();
    else
        GamePrefabSpawner::BackToMenu();
}
}  // namespace

// Start-up as a coroutine: wait for the loader, copy the level's limits, publish the first values,
// then set started. Each failure logs, returns to the menu and leaves started untouched.
engine::Routine GameManager::Opening() {
    LevelLoader* loader = LevelLoader::Instance.get();
    if (!loader) {
        engine::Log::Error("GameManager: LevelLoader is missing from the Pipweave prefab.");
        BackToMenuFromBrokenLevel();
        co_return;
    }
    // Held weakly because the loader can be destroyed during any of the frames waited below; the
    // raw pointer would then dangle.
    engine::Ref<LevelLoader> ref = loader;
    // Waits at least one frame even if the loader is already done, then goes on until it is
    // initialised or gone.
    do {
        co_await engine::NextFrame();
    } while (ref && !ref->IsInitialized);
    if (!ref || !ref->IsLevelLoaded) {
        engine::Log::Error("GameManager: LevelLoader could not load the selected level.");
        BackToMenuFromBrokenLevel();
        co_return;
    }
    const auto level = LevelLoader::CurrentLevelData;
    if (!level) {
        engine::Log::Error("GameManager: No LevelData found from LevelLoader!");
        BackToMenuFromBrokenLevel();
        co_return;
    }
    isLevelOver = false;
    useMoves = level->useMoves;
    maxMoves = level->maxMoves;
    useTimer = level->useTimer;
    timeLimitSeconds = level->timeLimitSeconds;
    movesRemaining = MovesForLevel(useMoves, maxMoves);
    // Update ignores a clock at or below zero, so a stored time of 0 would never run out nor raise
    // the continue offer. One second makes it expire normally.
    if (Database::timeRemaining() <= 0) Database::SetTimeRemaining(1);
    // Listeners get their first values here. A display that subscribes later than this shows
    // nothing until the next change.
    if (useMoves) OnMovesChanged.Invoke(movesRemaining);
    if (useTimer) OnTimeChanged.Invoke(Database::timeRemaining());
    if (MissionManager* m = MissionManager::Instance.get()) m->ResetMissions();
    UpdateCoinsText();
    UpdateLevelNumber();
    // Set last, since HasLevel treats it as the sign that the fields above are filled in.
    started = true;
}

// Runs the clock only while the player can act. Because a time of zero also returns early, the
// expiry below fires once: with 0.01 left and a frame of 0.016, t becomes 0, OnOutOfTime goes out,
// and the next frame stops at the guard.
void GameManager::Update() {
    if (isLevelOver || isWaitingForContinue || !DotSelector::canSelect || !useTimer || Database::timeRemaining() <= 0)
        return;
    float t = Database::timeRemaining() - engine::Time::deltaTime();
    if (t < 0) t = 0;
    Database::SetTimeRemaining(t);
    OnTimeChanged.Invoke(t);
    if (t <= 0) {
        // Set before the event, so handlers already see the game as paused. The half-drawn path is
        // dropped as well, so it cannot be finished behind the panel.
        isWaitingForContinue = true;
        if (DotSelector* s = DotSelector::Instance.get()) s->ResetDots();
        OnOutOfTime.Invoke();
    }
}

// Spends one move. At zero it does nothing, so the out-of-moves event comes once, on the step from
// 1 to 0.
void GameManager::UseMove() {
    if (movesRemaining <= 0) return;
    --movesRemaining;
    OnMovesChanged.Invoke(movesRemaining);
    if (movesRemaining == 0) {
        engine::Log::Info("Out of moves!");
        isWaitingForContinue = true;
        OnOutOfMoves.Invoke();
    }
}

void GameManager::WinLevel() {
    if (isLevelOver) return;
    // Raised before anything else, because ContinuePopup and the continue methods test it: from
    // here on no new offer can open and no late reward can restart play.
    isLevelOver = true;
    // The last move may have raised the continue offer before the win was judged: a won level
    // offers no continue.
    if (ContinuePopup* c = ContinuePopup::Instance.get()) c->CloseForWin();
    OnLevelComplete.Invoke();
    if (auto* s = Sounds()) s->PlayWinSound();
    kit::Buzz(kit::Haptic::Success);
    // Only ever raises the record. Replaying level 5 after finishing 12 leaves it at 12.
    if (Database::levelComplete() < Database::levelNumber()) Database::SetLevelComplete(Database::levelNumber());
    engine::Log::Info("\xF0\x9F\x8E\x89 Level Complete!");
}

// Shares the isLevelOver guard with WinLevel, so whichever ending comes first stands and the other
// has no effect.
void GameManager::FailLevel() {
    if (isLevelOver) return;
    if (auto* s = Sounds()) s->PlayLoseSound();
    isLevelOver = true;
    OnLevelFailed.Invoke();
    engine::Log::Info("\xE2\x9D\x8C Level Failed!");
}

void GameManager::ContinueWithCoins() {
    if (isLevelOver) return;
    if (Database::Coins() >= kContinueCost) {
        // A negative gift, so paying goes through the same stored change and animated count as
        // earning.
        GiveCoins(-kContinueCost);
        GrantContinueBonus();
        if (auto* s = Sounds()) s->PlayPurchaseSound();
    } else if (auto* s = Sounds()) {
        s->PlayErrorSound();
    }
}

void GameManager::ContinueWithAd() {
    // The video may finish after the level has ended by another route; the reward is then ignored.
    if (isLevelOver) return;
    GrantContinueBonus();
}

void GameManager::GrantContinueBonus() {
    // isCount was set by whichever offer opened last and tells which resource ran out. Moves are
    // replaced, from 0 to 5, whereas seconds are added to what remains, so an empty clock shows
    // 04:00.
    if (ContinuePopup::isCount) {
        movesRemaining = kContinueMoves;
        OnMovesChanged.Invoke(kContinueMoves);
    } else {
        Database::SetTimeRemaining(Database::timeRemaining() + kContinueSeconds);
        OnTimeChanged.Invoke(Database::timeRemaining());
    }
    if (auto* s = Sounds()) s->PlayPurchaseSound();
    // Closes the panels and turns the selector back on; clearing the flag afterwards lets the
    // clock run again.
    if (ContinuePopup* c = ContinuePopup::Instance.get()) c->ResumeGame();
    isWaitingForContinue = false;
}

// The balance in Database changes at once; only the number on screen trails behind it. Code that
// checks the price of something must therefore read Database and not the label.
void GameManager::GiveCoins(int coins) {
    const float b = Database::Coins();
    StartCoroutine(CountCoins(b, b + static_cast<float>(coins), 0.5f, 0.6666667f));
    Database::SetCoins(Database::Coins() + static_cast<float>(coins));
}

engine::Routine GameManager::CountCoins(float from, float to, float duration, float delay) {
    co_await engine::WaitForSeconds(delay);
    float elapsed = 0;
    float value = from;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        value = from + (to - from) * std::clamp(elapsed / duration, 0.f, 1.f);
        for (const auto& t : coinsText)
            if (t) t->text = std::to_string(static_cast<int>(value));
        co_await engine::NextFrame();
    }
    for (const auto& t : coinsText)
        if (t) t->text = std::to_string(static_cast<int>(value));
}

void GameManager::UpdateCoinsText() {
    for (const auto& t : coinsText)
        if (t) t->text = CoinText(Database::Coins());
}

void GameManager::UpdateLevelNumber() {
    const std::string n = std::to_string(Database::levelNumber());
    for (const auto& t : levelTexts)
        if (t) t->text = "Level " + n;
    // The first label in the list belongs to the win text, so it is overwritten after the loop has
    // given it the plain form. The order of levelTexts matters.
    if (!levelTexts.empty() && levelTexts[0]) levelTexts[0]->text = "Level " + n + " Completed!";
}

void GameManager::RestartLevel() {
    // The spawner plays the click itself when there is one, so it is played here only if the call
    // failed. One press gives one click.
    if (!GamePrefabSpawner::RestartLevel()) PlayClick();
}

void GameManager::GoBack() {
    if (!GamePrefabSpawner::BackToMenu()) PlayClick();
}

void GameManager::LoadNextLevel() {
    // Stored before the restart, so the new level finds it in place, and held at totalLevel so the
    // last level repeats.
    Database::SetLevelNumber(std::min(Database::levelNumber() + 1, Database::totalLevel));
    RestartLevel();
}

void GameManager::GoBackButSaveNextLevel() {
    Database::SetLevelNumber(std::min(Database::levelNumber() + 1, Database::totalLevel));
    GoBack();
}

void GameManager::GameStart() { isWaitingForContinue = false; }

void GameManager::CheckToEnableGame() {
    // Recomputes the pause flag from the panels: play stays paused while at least one is open.
    // Unassigned panels count as closed, and an empty list resumes play.
    isWaitingForContinue = std::any_of(panelsToCheck.begin(), panelsToCheck.end(),
                                       [](const engine::Ref<engine::GameObject>& p) { return p && p->activeSelf(); });
}

void GameManager::DisableExitPanel() {
    PlayClick();
    if (exitPanel) exitPanel->SetActive(false);
    // Must follow the SetActive call, or the panel being closed would still count as open.
    CheckToEnableGame();
}

void GameManager::EnableCanSelect(bool status) { DotSelector::canSelect = status; }

// Opens the moves offer through the usual event without changing movesRemaining.
void GameManager::TriggerMoveContinuePrompt() {
    isWaitingForContinue = true;
    OnOutOfMoves.Invoke();
}

// ---------------------------------------------------------------- GamePrefabSpawner

void GamePrefabSpawner::Awake() { Instance = this; }

void GamePrefabSpawner::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void GamePrefabSpawner::Start() {
    if (spawnOnStart) SpawnPrefab();
}

// Replaces the running level with a fresh copy. A missing prefab leaves everything as it was, the
// current level included.
void GamePrefabSpawner::SpawnPrefab() {
    if (!prefabToSpawn) {
        engine::Log::Error("[GamePrefabSpawner] Prefab To Spawn is missing.");
        return;
    }
    if (destroyPreviousBeforeSpawn && spawnedObject) engine::Destroy(spawnedObject.get());
    // A power-up armed in the last level does not carry over to the next.
    if (PowerupManager* p = PowerupManager::Instance.get()) p->ClearPowerup();
    // Under the host, so that leaving the game takes the level with it.
    engine::Transform* at = spawnPoint ? spawnPoint.get() : transform();
    engine::GameObject* go = engine::Instantiate(prefabToSpawn.get(), at->position(), at->rotation(), at);
    // Switches the copy on whatever the active state of the template.
    go->SetActive(true);
    spawnedObject = go;
    ++spawns;
    engine::Log::Info("[GamePrefabSpawner] Spawned prefab: " + go->name);
    // Callbacks run after spawnedObject is set, so they can use the new level. Empty entries are
    // skipped.
    for (auto& fn : onSpawnEvent)
        if (fn) fn();
}

void GamePrefabSpawner::LoadNextLevel() {
    // Destroys the old level regardless of destroyPreviousBeforeSpawn, and clears the reference so
    // that SpawnPrefab does not destroy it a second time.
    if (spawnedObject) engine::Destroy(spawnedObject.get());
    spawnedObject = nullptr;
    SpawnPrefab();
}

void GamePrefabSpawner::GoBack() {
    // With no level in place the callbacks stay silent, so a second press cannot report leaving
    // twice.
    if (!spawnedObject) return;
    engine::Destroy(spawnedObject.get());
    spawnedObject = nullptr;
    for (auto& fn : onGoBackEvent)
        if (fn) fn();
}

void GamePrefabSpawner::DestroySpawnedPrefab() {
    if (spawnedObject) engine::Destroy(spawnedObject.get());
    spawnedObject = nullptr;
}

// Static entry point: the result says whether a spawner existed, not whether a level was spawned.
// GameManager uses it to decide who plays the click.
bool GamePrefabSpawner::RestartLevel() {
    GamePrefabSpawner* s = Instance.get();
    if (!s) return false;
    PlayClick();
    s->LoadNextLevel();
    return true;
}

bool GamePrefabSpawner::BackToMenu() {
    GamePrefabSpawner* s = Instance.get();
    if (!s) return false;
    PlayClick();
    s->GoBack();
    return true;
}

// True from the end of a successful Opening; during loading a manager exists but is not started
// yet.
bool GamePrefabSpawner::HasLevel() {
    GameManager* gm = GameManager::Instance.get();
    return gm && gm->started;
}

// ---------------------------------------------------------------- ContinuePopup

void ContinuePopup::Start() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    engine::Log::Info("Subscribing to GameManager events");
    // Remembers which manager was subscribed to. By the time of OnDisable, Instance may point to
    // another one, where these ids would mean nothing.
    listening_ = gm;
    // The handlers hold a weak reference and check it, so an event arriving after the popup is
    // destroyed does nothing.
    engine::Ref<ContinuePopup> self = this;
    timeId_ = gm->OnOutOfTime.Add([self] {
        if (ContinuePopup* c = self.get()) c->ShowOutOfTime();
    });
    movesId_ = gm->OnOutOfMoves.Add([self] {
        if (ContinuePopup* c = self.get()) c->ShowOutOfMove();
    });
}

void ContinuePopup::OnDisable() {
    if (GameManager* gm = listening_.get()) {
        engine::Log::Info("Unsubscribing from GameManager events");
        gm->OnOutOfTime.Remove(timeId_);
        gm->OnOutOfMoves.Remove(movesId_);
    }
    listening_ = nullptr;
}

void ContinuePopup::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void ContinuePopup::ShowOutOfTime() {
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->isLevelOver) return;
    // GrantContinueBonus reads this to choose between seconds and moves, so it has to be set
    // before the player can accept.
    isCount = false;
    engine::Log::Info("ShowOutOfTime");
    if (outOfTimePanel) outOfTimePanel->SetActive(true);
    // Keeps the board from taking input under the panel. ResumeGame undoes it.
    SetSelector(dotSelector, false);
}

void ContinuePopup::ShowOutOfMove() {
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->isLevelOver) return;
    isCount = true;
    if (outOfMovesPanel) outOfMovesPanel->SetActive(true);
    SetSelector(dotSelector, false);
}

// Hides both panels without asking which was open, then hands input back to the player.
void ContinuePopup::ResumeGame() {
    if (outOfTimePanel) outOfTimePanel->SetActive(false);
    if (outOfMovesPanel) outOfMovesPanel->SetActive(false);
    SetSelector(dotSelector, true);
}

// Unlike ResumeGame it leaves the selector as it is: the level is over, and the win popup switches
// it off anyway.
void ContinuePopup::CloseForWin() {
    if (outOfTimePanel) outOfTimePanel->SetActive(false);
    if (outOfMovesPanel) outOfMovesPanel->SetActive(false);
}

void ContinuePopup::OnClickUseCoins() {
    if (GameManager* gm = GameManager::Instance.get()) gm->ContinueWithCoins();
}

void ContinuePopup::OnClickWatchAd() {
    engine::Ref<GameManager> gm = GameManager::Instance;
    if (!gm) return;
    // The level can be left while the video plays, so the manager is looked up again through the
    // weak reference when the reward arrives.
    ShowRewardedVideo([gm] {
        if (GameManager* m = gm.get()) m->ContinueWithAd();
    });
}

void ContinuePopup::OnClickNo() {
    // Failing comes first so that isLevelOver is set; it stops Update from counting down the 30
    // seconds written below.
    if (GameManager* gm = GameManager::Instance.get()) gm->FailLevel();
    if (outOfTimePanel) outOfTimePanel->SetActive(false);
    if (outOfMovesPanel) outOfMovesPanel->SetActive(false);
    Database::SetTimeRemaining(30);
}

// ---------------------------------------------------------------- FailPopup

void FailPopup::OnEnable() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    listening_ = gm;
    engine::Ref<FailPopup> self = this;
    id_ = gm->OnLevelFailed.Add([self] {
        if (FailPopup* f = self.get()) f->Show();
    });
}

void FailPopup::OnDisable() {
    // Unsubscribes from the manager remembered in OnEnable; with none remembered there is nothing
    // to undo.
    if (GameManager* gm = listening_.get()) gm->OnLevelFailed.Remove(id_);
    listening_ = nullptr;
}

void FailPopup::Show() {
    SetSelector(dotSelector, false);
    if (levelFailedPanel) levelFailedPanel->SetActive(true);
}

void FailPopup::OnClickRetry() {
    // Written before the restart, so the next attempt opens with two minutes on the clock.
    Database::SetTimeRemaining(120);
    PlayClick();
    if (SceneSwitcher* s = SceneSwitcher::Instance.get()) s->RestartScene();
}

void FailPopup::OnClickMainMenu() {
    if (SceneSwitcher* s = SceneSwitcher::Instance.get()) s->LoadMainMenuScene();
    PlayClick();
}

// ---------------------------------------------------------------- WinPopup

void WinPopup::OnEnable() {
    engine::Ref<WinPopup> self = this;
    // Subscribing is put off by 0.1 seconds, which gives a GameManager created along with this
    // popup time to register itself.
    Invoke("SetCompleteCheck", 0.1f, [self] {
        if (WinPopup* w = self.get()) w->SetCompleteCheck();
    });
}

void WinPopup::SetCompleteCheck() {
    GameManager* gm = GameManager::Instance.get();
    // Two delayed calls can be pending if the popup is switched off and on quickly. The listening_
    // test stops a second subscription, which would pay the win reward twice.
    if (!gm || listening_) return;
    listening_ = gm;
    engine::Ref<WinPopup> self = this;
    id_ = gm->OnLevelComplete.Add([self] {
        if (WinPopup* w = self.get()) w->Show();
    });
}

void WinPopup::OnDisable() {
    if (GameManager* gm = listening_.get()) gm->OnLevelComplete.Remove(id_);
    listening_ = nullptr;
}

void WinPopup::Show() {
    engine::Log::Info("Level Complete! Showing win popup.");
    if (winPopupUI) winPopupUI->SetActive(true);
    SetSelector(dotSelector, false);
    // The 100 coins are paid here and not in WinLevel, so a win is rewarded through this popup.
    // WinLevel raises its event once per level, which keeps the payment to one.
    if (GameManager* gm = GameManager::Instance.get()) gm->GiveCoins(100);
}

void WinPopup::OnClickNextLevel() {
    engine::Log::Info("Loading next level...");
    Database::SetLevelNumber(Database::levelNumber() + 1);
    if (SceneSwitcher* s = SceneSwitcher::Instance.get()) s->LoadGameplay();
}

void WinPopup::OnClickReplay() {
    engine::Log::Info("Reloading current level...");
    if (SceneSwitcher* s = SceneSwitcher::Instance.get()) s->RestartScene();
}

void WinPopup::OnClickMainMenu() {
    // Moves on to the next level before leaving, so the progress is kept even though the player
    // goes to the menu. Replay, by contrast, leaves the number alone.
    Database::SetLevelNumber(Database::levelNumber() + 1);
    if (SceneSwitcher* s = SceneSwitcher::Instance.get()) s->LoadMainMenuScene();
}

// ---------------------------------------------------------------- MovesTimerUI

void MovesTimerUI::OnEnable() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    listening_ = gm;
    engine::Ref<MovesTimerUI> self = this;
    // Both handlers are removed by id in OnDisable, so the ids have to be stored together with the
    // manager they came from.
    movesId_ = gm->OnMovesChanged.Add([self](int m) {
        if (MovesTimerUI* u = self.get()) u->UpdateMovesDisplay(m);
    });
    timeId_ = gm->OnTimeChanged.Add([self](float t) {
        if (MovesTimerUI* u = self.get()) u->UpdateTimerDisplay(t);
    });
}

void MovesTimerUI::OnDisable() {
    if (GameManager* gm = listening_.get()) {
        gm->OnMovesChanged.Remove(movesId_);
        gm->OnTimeChanged.Remove(timeId_);
    }
    listening_ = nullptr;
}

void MovesTimerUI::UpdateMovesDisplay(int movesLeft) {
    if (!movesText) return;
    movesText->text = std::to_string(movesLeft);
    if (movesText2) movesText2->text = "Moves: " + std::to_string(movesLeft);
}

void MovesTimerUI::UpdateTimerDisplay(float timeLeft) {
    const std::string s = FormatTime(timeLeft);
    // Update sends the time every frame while the text changes about once a second, so an
    // unchanged label is not written again.
    if (timerText && timerText->text != s) timerText->text = s;
    if (timerText2 && timerText2->text != "Time: " + s) timerText2->text = "Time: " + s;
}

// Rounds down to whole seconds: 125.7 becomes 02:05, and 0.4 already shows 00:00 while the clock
// still runs. Minutes are not split into hours, so 3600 gives 60:00.
std::string MovesTimerUI::FormatTime(float totalSeconds) {
    const int minutes = static_cast<int>(std::floor(totalSeconds / 60.f));
    const int seconds = static_cast<int>(std::floor(std::fmod(totalSeconds, 60.f)));
    char out[32];
    std::snprintf(out, sizeof out, "%02d:%02d", minutes, seconds);
    return out;
}

// ---------------------------------------------------------------- power-ups

bool BuyPowerupCharge(int (*read)(), void (*write)(int)) {
    if (Database::Coins() < kPowerupCost) return false;
    Database::SetCoins(Database::Coins() - kPowerupCost);
    write(read() + 1);
    if (GameManager* gm = GameManager::Instance.get()) {
        gm->isWaitingForContinue = false;
        gm->UpdateCoinsText();
    }
    return true;
}

namespace {
void ShowCharges(const engine::Ref<engine::Text>& text, int charges) {
    // Shows "AD" at zero because pressing the button then offers a video instead of the power-up.
    if (text) text->text = charges <= 0 ? "AD" : std::to_string(charges);
}
}  // namespace

void PowerupManager::Awake() {
    // The first manager stays and a later one destroys itself. Thanks to the test in OnDestroy,
    // that does not clear the live Instance.
    if (PowerupManager* live = Instance.get(); live && live != this) {
        engine::Destroy(gameObject());
    } else {
        Instance = this;
    }
    for (auto* b : {&shufflePowerupButton, &clearColorPowerupButton, &clearRowColumnPowerupButton, &gridPowerupButton})
        if (*b) (*b)->SetActive(true);
}

void PowerupManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void PowerupManager::UpdatePowerupCounters() {
    UpdateColorCounter();
    UpdateRowColumnCounter();
    UpdateGridCounter();
}

void PowerupManager::UpdateColorCounter() { ShowCharges(colorPowerupCountText, Database::colorRemoveCount()); }
void PowerupManager::UpdateRowColumnCounter() { ShowCharges(rowColumnPowerupCountText, Database::rowColumnCount()); }
void PowerupManager::UpdateGridCounter() { ShowCharges(gridCountText, Database::resetGridCount()); }

// Only arms the power-up. The charge is taken in UsePowerupOnDot once a dot has been picked, so
// arming alone costs nothing. With no charge left, a watched video adds one but does not arm it;
// the player has to press again.
void PowerupManager::ActivateClearColorPowerup() {
    if (Database::colorRemoveCount() > 0) {
        isPowerupActive = true;
        SelectedPowerup = PowerupType::ClearColor;
        PlayClick();
        return;
    }
    engine::Ref<PowerupManager> self = this;
    ShowRewardedVideo([self] {
        if (PowerupManager* p = self.get()) p->AddClearColorPowerup();
    });
}

void PowerupManager::ActivateClearRowColumnPowerup() {
    if (Database::rowColumnCount() > 0) {
        isPowerupActive = true;
        SelectedPowerup = PowerupType::ClearRowColumn;
        PlayClick();
        return;
    }
    // The manager may be destroyed while the video plays, hence the weak reference.
    engine::Ref<PowerupManager> self = this;
    ShowRewardedVideo([self] {
        if (PowerupManager* p = self.get()) p->AddClearRowColumnPowerup();
    });
}

// Acts at once, with no dot to pick, and draws on the reset-grid charges. The board is checked
// first, so neither a charge nor a video is spent while it is animating.
void PowerupManager::OnShufflePowerupClick() {
    DotBoard* board = DotBoard::Instance.get();
    if (!board || board->IsAnimating) return;
    if (Database::resetGridCount() <= 0) {
        engine::Ref<PowerupManager> self = this;
        ShowRewardedVideo([self] {
            if (PowerupManager* p = self.get()) p->AddGridPowerup();
        });
        return;
    }
    Database::SetResetGridCount(Database::resetGridCount() - 1);
    board->ShuffleAllDots();
    if (auto* s = Sounds()) s->PlayResetGridSound();
    UpdateGridCounter();
}

void PowerupManager::AddClearColorPowerup() {
    Database::SetColorRemoveCount(Database::colorRemoveCount() + 1);
    UpdateColorCounter();
}

void PowerupManager::AddClearRowColumnPowerup() {
    Database::SetRowColumnCount(Database::rowColumnCount() + 1);
    UpdateRowColumnCounter();
}

void PowerupManager::AddGridPowerup() {
    Database::SetResetGridCount(Database::resetGridCount() + 1);
    UpdateGridCounter();
}

// The counters are refreshed only after a successful purchase; a refused one has changed nothing
// to show.
void PowerupManager::BuyColorRemovePowerup() {
    if (BuyPowerupCharge(&Database::colorRemoveCount, &Database::SetColorRemoveCount)) UpdatePowerupCounters();
}

void PowerupManager::BuyRowColumnPowerup() {
    if (BuyPowerupCharge(&Database::rowColumnCount, &Database::SetRowColumnCount)) UpdatePowerupCounters();
}

void PowerupManager::BuyGridPowerup() {
    if (BuyPowerupCharge(&Database::resetGridCount, &Database::SetResetGridCount)) UpdatePowerupCounters();
}

void PowerupManager::OnClickNo() {
    if (GameManager* gm = GameManager::Instance.get()) gm->isWaitingForContinue = false;
}

// Filters dot clicks: they matter only while a power-up is armed and the board is at rest. A click
// during an animation leaves it armed for the next one.
void PowerupManager::HandleDotClick(Dot* dot) {
    DotBoard* board = DotBoard::Instance.get();
    if (SelectedPowerup != PowerupType::None && dot && !(board && board->IsAnimating)) UsePowerupOnDot(dot);
}

void PowerupManager::UsePowerupOnDot(Dot* dot) {
    DotBoard* board = DotBoard::Instance.get();
    if (!board || board->IsAnimating || !dot) return;
    switch (SelectedPowerup) {
        case PowerupType::ShuffleAllDots:
            Database::SetResetGridCount(Database::resetGridCount() - 1);
            board->ShuffleAllDots();
            UpdateGridCounter();
            UpdatePowerupCounters();
            break;
        case PowerupType::ClearRowColumn:
            Database::SetRowColumnCount(Database::rowColumnCount() - 1);
            board->ClearRowAndColumn(dot);
            UpdateRowColumnCounter();
            break;
        case PowerupType::ClearColor:
            // A colour with no dot outside unbroken breakables clears nothing: the charge is kept.
            if (board->ClearAllDotsOfColor(dot->Color)) {
                Database::SetColorRemoveCount(Database::colorRemoveCount() - 1);
            } else {
                engine::Log::Info("[PowerupManager] Nothing of that colour to clear; the charge is kept.");
                if (auto* s = Sounds()) s->PlayErrorSound();
            }
            UpdateColorCounter();
            break;
        case PowerupType::None:
            break;
    }
    // Disarms after any use, including a colour clear that found nothing, so the next click is an
    // ordinary one.
    SelectedPowerup = PowerupType::None;
    isPowerupActive = false;
}

void ShufflePowerup::UpdateCounter() { ShowCharges(shuffleCountText, Database::shuffleCount()); }

// With a charge the shuffle happens straight away; without one, the video's reward only raises the
// count.
void ShufflePowerup::OnShuffleButtonPressed() {
    if (Database::shuffleCount() > 0) {
        ActivateShuffle();
        return;
    }
    engine::Ref<ShufflePowerup> self = this;
    ShowRewardedVideo([self] {
        if (ShufflePowerup* p = self.get()) p->AddPowerup();
    });
}

void ShufflePowerup::ActivateShuffle() {
    DotBoard* board = DotBoard::Instance.get();
    // Tested before the charge is taken, so a press during an animation costs nothing.
    if (!board || board->IsAnimating) return;
    Database::SetShuffleCount(Database::shuffleCount() - 1);
    board->Shuffle();
    if (auto* s = Sounds()) s->PlayShuffleSound();
    UpdateCounter();
}

void ShufflePowerup::AddPowerup() {
    Database::SetShuffleCount(Database::shuffleCount() + 1);
    UpdateCounter();
}

void ShufflePowerup::BuyShufflePowerup() {
    // When the coins do not suffice the panel stays open, so the player can still choose something
    // else.
    if (!BuyPowerupCharge(&Database::shuffleCount, &Database::SetShuffleCount)) return;
    UpdateCounter();
    if (shufflePowerupPanel) shufflePowerupPanel->SetActive(false);
}

void ShufflePowerup::OnClickNo() {
    if (GameManager* gm = GameManager::Instance.get()) gm->isWaitingForContinue = false;
    if (shufflePowerupPanel) shufflePowerupPanel->SetActive(false);
}

void PowerupController::Awake() {
    if (PowerupController* live = Instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        // Returns early so that the duplicate never replaces the live Instance.
        return;
    }
    Instance = this;
}

void PowerupController::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void PowerupController::OnDotClicked(Dot* dot) {
    if (!isColorClearMode || !dot) return;
    // Switched off before the board acts, so one activation clears one colour. No charge is
    // counted on this route.
    isColorClearMode = false;
    if (DotBoard* b = DotBoard::Instance.get()) b->ClearAllDotsOfColor(dot->Color);
}

void PowerupController::ActivateRowColumnPowerup(Dot* clickedDot) {
    DotBoard* b = DotBoard::Instance.get();
    if (b && clickedDot) b->ClearRowAndColumn(clickedDot);
}

}  // namespace games::Pipweave
