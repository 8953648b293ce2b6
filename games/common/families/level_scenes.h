#pragma once
// Scene switching for the level games, always inside the game's own tree.
//
// `LevelSceneGroup` (on the game's root) holds the game's scenes: each is a registered template,
// loaded as a child of the group, singly (replacing the group's other scenes) or additively, at once
// or over frames with progress and held activation like the engine's loads (progress stops at 0.9
// until activation is allowed). Nothing outside the group is ever loaded or unloaded: the home
// stays as it is, and leaving the game destroys every scene with the tree, a load in flight too.
// The group's keep area (`KeepAcrossLoads`) holds what must outlive the game's own scene switches,
// the sound component and the connectivity checker: kept across loads, gone with the game.
// A restart reloads the group's active scene, never the app's.
//
// `Spyglen::SceneSwitcher`: the hidden-object switcher; loads "01_MainMenu" and "02_Gameplay" of
// its group with a progress bar and a percentage text. `Pipweave::SceneSwitcher`: the dot switcher;
// shows its loading screen, asks the level manager to rebuild the level or go back to the menu,
// and hides the screen once the level stands again or the menu is back (or after a time-out).
//
// How a level game uses it (template):
//   auto* group = root->AddComponent<kit::LevelSceneGroup>();
//   group->scenes = {{"01_MainMenu", "HiddenObjects/Menu"}, {"02_Gameplay", "HiddenObjects/Play"},
//                    {"Level_Attic", "HiddenObjects/Attic"}};
//   group->startScene = "01_MainMenu";
//   // in a scene's template: a SceneSwitcher with its loading screen; the level controller loads
//   // a level scene with group->LoadSceneAsync("Level_Attic", engine::LoadSceneMode::Additive).
//   // dot game: switcher->rebuildLevel = [] { return GameManager::RebuildFromSwitcher(); };
//   //           switcher->levelReady = [] { return GamePrefabSpawner::HasLevel(); };
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace games::kit {

class LevelSceneGroup : public engine::Behaviour {
public:
    struct SceneEntry {
        std::string name;          // the scene's name, as the game's code asks for it
        std::string templateName;  // the registered template it is built from
    };

    std::vector<SceneEntry> scenes;  // in build order: a scene's index is its place here
    std::string startScene;          // loaded at once when the group wakes; empty: none
    float loadSeconds = 0.4f;        // real time a load takes to reach 0.9

    engine::Event<std::string> sceneLoaded;
    engine::Event<std::string> sceneUnloaded;

    // The group of the tree an object belongs to; null outside any group.
    static LevelSceneGroup* Of(const engine::Component* inTree);
    // Moves the object into its group's keep area: it outlives the game's scene loads and goes
    // with the game. False (and the object left where it is) outside any group.
    static bool KeepAcrossLoads(engine::GameObject* go);

    void Awake() override;
    void Update() override;

    int IndexOf(std::string_view name) const;  // -1 when the group has no such scene
    std::string NameOf(int index) const;       // "" out of range

    // Null (and an error line) for a scene the group does not have.
    std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(std::string_view name,
                                                           engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
    std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(int index,
                                                           engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
    engine::GameObject* LoadScene(std::string_view name, engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
    // Destroys a loaded scene's objects at the end of the frame; null when it is not loaded.
    std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(std::string_view name);

    engine::GameObject* SceneRoot(std::string_view name) const;
    bool IsLoaded(std::string_view name) const { return SceneRoot(name) != nullptr; }
    std::vector<std::string> LoadedScenes() const;
    // The scene a restart reloads: the last single load, or the one set active.
    const std::string& ActiveScene() const { return active_; }
    bool SetActiveScene(std::string_view name);
    int ActiveSceneIndex() const { return IndexOf(active_); }
    engine::GameObject* KeepArea() const { return keep_.get(); }

private:
    struct Pending {
        std::shared_ptr<engine::AsyncOperation> op;
        std::string name;
        engine::LoadSceneMode mode;
        float elapsed = 0;
    };
    struct Loaded {
        std::string name;
        engine::Ref<engine::GameObject> root;
    };
    engine::GameObject* Activate(const std::string& name, engine::LoadSceneMode mode);
    void DropDestroyed();

    std::vector<Pending> pending_;
    std::vector<Loaded> loaded_;
    std::string active_;
    engine::Ref<engine::GameObject> keep_;
};

namespace Spyglen {

class SceneSwitcher : public engine::Behaviour {
public:
    static constexpr const char* kMainMenu = "01_MainMenu";
    static constexpr const char* kGameplay = "02_Gameplay";
    static inline engine::Ref<SceneSwitcher> Instance;

    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<engine::Slider> loadingBar;
    engine::Ref<engine::Text> loadingText;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance.get() == this) Instance.reset();
    }

    void LoadScene(int sceneIndex);
    void LoadScene(std::string_view sceneName);
    void LoadMainMenuScene() { LoadScene(std::string_view(kMainMenu)); }
    void LoadGameplay() { LoadScene(std::string_view(kGameplay)); }
    // Reloads the game's own active scene.
    void RestartScene();
    void RestartLevelWithDelay();

private:
    void Begin(std::shared_ptr<engine::AsyncOperation> op);
    engine::Routine Follow(std::shared_ptr<engine::AsyncOperation> op);
};

// One connectivity probe per visit of the game: kept in the game's scene group, gone with the game.
class InternetChecker : public engine::Behaviour {
public:
    static inline engine::Ref<InternetChecker> Instance;
    bool deepCheckPassed = false;
    bool hasCheckedDeep = false;
    float timeoutSeconds = 5.f;

    void Awake() override;
    void OnDestroy() override {
        if (Instance.get() == this) Instance.reset();
    }
    // False without any network; else the probe's answer once it has one; else true.
    static bool IsInternetConnected();

private:
    engine::Routine Probe();
};

}  // namespace Spyglen

namespace Pipweave {

class SceneSwitcher : public engine::Behaviour {
public:
    static inline engine::Ref<SceneSwitcher> Instance;

    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<engine::Image> loadingBar;
    engine::Ref<engine::Text> loadingText;
    // The level manager's rebuild of the stored level and its way back to the menu; false or empty
    // while no level manager exists.
    std::function<bool()> rebuildLevel;
    std::function<bool()> backToMenu;
    // Whether the rebuilt level stands, or the menu is back; empty: one frame after the request.
    std::function<bool()> levelReady;
    std::function<bool()> menuReady;
    float minimumShowSeconds = 0.3f;  // real time the screen shows at least
    float readyTimeoutSeconds = 5.f;  // the screen goes then, ready or not (logged)

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance.get() == this) Instance.reset();
    }

    void ShowLoadingScreen();
    void HideLoadingScreen();
    void LoadGameplay();
    void RestartScene() { LoadGameplay(); }
    void LoadMainMenuScene();
    void LoadScene(int sceneIndex);
    void LoadScene(std::string_view sceneName);
    void LoadMainMenuSceneWithDelay();

private:
    void Request(const std::function<bool()>& action, const std::function<bool()>& ready, const char* what);
    engine::Routine HideWhenReady(std::function<bool()> ready, bool handled, std::string what);
    engine::Coroutine hiding_{};
};

}  // namespace Pipweave

// A bar that fills over a fixed time at its first start; the text reads its percentage.
class FakeLoadingBar : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> loadingSlider;
    engine::Ref<engine::Text> progressText;
    float loadDuration = 3.f;

    void Start() override;

private:
    engine::Routine Fill();
};

// Fits its rect to the screen's safe area once, at start.
class SafeAreaFitter : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace games::kit
