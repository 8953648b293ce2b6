#pragma once
// A world: the objects, scenes, clock, routines and invokes of one running game, and the frame
// loop that drives them. The app has one; every test makes its own.
//
// Frame order: frame-start systems (input, posted calls) -> pending Starts -> fixed steps
// (FixedUpdate, physics, fixed-step waits) -> pre-update systems (pointer events) -> Update ->
// routines and invokes -> post-update systems (tweens) -> LateUpdate -> late systems (layout)
// -> render -> end-of-frame waits -> delayed and deferred destroys -> scene loads.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {

class SceneRegistry;
struct SceneData;

// An engine module that takes part in the frame loop (physics, tweens, input, rendering...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnFrameStart() {}
    virtual void OnFixedStep(float /*dt*/) {}
    virtual void OnPreUpdate() {}
    virtual void OnPostUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
    // Told before an object and its components are freed.
    virtual void OnObjectDestroyed(GameObject*) {}
    // Told after a component was added to an object or removed from it.
    virtual void OnComponentsChanged(GameObject*) {}
    // Lower runs first within a phase.
    virtual int order() const { return 0; }
    // The world that owns this system.
    World* world() const { return world_; }

private:
    friend class World;
    World* world_ = nullptr;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return current_; }
    void MakeCurrent() { current_ = this; }

    // Runs one frame whose real duration is realDeltaSeconds.
    void Step(float realDeltaSeconds);
    bool inFrame() const { return inFrame_; }

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    // Systems are created on first use and live as long as the world.
    template <class S>
    S& System() {
        auto key = std::type_index(typeid(S));
        auto it = systemsByType_.find(key);
        if (it != systemsByType_.end()) return *static_cast<S*>(it->second);
        auto owned = std::make_unique<S>();
        S* raw = owned.get();
        AddSystem(key, std::move(owned));
        return *raw;
    }
    template <class S>
    S* FindSystem() const {
        auto it = systemsByType_.find(std::type_index(typeid(S)));
        return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
    }

    // Runs fn on the main thread at the start of the next frame; safe from any thread.
    void Post(std::function<void()> fn);

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(Object* object, float delaySeconds);
    void DestroyImmediate(Object* object);
    // Clones a tree (a template or a live object); references inside it point at the clones.
    GameObject* Clone(const GameObject* original, Transform* parent, bool worldPositionStays, const Vector3* position,
                      const Quaternion* rotation);
    bool InAssetSpace(const GameObject* go) const;
    const std::vector<GameObject*>& objects() const { return objects_; }
    size_t objectCount() const;

    // Scenes. Handle 0 is no scene; the asset space holds templates, never active, never found.
    int activeSceneHandle() const { return activeScene_; }
    int assetSpaceHandle() const { return assetSpace_; }
    int dontDestroyOnLoadHandle() const { return dontDestroyScene_; }
    SceneData* FindScene(int handle);
    SceneData* FindSceneByName(std::string_view name);
    int CreateScene(std::string name, int buildIndex);
    std::vector<SceneData*> loadedScenes();
    void SetActiveScene(int handle) { activeScene_ = handle; }
    // While set, new root objects go there instead of the active scene.
    int OverrideCreationScene(int handle) { return std::exchange(creationScene_, handle); }
    void MoveToScene(GameObject* root, int handle);
    void UnloadSceneObjects(int handle);
    void RequestEndOfFrame(std::function<void()> fn) { endOfFrameJobs_.push_back(std::move(fn)); }

    // Watched transforms whose pose changed (Transform::Watch), each once, in the order of their changes;
    // the list starts over. While paused, changes are not listed (the watcher writing back its results).
    void TakeWatchChanges(std::vector<Transform*>& out);
    void PauseWatch(bool paused) { watchPaused_ = paused; }
    bool ListWatchChange(Transform* t);
    void UnlistWatchChange(Transform* t);
    // Counts layer changes of objects, so systems that copy layers look again only when one moved.
    uint64_t layerChanges() const { return layerChanges_; }
    void NoteLayerChange() { ++layerChanges_; }

    // Application notifications to every live behaviour.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Routines and invokes; Behaviour's members forward here.
    Coroutine StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(Coroutine c);
    void StopRoutines(Behaviour* owner);
    bool RoutineRunning(uint64_t id) const;
    size_t routineCount() const;
    void AddInvoke(Behaviour* owner, std::string name, float delay, float repeat, std::function<void()> fn);
    void CancelInvokes(Behaviour* owner, const std::string_view* name);
    bool HasInvokes(const Behaviour* owner, const std::string_view* name) const;

    // Used by objects and components.
    void OnComponentAdded(GameObject* go, Component* c);
    void NotifyComponentsChanged(GameObject* go);
    void OnEnabledChanged(Component* c);
    void UpdateActivation(GameObject* go);
    detail::RoutineTask* currentTask() const { return currentTask_; }

private:
    friend class GameObject;
    struct Invoke {
        uint64_t seq;
        Behaviour* owner;
        uint32_t slot, generation;
        std::string name;
        double due;
        double repeat;  // < 0 once
        int64_t createdFrame;
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Object* object;
        uint32_t slot, generation;
        double due;
    };

    void AddSystem(std::type_index key, std::unique_ptr<WorldSystem> system);
    void RunPosted();
    void RunPendingStarts();
    void RunFrameList(int list);
    void ResumeRoutines(bool (*ready)(const detail::RoutineTask&, const World&));
    void Resume(detail::RoutineTask& task);
    void FinishTask(detail::RoutineTask& task);
    void CompactRoutines();
    void RunInvokes();
    void ProcessDestroys();
    void FreeTree(GameObject* go);
    void SetActiveInHierarchy(GameObject* go, bool active);
    void Activate(GameObject* go);
    void Deactivate(GameObject* go);
    void CallOnEnable(Component* c);
    void CallOnDisable(Component* c);
    void RegisterFrameLists(Behaviour* b);
    void UnregisterFrameLists(Behaviour* b);
    void DestroyComponentNow(Component* c);
    void DestroyObjectNow(GameObject* go);
    bool ComputeActive(GameObject* go) const;
    GameObject* CloneNode(const GameObject* src, std::unordered_map<const Object*, Object*>& map);

    static World* current_;
    World* previous_ = nullptr;
    TimeState time_;
    bool inFrame_ = false;
    bool tearingDown_ = false;
    double fixedAccumulator_ = 0;

    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, WorldSystem*> systemsByType_;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;

    std::vector<GameObject*> objects_;  // owned; freed in ProcessDestroys or the destructor
    std::vector<Behaviour*> frameLists_[3];
    bool frameListsDirty_ = false;
    std::vector<Behaviour*> pendingStarts_;
    std::vector<Ref<Object>> pendingDestroys_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::function<void()>> endOfFrameJobs_;

    std::vector<Transform*> watchChanges_;
    bool watchPaused_ = false;
    uint64_t layerChanges_ = 0;

    std::vector<std::unique_ptr<detail::RoutineTask>> routines_;
    uint64_t nextRoutineId_ = 1;
    detail::RoutineTask* currentTask_ = nullptr;
    std::vector<Invoke> invokes_;
    uint64_t nextInvokeSeq_ = 1;

    std::vector<std::unique_ptr<SceneData>> scenes_;
    int nextSceneHandle_ = 1;
    int activeScene_ = 0;
    int assetSpace_ = 0;
    int dontDestroyScene_ = 0;
    int creationScene_ = 0;
};

}  // namespace engine
