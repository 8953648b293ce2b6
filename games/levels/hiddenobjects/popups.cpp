/*
 * Ties the gameplay overlays to GameManager's events. Running out of time opens ContinuePopup,
 * where refusing fails the level; the failure event opens FailPopup and the completion event opens
 * WinPopup. MovesTimerUI redraws its label on time changes. The popups pass choices on through
 * Database, which holds the level name and remaining time, and then through SceneSwitcher or
 * GameController.
 */
#include "games/levels/hiddenobjects/popups.h"

#include "engine/core/log.h"
#include "games/levels/hiddenobjects/hiddenobjects.h"
#include "games/levels/hiddenobjects/hiddenobjects_scenes.h"
#include "games/levels/hiddenobjects/hiddenobjects_sound.h"
#include "games/levels/hiddenobjects/hiddenobjects_store.h"

namespace games::hiddenobjects {

using engine::Log;

// ---- ContinuePopup ----

engine::Ref<ContinuePopup> ContinuePopup::Instance;
bool ContinuePopup::isCount = false;

void ContinuePopup::Start() {
    if (auto* gm = GameManager::Instance.get()) listener_ = gm->OnOutOfTime.Add([this] { ShowOutOfTime(); });
}

void ContinuePopup::OnDisable() {
    if (auto* gm = GameManager::Instance.get()) gm->OnOutOfTime.Remove(listener_);
    listener_ = 0;
}

void ContinuePopup::OnDestroy() {
    // Clears the pointer only if it still refers to this popup, so a newer instance is not wiped.
    if (Instance.get() == this) Instance = nullptr;
}

void ContinuePopup::ShowOutOfTime() {
    // Reset on opening so that GrantContinueBonus will add its time.
    isCount = false;
    Log::Info("ShowOutOfTime");
    if (outOfTimePanel) outOfTimePanel->SetActive(true);
}

void ContinuePopup::ResumeGame() {
    if (outOfTimePanel) outOfTimePanel->SetActive(false);
}

void ContinuePopup::OnClickUseCoins() {
    if (auto* gm = GameManager::Instance.get()) gm->ContinueWithCoins();
}

void ContinuePopup::OnClickNo() {
    // FailLevel runs while the stored time still has its old value; the reset to 120 comes after.
    if (auto* gm = GameManager::Instance.get()) gm->FailLevel();
    if (outOfTimePanel) outOfTimePanel->SetActive(false);
    Database::SetTimeRemaining(120);
}

// Adds 300 to the stored time, so 0 becomes 300 and 12 becomes 312. When isCount is set the time
// is left alone, but the sound, the closing of the panel and the end of the waiting state still
// happen.
void GameManager::GrantContinueBonus() {
    if (!ContinuePopup::isCount) {
        float left = Database::timeRemaining() + 300;
        Database::SetTimeRemaining(left);
        // Lets MovesTimerUI show the new time at once.
        OnTimeChanged.Invoke(left);
    }
    if (auto* s = SoundManager::instance.get()) s->PlayPurchaseSound();
    if (auto* popup = ContinuePopup::Instance.get()) popup->ResumeGame();
    isWaitingForContinue = false;
}

// ---- FailPopup ----

void FailPopup::OnEnable() {
    if (auto* gm = GameManager::Instance.get()) listener_ = gm->OnLevelFailed.Add([this] { Show(); });
}

void FailPopup::OnDisable() {
    if (auto* gm = GameManager::Instance.get()) gm->OnLevelFailed.Remove(listener_);
    listener_ = 0;
}

void FailPopup::Show() {
    if (levelFailedPanel) levelFailedPanel->SetActive(true);
}

void FailPopup::OnClickRetry() {
    // Stored before the restart is requested, so the new attempt does not begin from the used-up
    // time.
    Database::SetTimeRemaining(120);
    PlayClick();
    if (auto* s = SceneSwitcher::Instance.get()) s->RestartLevelWithDelay();
}

void FailPopup::OnClickMainMenu() {
    if (auto* s = SceneSwitcher::Instance.get()) s->LoadMainMenuScene();
    PlayClick();
}

// ---- WinPopup ----

void WinPopup::OnEnable() {
    if (auto* gm = GameManager::Instance.get()) listener_ = gm->OnLevelComplete.Add([this] { Show(); });
}

void WinPopup::OnDisable() {
    if (auto* gm = GameManager::Instance.get()) gm->OnLevelComplete.Remove(listener_);
    listener_ = 0;
}

void WinPopup::Show() {
    // Remembered because the stored name can move on while the popup is open; Next and Replay both
    // need the level that was won.
    wonLevel_ = Database::levelName();
    if (winPopupUI) winPopupUI->SetActive(true);
    if (auto* gm = GameManager::Instance.get()) gm->GiveCoins(3);
    // A repeated Show restarts the countdown instead of letting the earlier one close the panel
    // early.
    CancelInvoke("CloseByItself");
    Invoke("CloseByItself", closeAfter, [this] { CloseByItself(); });
}

void WinPopup::CloseByItself() {
    if (winPopupUI) winPopupUI->SetActive(false);
}

// Advances the stored name only while the controller is still on the won level. If it has already
// moved from room A to room B, the name is left as it is, so B is not skipped.
void WinPopup::OnClickNextLevel() {
    Log::Info("Loading next level...");
    CancelInvoke("CloseByItself");
    // Pressed before the controller moved on by itself: the next room is stored first.
    if (auto* gc = GameController::Instance.get())
        if (gc->currentLoadedLevelSceneName == wonLevel_ && !wonLevel_.empty()) {
            std::string next = gc->GetNextLevelSceneName();
            // With no next level the stored name stays unchanged, and gameplay loads with that.
            if (!next.empty()) Database::SetLevelName(next);
        }
    if (auto* s = SceneSwitcher::Instance.get()) s->LoadGameplay();
}

void WinPopup::OnClickMainMenu() {
    CancelInvoke("CloseByItself");
    if (auto* s = SceneSwitcher::Instance.get()) s->LoadMainMenuScene();
}

void WinPopup::OnClickReplay() {
    // Stops the pending auto-close, since this handler hides the panel itself.
    CancelInvoke("CloseByItself");
    if (fakeLoading) fakeLoading->SetActive(true);
    Log::Info("Reloading current level...");
    if (auto* gc = GameController::Instance.get()) gc->ReplayLevel(wonLevel_);
    if (winPopupUI) winPopupUI->SetActive(false);
    Invoke("DisableFakeLoading", 2.f, [this] { DisableFakeLoading(); });
}

void WinPopup::DisableFakeLoading() {
    if (fakeLoading) fakeLoading->SetActive(false);
}

// ---- MovesTimerUI ----

void MovesTimerUI::OnEnable() {
    // Finds the manager when Instance is not set yet; otherwise the label would get no
    // subscription and miss time updates.
    if (!GameManager::Instance) GameManager::Instance = engine::FindObjectOfType<GameManager>();
    if (auto* gm = GameManager::Instance.get())
        listener_ = gm->OnTimeChanged.Add([this](float left) { UpdateTimerDisplay(left); });
}

void MovesTimerUI::OnDisable() {
    if (auto* gm = GameManager::Instance.get()) gm->OnTimeChanged.Remove(listener_);
    listener_ = 0;
}

void MovesTimerUI::UpdateTimerDisplay(float timeLeft) {
    if (timerText) timerText->text = FormatTime(timeLeft);
}

}  // namespace games::hiddenobjects
