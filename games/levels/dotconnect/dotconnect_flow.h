#pragma once
// Dot Connect's level flow: the level manager (moves, the shared countdown, continues, win and
// failure, coin rewards), the spawner that builds and removes level trees, the scene switcher with
// its loading screen, the level's panels and counter texts, and the four power-ups.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/event.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/levels/dotconnect/dotconnect.h"

namespace games::Pipweave {

// ---------------------------------------------------------------- the level manager

class GameManager : public engine::Behaviour {
public:
    static inline engine::Ref<GameManager> Instance;

    bool useMoves = false;
    int maxMoves = 0;
    bool useTimer = false;
    float timeLimitSeconds = 0.f;
    int movesRemaining = 0;
    bool isWaitingForContinue = true;
    bool isLevelOver = false;
    engine::Event<int> OnMovesChanged;
    engine::Event<float> OnTimeChanged;
    engine::Event<> OnOutOfTime;
    engine::Event<> OnOutOfMoves;
    engine::Event<> OnLevelComplete;
    engine::Event<> OnLevelFailed;
    std::vector<engine::Ref<engine::Text>> levelTexts;
    std::vector<engine::Ref<engine::Text>> coinsText;
    engine::Ref<engine::GameObject> exitPanel;
    std::vector<engine::Ref<engine::GameObject>> panelsToCheck;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void UseMove();
    void WinLevel();
    void FailLevel();
    void ContinueWithCoins();
    void ContinueWithAd();
    void GiveCoins(int coins);
    void AddCoins(int amount) { GiveCoins(amount); }
    void UpdateCoinsText();
    void UpdateLevelNumber();
    void RestartLevel();
    void GoBack();
    void LoadNextLevel();
    void GoBackButSaveNextLevel();
    void GameStart();
    void GamePause() { isWaitingForContinue = true; }
    void CheckToEnableGame();
    void DisableExitPanel();
    // Leaves the game for the home catalogue through the shell's exit, as the home button does.
    void ExitGame() { kit::LeaveLevelGame(this); }
    void EnableCanSelect(bool status);
    void TriggerMoveContinuePrompt();
    void PlayClickSound() { PlayClick(); }
    int GetMovesRemaining() const { return movesRemaining; }
    float GetTimeRemaining() const { return Database::timeRemaining(); }
    bool IsUsingMoves() const { return useMoves; }
    bool IsUsingTimer() const { return useTimer; }

    bool started = false;  // the opening sequence has set the level up

private:
    engine::Routine Opening();
    engine::Routine CountCoins(float from, float to, float duration, float delay);
    void GrantContinueBonus();
};

// ---------------------------------------------------------------- the spawner (host tree)

// Builds the level tree from its template under the host and removes it; lives with the host, so
// the menu and the switcher restart levels through it whatever became of the last level tree.
class GamePrefabSpawner : public engine::Behaviour {
public:
    static inline engine::Ref<GamePrefabSpawner> Instance;

    engine::Ref<engine::GameObject> prefabToSpawn;
    engine::Ref<engine::Transform> spawnPoint;
    bool spawnOnStart = true;
    bool destroyPreviousBeforeSpawn = false;
    std::vector<std::function<void()>> onGoBackEvent;
    std::vector<std::function<void()>> onSpawnEvent;  // what the host shows while a level is up
    engine::Ref<engine::GameObject> spawnedObject;
    int spawns = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void SpawnPrefab();
    void LoadNextLevel();
    void GoBack();
    void DestroySpawnedPrefab();
    engine::GameObject* GetSpawnedObject() const { return spawnedObject.get(); }

    // What the level manager's restart and go-back do, for callers that outlive a level tree (the
    // menu's level buttons and the switcher); false without a spawner.
    static bool RestartLevel();
    static bool BackToMenu();
    static bool HasLevel();
};

// ---------------------------------------------------------------- the level's panels

class ContinuePopup : public engine::Behaviour {
public:
    static inline engine::Ref<ContinuePopup> Instance;
    static inline bool isCount = false;
    engine::Ref<engine::GameObject> outOfMovesPanel, outOfTimePanel;
    engine::Ref<DotSelector> dotSelector;

    void Awake() override { Instance = this; }
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ShowOutOfTime();
    void ShowOutOfMove();
    void ResumeGame();
    // A won level needs no continue: its panels close and stay closed.
    void CloseForWin();
    void OnClickUseCoins();
    void OnClickWatchAd();
    void OnClickNo();

private:
    int timeId_ = 0, movesId_ = 0;
    engine::Ref<GameManager> listening_;
};

class FailPopup : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> levelFailedPanel;
    engine::Ref<DotSelector> dotSelector;
    void OnEnable() override;
    void OnDisable() override;
    void Show();
    void OnClickRetry();
    void OnClickMainMenu();

private:
    int id_ = 0;
    engine::Ref<GameManager> listening_;
};

class WinPopup : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> winPopupUI;
    engine::Ref<DotSelector> dotSelector;
    void OnEnable() override;
    void OnDisable() override;
    void SetCompleteCheck();
    void Show();
    void OnClickNextLevel();
    void OnClickReplay();
    void OnClickMainMenu();

private:
    int id_ = 0;
    engine::Ref<GameManager> listening_;
};

class MovesTimerUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> movesText, timerText, movesText2, timerText2;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateMovesDisplay(int movesLeft);
    void UpdateTimerDisplay(float timeLeft);
    static std::string FormatTime(float totalSeconds);

private:
    int movesId_ = 0, timeId_ = 0;
    engine::Ref<GameManager> listening_;
};

// ---------------------------------------------------------------- power-ups (host tree)

enum class PowerupType { None = 0, ClearColor = 1, ClearRowColumn = 2, ShuffleAllDots = 3 };

class PowerupManager : public engine::Behaviour {
public:
    static inline engine::Ref<PowerupManager> Instance;
    PowerupType SelectedPowerup = PowerupType::None;
    bool isPowerupActive = false;
    engine::Ref<engine::GameObject> shufflePowerupButton, clearColorPowerupButton, clearRowColumnPowerupButton,
        gridPowerupButton;
    engine::Ref<engine::Text> colorPowerupCountText, rowColumnPowerupCountText, gridCountText;

    void Awake() override;
    void Start() override { UpdatePowerupCounters(); }
    void OnDestroy() override;
    void UpdatePowerupCounters();
    void UpdateColorCounter();
    void UpdateRowColumnCounter();
    void UpdateGridCounter();
    void ActivateClearColorPowerup();
    void ActivateClearRowColumnPowerup();
    void OnShufflePowerupClick();
    void AddClearColorPowerup();
    void AddClearRowColumnPowerup();
    void AddRowColumnPowerup() { AddClearRowColumnPowerup(); }
    void AddGridPowerup();
    void BuyColorRemovePowerup();
    void BuyRowColumnPowerup();
    void BuyGridPowerup();
    void OnClickNo();
    void HandleDotClick(Dot* dot);
    void UsePowerupOnDot(Dot* dot);
    void SelectPowerup(PowerupType type) { SelectedPowerup = type; }
    void ClearPowerup() {
        SelectedPowerup = PowerupType::None;
        isPowerupActive = false;
    }
    void ResetPowerupActive() { isPowerupActive = false; }
};

class ShufflePowerup : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> shufflePowerupPanel;
    engine::Ref<engine::Text> shuffleCountText;
    void Start() override { UpdateCounter(); }
    void UpdateCounter();
    void OnShuffleButtonPressed();
    void ActivateShuffle();
    void AddPowerup();
    void BuyShufflePowerup();
    void OnClickNo();
};

class PowerupController : public engine::Behaviour {
public:
    static inline engine::Ref<PowerupController> Instance;
    bool isColorClearMode = false;
    void Awake() override;
    void OnDestroy() override;
    void ActivateColorClearMode() { isColorClearMode = true; }
    void OnDotClicked(Dot* dot);
    void ActivateRowColumnPowerup(Dot* clickedDot);
};

// The purchase rule of every power-up: 15 coins for one charge; false with fewer coins.
bool BuyPowerupCharge(int (*read)(), void (*write)(int));

}  // namespace games::Pipweave
