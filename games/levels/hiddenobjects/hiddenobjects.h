#pragma once
// Hidden Objects: rooms drawn full of clutter, with objects of a few kinds hidden among it. Drag to look
// around, pinch to zoom, tap an object to find it; find every one before the shared countdown runs out.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui.h"
#include "games/levels/hiddenobjects/hiddenobjects_rules.h"

namespace games::hiddenobjects {

class GameController;

// A thing the player looks for; objects of one kind are counted together.
class HiddenObject : public engine::Behaviour {
public:
    std::string objectType;

    void Awake() override;
    void MarkFound();
    std::string GetPrefsKey() const;
    void ResetKey() const;
    // Back as it was before it was found, for a room played again in the same screen.
    void RestoreForReplay();
    bool reported() const { return reported_; }

private:
    engine::Routine HideObject();
    bool reported_ = false;
    engine::Vector3 startScale_{1, 1, 1};
};

struct ObjectIconEntry {
    std::string objectType;
    std::shared_ptr<engine::Sprite> icon;
};

// The icon of each kind for the target list.
struct ObjectIconDatabase {
    std::vector<ObjectIconEntry> icons;
    std::shared_ptr<engine::Sprite> GetIcon(const std::string& type);

private:
    bool built_ = false;
    std::map<std::string, std::shared_ptr<engine::Sprite>> iconDict_;
};

// Hands its room's camera bounds to the controller.
class LevelMapHandler : public engine::Behaviour {
public:
    engine::Ref<engine::BoxCollider2D> movementBounds;
    void Awake() override;
    void Start() override;
};

// The horizontal list of kinds to find, with the fly-to-the-list of every find.
class UIObjectTracker : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> objectUIPrefab;
    engine::Ref<engine::RectTransform> contentParent;
    std::shared_ptr<ObjectIconDatabase> iconDatabase;
    engine::Ref<engine::RectTransform> animationLayer;
    engine::Ref<engine::GameObject> flyIconPrefab;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> flySound, popSound;
    std::map<std::string, engine::Ref<engine::GameObject>> spawnedItems;

    void PopulateUI();
    void RefreshUI();
    void AnimateFoundObject(const std::string& objectType, HiddenObject* sourceObject);
    void ScrollToBottom();
    void ScrollToItem(engine::RectTransform* item);

private:
    engine::Routine ScrollThenAnimate(std::string objectType, engine::Ref<HiddenObject> source);
    engine::Routine AnimateFlyToUI(std::string objectType, engine::Ref<HiddenObject> source);
    engine::ScrollRect* ScrollView() const;
};

// The keeper of the countdown, the level's outcome and the coin texts.
class GameManager : public engine::Behaviour {
public:
    static engine::Ref<GameManager> Instance;

    bool useTimer = true;
    bool useTimerInLevel = false;
    bool isWaitingForContinue = true;
    bool isLevelOver = false;
    engine::Event<float> OnTimeChanged;
    engine::Event<> OnOutOfTime;
    engine::Event<> OnLevelComplete;
    engine::Event<> OnLevelFailed;
    std::vector<engine::Ref<engine::Text>> coinsText;
    engine::Ref<engine::Text> addTimeText;
    std::vector<engine::Ref<engine::GameObject>> panelsToCheck;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void WinLevel();
    void FailLevel();
    void ContinueWithCoins();
    void GrantContinueBonus();
    void ContinueWithAdToGetTime() {}
    void TriggerTimmerContinuePrompt();
    void GameStart() { isWaitingForContinue = false; }
    void GamePause() { isWaitingForContinue = true; }
    void GiveCoins(int coins);
    void AddCoins(int amount) { GiveCoins(amount); }
    void OnlyAnimateCoins();
    void UpdateCoinsText();
    float GetTimeRemaining() const;
    bool IsUsingTimer() const { return useTimer; }
    void PlayClickSound();
    // A room begins: no outcome yet, so its countdown runs and its win or failure counts.
    void BeginLevel();

private:
    engine::Routine FirstRun();
    engine::Routine AnimateRewardNumber(float from, float to, float time, float delay);
    int coinListener_ = 0;
    bool outOfTimeRaised_ = false;
};

// The gameplay screen's controller: which room is shown, the camera and touches, the targets and the
// move on to the next room.
class GameController : public engine::Behaviour {
public:
    static engine::Ref<GameController> Instance;
    static bool IsInputBlocked;
    static bool AllowClickWhileBlocked;
    static std::vector<engine::RaycastResult> uiRaycastCache;

    // Level loading (designer-set).
    std::vector<engine::Ref<engine::GameObject>> levelsObject;
    std::vector<std::string> levelSceneNames;
    bool isDebugScene = false;
    std::string debugSceneName = "Level1";
    bool selectRandomDebugScene = false;

    // Level state.
    std::string mainGameplaySceneName;
    std::string currentLoadedLevelSceneName;
    std::string currentLoadedLevelScene;  // the loaded room scene's name; "" when the level is a root
    engine::Ref<engine::GameObject> currentLevelRoot;
    bool isSwitchingLevel = false;
    bool initialLoadFinished = false;
    bool lastSceneOperationSucceeded = false;
    bool cachedSimulateMouseWithTouches = false;
    bool previousSimulateMouseWithTouches = true;

    // Camera and touches (designer-set).
    engine::Ref<engine::Camera> mainCam;
    float minZoom = 2, maxZoom = 8, panSpeed = 1, tapThreshold = 15, pinchZoomFactor = 0.02f;
    engine::Ref<engine::BoxCollider2D> movementBounds;
    bool autoRebindMovementBounds = true;
    std::string boundsNameContains = "bound";
    bool resetBoundsOnRestart = true;
    bool resetCameraToOriginOnRestart = true;
    engine::Vector2 restartCameraOriginXY{0, 0};
    bool blockGameplayTouchOverUI = true;
    bool blockDragWhilePointerCurrentlyOverUI = true;
    bool logTouchDebug = false;

    // Touch state.
    std::map<int, bool> touchStartedOverUI;
    std::map<int, engine::Vector2> touchStartScreenPositions;
    engine::Vector3 lastPanScreenPos{};
    bool isPanning = false;

    // Targets (designer-set).
    int registerObjectsDelayFrames = 3;
    bool includeInactiveHiddenObjectsInRegistration = true;
    bool retryRegistrationWhenNoObjectsFound = true;
    int emptyRegistrationRetryCount = 3;
    float completeToNextLevelDelay = 1.5f;
    bool autoLoadNextLevelOnComplete = true;
    bool callGameManagerWinLevel = true;
    engine::Ref<engine::Image> FillAmount;
    engine::Ref<engine::Text> objectCollectedText;

    // Targets state.
    std::vector<TargetObjectData> targetObjects;
    int ObjectsToCollect = 0;
    int ObjectsCollected = 0;
    std::vector<engine::Ref<HiddenObject>> allObjects;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Level loading.
    void RestartGameAndLoadNewLevel(const std::string& newLevelSceneName);
    void RestartCurrentLevel();
    void ResetLevel() { RestartCurrentLevel(); }
    void ReloadCurrentAdditiveLevel() { RestartCurrentLevel(); }
    // The win panel's replay: the room just won again, whatever the controller moved on to since.
    void ReplayLevel(const std::string& levelId);
    void LoadAdditiveScene(const std::string& sceneName);
    void ForceUnblockInput();
    void ForceInputState(bool inputBlocked, bool switching, bool loadFinished, const std::string& reason);
    void FinishLoadingOrSwitching(const std::string& reason) { ForceInputState(false, false, true, reason); }
    void SetGameplayInputBlocked(bool blocked, const std::string& reason);
    static bool IsSceneLoaded(const std::string& sceneName);
    std::string GetInitialLevelSceneName();
    bool sequenceRunning() const { return sequences_ > 0; }

    // Camera and touches.
    bool ShouldBlockGameplayTouch(engine::Vector2 screen) const;
    static bool ScreenPosOverUI(engine::Vector2 screen);
    bool FingerStartedOnUI(int fingerId) const;
    float GetTouchTotalMovement(int fingerId, engine::Vector2 position) const;
    float GetMaxAllowedOrthographicSize() const;
    void MoveCameraByScreenDelta(engine::Vector3 current);
    void ClampCameraToBounds();
    void TrySelectObject(engine::Vector2 world);
    void RebindGameplayReferences();
    void RebindMainCamera();
    void RebindMovementBounds();
    void ClearMovementBoundsForRestart();
    void ClearMovementBounds();
    void ResetCameraToRestartOrigin();

    // Targets.
    void ObjectFound(const std::string& objectType, const std::string& uniqueKey, HiddenObject* sourceObject);
    void OnLevelComplete();
    void UpdateElements();
    void RefreshTargetsUI();
    std::vector<TargetObjectData>& GetTargetObjects() { return targetObjects; }
    std::vector<HiddenObject*> GetHiddenObjectsForSelectedLevel() const;
    bool IsHiddenObjectInSelectedLevel(const HiddenObject* obj) const;
    void ResetLevelProgressForCurrentLoadedObjects(const std::string& levelName);
    void ResetRuntimeLevelValues();
    void LoadAndRegisterAllObjects();
    void UpdateObjectsUI();
    std::string GetNextLevelSceneName();

private:
    // Level loading.
    engine::Routine LoadSelectedLevelSafe(std::string levelName);
    bool TryActivateLevelObject(const std::string& levelName);
    engine::Routine LoadLevelSceneAdditiveSafe(std::string sceneName);
    void AdoptLevelScene(const std::string& name);
    void SetMainGameplaySceneActive();
    engine::Routine InitialLoadLevelRoutine(std::string sceneName);
    engine::Routine LoadAdditiveSceneAndRefreshRoutine(std::string sceneName);
    engine::Routine UnloadCurrentLevelSafe();
    engine::Routine UnloadCurrentLevelSceneSafe();
    engine::Routine RestartGameAndLoadNewLevelRoutine(std::string newLevelSceneName);
    engine::Routine RestartCurrentLevelRoutine(std::string levelSceneName);
    void CleanupGlobalInputState(const std::string& reason);
    void ClearTouches();
    void BeginSequence() { ++sequences_; }
    void EndSequence(const std::string& reason);

    // Touches.
    void RegisterTouchStarts();
    void Zoom();
    void Pan();
    void Tap();
    void ForgetFinishedTouches();

    // Targets.
    engine::Routine RefreshObjectsAndUIAfterSceneReady();
    engine::Routine CompleteAndLoadNextLevelRoutine();
    class UIObjectTracker* FindUIObjectTrackerSafe() const;

    int sequences_ = 0;
    engine::Coroutine nextLevel_;
    std::vector<engine::Ref<HiddenObject>> counted_;
};

}  // namespace games::hiddenobjects
