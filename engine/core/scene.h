#pragma once
// Scenes: named object sets loaded singly or additively, synchronously or over frames.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class GameObject;
class World;

enum class LoadSceneMode { Single, Additive };

struct SceneData {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool isLoaded = false;
    std::vector<GameObject*> roots;  // in creation order, each root's sibling order
};

// A value handle to a loaded scene, as game code passes it around.
struct Scene {
    int handle = 0;
    bool IsValid() const;
    std::string name() const;
    int buildIndex() const;
    bool isLoaded() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    friend bool operator==(const Scene& a, const Scene& b) { return a.handle == b.handle; }
};

// Progress of a load that runs over frames. Loading stops at 0.9 until activation is allowed.
class AsyncOperation {
public:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    int priority = 0;
    Event<AsyncOperation*> completed;

    // For the code that runs the operation.
    void SetProgress(float p) { progress_ = p; }
    void Complete();

private:
    float progress_ = 0;
    bool done_ = false;
};

using SceneBuilder = std::function<void(Scene)>;

class SceneManager {
public:
    // The build list: scenes by name, their index is the order of registration.
    static int AddScene(std::string name, SceneBuilder builder);
    static int sceneCountInBuildSettings();
    static std::string NameOfBuildIndex(int index);

    // Loads at the end of the current frame (at once outside a frame).
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByBuildIndex(int buildIndex);
    static Scene GetSceneAt(int index);
    static int sceneCount();
    static Scene CreateScene(std::string_view name);
    static void MoveGameObjectToScene(GameObject* go, Scene scene);

    static Event<Scene, LoadSceneMode> sceneLoaded;
    static Event<Scene> sceneUnloaded;
    static Event<Scene, Scene> activeSceneChanged;
};

// Keeps a root object (and its tree) alive across single scene loads.
void DontDestroyOnLoad(GameObject* go);

}  // namespace engine

#include "engine/core/routine.h"

namespace engine {

// Awaiting an operation from a routine resumes it once the operation is done:
// co_await SceneManager::LoadSceneAsync("Level1");
struct AsyncOperationAwaiter {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept { return !op || op->isDone(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        auto held = op;
        detail::SetWait(detail::TaskOf(h), WaitKind::Until, 0, [held] { return held->isDone(); });
    }
    void await_resume() const noexcept {}
};

inline AsyncOperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> op) { return {std::move(op)}; }

}  // namespace engine
