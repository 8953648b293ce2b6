#pragma once
// The game's scenes live in the level games' scene group inside its tree: the menu and the gameplay
// screen replace each other, a premium room is loaded beside the gameplay screen and unloaded again.
// The two unloaders here only ever take out the game's rooms: never its menu or gameplay screen, never
// anything outside the game, so the home stays as it is.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/scene.h"
#include "games/common/families/level_scenes.h"

namespace games::hiddenobjects {

// The game's scene group; null outside the game's tree.
kit::LevelSceneGroup* GroupOf(const engine::Component* inTree);
// The loaded scene an object lies in, or "".
std::string SceneOf(const kit::LevelSceneGroup* group, const engine::GameObject* go);
// One of the game's rooms that load beside the gameplay screen; the menu and the gameplay screen are not.
bool IsRoomScene(const std::string& name);

// Unloads one of the game's rooms (named, or the first other loaded one) and then destroys its host;
// hidden-object input is blocked while it works.
class AdditiveSceneUnloadAndDestroy : public engine::Behaviour {
public:
    std::string additiveSceneName;
    bool autoFindAdditiveSceneIfEmpty = true;
    engine::Ref<engine::GameObject> objectToDestroy;
    bool unblockGameControllerInput = true;
    bool unloadUnusedAssetsAfterSceneUnload = true;
    bool isRunning = false;

    void OnDisable() override { CleanupSpyglenInput(); }
    void OnDestroy() override { CleanupSpyglenInput(); }

    void UnloadAdditiveSceneAndDestroyHost();
    void SetAdditiveSceneName(const std::string& sceneName) { additiveSceneName = sceneName; }
    void BlockSpyglenInput();
    void CleanupSpyglenInput();
    std::string FindFirstLoadedSceneExceptThisObjectScene() const;

private:
    engine::Routine UnloadRoutine();
    engine::Coroutine unloadRoutine_;
};

// Unloads a list of the game's rooms one after the other.
class AdditiveSceneListUnloader : public engine::Behaviour {
public:
    std::vector<std::string> sceneNames;
    bool skipThisObjectScene = true;
    bool unloadUnusedAssetsAfterUnload = true;
    bool logDebug = true;
    bool isUnloading = false;

    void UnloadListedScenesIfLoaded();
    void SetScenes(const std::vector<std::string>& names) { sceneNames = names; }
    void AddScene(const std::string& sceneName);
    void ClearScenes() { sceneNames.clear(); }

private:
    engine::Routine UnloadList();
};

}  // namespace games::hiddenobjects

namespace games::hiddenobjects {
using SceneSwitcher = kit::Spyglen::SceneSwitcher;
}  // namespace games::hiddenobjects
