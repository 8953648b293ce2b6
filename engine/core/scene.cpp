/*
 * Keeps a process-wide list of named scene builders and turns load requests into objects in the
 * current World. Requests by name or index are checked against the list first; a synchronous one
 * then runs at once or at the end of the frame, while an asynchronous one becomes a job that a
 * world system advances at each end of frame. Both paths meet in DoLoad, which unloads, creates,
 * builds and raises the events in a fixed order. Scene values hold only a handle and look up their
 * data on each call, so a stale one yields defaults instead of a dangling pointer.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

Event<Scene, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene> SceneManager::sceneUnloaded;
Event<Scene, Scene> SceneManager::activeSceneChanged;

namespace {

struct BuildEntry {
    std::string name;
    SceneBuilder builder;
};

// The local static is built on first use, so scenes can be registered during static
// initialisation. Entries are replaced or appended but never removed, which keeps an index valid
// once it has been handed out.
std::vector<BuildEntry>& BuildList() {
    static std::vector<BuildEntry> list;
    return list;
}

// Dereferences without a check, so callers need a current World. The Scene accessors test for one
// themselves, and registering scenes needs none.
World& W() { return *World::Current(); }

int IndexOfName(std::string_view name) {
    auto& list = BuildList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

// Expects an index already checked by the caller.
void DoLoad(int index, LoadSceneMode mode) {
    World& w = W();
    // A copy, because the builder may itself call AddScene, which can reallocate the list or
    // replace the very function that is running.
    const BuildEntry entry = BuildList()[index];
    Scene previousActive{w.activeSceneHandle()};
    if (mode == LoadSceneMode::Single) {
        for (SceneData* s : w.loadedScenes()) {
            // The handle is saved before the unload, so the event doesn't have to read s
            // afterwards. Listeners hear of the scene once its objects have been unloaded.
            Scene gone{s->handle};
            w.UnloadSceneObjects(s->handle);
            SceneManager::sceneUnloaded.Invoke(gone);
        }
    }
    int handle = w.CreateScene(entry.name, index);
    // An additive load leaves the active scene alone unless there is none any more.
    if (mode == LoadSceneMode::Single || !w.FindScene(w.activeSceneHandle())) w.SetActiveScene(handle);
    // Objects the builder creates must land in the new scene even when another one stays active.
    // The former target is restored before sceneLoaded is raised, so listeners don't create into
    // the new scene by accident.
    int prev = w.OverrideCreationScene(handle);
    // A scene registered with an empty builder loads as an empty scene; calling the empty function
    // would throw.
    if (entry.builder) entry.builder(Scene{handle});
    w.OverrideCreationScene(prev);
    SceneManager::sceneLoaded.Invoke(Scene{handle}, mode);
    if (w.activeSceneHandle() != previousActive.handle)
        SceneManager::activeSceneChanged.Invoke(previousActive, Scene{w.activeSceneHandle()});
}

// Runs asynchronous loads over frames: progress climbs to 0.9, waits for activation, then loads.
class AsyncSceneLoader : public WorldSystem {
public:
    // A non-zero unloadHandle makes the job an unload, and index and mode are then ignored. The
    // operation is shared with the caller, so the job can finish even if the caller drops its
    // pointer.
    struct Job {
        std::shared_ptr<AsyncOperation> op;
        int index = -1;        // load, or
        int unloadHandle = 0;  // unload
        LoadSceneMode mode = LoadSceneMode::Single;
    };
    void Add(Job job) { jobs_.push_back(std::move(job)); }
    void OnEndOfFrame() override {
        // The queue is emptied first because builders and event listeners may add jobs during the
        // loop, which would invalidate its iterators. Jobs added that way are first looked at in
        // the next frame.
        auto jobs = std::move(jobs_);
        jobs_.clear();
        for (auto& job : jobs) {
            if (job.unloadHandle) {
                Scene gone{job.unloadHandle};
                W().UnloadSceneObjects(job.unloadHandle);
                SceneManager::sceneUnloaded.Invoke(gone);
                job.op->Complete();
                continue;
            }
            float p = job.op->progress();
            if (p < 0.9f) {
                // Two frames take progress from 0 to 0.45 to 0.9, so the load itself happens in
                // the third at the earliest.
                job.op->SetProgress(std::min(0.9f, p + 0.45f));
                jobs_.push_back(job);
            } else if (!job.op->allowSceneActivation) {
                jobs_.push_back(job);
            } else {
                DoLoad(job.index, job.mode);
                // Completed only after the scene is built, so whoever waits on the operation finds
                // its objects in place.
                job.op->Complete();
            }
        }
    }
    int order() const override { return 1000; }

private:
    std::vector<Job> jobs_;
};

// Inside a frame the load is put off, so a behaviour that asks for it from Update isn't destroyed
// while it is still running. Only the index is kept; the entry is read when the load runs.
void RequestLoad(int index, LoadSceneMode mode) {
    World& w = W();
    if (w.inFrame())
        w.RequestEndOfFrame([index, mode] { DoLoad(index, mode); });
    else
        DoLoad(index, mode);
}

}  // namespace

void AsyncOperation::Complete() {
    // A second call does nothing, so completed is raised once. The state is set before the event,
    // and listeners already see isDone true and progress 1.
    if (done_) return;
    done_ = true;
    progress_ = 1.f;
    completed.Invoke(this);
}

bool Scene::IsValid() const { return World::Current() && World::Current()->FindScene(handle) != nullptr; }
std::string Scene::name() const {
    auto* s = World::Current() ? World::Current()->FindScene(handle) : nullptr;
    return s ? s->name : std::string();
}
int Scene::buildIndex() const {
    auto* s = World::Current() ? World::Current()->FindScene(handle) : nullptr;
    return s ? s->buildIndex : -1;
}
bool Scene::isLoaded() const {
    auto* s = World::Current() ? World::Current()->FindScene(handle) : nullptr;
    return s && s->isLoaded;
}
int Scene::rootCount() const {
    auto* s = World::Current() ? World::Current()->FindScene(handle) : nullptr;
    return s ? static_cast<int>(s->roots.size()) : 0;
}
// Returns a copy, so the caller can create, move or destroy roots while going through it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    auto* s = World::Current() ? World::Current()->FindScene(handle) : nullptr;
    return s ? s->roots : std::vector<GameObject*>{};
}

// Registering a known name swaps its builder and keeps its index; a new name goes to the end, so
// the first one gets 0.
int SceneManager::AddScene(std::string name, SceneBuilder builder) {
    int existing = IndexOfName(name);
    if (existing >= 0) {
        BuildList()[existing].builder = std::move(builder);
        return existing;
    }
    BuildList().push_back({std::move(name), std::move(builder)});
    return static_cast<int>(BuildList().size()) - 1;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(BuildList().size()); }

std::string SceneManager::NameOfBuildIndex(int index) {
    return index >= 0 && index < sceneCountInBuildSettings() ? BuildList()[index].name : std::string();
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    int index = IndexOfName(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been added to the build list");
        return;
    }
    RequestLoad(index, mode);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: no such index");
        return;
    }
    RequestLoad(buildIndex, mode);
}

// Returns null for an unknown name. Awaiting that null pointer in a routine continues at once.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    int index = IndexOfName(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been added to the build list");
        return nullptr;
    }
    return LoadSceneAsync(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: no such index");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The 0 marks the job as a load. Even outside a frame nothing happens until the next end of
    // frame.
    W().System<AsyncSceneLoader>().Add({op, buildIndex, 0, mode});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    if (!scene.IsValid()) {
        Log::Error("[SceneManager] cannot unload a scene that is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    W().System<AsyncSceneLoader>().Add({op, -1, scene.handle, LoadSceneMode::Additive});
    return op;
}

Scene SceneManager::GetActiveScene() { return Scene{W().activeSceneHandle()}; }

// Refuses scenes that aren't loaded as well as the two special ones, which must not become the
// target for new objects. Choosing the scene that is already active returns true without raising
// the event.
bool SceneManager::SetActiveScene(Scene scene) {
    SceneData* s = W().FindScene(scene.handle);
    if (!s || scene.handle == W().assetSpaceHandle() || scene.handle == W().dontDestroyOnLoadHandle()) return false;
    Scene old = GetActiveScene();
    W().SetActiveScene(scene.handle);
    if (old.handle != scene.handle) activeSceneChanged.Invoke(old, scene);
    return true;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    SceneData* s = W().FindSceneByName(name);
    return Scene{s ? s->handle : 0};
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (SceneData* s : W().loadedScenes())
        if (s->buildIndex == buildIndex) return Scene{s->handle};
    return Scene{};
}

Scene SceneManager::GetSceneAt(int index) {
    auto scenes = W().loadedScenes();
    return index >= 0 && index < static_cast<int>(scenes.size()) ? Scene{scenes[index]->handle} : Scene{};
}

int SceneManager::sceneCount() { return static_cast<int>(W().loadedScenes().size()); }

// Index -1 marks a scene that didn't come from the build list; no builder runs and sceneLoaded
// isn't raised.
Scene SceneManager::CreateScene(std::string_view name) { return Scene{W().CreateScene(std::string(name), -1)}; }

void SceneManager::MoveGameObjectToScene(GameObject* go, Scene scene) {
    if (!go || go->transform()->parent()) {
        Log::Error("[SceneManager] only root objects can move between scenes");
        return;
    }
    W().MoveToScene(go, scene.handle);
}

// A null or destroyed object is ignored silently, a child with a warning. The move goes through
// the object's own world, not the current one.
void DontDestroyOnLoad(GameObject* go) {
    if (!IsAlive(go)) return;
    if (go->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    go->world()->MoveToScene(go, go->world()->dontDestroyOnLoadHandle());
}

}  // namespace engine
