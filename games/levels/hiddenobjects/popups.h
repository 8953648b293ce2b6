#pragma once
// The panels over a room: out of time (continue for coins or give up), failed (retry or menu), won
// (coins, then the next room, the same room again or the menu), and the countdown text.
#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace games::hiddenobjects {

class ContinuePopup : public engine::Behaviour {
public:
    static engine::Ref<ContinuePopup> Instance;
    static bool isCount;
    engine::Ref<engine::GameObject> outOfTimePanel;

    void Awake() override { Instance = Self<ContinuePopup>(); }
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ShowOutOfTime();
    void ResumeGame();
    void OnClickUseCoins();
    void OnClickNo();

private:
    int listener_ = 0;
};

class FailPopup : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> levelFailedPanel;

    void OnEnable() override;
    void OnDisable() override;
    void Show();
    void OnClickRetry();
    void OnClickMainMenu();

private:
    int listener_ = 0;
};

class WinPopup : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> winPopupUI;
    engine::Ref<engine::GameObject> fakeLoading;
    float closeAfter = 4;

    void OnEnable() override;
    void OnDisable() override;
    void Show();
    void OnClickNextLevel();
    void OnClickMainMenu();
    void OnClickReplay();
    void DisableFakeLoading();
    const std::string& wonLevel() const { return wonLevel_; }

private:
    // Closes the panel by itself; it completes nothing and moves nowhere.
    void CloseByItself();
    int listener_ = 0;
    std::string wonLevel_;
};

class MovesTimerUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> timerText;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateTimerDisplay(float timeLeft);

private:
    int listener_ = 0;
};

}  // namespace games::hiddenobjects
