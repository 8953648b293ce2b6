/*
 * Takes loaded rooms out of the scene group with coroutines: one room followed by the destruction
 * of a host object, or a list of rooms in turn. Both look up the scene that holds the component,
 * to compare it with the name to unload, and both let a name through only if it belongs to a
 * premium room. They then wait frame by frame on the group's operation, and a flag turns away
 * further calls while the routine runs. The single unloader also sets and lifts the input block
 * kept in GameController's static fields.
 */
#include "games/levels/hiddenobjects/hiddenobjects_scenes.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "games/levels/hiddenobjects/hiddenobjects.h"
#include "games/levels/hiddenobjects/hiddenobjects_rooms.h"

namespace games::hiddenobjects {

using engine::Log;

kit::LevelSceneGroup* GroupOf(const engine::Component* inTree) { return kit::LevelSceneGroup::Of(inTree); }

std::string SceneOf(const kit::LevelSceneGroup* group, const engine::GameObject* go) {
    if (!group || !go) return "";
    // Climbs from the object to the top of its tree for each loaded scene, until it meets that
    // scene's root. An object under none of the roots gives "".
    for (auto& name : group->LoadedScenes()) {
        const engine::GameObject* root = group->SceneRoot(name);
        for (const engine::Transform* t = go->transform(); t && root; t = t->parent())
            if (t == root->transform()) return name;
    }
    return "";
}

bool IsRoomScene(const std::string& name) {
    for (auto& r : Rooms())
        if (r.premium && name == r.id) return true;
    return false;
}

// ---- AdditiveSceneUnloadAndDestroy ----

void AdditiveSceneUnloadAndDestroy::UnloadAdditiveSceneAndDestroyHost() {
    if (isRunning) {
        Log::Warning("[AdditiveSceneUnloadAndDestroy] Already running.");
        return;
    }
    transform()->SetParent(nullptr);
    unloadRoutine_ = StartCoroutine(UnloadRoutine());
}

void AdditiveSceneUnloadAndDestroy::BlockSpyglenInput() {
    // The same flag guards the block and its release, so with it off neither touches the input.
    if (!unblockGameControllerInput) return;
    GameController::IsInputBlocked = true;
    GameController::AllowClickWhileBlocked = false;
}

void AdditiveSceneUnloadAndDestroy::CleanupSpyglenInput() {
    // Reached at the end of the routine and also from OnDisable and OnDestroy, so the block does
    // not outlast a host that goes away midway. It may therefore run more than once for one
    // unload.
    if (!unblockGameControllerInput) return;
    GameController::IsInputBlocked = false;
    GameController::AllowClickWhileBlocked = false;
    // The static fields are reset first, as there may be no controller left to call.
    if (auto* gc = GameController::Instance.get()) gc->ForceUnblockInput();
    if (auto* es = engine::EventSystem::current()) es->SetSelectedGameObject(nullptr);
}

std::string AdditiveSceneUnloadAndDestroy::FindFirstLoadedSceneExceptThisObjectScene() const {
    auto* group = GroupOf(this);
    if (!group) return "";
    std::string own = SceneOf(group, gameObject());
    // Only the game's rooms are ever candidates: never its menu or gameplay screen, never anything outside it.
    for (auto& name : group->LoadedScenes())
        if (name != own && IsRoomScene(name)) return name;
    return "";
}

engine::Routine AdditiveSceneUnloadAndDestroy::UnloadRoutine() {
    isRunning = true;
    BlockSpyglenInput();
    auto* group = GroupOf(this);
    // A copy, so that setting another name during the waits below does not change this run.
    std::string name = additiveSceneName;
    if (name.empty() && autoFindAdditiveSceneIfEmpty) name = FindFirstLoadedSceneExceptThisObjectScene();
    // The order of the tests matters: the second one rules out a null group, which the later
    // branches then use freely. Whichever branch is taken, control goes on to the clean-up and the
    // destruction, so the target goes even when no room was unloaded.
    if (name.empty()) {
        Log::Warning("[AdditiveSceneUnloadAndDestroy] No additive scene name found to unload.");
    } else if (!group || !group->IsLoaded(name)) {
        Log::Warning("[AdditiveSceneUnloadAndDestroy] Scene is not loaded or invalid: " + name);
    } else if (SceneOf(group, gameObject()) == name) {
        Log::Warning("[AdditiveSceneUnloadAndDestroy] Refusing to unload this object's own scene: " + name +
                     ". Put this component on the host object or in the main scene instead.");
    } else if (!IsRoomScene(name)) {
        Log::Warning(
            "[AdditiveSceneUnloadAndDestroy] Refusing to unload a scene that is not one of the game's rooms: " + name);
    } else {
        Log::Info("[AdditiveSceneUnloadAndDestroy] Unloading additive scene: " + name);
        // A null operation counts as finished and skips the wait.
        auto op = group->UnloadSceneAsync(name);
        while (op && !op->isDone()) co_await engine::NextFrame();
        Log::Info("[AdditiveSceneUnloadAndDestroy] Additive scene unloaded: " + name);
        if (unloadUnusedAssetsAfterSceneUnload) co_await engine::NextFrame();
    }
    CleanupSpyglenInput();
    engine::GameObject* target = objectToDestroy ? objectToDestroy.get() : gameObject();
    Log::Info("[AdditiveSceneUnloadAndDestroy] Destroying object: " + target->name);
    unloadRoutine_ = {};
    isRunning = false;
    // Comes last because the target may be this component's own host; the handle and the flag are
    // reset while the component is still there.
    engine::Destroy(target);
}

// ---- AdditiveSceneListUnloader ----

void AdditiveSceneListUnloader::UnloadListedScenesIfLoaded() {
    if (isUnloading) {
        Log::Warning("[AdditiveSceneListUnloader] Already unloading scenes.");
        return;
    }
    StartCoroutine(UnloadList());
}

void AdditiveSceneListUnloader::AddScene(const std::string& sceneName) {
    // Blank names and names already listed are dropped, so a room is not queued twice through this
    // call.
    if (sceneName.find_first_not_of(" \t\r\n") == std::string::npos) return;
    if (std::find(sceneNames.begin(), sceneNames.end(), sceneName) != sceneNames.end()) return;
    sceneNames.push_back(sceneName);
}

engine::Routine AdditiveSceneListUnloader::UnloadList() {
    isUnloading = true;
    auto* group = GroupOf(this);
    std::string own = group ? SceneOf(group, gameObject()) : "";
    // Goes by index and reads the size on each pass, because the list may grow or be cleared
    // during a wait, which would break iterators. The name is copied for the same reason.
    for (size_t i = 0; i < sceneNames.size(); ++i) {
        std::string name = sceneNames[i];
        if (name.find_first_not_of(" \t\r\n") == std::string::npos) continue;
        // Fetched again for each name, since the group may be gone after the previous wait.
        group = GroupOf(this);
        if (!group || !group->IsLoaded(name)) {
            if (logDebug) Log::Info("[AdditiveSceneListUnloader] Scene not loaded, skipped: " + name);
            continue;
        }
        // Tested before the room check, so a listed own scene gets its own warning.
        if (skipThisObjectScene && name == own) {
            Log::Warning("[AdditiveSceneListUnloader] Skipped own scene: " + name);
            continue;
        }
        if (!IsRoomScene(name)) {
            Log::Warning("[AdditiveSceneListUnloader] Skipped a scene that is not one of the game's rooms: " + name);
            continue;
        }
        if (logDebug) Log::Info("[AdditiveSceneListUnloader] Unloading scene: " + name);
        auto op = group->UnloadSceneAsync(name);
        while (op && !op->isDone()) co_await engine::NextFrame();
        if (logDebug) Log::Info("[AdditiveSceneListUnloader] Scene unloaded: " + name);
    }
    if (unloadUnusedAssetsAfterUnload) co_await engine::NextFrame();
    isUnloading = false;
}

}  // namespace games::hiddenobjects
