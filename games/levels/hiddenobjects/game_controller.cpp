// The gameplay screen's controller: the room shown and its loading, the camera and touches, the targets.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/event_system.h"
#include "games/common/settings.h"
#include "games/levels/hiddenobjects/hiddenobjects.h"
#include "games/levels/hiddenobjects/hiddenobjects_scenes.h"
#include "games/levels/hiddenobjects/hiddenobjects_store.h"

namespace games::hiddenobjects {

using engine::Log;
using engine::Vector2;
using engine::Vector3;

// Set in Awake and cleared in OnDestroy, but only while it still points at the controller being
// destroyed. The static IsSceneLoaded reaches the scene group through it, and the cleanup code
// uses it to tell whether a newer controller has taken over.
engine::Ref<GameController> GameController::Instance;
// Static, so the value outlives a controller. CleanupGlobalInputState has to reset it, or a block
// left on by a closed screen would carry over into the next one.
bool GameController::IsInputBlocked = false;
bool GameController::AllowClickWhileBlocked = false;
// Scratch list shared by all UI raycasts. Its contents hold only until the next ScreenPosOverUI
// call, which clears and refills it.
std::vector<engine::RaycastResult> GameController::uiRaycastCache;

static const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// ---- Lifecycle and level loading ----

void GameController::Awake() {
    // Takes over from a controller that may still be closing. From here on, the older one's
    // cleanup sees a foreign Instance and leaves the shared flags alone.
    Instance = Self<GameController>();
    auto* group = GroupOf(this);
    mainGameplaySceneName = group ? SceneOf(group, gameObject()) : "";
    // The load, unload, switch and restart guards compare against this name, so it needs a value
    // even when no scene group is found.
    if (mainGameplaySceneName.empty()) mainGameplaySceneName = "02_Gameplay";
    Log::Info("[GameController] Main gameplay scene protected: " + mainGameplaySceneName);
    // Read before the setting is changed on the lines below, so that CleanupGlobalInputState can
    // put the earlier value back.
    previousSimulateMouseWithTouches = engine::Input::simulateMouseWithTouches();
    cachedSimulateMouseWithTouches = true;
    kit::Settings(this).SimulateMouseWithTouches(false).MultiTouch(true);
    RebindMainCamera();
    // Must come before the load routine is started. It marks the first load as finished and input
    // as open, and the routine then sets both the other way for as long as it runs.
    ForceInputState(false, false, true, "Gameplay scene created");
    StartCoroutine(InitialLoadLevelRoutine(GetInitialLevelSceneName()));
    Invoke("ForceUnblockInput", 2.f, [this] {
        // The safety net for a first load that never ends; a running sequence keeps its guard.
        if (sequenceRunning()) return;
        ForceUnblockInput();
    });
}

void GameController::OnDisable() { CleanupGlobalInputState("Controller disabled"); }

void GameController::OnDestroy() {
    // Runs while Instance is still set, because the cleanup resets the shared flags only for the
    // current Instance. Clearing the pointer first would skip that part.
    CleanupGlobalInputState("Controller destroyed");
    if (Instance.get() == this) Instance = nullptr;
}

// Normal play takes the room name from Database. A debug scene uses debugSceneName, and a random
// pick overwrites that field, so the chosen room stays readable there afterwards.
std::string GameController::GetInitialLevelSceneName() {
    if (!isDebugScene) return Database::levelName();
    if (selectRandomDebugScene && !levelSceneNames.empty())
        debugSceneName =
            levelSceneNames[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(levelSceneNames.size())))];
    return debugSceneName;
}

bool GameController::IsSceneLoaded(const std::string& sceneName) {
    // With no controller, or a controller without a scene group, the answer is false rather than
    // an error.
    auto* group = Instance ? GroupOf(Instance.get()) : nullptr;
    return group && group->IsLoaded(sceneName);
}

// Shows a room that exists as a root object inside the gameplay screen. A false result with a
// valid name is not a failure yet: LoadSelectedLevelSafe then tries to load a scene of that name.
bool GameController::TryActivateLevelObject(const std::string& levelName) {
    lastSceneOperationSucceeded = false;
    if (levelName.empty()) {
        Log::Error("[GameController] Cannot activate level object because level name is empty.");
        return false;
    }
    if (levelsObject.empty()) return false;
    engine::GameObject* match = nullptr;
    for (auto& r : levelsObject)
        if (r && r->name == levelName) {
            match = r.get();
            break;
        }
    // The loose comparison runs only after the exact one has failed, so with roots "Attic" and
    // "attic" a request for "attic" gets the second one. A request for "ATTIC" gets whichever
    // comes first in the list.
    if (!match) {
        auto lower = [](std::string s) {
            // The unsigned char parameter matters: std::tolower is undefined for negative values,
            // which a plain char can hold for non-ASCII bytes.
            std::transform(s.begin(), s.end(), s.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return s;
        };
        for (auto& r : levelsObject)
            if (r && lower(r->name) == lower(levelName)) {
                match = r.get();
                Log::Warning("[GameController] Level object matched by case-insensitive name. Requested: " + levelName +
                             ", Found: " + match->name);
                break;
            }
    }
    if (!match) return false;
    // One pass switches the match on and its siblings off, so at most one room root is active
    // afterwards. Null entries in the list are tolerated.
    for (auto& r : levelsObject)
        if (r) r->SetActive(r.get() == match);
    // A room played again in this screen starts with every object back in its place.
    for (auto* h : match->GetComponentsInChildren<HiddenObject>(true)) h->RestoreForReplay();
    // A set root together with an empty currentLoadedLevelScene marks the room as a root object.
    // AdoptLevelScene writes the opposite pair for a scene, and the lookup methods choose their
    // search by these two fields.
    currentLevelRoot = match;
    currentLoadedLevelSceneName = match->name;
    currentLoadedLevelScene.clear();
    // Stores the root's own spelling, not the requested one, so progress keys built from the name
    // stay the same after a case-insensitive match.
    Database::SetLevelName(match->name);
    lastSceneOperationSucceeded = true;
    Log::Info("[GameController] Activated selected level root only: " + match->name);
    return true;
}

// Routines return no value, so the outcome travels in lastSceneOperationSucceeded. Callers should
// read it right after the co_await, before another operation can overwrite it. The name is taken
// by value because the routine can outlive the caller's string.
engine::Routine GameController::LoadSelectedLevelSafe(std::string levelName) {
    lastSceneOperationSucceeded = false;
    if (TryActivateLevelObject(levelName)) {
        co_await engine::NextFrame();
        co_return;
    }
    co_await StartCoroutine(LoadLevelSceneAdditiveSafe(levelName));
}

void GameController::SetMainGameplaySceneActive() {
    if (auto* group = GroupOf(this))
        if (group->IsLoaded(mainGameplaySceneName)) group->SetActiveScene(mainGameplaySceneName);
}

// Records a loaded scene as the current room. The root pointer is dropped so that object and
// bounds lookups go by scene name, and the gameplay scene is made active again.
void GameController::AdoptLevelScene(const std::string& name) {
    currentLevelRoot = nullptr;
    currentLoadedLevelSceneName = name;
    currentLoadedLevelScene = name;
    SetMainGameplaySceneActive();
    lastSceneOperationSucceeded = true;
}

engine::Routine GameController::LoadLevelSceneAdditiveSafe(std::string sceneName) {
    lastSceneOperationSucceeded = false;
    if (sceneName.empty()) {
        Log::Error("[GameController] Cannot load level scene because scene name is empty.");
        co_return;
    }
    // The gameplay scene holds this controller and must not become the current room, because the
    // next switch would then try to unload it.
    if (sceneName == mainGameplaySceneName) {
        Log::Error("[GameController] BLOCKED: Tried to load main gameplay scene as additive level: " + sceneName);
        co_return;
    }
    // A scene that is already present is adopted and reported as success, which avoids a second
    // copy of its objects.
    if (IsSceneLoaded(sceneName)) {
        AdoptLevelScene(sceneName);
        Log::Warning("[GameController] Additive level scene already loaded: " + sceneName);
        co_return;
    }
    Log::Info("[GameController] Loading additive level scene: " + sceneName);
    auto* group = GroupOf(this);
    // Only the game's own rooms load beside the gameplay screen.
    auto op =
        group && IsRoomScene(sceneName) ? group->LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive) : nullptr;
    if (!op) {
        Log::Error("[GameController] Failed to start loading scene: " + sceneName);
        co_return;
    }
    while (!op->isDone()) co_await engine::NextFrame();
    // A finished operation does not prove that the scene is there, so this is checked again. On
    // failure the success flag keeps the false it was given at the start, and the current room
    // fields are left as they were.
    if (IsSceneLoaded(sceneName)) {
        AdoptLevelScene(sceneName);
        Log::Info("[GameController] Additive level loaded: " + sceneName);
    } else {
        Log::Error("[GameController] Loaded scene is invalid or not loaded: " + sceneName);
    }
}

// Runs the first load. While initialLoadFinished is false, Update returns at once, so no touch is
// recorded and the camera neither pans nor zooms. Both outcomes reach EndSequence, so a failed
// load does not leave the screen locked.
engine::Routine GameController::InitialLoadLevelRoutine(std::string sceneName) {
    BeginSequence();
    isSwitchingLevel = true;
    initialLoadFinished = false;
    SetGameplayInputBlocked(true, "Initial level loading");
    co_await StartCoroutine(LoadSelectedLevelSafe(sceneName));
    // Copied before the next frame wait, since the field is shared and another scene operation
    // could change it in between.
    bool ok = lastSceneOperationSucceeded;
    co_await engine::NextFrame();
    // The camera and bounds are looked up again once the room has had a frame to settle, and
    // before its objects are registered.
    RebindGameplayReferences();
    if (ok) {
        // Finds stored by an earlier play of this room would leave it with nothing to find.
        ResetLevelProgressForCurrentLoadedObjects(currentLoadedLevelSceneName);
        co_await StartCoroutine(RefreshObjectsAndUIAfterSceneReady());
    } else {
        Log::Error("[GameController] Initial level load failed for '" + sceneName +
                   "', but input will still be unblocked.");
        // With no room to register, this leaves the counters at zero and the text at "0/0" instead
        // of whatever the screen showed before.
        ResetRuntimeLevelValues();
    }
    EndSequence("Initial level routine finished");
}

void GameController::LoadAdditiveScene(const std::string& sceneName) {
    if (isSwitchingLevel) {
        Log::Warning("[GameController] Cannot load additive scene because a level switch is already running.");
        return;
    }
    StartCoroutine(LoadAdditiveSceneAndRefreshRoutine(sceneName));
}

// Loads a room on request without erasing stored progress. Objects whose prefs key is still 1 are
// therefore registered as found, unlike after a switch or restart, which delete those keys first.
engine::Routine GameController::LoadAdditiveSceneAndRefreshRoutine(std::string sceneName) {
    BeginSequence();
    isSwitchingLevel = true;
    SetGameplayInputBlocked(true, "Manual level loading");
    co_await StartCoroutine(LoadSelectedLevelSafe(sceneName));
    bool ok = lastSceneOperationSucceeded;
    co_await engine::NextFrame();
    RebindGameplayReferences();
    if (ok) co_await StartCoroutine(RefreshObjectsAndUIAfterSceneReady());
    EndSequence("Manual level routine finished");
}

// Lets go of the current room in whichever form it has: a root object is only deactivated and can
// be shown again later, while a scene is really unloaded. Success is reported through
// lastSceneOperationSucceeded.
engine::Routine GameController::UnloadCurrentLevelSafe() {
    if (currentLevelRoot) {
        Log::Info("[GameController] Deactivating selected level root: " + currentLevelRoot->name);
        currentLevelRoot->SetActive(false);
        currentLevelRoot = nullptr;
        currentLoadedLevelScene.clear();
        currentLoadedLevelSceneName.clear();
        lastSceneOperationSucceeded = true;
        co_await engine::NextFrame();
        co_return;
    }
    co_await StartCoroutine(UnloadCurrentLevelSceneSafe());
}

engine::Routine GameController::UnloadCurrentLevelSceneSafe() {
    lastSceneOperationSucceeded = false;
    // Having nothing to unload counts as success. Otherwise a switch made after a failed load
    // would stop here and no room could be opened again.
    if (currentLoadedLevelScene.empty() || !IsSceneLoaded(currentLoadedLevelScene)) {
        Log::Warning("[GameController] No valid additive level scene to unload.");
        lastSceneOperationSucceeded = true;
        co_return;
    }
    // A local copy, because the field is cleared below while the name is still needed for the log.
    std::string name = currentLoadedLevelScene;
    if (name == mainGameplaySceneName) {
        Log::Error("[GameController] BLOCKED unload. Target is main gameplay scene: " + name);
        co_return;
    }
    Log::Info("[GameController] Unloading additive level scene only: " + name);
    auto* group = GroupOf(this);
    auto op = group ? group->UnloadSceneAsync(name) : nullptr;
    if (!op) {
        Log::Error("[GameController] Failed to start unloading additive scene: " + name);
        co_return;
    }
    while (!op->isDone()) co_await engine::NextFrame();
    // The names are cleared only once the unload has completed. If it could not be started, the
    // fields still describe the room that is on screen.
    currentLoadedLevelScene.clear();
    currentLoadedLevelSceneName.clear();
    co_await engine::NextFrame();  // unreferenced art is let go
    SetMainGameplaySceneActive();
    lastSceneOperationSucceeded = true;
    Log::Info("[GameController] Additive level unloaded: " + name);
}

void GameController::RestartGameAndLoadNewLevel(const std::string& newLevelSceneName) {
    if (isSwitchingLevel) {
        // Refused without touching the guard: the running sequence ends it, and finds stay ignored until then.
        Log::Warning("[GameController] Level switch already running. Ignoring duplicate call.");
        SetGameplayInputBlocked(false, "Duplicate switch call ignored");
        return;
    }
    // isSwitchingLevel is raised inside the routine, not here. The check above relies on that flag
    // to keep two switches from overlapping.
    StartCoroutine(RestartGameAndLoadNewLevelRoutine(newLevelSceneName));
}

// Replaces the current room: erase its progress, unload it, load the new one, rebind, register.
// Every exit goes through EndSequence, and a new early return must do the same or the sequence
// stays open and input stays blocked.
engine::Routine GameController::RestartGameAndLoadNewLevelRoutine(std::string newId) {
    BeginSequence();
    isSwitchingLevel = true;
    SetGameplayInputBlocked(true, "Switching additive level");
    // If this stayed true, Tap would still accept touches during the switch, since it lets clicks
    // through a block when the flag is set.
    AllowClickWhileBlocked = false;
    Log::Info("[GameController] Switching additive level only. Old: " + currentLoadedLevelSceneName +
              ", New: " + newId);
    Log::Info("[GameController] Main gameplay scene protected: " + mainGameplaySceneName);
    if (newId.empty()) {
        Log::Error("[GameController] New level scene name is empty.");
        EndSequence("Switch failed because new level name was empty");
        co_return;
    }
    if (newId == mainGameplaySceneName) {
        Log::Error("[GameController] BLOCKED: New level scene cannot be main gameplay scene: " + newId);
        EndSequence("Switch blocked because target was main gameplay scene");
        co_return;
    }
    // Has to happen while the old room is still loaded, because the keys come from its
    // HiddenObjects. It must also precede ResetRuntimeLevelValues, which empties targetObjects,
    // the second source of key names.
    ResetLevelProgressForCurrentLoadedObjects(currentLoadedLevelSceneName);
    ResetRuntimeLevelValues();
    // Writes the deletions out before the scene work starts, so an interruption during loading
    // does not bring the old finds back.
    engine::PlayerPrefs::Save();
    co_await StartCoroutine(UnloadCurrentLevelSafe());
    if (!lastSceneOperationSucceeded) {
        EndSequence("Switch failed during unload");
        co_return;
    }
    // Needed for rooms loaded as scenes, where nothing further on stores the name. For a root
    // object, TryActivateLevelObject replaces it with the root's own spelling. If the load fails,
    // Database already names the new room.
    Database::SetLevelName(newId);
    co_await StartCoroutine(LoadSelectedLevelSafe(newId));
    if (!lastSceneOperationSucceeded) {
        EndSequence("Switch failed during load");
        co_return;
    }
    co_await engine::NextFrame();
    RebindGameplayReferences();
    co_await StartCoroutine(RefreshObjectsAndUIAfterSceneReady());
    EndSequence("New additive level ready: " + newId);
    Log::Info("[GameController] New additive level ready: " + newId);
}

void GameController::RestartCurrentLevel() {
    if (isSwitchingLevel) {
        Log::Warning("[GameController] Cannot restart level because level switch is already running.");
        SetGameplayInputBlocked(false, "Restart ignored because switch was already running");
        return;
    }
    // The current name is empty when the last load failed after an unload. Database still holds
    // the name that was asked for, so a restart can then serve as another attempt.
    std::string id = currentLoadedLevelSceneName.empty() ? Database::levelName() : currentLoadedLevelSceneName;
    if (id.empty()) {
        Log::Error("[GameController] Cannot restart level because current level scene name is empty.");
        // A refused restart must not leave the player locked out, so the input flags are reset
        // before returning.
        ForceUnblockInput();
        return;
    }
    if (id == mainGameplaySceneName) {
        Log::Error("[GameController] BLOCKED restart because target is main gameplay scene: " + id);
        ForceUnblockInput();
        return;
    }
    StartCoroutine(RestartCurrentLevelRoutine(id));
}

// Follows the same steps as a switch, with the room's own name, and also drops the movement bounds
// and returns the camera to its restart position.
engine::Routine GameController::RestartCurrentLevelRoutine(std::string id) {
    BeginSequence();
    isSwitchingLevel = true;
    SetGameplayInputBlocked(true, "Restarting current additive level: " + id);
    AllowClickWhileBlocked = false;
    Log::Info("[GameController] Restarting additive level only: " + id);
    Log::Info("[GameController] Main gameplay scene protected: " + mainGameplaySceneName);
    ResetLevelProgressForCurrentLoadedObjects(id);
    ResetRuntimeLevelValues();
    engine::PlayerPrefs::Save();
    // Without this, a room kept as a root object would still own the old collider, and
    // RebindMovementBounds would keep it instead of searching again.
    ClearMovementBoundsForRestart();
    co_await StartCoroutine(UnloadCurrentLevelSafe());
    if (!lastSceneOperationSucceeded) {
        EndSequence("Restart failed during unload");
        co_return;
    }
    Database::SetLevelName(id);
    co_await StartCoroutine(LoadSelectedLevelSafe(id));
    if (!lastSceneOperationSucceeded) {
        EndSequence("Restart failed during reload");
        co_return;
    }
    co_await engine::NextFrame();
    RebindGameplayReferences();
    // Placed after the rebind so that it acts on a valid camera. Update keeps clamping even while
    // input is blocked, so an origin outside the new bounds is corrected on a following frame.
    ResetCameraToRestartOrigin();
    co_await StartCoroutine(RefreshObjectsAndUIAfterSceneReady());
    EndSequence("Restart complete: " + id);
    Log::Info("[GameController] Restart complete for additive level: " + id);
}

// Replays a room by name, where an empty name means the one on screen. The current room goes
// through the restart path, which also resets the camera position; another room goes through the
// normal switch.
void GameController::ReplayLevel(const std::string& levelId) {
    // A move on to the next room that has not begun yet gives way to the replay.
    if (nextLevel_.running()) {
        // This catches only the delay before the switch. Once the switch has begun it runs as a
        // routine of its own, and the calls below are then turned away by isSwitchingLevel.
        StopCoroutine(nextLevel_);
        nextLevel_ = {};
    }
    if (levelId.empty() || levelId == currentLoadedLevelSceneName)
        RestartCurrentLevel();
    else
        RestartGameAndLoadNewLevel(levelId);
}

void GameController::EndSequence(const std::string& reason) {
    // Pairs with the BeginSequence at the top of the loading routines. The test keeps an unmatched
    // call from pushing the count below zero.
    if (sequences_ > 0) --sequences_;
    // The room that is now shown begins with no outcome.
    if (auto* gm = GameManager::Instance.get()) gm->BeginLevel();
    FinishLoadingOrSwitching(reason);
}

// Besides opening input, this clears the switching flag and marks the first load as finished, so
// it can end a stuck state completely.
void GameController::ForceUnblockInput() { ForceInputState(false, false, true, "Manual force unblock"); }

// Forgets fingers that are still down. Such a finger cannot pan until it is lifted and put down
// again, and its release is not a tap, because GetTouchTotalMovement finds no start position for
// it.
void GameController::ClearTouches() {
    isPanning = false;
    touchStartedOverUI.clear();
    touchStartScreenPositions.clear();
}

// Sets the three state flags together and drops touches, UI hits and the selected widget, so
// nothing begun under the old state carries on under the new one.
void GameController::ForceInputState(bool inputBlocked, bool switching, bool loadFinished, const std::string& reason) {
    isSwitchingLevel = switching;
    initialLoadFinished = loadFinished;
    IsInputBlocked = inputBlocked;
    AllowClickWhileBlocked = false;
    ClearTouches();
    uiRaycastCache.clear();
    if (auto* es = engine::EventSystem::current()) es->SetSelectedGameObject(nullptr);
    Log::Info(std::string("[GameController] Input State Fixed | Blocked: ") + TrueFalse(inputBlocked) +
              ", Switching: " + TrueFalse(switching) + ", InitialFinished: " + TrueFalse(loadFinished) +
              " | Reason: " + reason);
}

// Changes the block flag alone. The switching state and the recorded touches stay as they are,
// which is what separates it from ForceInputState.
void GameController::SetGameplayInputBlocked(bool blocked, const std::string& reason) {
    IsInputBlocked = blocked;
    Log::Info(std::string(blocked ? "[GameController] Input blocked: " : "[GameController] Input unblocked: ") +
              reason);
}

// Runs on disable and again on destroy. cachedSimulateMouseWithTouches makes the second run skip
// the restore, so a value set by other code in between is not overwritten.
void GameController::CleanupGlobalInputState(const std::string& reason) {
    // A newer gameplay screen's controller keeps the option as it set it.
    if (cachedSimulateMouseWithTouches && (!Instance || Instance.get() == this)) {
        kit::Settings(this).SimulateMouseWithTouches(previousSimulateMouseWithTouches);
        Log::Info(std::string("[GameController] Restored simulateMouseWithTouches: ") +
                  TrueFalse(previousSimulateMouseWithTouches));
        cachedSimulateMouseWithTouches = false;
    }
    // Only the controller in charge may reset the shared flags. An old screen closing after a new
    // one has started would otherwise open input in the middle of the new screen's loading.
    if (Instance.get() == this) {
        IsInputBlocked = false;
        AllowClickWhileBlocked = false;
        isSwitchingLevel = false;
        initialLoadFinished = true;
        ClearTouches();
    }
    uiRaycastCache.clear();
    if (auto* es = engine::EventSystem::current()) es->SetSelectedGameObject(nullptr);
    Log::Info("[GameController] Global input cleanup finished. Reason: " + reason);
}

// ---- Camera and touches ----

bool GameController::ScreenPosOverUI(Vector2 screen) {
    auto* es = engine::EventSystem::current();
    if (!es) return false;
    uiRaycastCache.clear();
    engine::PointerEventData data(es);
    data.position = screen;
    es->RaycastAll(data, uiRaycastCache);
    return !uiRaycastCache.empty();
}

// Adds the blockGameplayTouchOverUI option to the raw test. With the option off it returns false
// without raycasting, while ScreenPosOverUI still tells the truth to callers that need it.
bool GameController::ShouldBlockGameplayTouch(Vector2 screen) const {
    return blockGameplayTouchOverUI && ScreenPosOverUI(screen);
}

bool GameController::FingerStartedOnUI(int fingerId) const {
    auto it = touchStartedOverUI.find(fingerId);
    // A finger with no record counts as not started on UI. For taps the missing start position
    // still rejects it, through GetTouchTotalMovement.
    return it != touchStartedOverUI.end() && it->second;
}

float GameController::GetTouchTotalMovement(int fingerId, Vector2 position) const {
    auto it = touchStartScreenPositions.find(fingerId);
    // An unknown start yields the largest float, which exceeds any ordinary tapThreshold, so a
    // finger whose beginning was missed does not select an object.
    if (it == touchStartScreenPositions.end()) return FLT_MAX;
    return (position - it->second).magnitude();
}

// The order matters. Starts are recorded first because zoom, pan and tap consult them. Clamping
// follows zoom and pan, since both affect what the camera shows. Tap then converts its point with
// the final camera, and records are dropped last because Tap still needs the start of a finger
// that has just ended.
void GameController::Update() {
    if (!initialLoadFinished) return;
    RegisterTouchStarts();
    Zoom();
    Pan();
    ClampCameraToBounds();
    Tap();
    ForgetFinishedTouches();
}

// Stores where a finger went down and whether that was on UI. This happens even while input is
// blocked, so a finger held across the unblock is still judged by its real start. A reused finger
// id overwrites its old entry.
void GameController::RegisterTouchStarts() {
    for (const auto& t : engine::Input::touches()) {
        if (t.phase != engine::TouchPhase::Began) continue;
        bool blocked = ShouldBlockGameplayTouch(t.position);
        touchStartedOverUI[t.fingerId] = blocked;
        touchStartScreenPositions[t.fingerId] = t.position;
        if (logTouchDebug)
            Log::Info("[GameController] Touch Began | Finger: " + engine::fmt::Int(t.fingerId) + " | Pos: (" +
                      engine::fmt::Float(t.position.x) + ", " + engine::fmt::Float(t.position.y) + ") | " +
                      "BlockedByUI: " + TrueFalse(blocked) + " | RawOverUI: " + TrueFalse(ScreenPosOverUI(t.position)) +
                      " | " + "InputBlocked: " + TrueFalse(IsInputBlocked) + " | InitialFinished: " +
                      TrueFalse(initialLoadFinished) + " | Switching: " + TrueFalse(isSwitchingLevel) + " | " +
                      "Camera: " + (mainCam ? mainCam->name() : std::string("NULL")));
    }
}

// The zoom-out limit depends on the room's bounds and the screen's aspect ratio. Without bounds
// there is nothing to measure against, and the configured maxZoom applies.
float GameController::GetMaxAllowedOrthographicSize() const {
    if (!movementBounds || !mainCam) return maxZoom;
    Vector3 size = movementBounds->bounds().size();
    return MaxOrthographicSize(true, {size.x, size.y}, mainCam->aspect(), minZoom, maxZoom);
}

void GameController::Zoom() {
    if (IsInputBlocked || !mainCam) return;
    float s = mainCam->orthographicSize;
    auto touches = engine::Input::touches();
    if (touches.size() == 2) {
        const auto& a = touches[0];
        const auto& b = touches[1];
        // Both fingers must have started off the UI and be off it now. One finger on a button or
        // panel is enough to ignore the pinch.
        if (FingerStartedOnUI(a.fingerId) || FingerStartedOnUI(b.fingerId) || ShouldBlockGameplayTouch(a.position) ||
            ShouldBlockGameplayTouch(b.position))
            return;
        // Subtracting the deltas gives last frame's finger positions. If the gap grows from 200 to
        // 250 pixels, previous minus current is -50, so with a positive factor the orthographic
        // size shrinks and the view zooms in.
        float previous = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
        float current = (a.position - b.position).magnitude();
        s += (previous - current) * pinchZoomFactor;
    }
    // Applied on frames without a pinch too, so a size that no longer fits after a room change is
    // pulled back. With minZoom 3 and a limit of 8, a size of 2 becomes 3 and 10 becomes 8.
    float limit = GetMaxAllowedOrthographicSize();
    mainCam->orthographicSize = s < minZoom ? minZoom : std::min(s, limit);
}

void GameController::Pan() {
    if (IsInputBlocked || !mainCam) return;
    auto touches = engine::Input::touches();
    if (touches.size() >= 2) {
        // A second finger ends the drag for good. The finger left after a pinch needs a new Began
        // to pan, so the camera does not jump to it from an outdated anchor.
        isPanning = false;
        return;
    }
    if (touches.size() != 1) return;
    const auto& t = touches[0];
    switch (t.phase) {
        case engine::TouchPhase::Began:
            lastPanScreenPos = {t.position.x, t.position.y, 0};
            isPanning = !FingerStartedOnUI(t.fingerId) && !ShouldBlockGameplayTouch(t.position);
            break;
        case engine::TouchPhase::Moved:
            if (!isPanning) break;
            if (blockDragWhilePointerCurrentlyOverUI && ScreenPosOverUI(t.position)) {
                // The anchor keeps following the finger while the camera stands still. Otherwise
                // leaving the UI would apply the whole skipped distance in one step.
                lastPanScreenPos = {t.position.x, t.position.y, 0};
                if (logTouchDebug)
                    Log::Info(
                        "[GameController] Touch drag camera movement blocked because pointer is currently over UI.");
                break;
            }
            MoveCameraByScreenDelta({t.position.x, t.position.y, 0});
            break;
        case engine::TouchPhase::Stationary:
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            isPanning = false;
            break;
    }
}

// Moves the camera against the finger so that the picture follows it. At speed 1, a finger going
// from world x 2 to 3 shifts the camera by -1. Both points are converted before the camera moves,
// because the conversion depends on its position.
void GameController::MoveCameraByScreenDelta(Vector3 current) {
    if (!mainCam) return;
    Vector3 from = mainCam->ScreenToWorldPoint(lastPanScreenPos);
    Vector3 to = mainCam->ScreenToWorldPoint(current);
    // The floor keeps dragging possible when panSpeed is zero, and keeps a negative value from
    // reversing the direction.
    float speed = std::max(panSpeed, 0.01f);
    auto* t = mainCam->transform();
    Vector3 p = t->position();
    t->SetPosition({p.x + (from.x - to.x) * speed, p.y + (from.y - to.y) * speed, p.z});
    lastPanScreenPos = current;
}

// Runs regardless of the input block, so moves made by code are held to the bounds as well. With
// no bounds the camera is free.
void GameController::ClampCameraToBounds() {
    if (!movementBounds || !mainCam) return;
    engine::Bounds b = movementBounds->bounds();
    // Extents are half sizes, hence the doubling. A box this thin on either axis leaves no usable
    // area, and clamping to it would pin the camera to one place.
    if (2 * b.extents.x <= 0.01f || 2 * b.extents.y <= 0.01f) {
        Log::Warning("[GameController] movementBounds is too small. Camera clamp skipped.");
        return;
    }
    // Orthographic size is half the view height, and the aspect ratio turns it into half the
    // width: size 5 at aspect 0.5 gives 5 high and 2.5 wide from the centre.
    float hh = mainCam->orthographicSize, hw = hh * mainCam->aspect();
    auto* t = mainCam->transform();
    Vector3 p = t->position();
    t->SetPosition({ClampAxis(p.x, b.center.x, b.extents.x, hw), ClampAxis(p.y, b.center.y, b.extents.y, hh), p.z});
}

void GameController::Tap() {
    // AllowClickWhileBlocked opens taps alone during a block. Zoom and Pan test just
    // IsInputBlocked and stay off.
    if ((IsInputBlocked && !AllowClickWhileBlocked) || !mainCam) return;
    auto touches = engine::Input::touches();
    // A tap is judged on release and only for a lone finger, so letting go while another finger is
    // down does not select anything.
    if (touches.size() != 1 || touches[0].phase != engine::TouchPhase::Ended) return;
    const auto& t = touches[0];
    bool startedOnUI = FingerStartedOnUI(t.fingerId);
    bool endedOnUI = ShouldBlockGameplayTouch(t.position);
    float movement = GetTouchTotalMovement(t.fingerId, t.position);
    if (logTouchDebug)
        Log::Info("[GameController] Touch Ended | Finger: " + engine::fmt::Int(t.fingerId) + " | " +
                  "TotalMovement: " + engine::fmt::Float(movement) + " | StartedOverUI: " + TrueFalse(startedOnUI) +
                  " | EndedOverUI: " + TrueFalse(endedOnUI));
    // Movement is the straight distance from start to end in screen units, not the path travelled.
    // A distance equal to tapThreshold still counts as a tap, and so does a finger that wandered
    // off and came back.
    if (movement > tapThreshold || startedOnUI || endedOnUI) return;
    Vector3 world = mainCam->ScreenToWorldPoint({t.position.x, t.position.y, 0});
    TrySelectObject({world.x, world.y});
}

void GameController::TrySelectObject(Vector2 world) {
    auto* hit = engine::Physics2D::OverlapPoint(world);
    if (!hit) {
        if (logTouchDebug)
            Log::Info("[GameController] No collider hit at world position: (" + engine::fmt::Float(world.x) + ", " +
                      engine::fmt::Float(world.y) + ")");
        return;
    }
    // The parent search lets the collider sit on a child of the object that carries the
    // HiddenObject component.
    auto* h = hit->gameObject()->GetComponentInParent<HiddenObject>();
    if (!h) {
        if (logTouchDebug)
            Log::Info("[GameController] Collider hit but no HiddenObject found: " + hit->gameObject()->name);
        return;
    }
    // A collider from another room can lie under the same point. Without this test, a find could
    // be credited to a room that is not the one selected.
    if (IsHiddenObjectInSelectedLevel(h))
        h->MarkFound();
    else if (logTouchDebug)
        Log::Info("[GameController] Ignored HiddenObject outside selected level: " + h->gameObject()->name);
}

void GameController::ForgetFinishedTouches() {
    for (const auto& t : engine::Input::touches())
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) {
            touchStartedOverUI.erase(t.fingerId);
            touchStartScreenPositions.erase(t.fingerId);
        }
}

void GameController::RebindGameplayReferences() {
    RebindMainCamera();
    if (autoRebindMovementBounds) RebindMovementBounds();
}

// Keeps a camera that is still valid, then tries the main one, then the first in the list. If none
// exists, mainCam stays null and the camera methods return early.
void GameController::RebindMainCamera() {
    if (!mainCam) mainCam = engine::Camera::main();
    if (!mainCam) {
        auto all = engine::Camera::allCameras();
        if (!all.empty()) mainCam = all.front();
    }
    if (mainCam)
        Log::Info("[GameController] Main camera assigned: " + mainCam->name());
    else
        Log::Error("[GameController] No camera found. Drag, zoom, and item picking cannot work.");
}

// Walks up the parents and counts the root itself as being under it. A null start gives false.
static bool IsUnder(const engine::Transform* t, const engine::Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

void GameController::RebindMovementBounds() {
    auto* group = GroupOf(this);
    if (movementBounds) {
        // Keeps the present collider if it belongs to the current room, by hierarchy for a root
        // object and by scene name for a scene. When the scene or group is unknown, ownership
        // cannot be checked and it is kept.
        bool keep = currentLevelRoot ? IsUnder(movementBounds->transform(), currentLevelRoot->transform())
                                     : (currentLoadedLevelScene.empty() || !group ||
                                        SceneOf(group, movementBounds->gameObject()) == currentLoadedLevelScene);
        if (keep) return;
    }
    // Cleared before the search, so that if nothing matches, the camera is left unclamped rather
    // than held to the previous room's area.
    movementBounds = nullptr;
    std::vector<engine::BoxCollider2D*> candidates;
    if (currentLevelRoot) {
        candidates = currentLevelRoot->GetComponentsInChildren<engine::BoxCollider2D>(true);
    } else {
        for (auto* c : engine::FindObjectsOfType<engine::BoxCollider2D>(false))
            if (currentLoadedLevelScene.empty() || !group || SceneOf(group, c->gameObject()) == currentLoadedLevelScene)
                candidates.push_back(c);
    }
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    // Matches part of the name in any case, so "bounds" finds "RoomBounds". The first candidate
    // wins, so a room should have one such name. An empty setting matches nothing, since it would
    // otherwise fit every collider.
    std::string needle = lower(boundsNameContains);
    if (!needle.empty())
        for (auto* c : candidates)
            if (lower(c->gameObject()->name).find(needle) != std::string::npos) {
                movementBounds = c;
                Log::Info("[GameController] Movement bounds assigned: " + c->gameObject()->name);
                return;
            }
    Log::Warning(
        "[GameController] No movementBounds found for selected level. Camera clamp disabled, but camera can still "
        "move.");
}

void GameController::ClearMovementBoundsForRestart() {
    if (!resetBoundsOnRestart) return;
    movementBounds = nullptr;
    Log::Info("[GameController] Movement bounds cleared for restart. New bounds will be rebound after level reload.");
}

// Besides ending the clamp, this lifts the room-based zoom limit: GetMaxAllowedOrthographicSize
// falls back to maxZoom.
void GameController::ClearMovementBounds() {
    movementBounds = nullptr;
    Log::Warning("[GameController] movementBounds cleared. Camera clamp disabled.");
}

void GameController::ResetCameraToRestartOrigin() {
    if (!resetCameraToOriginOnRestart) return;
    RebindMainCamera();
    if (!mainCam) {
        Log::Warning("[GameController] Cannot reset camera to origin because mainCam is null.");
        return;
    }
    auto* t = mainCam->transform();
    // Keeps the camera's own z, since only the x and y of the restart point are configured and a
    // changed depth could hide the room.
    Vector3 p{restartCameraOriginXY.x, restartCameraOriginXY.y, t->position().z};
    t->SetPosition(p);
    mainCam->orthographicSize = minZoom;
    Log::Info("[GameController] Camera reset to restart origin: (" + engine::fmt::Float(p.x) + ", " +
              engine::fmt::Float(p.y) + ", " + engine::fmt::Float(p.z) + ")");
}

// ---- Targets ----

engine::Routine GameController::RefreshObjectsAndUIAfterSceneReady() {
    // Gives a freshly loaded room some frames before its objects are counted. A negative setting
    // counts as zero.
    for (int i = 0; i < std::max(0, registerObjectsDelayFrames); ++i) co_await engine::NextFrame();
    // With retries off there is a single attempt. With them on, settings below 2 also mean one,
    // and 5 means five.
    int attempts = !retryRegistrationWhenNoObjectsFound
                       ? 1
                       : std::max(1, emptyRegistrationRetryCount < 2 ? 1 : emptyRegistrationRetryCount);
    for (int i = 1; i <= attempts; ++i) {
        // Registration starts from empty lists, so repeated attempts do not add up. The first one
        // that finds anything ends the loop; if all fail, the counters remain at zero.
        UpdateElements();
        if (ObjectsToCollect > 0) co_return;
        Log::Warning("[GameController] No HiddenObjects registered on attempt " + engine::fmt::Int(i) + "/" +
                     engine::fmt::Int(attempts) + ". Retrying next frame...");
        co_await engine::NextFrame();
    }
}

void GameController::RefreshTargetsUI() { StartCoroutine(RefreshObjectsAndUIAfterSceneReady()); }

void GameController::UpdateElements() {
    // Goes first because the text and bar are drawn from the counters it computes.
    LoadAndRegisterAllObjects();
    UpdateObjectsUI();
}

// Collects the room's objects under its root, or by scene name if there is no root. With neither a
// scene name nor a group, all objects found are taken. The include-inactive option decides whether
// switched-off objects count towards the total.
std::vector<HiddenObject*> GameController::GetHiddenObjectsForSelectedLevel() const {
    std::vector<HiddenObject*> out;
    if (currentLevelRoot) {
        out = currentLevelRoot->GetComponentsInChildren<HiddenObject>(includeInactiveHiddenObjectsInRegistration);
    } else {
        auto* group = GroupOf(this);
        for (auto* h : engine::FindObjectsOfType<HiddenObject>(includeInactiveHiddenObjectsInRegistration))
            if (currentLoadedLevelScene.empty() || !group || SceneOf(group, h->gameObject()) == currentLoadedLevelScene)
                out.push_back(h);
    }
    return out;
}

bool GameController::IsHiddenObjectInSelectedLevel(const HiddenObject* obj) const {
    if (!obj) return false;
    if (currentLevelRoot) return IsUnder(obj->transform(), currentLevelRoot->transform());
    auto* group = GroupOf(this);
    if (!currentLoadedLevelScene.empty() && group && group->IsLoaded(currentLoadedLevelScene))
        return SceneOf(group, obj->gameObject()) == currentLoadedLevelScene;
    // If the room cannot be identified, the object is accepted, so taps keep working in a screen
    // with neither a root nor a loaded room scene.
    return true;
}

// Prefers a tracker that is visible and falls back to a hidden one. The result can be null, so
// callers must check it.
UIObjectTracker* GameController::FindUIObjectTrackerSafe() const {
    auto all = engine::FindObjectsOfType<UIObjectTracker>(true);
    for (auto* t : all)
        if (t->gameObject()->activeInHierarchy()) return t;
    return all.empty() ? nullptr : all.front();
}

// Rebuilds the target list and counters from the objects present. It can run in the middle of
// play: earlier finds are recognised from prefs or from the object itself and counted again.
void GameController::LoadAndRegisterAllObjects() {
    targetObjects.clear();
    ObjectsToCollect = ObjectsCollected = 0;
    counted_.clear();
    allObjects.clear();
    std::vector<RegisteredObject> seen;
    std::vector<HiddenObject*> objects = GetHiddenObjectsForSelectedLevel();
    for (auto* h : objects) {
        allObjects.push_back(h);
        bool stored = engine::PlayerPrefs::GetInt(h->GetPrefsKey(), 0) == 1;
        // One found earlier in this room's play stays found when the list is built again.
        seen.push_back({h->objectType, stored || h->reported()});
    }
    // The entries in seen stand in the same order as objects. The indexes in r.skipped and the
    // loop below depend on that, so nothing may be left out of one list alone.
    Registration r = RegisterObjects(seen);
    for (int i : r.skipped)
        Log::Warning("[GameController] HiddenObject '" + objects[static_cast<size_t>(i)]->gameObject()->name +
                     "' has empty objectType.");
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!seen[i].storedFound || seen[i].objectType.empty()) continue;
        // Objects already included in the count go into counted_, so that a late report of the
        // same one is ignored by ObjectFound.
        counted_.push_back(objects[i]);
        // Hides objects found in an earlier play. One reported during this play is left as it is.
        if (objects[i]->gameObject()->activeSelf() && !objects[i]->reported())
            objects[i]->gameObject()->SetActive(false);
    }
    targetObjects = r.targets;
    ObjectsToCollect = r.objectsToCollect;
    ObjectsCollected = r.objectsCollected;
    // Called after the new targets and totals are in place, so a tracker that reads them from this
    // controller does not get the old ones.
    if (auto* tracker = FindUIObjectTrackerSafe()) tracker->PopulateUI();
    Log::Info("[GameController] Registered UI targets: Types=" +
              engine::fmt::Int(static_cast<long long>(targetObjects.size())) +
              ", Objects=" + engine::fmt::Int(ObjectsCollected) + "/" + engine::fmt::Int(ObjectsToCollect) + ", " +
              (currentLevelRoot ? "LevelRoot=" + currentLevelRoot->name : "Scene=" + currentLoadedLevelSceneName));
}

void GameController::UpdateObjectsUI() {
    if (objectCollectedText)
        objectCollectedText->text = engine::fmt::Int(ObjectsCollected) + "/" + engine::fmt::Int(ObjectsToCollect);
    if (FillAmount)
        FillAmount->fillAmount =
            Normalize(static_cast<float>(ObjectsCollected), 0, static_cast<float>(ObjectsToCollect));
}

// Counts one find and checks for the end of the level. Reports during a switch are dropped, since
// the lists are being replaced. Without a sourceObject, repeats cannot be recognised, and each
// call counts until its type is complete.
void GameController::ObjectFound(const std::string& objectType, const std::string&, HiddenObject* sourceObject) {
    if (isSwitchingLevel) return;
    if (sourceObject) {
        // Each object counts once, however often it is reported.
        for (auto& c : counted_)
            if (c.get() == sourceObject) return;
    }
    TargetObjectData* t = FindTarget(targetObjects, objectType);
    // Unknown and finished types are turned away before anything changes, so a type's count cannot
    // pass its goal and the total stays in step with it.
    if (!t || t->complete()) return;
    if (sourceObject) counted_.push_back(sourceObject);
    ++t->currentCount;
    ++ObjectsCollected;
    UpdateObjectsUI();
    auto* tracker = FindUIObjectTrackerSafe();
    if (tracker) tracker->AnimateFoundObject(objectType, sourceObject);
    // Completion is judged by type: with cups at 2 of 2 and keys at 0 of 1, the level goes on. The
    // result is stored before OnLevelComplete, which may start the move to another room and so
    // change the name in Database.
    if (AllComplete(targetObjects)) {
        LevelStateManager::MarkLevelCompleted(Database::levelName());
        if (tracker) tracker->ScrollToBottom();
        OnLevelComplete();
    }
}

void GameController::OnLevelComplete() {
    if (isSwitchingLevel) return;
    Log::Info("[GameController] Level completed.");
    if (callGameManagerWinLevel)
        if (auto* gm = GameManager::Instance.get()) gm->WinLevel();
    if (autoLoadNextLevelOnComplete) {
        // The check allows one pending move at a time, and keeping the handle lets ReplayLevel
        // cancel it during the delay.
        if (!nextLevel_.running()) nextLevel_ = StartCoroutine(CompleteAndLoadNextLevelRoutine());
    } else {
        ForceInputState(false, false, true, "Level complete, auto load disabled");
    }
}

engine::Routine GameController::CompleteAndLoadNextLevelRoutine() {
    co_await engine::WaitForSecondsRealtime(completeToNextLevelDelay);
    // Worked out after the delay, so it follows the room that is current at that moment.
    std::string next = GetNextLevelSceneName();
    if (next.empty()) {
        Log::Warning("[GameController] No next level scene found.");
        FinishLoadingOrSwitching("No next level found");
        co_return;
    }
    // This starts a separate routine and returns, so nextLevel_ stops running here and can no
    // longer be used to cancel the switch.
    RestartGameAndLoadNewLevel(next);
}

// Follows the order of levelSceneNames from the current room. An empty result means there is
// nowhere to go, and the caller then just opens input.
std::string GameController::GetNextLevelSceneName() {
    std::string warning;
    std::string next = NextLevelName(levelSceneNames, currentLoadedLevelSceneName, &warning);
    if (!warning.empty()) Log::Warning(warning);
    return next;
}

// Deletes two sorts of keys: one per object for its found state, and one per type for the room's
// count. The room must still be loaded, as its objects supply the names. Nothing is saved here;
// the switch and restart routines call Save afterwards.
void GameController::ResetLevelProgressForCurrentLoadedObjects(const std::string& levelName) {
    std::string id = levelName.empty() ? Database::levelName() : levelName;
    std::vector<std::string> kinds;
    allObjects.clear();
    for (auto* h : GetHiddenObjectsForSelectedLevel()) {
        allObjects.push_back(h);
        engine::PlayerPrefs::DeleteKey(h->GetPrefsKey());
        if (!h->objectType.empty() && std::find(kinds.begin(), kinds.end(), h->objectType) == kinds.end())
            kinds.push_back(h->objectType);
    }
    for (auto& k : kinds) engine::PlayerPrefs::DeleteKey(CollectedCountKey(id, k));
    // Also covers types that were registered earlier but have no object in the room now, which the
    // loop above would miss.
    for (auto& t : targetObjects) {
        engine::PlayerPrefs::DeleteKey(CollectedCountKey(id, t.objectType));
        t.currentCount = 0;
    }
}

// Clears values in memory and on screen but leaves stored progress alone. The zoom returns to
// minZoom while the camera stays where it is; a restart moves it separately.
void GameController::ResetRuntimeLevelValues() {
    ObjectsToCollect = ObjectsCollected = 0;
    targetObjects.clear();
    allObjects.clear();
    counted_.clear();
    ClearTouches();
    if (FillAmount) FillAmount->fillAmount = 0;
    if (objectCollectedText) objectCollectedText->text = "0/0";
    if (mainCam) mainCam->orthographicSize = minZoom;
}

}  // namespace games::hiddenobjects
