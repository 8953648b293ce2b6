/*
 * Owns the objects, scenes, systems, coroutines and delayed calls of one simulation and advances
 * them in Step. A frame updates the clock, runs posted jobs and pending starts, then as many fixed
 * steps as the time allows, then updates, coroutines, delayed calls, late updates and rendering,
 * and finally the queued destroys. Callbacks may create, destroy or disable nearly anything, so
 * loops index growing lists, blank entries instead of erasing them, and recheck references after
 * each call. Lists are compacted at points where nothing walks them. While a world steps it is the
 * current one, which is how the static clock finds its time.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

World* World::current_ = nullptr;

namespace {
// Lets a sum of frame times that lands a hair short still count: a timer due at 1.0 fires at
// 0.9999995 instead of a frame later.
constexpr double kTimeEpsilon = 1e-6;
// With the default clock a frame gives at most about 16 steps (a third of a second over 0.02), so
// this bounds tiny steps and high time scales.
constexpr int kMaxFixedStepsPerFrame = 200;
constexpr int kMaxRepeatCatchUp = 10;
}  // namespace

World::World() {
    Mathf::SetDeltaTimeSource(&Time::deltaTime);
    // Worlds can nest: the one that was current is kept and comes back when this one is destroyed.
    previous_ = current_;
    current_ = this;
    assetSpace_ = CreateScene("(assets)", -1);
    // Objects rooted in this scene are never active, see ComputeActive, so they can serve as
    // sources for clones without waking.
    FindScene(assetSpace_)->isLoaded = false;
    dontDestroyScene_ = CreateScene("DontDestroyOnLoad", -1);
    activeScene_ = CreateScene("Untitled", -1);
}

World::~World() {
    tearingDown_ = true;
    World* outer = current_;
    // Callbacks run during teardown must see this world's clock and state, even if another world
    // is current.
    current_ = this;
    for (auto& task : routines_) {
        // Coroutine frames go first, while the objects their locals may refer to still exist.
        if (task->root) task->root.destroy();
        task->root = {};
        task->done = true;
    }
    // Roots first; each frees its own tree.
    std::vector<GameObject*> roots;
    for (auto* go : objects_)
        if (!go->transform_->parent_) roots.push_back(go);
    // An earlier root's OnDestroy may already have destroyed this one.
    for (auto* go : roots)
        if (IsAlive(go)) DestroyObjectNow(go);
    routines_.clear();
    invokes_.clear();
    // Systems outlive the objects, since destroying an object notifies them, and are freed in
    // reverse of their running order.
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) it->reset();
    systems_.clear();
    systemsByType_.clear();
    current_ = (outer == this) ? previous_ : outer;
}

void World::AddSystem(std::type_index key, std::unique_ptr<WorldSystem> system) {
    WorldSystem* raw = system.get();
    raw->world_ = this;
    // Keeps the list sorted by order; upper_bound puts a system after those of equal order, so
    // ties run in the order they were added.
    auto pos = std::upper_bound(systems_.begin(), systems_.end(), raw->order(),
                                [](int order, const std::unique_ptr<WorldSystem>& s) { return order < s->order(); });
    systems_.insert(pos, std::move(system));
    systemsByType_[key] = raw;
}

void World::Post(std::function<void()> fn) {
    // The lock allows calls from other threads; the job itself runs on the thread that steps the
    // world, at the start of a frame.
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

void World::RunPosted() {
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(postedMutex_);
        // Takes the whole batch and releases the lock before running it, so a job may call Post
        // without deadlock; what it posts waits for the next frame.
        jobs.swap(posted_);
    }
    for (auto& job : jobs) job();
}

// ---------------------------------------------------------------- frame loop

void World::Step(float realDeltaSeconds) {
    World* outer = current_;
    current_ = this;
    inFrame_ = true;
    TimeState& t = time_;
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    t.unscaledDeltaTime = realDeltaSeconds;
    t.unscaledTime += realDeltaSeconds;
    t.realtimeSinceStartup += realDeltaSeconds;
    // The cap applies before the scale: a 1 second hitch at scale 2 with a cap of 1/3 advances
    // scaled time by about 0.67, while unscaled time gets the full second.
    float dt = std::min(realDeltaSeconds, t.maximumDeltaTime) * t.timeScale;
    t.deltaTime = dt;
    t.time += dt;
    ++t.frameCount;

    RunPosted();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameStart();
    RunPendingStarts();

    // Carries the remainder between frames. With 1/60 frames and a 0.02 step, the first frame runs
    // no step, and the second reaches 0.033, runs one and keeps 0.013.
    fixedAccumulator_ += dt;
    int steps = 0;
    while (t.fixedDeltaTime > 0 && fixedAccumulator_ + kTimeEpsilon >= t.fixedDeltaTime &&
           steps < kMaxFixedStepsPerFrame) {
        ++steps;
        // Makes Time::deltaTime and Time::time report fixed time to everything called within the
        // step.
        t.inFixedStep = true;
        t.fixedTime += t.fixedDeltaTime;
        // Repeated in each step so that a behaviour enabled by the previous one gets Start before
        // its first FixedUpdate.
        RunPendingStarts();
        RunFrameList(0);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(t.fixedDeltaTime);
        ResumeRoutines([](const detail::RoutineTask& task, const World&) { return task.wait == WaitKind::FixedStep; });
        t.inFixedStep = false;
        fixedAccumulator_ -= t.fixedDeltaTime;
    }
    // Drops the backlog when the limit is hit, so one heavy frame does not force full batches on
    // the frames after it.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPreUpdate();
    RunPendingStarts();
    RunFrameList(1);
    ResumeRoutines([](const detail::RoutineTask& task, const World& w) {
        switch (task.wait) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::Seconds:
                // Seconds follow scaled time and stop while the scale is 0; RealSeconds keep
                // counting.
                return w.time_.time + kTimeEpsilon >= task.until;
            case WaitKind::RealSeconds:
                return w.time_.unscaledTime + kTimeEpsilon >= task.until;
            case WaitKind::Until:
                // A missing condition counts as met in both cases, so the routine does not wait
                // forever.
                return !task.condition || task.condition();
            case WaitKind::While:
                return !task.condition || !task.condition();
            default:
                return false;
        }
    });
    RunInvokes();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPostUpdate();
    RunFrameList(2);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLateUpdate();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();
    ResumeRoutines([](const detail::RoutineTask& task, const World&) { return task.wait == WaitKind::EndOfFrame; });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEndOfFrame();

    ProcessDestroys();
    // Jobs can queue more jobs and destroys, and all of them finish within this frame. A job that
    // queues itself again without end would keep the frame from completing.
    while (!endOfFrameJobs_.empty()) {
        auto jobs = std::move(endOfFrameJobs_);
        endOfFrameJobs_.clear();
        for (auto& job : jobs) job();
        ProcessDestroys();
    }
    CompactRoutines();
    // Closes the gaps left by UnregisterFrameLists, keeping call order and updating the stored
    // slots: [A, null, C] becomes [A, C] and C's slot goes from 2 to 1. No frame list is being
    // walked at this point.
    if (frameListsDirty_) {
        for (int l = 0; l < 3; ++l) {
            auto& list = frameLists_[l];
            size_t w = 0;
            for (size_t r = 0; r < list.size(); ++r) {
                if (!list[r]) continue;
                list[r]->frameSlot_[l] = static_cast<int32_t>(w);
                list[w++] = list[r];
            }
            list.resize(w);
        }
        frameListsDirty_ = false;
    }
    inFrame_ = false;
    current_ = outer ? outer : this;
}

void World::RunPendingStarts() {
    // The size is read each turn, so a behaviour enabled by another's Start is started in the same
    // pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i];
        if (!b) continue;
        pendingStarts_[i] = nullptr;
        // One skipped below can be queued again by CallOnEnable when it is next enabled.
        b->startQueued_ = false;
        if (b->started_ || !b->enabled_ || !b->gameObject_->activeInHierarchy_) continue;
        // Marked before the call so that enabling it again from inside Start does not queue a
        // second one.
        b->started_ = true;
        b->RefreshFrameReady();
        b->Start();
    }
    pendingStarts_.clear();
}

namespace {
constexpr size_t kPrefetchAhead = 8;

template <void (Behaviour::*Callback)()>
void RunList(const std::vector<Behaviour*>& entries) {
    // Entries added during the pass wait for the next one; the vector may grow, so index it afresh.
    const size_t n = entries.size();
    for (size_t i = 0; i < n; ++i) {
        // The list tells which behaviours come next: their memory is asked for ahead of their calls.
        if (i + kPrefetchAhead < n) __builtin_prefetch(entries[i + kPrefetchAhead]);
        Behaviour* b = entries[i];
        // A slot is null when its behaviour was removed since the last compaction, possibly by an
        // earlier call in this very pass.
        if (b && b->frameReady()) (b->*Callback)();
    }
}
}  // namespace

void World::RunFrameList(int list) {
    switch (list) {
        case 0:
            RunList<&Behaviour::FixedUpdate>(frameLists_[0]);
            break;
        case 1:
            RunList<&Behaviour::Update>(frameLists_[1]);
            break;
        default:
            RunList<&Behaviour::LateUpdate>(frameLists_[2]);
            break;
    }
}

void World::RegisterFrameLists(Behaviour* b) {
    for (int l = 0; l < 3; ++l) {
        // Bit l of callbacks_ selects list l, in the order used by RunFrameList: a value of 5 has
        // bits 0 and 2 set, meaning FixedUpdate and LateUpdate.
        if (!(b->callbacks_ & (1 << l))) continue;
        b->frameSlot_[l] = static_cast<int32_t>(frameLists_[l].size());
        frameLists_[l].push_back(b);
    }
}

void World::UnregisterFrameLists(Behaviour* b) {
    for (int l = 0; l < 3; ++l) {
        int32_t slot = b->frameSlot_[l];
        if (slot >= 0 && static_cast<size_t>(slot) < frameLists_[l].size() && frameLists_[l][slot] == b) {
            // Blanked, not erased, because RunList may be walking this list and other behaviours'
            // slots must stay right until Step compacts it.
            frameLists_[l][slot] = nullptr;
            frameListsDirty_ = true;
        }
        b->frameSlot_[l] = -1;
    }
    // RunPendingStarts would otherwise call Start on a removed behaviour.
    for (auto& p : pendingStarts_)
        if (p == b) p = nullptr;
}

// ---------------------------------------------------------------- routines

Coroutine World::StartRoutine(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner || !owner->gameObject_ || !owner->gameObject_->activeInHierarchy_) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (owner && owner->gameObject_ ? owner->gameObject_->name : std::string("?")) + "' is inactive!");
        return {};
    }
    auto task = std::make_unique<detail::RoutineTask>();
    task->id = nextRoutineId_++;
    // The task now owns the coroutine frame and frees it through root in FinishTask.
    auto handle = routine.release();
    handle.promise().task = task.get();
    task->root = handle;
    task->leaf = handle;
    task->owner = owner;
    task->ownerSlot = owner->slot();
    task->ownerGeneration = owner->generation();
    detail::RoutineTask* raw = task.get();
    routines_.push_back(std::move(task));
    // Runs at once up to its first wait, so a routine without waits is finished before this
    // returns. The raw pointer holds even if that run starts more routines: tasks are allocated
    // singly and finished ones leave the list only in CompactRoutines.
    Resume(*raw);
    return Coroutine{raw->id};
}

void World::Resume(detail::RoutineTask& task) {
    task.wait = WaitKind::None;
    task.condition = nullptr;
    task.lastResumeFrame = time_.frameCount;
    task.running = true;
    // Saved and restored because a running routine can start another one, which nests this call.
    detail::RoutineTask* outer = currentTask_;
    currentTask_ = &task;
    // Resumes leaf, while root is the handle checked for completion and destroyed at the end.
    task.leaf.resume();
    currentTask_ = outer;
    task.running = false;
    if (task.done || task.stopRequested || (task.root && task.root.done())) FinishTask(task);
}

void World::FinishTask(detail::RoutineTask& task) {
    // A coroutine frame cannot be destroyed while its own code is running, as when a routine stops
    // itself. The request is noted and Resume finishes the task once control is back.
    if (task.running) {
        task.stopRequested = true;
        return;
    }
    task.done = true;
    task.condition = nullptr;
    if (task.root) {
        auto root = task.root;
        // Cleared before destroy, which runs the destructors of the routine's locals; a stop
        // request from one of them then finds nothing left to free.
        task.root = {};
        root.destroy();
    }
}

void World::ResumeRoutines(bool (*ready)(const detail::RoutineTask&, const World&)) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        detail::RoutineTask* task = routines_[i].get();
        if (task->done || task->running) continue;
        // The owner is checked by slot and generation, not through its pointer, which may refer to
        // a freed object.
        if (!detail::SlotTable::Alive(task->ownerSlot, task->ownerGeneration)) {
            FinishTask(*task);
            continue;
        }
        // At most one resume per frame: a routine started or resumed in an earlier phase does not
        // move again in a later one.
        if (task->lastResumeFrame == time_.frameCount) continue;
        if (task->wait == WaitKind::None || !ready(*task, *this)) continue;
        Resume(*task);
    }
}

void World::CompactRoutines() {
    std::erase_if(routines_, [](const std::unique_ptr<detail::RoutineTask>& t) { return t->done && !t->running; });
}

void World::StopRoutine(Coroutine c) {
    if (!c.id) return;
    for (auto& task : routines_)
        if (task->id == c.id && !task->done) FinishTask(*task);
}

void World::StopRoutines(Behaviour* owner) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto& task = routines_[i];
        if (task->owner == owner && !task->done && task->ownerSlot == owner->slot()) FinishTask(*task);
    }
}

bool World::RoutineRunning(uint64_t id) const {
    // A routine that was told to stop while running already counts as stopped.
    for (auto& task : routines_)
        if (task->id == id) return !task->done && !task->stopRequested;
    return false;
}

size_t World::routineCount() const {
    size_t n = 0;
    for (auto& task : routines_)
        if (!task->done) ++n;
    return n;
}

// ---------------------------------------------------------------- invokes

void World::AddInvoke(Behaviour* owner, std::string name, float delay, float repeat, std::function<void()> fn) {
    if (!owner || !fn) return;
    Invoke inv;
    inv.seq = nextInvokeSeq_++;
    inv.owner = owner;
    inv.slot = owner->slot();
    inv.generation = owner->generation();
    inv.name = std::move(name);
    inv.due = time_.time + std::max(0.f, delay);
    inv.repeat = repeat;
    // A call added during a frame waits for a later one even with no delay; -1 matches no frame.
    inv.createdFrame = inFrame_ ? time_.frameCount : -1;
    inv.fn = std::move(fn);
    invokes_.push_back(std::move(inv));
}

void World::RunInvokes() {
    // Runs calls in the order they were added, not by due time. Those added by a callback lie past
    // n and wait.
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        for (int k = 0; k < kMaxRepeatCatchUp; ++k) {
            // Looked up again on each turn, because the callback may have grown the vector and
            // moved its entries.
            Invoke& inv = invokes_[i];
            if (inv.cancelled) break;
            if (!detail::SlotTable::Alive(inv.slot, inv.generation)) {
                inv.cancelled = true;
                break;
            }
            if (inv.createdFrame == time_.frameCount) break;
            if (time_.time + kTimeEpsilon < inv.due) break;
            // Copied so the function stays whole while it runs, even if the vector is reallocated
            // under it.
            std::function<void()> fn = inv.fn;
            // A negative repeat means once, 0 means every frame and a positive one is the
            // interval. State is updated before the call, so the callback can cancel or add calls
            // and have that stick.
            if (inv.repeat < 0) {
                inv.cancelled = true;
            } else {
                // Advancing from the due time keeps the beat: due at 1.0 every 0.1, a frame at
                // 1.25 runs it for 1.0, 1.1 and 1.2 and leaves 1.3.
                inv.due = inv.repeat > 0 ? inv.due + inv.repeat : time_.time + 1e-3;
            }
            fn();
            if (invokes_[i].repeat <= 0) break;
        }
    }
    std::erase_if(invokes_, [](const Invoke& inv) { return inv.cancelled; });
}

void World::CancelInvokes(Behaviour* owner, const std::string_view* name) {
    // Only marked here, as RunInvokes may be in the middle of the vector; it erases them when its
    // pass is done.
    for (auto& inv : invokes_)
        if (inv.owner == owner && inv.slot == owner->slot() && (!name || inv.name == *name)) inv.cancelled = true;
}

bool World::HasInvokes(const Behaviour* owner, const std::string_view* name) const {
    for (auto& inv : invokes_)
        if (!inv.cancelled && inv.owner == owner && inv.slot == owner->slot() && (!name || inv.name == *name))
            return true;
    return false;
}

// ---------------------------------------------------------------- objects and activation

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto transform = std::make_unique<Transform>();
    ComponentFactory<Transform>::Prepare(transform.get());
    auto* go = new GameObject(this, std::move(name), std::move(transform));
    go->worldIndex_ = objects_.size();
    objects_.push_back(go);
    // A nonzero creationScene_ takes precedence over the active scene.
    int scene = creationScene_ ? creationScene_ : activeScene_;
    go->sceneHandle_ = scene;
    if (SceneData* s = FindScene(scene)) s->roots.push_back(go);
    if (parent) {
        // Registered as a scene root first, since SetParent expects to take it out of that list;
        // it also updates activation, so only the other branch calls that directly.
        go->transform_->SetParent(parent, false);
    } else {
        UpdateActivation(go);
    }
    return go;
}

size_t World::objectCount() const { return objects_.size(); }

bool World::ComputeActive(GameObject* go) const {
    if (!go->activeSelf_) return false;
    // Relies on the parent's cached flag, so a parent has to be updated before its children.
    if (Transform* p = go->transform_->parent_) return p->gameObject_->activeInHierarchy_;
    return go->sceneHandle_ != assetSpace_;
}

void World::UpdateActivation(GameObject* go) {
    bool active = ComputeActive(go);
    // An unchanged state ends the walk, which spares whole subtrees that are already right.
    if (active == go->activeInHierarchy_) return;
    if (active)
        Activate(go);
    else
        Deactivate(go);
}

void World::SetActiveInHierarchy(GameObject* go, bool active) {
    go->activeInHierarchy_ = active;
    // Only behaviours with frame callbacks are in the frame lists.
    for (auto& c : go->components_)
        if (c->callbacks_) static_cast<Behaviour*>(c.get())->RefreshFrameReady();
}

void World::Activate(GameObject* go) {
    SetActiveInHierarchy(go, true);
    // Any callback below may destroy the object or switch it off again, so both are checked after
    // each one before anything else is touched.
    Ref<GameObject> self(go);
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        // Awake runs once per component, also for a disabled one, and directly before that
        // component's OnEnable: A wakes and is enabled before B wakes.
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
            if (!self || !go->activeInHierarchy_) return;
        }
        // Awake may have removed this component or shifted the list, so its place is confirmed
        // first.
        if (i < go->components_.size() && go->components_[i].get() == c && c->enabledSelf()) CallOnEnable(c);
        if (!self || !go->activeInHierarchy_) return;
    }
    // A copy, since callbacks may reparent or destroy children; the parent check skips those that
    // moved away.
    std::vector<Transform*> children = go->transform_->children_;
    for (Transform* child : children)
        if (IsAlive(child) && child->parent_ == go->transform_) UpdateActivation(child->gameObject_);
}

void World::Deactivate(GameObject* go) {
    SetActiveInHierarchy(go, false);
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        CallOnDisable(c);
        // Routines end here and do not resume on reactivation. Pending invokes are left alone and
        // still fire while the object is inactive.
        if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutines(b);
    }
    std::vector<Transform*> children = go->transform_->children_;
    for (Transform* child : children)
        if (IsAlive(child) && child->parent_ == go->transform_) UpdateActivation(child->gameObject_);
}

void World::CallOnEnable(Component* c) {
    // The flag pairs the notices: no second OnEnable without an OnDisable between them, whichever
    // path leads here.
    if (c->enableNotified_) return;
    c->enableNotified_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (!b->started_ && !b->startQueued_) {
            b->startQueued_ = true;
            pendingStarts_.push_back(b);
        }
    }
    c->OnEnable();
}

void World::CallOnDisable(Component* c) {
    if (!c->enableNotified_) return;
    c->enableNotified_ = false;
    c->OnDisable();
}

void World::OnComponentAdded(GameObject* go, Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        b->RefreshFrameReady();
        // Listed even on an inactive object; the ready flag keeps it from being called until it is
        // active.
        RegisterFrameLists(b);
    }
    NotifyComponentsChanged(go);
    // On an inactive object Awake and OnEnable wait for Activate.
    if (!go->activeInHierarchy_) return;
    Ref<Component> self(c);
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (self && go->activeInHierarchy_ && c->enabledSelf()) CallOnEnable(c);
}

void World::OnEnabledChanged(Component* c) {
    // Under an inactive object the new setting is simply kept, and Activate reads it later.
    if (!c->gameObject_ || !c->gameObject_->activeInHierarchy_) return;
    if (c->enabledSelf()) {
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        CallOnEnable(c);
    } else {
        CallOnDisable(c);
    }
}

// ---------------------------------------------------------------- destruction

void World::Destroy(Object* object, float delaySeconds) {
    if (!IsAlive(object)) return;
    if (delaySeconds > 0) {
        // Slot and generation are stored to tell later whether the object is still the same one.
        // The delay runs on scaled time.
        delayedDestroys_.push_back({object, object->slot(), object->generation(), time_.time + delaySeconds});
        return;
    }
    // Repeated requests in a frame queue the object once; it stays usable until ProcessDestroys.
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    pendingDestroys_.push_back(object);
}

void World::DestroyImmediate(Object* object) {
    if (!IsAlive(object)) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(c);
}

void World::ProcessDestroys() {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        auto& d = delayedDestroys_[i];
        if (!detail::SlotTable::Alive(d.slot, d.generation)) {
            delayedDestroys_.erase(delayedDestroys_.begin() + i);
        } else if (time_.time + kTimeEpsilon >= d.due) {
            // Read out before the erase, which invalidates d.
            Object* o = d.object;
            delayedDestroys_.erase(delayedDestroys_.begin() + i);
            Destroy(o, 0);
        } else {
            ++i;
        }
    }
    // An OnDestroy may queue further destroys, and these are handled in the same call. References
    // turn null for objects that went with an earlier entry, such as children of a destroyed
    // parent.
    while (!pendingDestroys_.empty()) {
        std::vector<Ref<Object>> batch = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        for (auto& ref : batch)
            if (Object* o = ref.get()) DestroyImmediate(o);
    }
}

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go) return;
    if (c == go->transform_) {
        Log::Error("Can't destroy Transform component of '" + go->name + "'. Destroy the game object instead.");
        // Clears the mark so that destroying the whole object later is not mistaken for a repeat.
        c->destroyPending_ = false;
        return;
    }
    Ref<Component> self(c);
    CallOnDisable(c);
    if (!self) return;
    // A component that never woke gets no OnDestroy.
    if (c->awoken_) c->OnDestroy();
    if (!self) return;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        StopRoutines(b);
        CancelInvokes(b, nullptr);
        UnregisterFrameLists(b);
    }
    auto& comps = go->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == c) {
            comps.erase(it);
            break;
        }
    }
    NotifyComponentsChanged(go);
}

void World::NotifyComponentsChanged(GameObject* go) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnComponentsChanged(go);
}

void World::DestroyObjectNow(GameObject* go) {
    Ref<GameObject> self(go);
    go->destroyPending_ = true;
    if (go->activeInHierarchy_) {
        // The whole tree gets OnDisable before the first OnDestroy.
        Deactivate(go);
        if (!self) return;
    }
    // OnDestroy over the tree, parents before children.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        tree.push_back(g);
        auto& ch = g->transform_->children_;
        // Pushed in reverse so the first child is popped first: A with children B and C, and D
        // under B, gives A, B, D, C.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject_);
    }
    std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
    for (auto& r : refs) {
        GameObject* g = r.get();
        if (!g) continue;
        g->destroyPending_ = true;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                StopRoutines(b);
                CancelInvokes(b, nullptr);
                UnregisterFrameLists(b);
            }
            if (c->awoken_) {
                // Cleared before the call, so a nested destroy of the same object does not run
                // OnDestroy twice.
                c->awoken_ = false;
                c->OnDestroy();
            }
        }
    }
    if (!self) return;
    for (auto& r : refs)
        if (GameObject* g = r.get())
            for (auto& s : systems_) s->OnObjectDestroyed(g);
    if (!self) return;
    // Detach from the hierarchy and the scene, then free the tree.
    Transform* t = go->transform_;
    if (t->parent_) {
        auto& siblings = t->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
        Transform* p = t->parent_;
        t->parent_ = nullptr;
        p->OnChildrenChanged();
    } else if (SceneData* s = FindScene(go->sceneHandle_)) {
        auto& roots = s->roots;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
    FreeTree(go);
}

void World::FreeTree(GameObject* go) {
    for (Transform* child : go->transform_->children_) {
        child->parent_ = nullptr;
        FreeTree(child->gameObject_);
    }
    go->transform_->children_.clear();
    size_t idx = go->worldIndex_;
    if (idx < objects_.size() && objects_[idx] == go) {
        // The last object fills the gap, which avoids a shift but does not keep order: freeing B
        // from [A, B, C, D] gives [A, D, C], and D's index becomes 1.
        objects_[idx] = objects_.back();
        objects_[idx]->worldIndex_ = idx;
        objects_.pop_back();
    }
    delete go;
}

// ---------------------------------------------------------------- scenes

int World::CreateScene(std::string name, int buildIndex) {
    auto s = std::make_unique<SceneData>();
    s->handle = nextSceneHandle_++;
    s->name = std::move(name);
    s->buildIndex = buildIndex;
    s->isLoaded = true;
    int h = s->handle;
    scenes_.push_back(std::move(s));
    return h;
}

SceneData* World::FindScene(int handle) {
    for (auto& s : scenes_)
        if (s->handle == handle) return s.get();
    return nullptr;
}

SceneData* World::FindSceneByName(std::string_view name) {
    for (auto& s : scenes_)
        if (s->name == name && s->handle != assetSpace_) return s.get();
    return nullptr;
}

std::vector<SceneData*> World::loadedScenes() {
    std::vector<SceneData*> out;
    for (auto& s : scenes_)
        if (s->handle != assetSpace_ && s->handle != dontDestroyScene_ && s->isLoaded) out.push_back(s.get());
    return out;
}

void World::MoveToScene(GameObject* root, int handle) {
    // Only roots can move; a child follows its parent.
    if (!root || root->transform_->parent_) return;
    if (root->sceneHandle_ == handle) return;
    if (SceneData* old = FindScene(root->sceneHandle_)) std::erase(old->roots, root);
    root->sceneHandle_ = handle;
    if (SceneData* s = FindScene(handle)) s->roots.push_back(root);
    // Leaving the asset space can wake the object, and entering it puts the object to sleep.
    UpdateActivation(root);
}

void World::UnloadSceneObjects(int handle) {
    SceneData* s = FindScene(handle);
    if (!s) return;
    // Held as references because destroying one root may destroy others or change the scene's
    // list.
    std::vector<Ref<GameObject>> roots(s->roots.begin(), s->roots.end());
    for (auto& r : roots)
        if (GameObject* go = r.get()) DestroyObjectNow(go);
    // Looked up again, since callbacks may have removed the scene. The two built-in scenes are
    // emptied but keep their entries, as their handles stay in use.
    if ((s = FindScene(handle))) {
        s->isLoaded = false;
        s->roots.clear();
        if (handle != dontDestroyScene_ && handle != assetSpace_)
            std::erase_if(scenes_, [handle](const std::unique_ptr<SceneData>& p) { return p->handle == handle; });
    }
}

// ---------------------------------------------------------------- watched transforms

bool World::ListWatchChange(Transform* t) {
    // While paused the transform is told it was not listed, so it does not record this world.
    if (watchPaused_) return false;
    watchChanges_.push_back(t);
    return true;
}

void World::UnlistWatchChange(Transform* t) { std::erase(watchChanges_, t); }

void World::TakeWatchChanges(std::vector<Transform*>& out) {
    // The swap also reuses the caller's buffer; its old contents are dropped. Transforms destroyed
    // later are not taken out of this vector, so use it before anything is freed.
    out.swap(watchChanges_);
    watchChanges_.clear();
    // Lets each transform be listed again on its next change.
    for (Transform* t : out) t->watchList_ = nullptr;
}

// ---------------------------------------------------------------- application notifications

namespace {
template <class Fn>
void ForEachBehaviour(World& w, Fn fn) {
    // Collected first, because a callback may create or destroy objects. Disabled behaviours on
    // active objects are included.
    std::vector<Ref<Behaviour>> all;
    for (auto* go : w.objects())
        if (go->activeInHierarchy())
            for (size_t i = 0; i < go->componentCount(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(go->GetComponentAt(i))) all.emplace_back(b);
    for (auto& r : all)
        if (Behaviour* b = r.get()) fn(b);
}
}  // namespace

void World::SendApplicationPause(bool paused) {
    ForEachBehaviour(*this, [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}
void World::SendApplicationFocus(bool focused) {
    ForEachBehaviour(*this, [focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}
void World::SendApplicationQuit() {
    ForEachBehaviour(*this, [](Behaviour* b) { b->OnApplicationQuit(); });
}

}  // namespace engine

// ---------------------------------------------------------------- cloning

namespace engine {

GameObject* World::CloneNode(const GameObject* src, std::unordered_map<const Object*, Object*>& map) {
    Transform* srcT = src->transform_;
    // The stored cloner keeps the concrete type, so a specialised transform is copied as such.
    std::unique_ptr<Transform> t(static_cast<Transform*>(srcT->cloner_(*srcT)));
    auto* go = new GameObject(this, src->name, std::move(t));
    go->tag_ = src->tag_;
    go->layer_ = src->layer_;
    go->activeSelf_ = src->activeSelf_;
    go->worldIndex_ = objects_.size();
    objects_.push_back(go);
    map[src] = go;
    map[srcT] = go->transform_;
    // Starts at 1, since the transform was copied above.
    for (size_t i = 1; i < src->components_.size(); ++i) {
        const Component* sc = src->components_[i].get();
        Component* c = sc->cloner_(*sc);
        c->gameObject_ = go;
        go->components_.emplace_back(c);
        if (auto* b = dynamic_cast<Behaviour*>(c)) RegisterFrameLists(b);
        map[sc] = c;
    }
    for (Transform* child : srcT->children_) {
        GameObject* cg = CloneNode(child->gameObject_, map);
        // Linked directly, without SetParent, so no callbacks or activation run on a half-built
        // tree.
        cg->transform_->parent_ = go->transform_;
        go->transform_->children_.push_back(cg->transform_);
    }
    return go;
}

GameObject* World::Clone(const GameObject* original, Transform* parent, bool worldPositionStays,
                         const Vector3* position, const Quaternion* rotation) {
    if (!IsAlive(original)) {
        Log::Error("[Instantiate] the object to instantiate is null or destroyed");
        return nullptr;
    }
    World* outer = current_;
    current_ = this;
    std::unordered_map<const Object*, Object*> map;
    detail::CloneContext ctx;
    detail::CloneContext* outerCtx = detail::CloneContext::active;
    // While set, copied references are collected here. The outer context is put back afterwards so
    // that a clone made during another does not mix its references.
    detail::CloneContext::active = &ctx;
    GameObject* root = CloneNode(original, map);
    detail::CloneContext::active = outerCtx;
    for (detail::RefBase* ref : ctx.copiedRefs) {
        auto it = map.find(ref->rawObject());
        // A reference to something inside the original now points to its copy; one to anything
        // outside the tree is left as it was.
        if (it != map.end()) ref->Bind(it->second);
    }
    root->name += "(Clone)";
    bool active = root->activeSelf_;
    root->activeSelf_ = false;  // nothing wakes until the clone is in place
    root->sceneHandle_ = creationScene_ ? creationScene_ : activeScene_;
    if (SceneData* s = FindScene(root->sceneHandle_)) s->roots.push_back(root);
    if (parent) root->transform_->SetParent(parent, worldPositionStays);
    if (position || rotation)
        root->transform_->SetPositionAndRotation(position ? *position : root->transform_->position(),
                                                 rotation ? *rotation : root->transform_->rotation());
    root->activeSelf_ = active;
    UpdateActivation(root);
    current_ = outer ? outer : this;
    // Activation runs Awake and OnEnable, which may destroy the new object, so the caller can get
    // null.
    return IsAlive(root) ? root : nullptr;
}

bool World::InAssetSpace(const GameObject* go) const {
    const Transform* t = go->transform_;
    while (t->parent_) t = t->parent_;
    // Asks the root, because MoveToScene updates only the root's handle.
    return t->gameObject_->sceneHandle_ == assetSpace_;
}

}  // namespace engine
