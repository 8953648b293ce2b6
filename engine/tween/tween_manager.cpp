/*
 * Advances the tweens of a world through its fixed, normal and late update phases and writes their
 * values to their targets. StepPhase walks the root tweens and takes one of three roads for each:
 * a dense float lane, the record's cached short road, or the general step, where StepTween and
 * MoveTo handle delay, startup, loops, sequences and callbacks. After a general step RefreshSteady
 * decides which road comes next, and LeaveLane copies a lane's time back before its record is
 * changed. A kill marks the record and raises its epoch, so moves already running notice it;
 * Compact frees the storage once no step is running. roots_, lanes_ and laneLoops_ run in parallel
 * and must grow and shrink together.
 */
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <new>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_internal.h"

namespace engine {

using detail::kNoTween;
using detail::SequenceData;
using detail::SequenceItem;
using detail::TweenApi;
using detail::TweenKind;
using detail::TweenRecord;
using detail::TweenSelector;
using detail::TweenValueType;

namespace {

// Slack for comparing times: a time within this distance before a loop, delay or tween end counts
// as having reached it.
constexpr double kEps = 1e-6;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// A huge step over tiny loops skips the surplus boundaries instead of firing each one.
constexpr int kMaxLoopsPerMove = 1000;
// A step this long puts a lane's time past its loop's start whatever the start's float slack (kEps).
constexpr float kBriskStep = 1e-4f;

// Which callbacks a move fires.
constexpr uint8_t kFireStep = 1;      // OnUpdate, OnStepComplete
constexpr uint8_t kFireInner = 2;     // a sequence's callbacks and its nested tweens' own callbacks
constexpr uint8_t kFireComplete = 4;  // OnComplete
constexpr uint8_t kFireAll = kFireStep | kFireInner | kFireComplete;

// A manager's id is its position here. Being a function's static, the list exists on first use,
// whatever the order in which other globals are built.
std::vector<TweenManager*>& Registry() {
    static std::vector<TweenManager*> managers{nullptr};  // id 0 is no manager
    return managers;
}

int Components(TweenValueType type) {
    switch (type) {
        case TweenValueType::Float:
        case TweenValueType::Int:
            return 1;
        case TweenValueType::Vector2:
            return 2;
        case TweenValueType::Vector3:
            return 3;
        default:
            return 4;
    }
}

// Virtual tweens use only the first component. The default of three covers the transform kinds
// that are not quaternions.
int Components(const TweenRecord& t) {
    switch (t.kind) {
        case TweenKind::Binding:
            return Components(t.valueType);
        case TweenKind::Virtual:
            return 1;
        case TweenKind::RotationQuat:
        case TweenKind::LocalRotationQuat:
            return 4;
        default:
            return 3;
    }
}

Vector3 V3(const float* v) { return {v[0], v[1], v[2]}; }
void Put(float* o, const Vector3& v) { o[0] = v.x, o[1] = v.y, o[2] = v.z; }
Quaternion Q(const float* v) { return {v[0], v[1], v[2], v[3]}; }
void Put(float* o, const Quaternion& q) { o[0] = q.x, o[1] = q.y, o[2] = q.z, o[3] = q.w; }

// The end is written exactly, whatever the float error of start + change.
float LerpC(const TweenRecord& t, int i, float e, float loopOffset) {
    if (e == 1.f && loopOffset == 0.f) return t.b[i];
    // Incremental loops shift the range by whole changes: a = 2, c = 3, loopOffset = 1 and e = 0.5
    // give 2 + 3 * 1.5 = 6.5. That is why b, the end of the first loop only, is returned above
    // just for offset 0.
    return t.a[i] + t.c[i] * (loopOffset + e);
}

Vector3 LerpV3(const TweenRecord& t, float e, float loopOffset) {
    return {LerpC(t, 0, e, loopOffset), LerpC(t, 1, e, loopOffset), LerpC(t, 2, e, loopOffset)};
}

// Decaying half swings, alternating in sign, exactly 0 at both ends.
float PunchCurve(const TweenRecord& t, float e) {
    e = Mathf::Clamp01(e);
    // Vibrato counts half swings per second, rounded to a whole number so that the last one ends
    // at e = 1. At least one is kept for very short tweens.
    float swings = std::max(1.f, std::round(t.punchVibrato * static_cast<float>(t.duration)));
    // With 5 swings, e = 0.3 gives x = 1.5: the middle of swing 1, with a sine of 1 and a decay of
    // 1 - 1/5 = 0.8. As an odd swing it is then negated and scaled by the elasticity.
    float x = e * swings;
    float j = std::floor(x);
    if (j >= swings) return 0.f;
    float s = std::sin(Mathf::PI * (x - j)) * (1.f - j / swings);
    if (static_cast<int>(j) % 2 == 1) s = -s * t.punchElasticity;
    return s;
}

Vector3 ShakeOffset(const TweenRecord& t, float e) {
    const auto& points = t.extra->points;
    if (points.empty()) return Vector3::zero;
    const float n = static_cast<float>(points.size());
    // The points share the progress equally, with zero standing before the first. With 4 points, e
    // = 0.375 gives x = 1.5, halfway from points[0] to points[1].
    float x = Mathf::Clamp01(e) * n;
    auto i = static_cast<size_t>(std::floor(x));
    // At e = 1 the index is one past the last point, so that point is returned as it is.
    if (i >= points.size()) return points.back();
    Vector3 from = i == 0 ? Vector3::zero : points[i - 1];
    return Vector3::LerpUnclamped(from, points[i], x - static_cast<float>(i));
}

float EvalEase(TweenRecord& t, double u) {
    auto x = static_cast<float>(u);
    if (t.curve) return t.curve(x, t.easeA, t.easeB);
    // A custom ease whose function is absent behaves as linear.
    if (t.ease == Ease::Custom) return t.extra && t.extra->customEase ? t.extra->customEase(x) : x;
    return ease::Evaluate(t.ease, x, t.easeA, t.easeB);
}

// LaneValue has this curve written out by hand, and RefreshSteady admits a tween to a lane only if
// its curve equals this one. Changing either means changing the other.
const ease::Curve defaultCurve = ease::CurveOf(Ease::OutQuad);

// A lane's value at a time past its loop's start, where u is in 0..1 and the curve needs no clamping to be
// exact at the ends: out-quad from a by c, b exactly at the end.
inline float LaneValue(const detail::FloatLane& lane, double past) {
    // Halfway through a loop with a = 10 and c = 4, x is 0.5, e is 0.5 * 1.5 = 0.75 and the value
    // is 13.
    const auto x = static_cast<float>(past * lane.inverse);
    const float e = x * (2.f - x);  // the curve's -x * (x - 2), to the bit
    if (e == 1.f) [[unlikely]]
        return lane.b;
    return lane.a + lane.c * e;
}

void LogCallbackError(const char* what) { Log::Error(std::string("[Tween] a callback threw: ") + what); }

}  // namespace

// ---------------------------------------------------------------- registry and pool

TweenManager::TweenManager() {
    auto& r = Registry();
    id_ = static_cast<uint32_t>(r.size());
    r.push_back(this);
}

// The slot is cleared but not erased, so ids are not reused and a handle that outlives its manager
// resolves to null instead of reaching another one.
TweenManager::~TweenManager() { Registry()[id_] = nullptr; }

TweenManager* TweenManager::FromId(uint32_t id) {
    auto& r = Registry();
    return id < r.size() ? r[id] : nullptr;
}

TweenManager* TweenManager::Current() {
    World* w = World::Current();
    return w ? &w->System<TweenManager>() : nullptr;
}

TweenManager* TweenManager::ForObject(const Object* object) {
    World* w = nullptr;
    // A component without a game object, an object of another type and a null pointer leave w null
    // here and fall back to the current world.
    if (auto* c = dynamic_cast<const Component*>(object); c && c->gameObject()) w = c->gameObject()->world();
    if (auto* go = dynamic_cast<const GameObject*>(object)) w = go->world();
    if (!w) w = World::Current();
    return w ? &w->System<TweenManager>() : nullptr;
}

TweenRecord* TweenManager::Find(const TweenHandleBase& h) {
    // The page check keeps At inside pages_ for an index this manager has not allocated.
    if (h.manager_ != id_ || (h.index_ >> kPageBits) >= pages_.size()) return nullptr;
    Record& r = At(h.index_);
    // Freeing a record raises its generation, so a handle to an earlier tween in the same slot no
    // longer matches. A killed record is hidden at once, although its slot is freed later.
    return r.inUse && !r.killed && r.generation == h.generation_ ? &r : nullptr;
}

// Whatever is about to change a record takes it out of its lane first; the next general step puts it
// back if it still qualifies.
TweenRecord* TweenManager::Lookup(const TweenHandleBase& h) {
    Record* r = Find(h);
    if (r) LeaveLane(*r);
    return r;
}

TweenRecord* TweenManager::Resolve(const TweenHandleBase& h) {
    TweenManager* m = FromId(h.manager_);
    return m ? m->Lookup(h) : nullptr;
}

TweenRecord* TweenManager::Peek(const TweenHandleBase& h) {
    TweenManager* m = FromId(h.manager_);
    Record* r = m ? m->Find(h) : nullptr;
    // Reading does not cost the tween its lane. The lane stays the authority on time and loop
    // count, and the record gets a copy for the caller.
    if (r && r->lane != kNoTween) {
        r->elapsed = m->lanes_[r->lane].elapsed;
        r->completedLoops = m->laneLoops_[r->lane].completed;
    }
    return r;
}

// While a tween has a lane, the elapsed and completedLoops of its record are stale, so both are
// copied back before the link is cut. Key 0 matches no phase, since the keys are the update type
// plus 1. Clearing steadyIn also ends the short road, whose cached start, end and values a change
// could invalidate.
void TweenManager::LeaveLane(Record& t) {
    t.steadyIn = 0;
    if (t.lane == kNoTween) return;
    detail::FloatLane& lane = lanes_[t.lane];
    t.elapsed = lane.elapsed;
    t.completedLoops = laneLoops_[t.lane].completed;
    lane.key = 0;
    t.lane = kNoTween;
}

TweenHandleBase TweenManager::HandleOf(uint32_t index) { return TweenHandleBase(id_, index, At(index).generation); }

TweenHandle TweenManager::CreateTween(uint8_t kind, Object* target, Transform* transform, float duration) {
    if (free_.empty()) {
        auto base = static_cast<uint32_t>(pages_.size() * kPageSize);
        // Records live in fixed pages, so their addresses hold while the pool grows. The raw
        // pointers in roots_ and the references held across callbacks depend on this.
        pages_.push_back(std::make_unique<Record[]>(kPageSize));
        // Pushed from high to low, so that the lowest index of the page is handed out first.
        for (uint32_t i = kPageSize; i-- > 0;) free_.push_back(base + i);
    }
    uint32_t index = free_.back();
    free_.pop_back();
    Record& r = At(index);
    r.inUse = true;
    r.kind = static_cast<TweenKind>(kind);
    // NaN and infinite durations become 0, as do negative ones; such a tween reaches its end on
    // its first move.
    r.duration = std::isfinite(duration) ? std::max(0.f, duration) : 0.0;
    r.SetEase(defaultEase);
    r.autoKill = defaultAutoKill;
    r.playing = true;
    r.delayComplete = true;
    // A tween made during a step waits for the next frame, so a later phase of this frame does not
    // move it either.
    r.firstFrame = stepping_ ? frameSerial_ + 1 : frameSerial_;
    r.target.Bind(target);
    r.owner.Bind(transform);
    r.BindLifetimes();
    r.transform = transform;
    // The three arrays share one index per root. Growing them here is why code that calls out to
    // callbacks must fetch its lane again afterwards.
    roots_.push_back({&r, index});
    lanes_.emplace_back();
    laneLoops_.emplace_back();
    ++live_;
    return TweenHandle(HandleOf(index));
}

Sequence TweenManager::CreateSequence() {
    TweenHandle h = CreateTween(static_cast<uint8_t>(TweenKind::Sequence), nullptr, nullptr, 0.f);
    Record& r = At(h.index_);
    // Apply maps progress through the sequence's ease to a timeline position. Linear keeps
    // timeline time equal to elapsed time, whatever the default ease is.
    r.SetEase(Ease::Linear);
    r.Extra().sequence = std::make_unique<SequenceData>();
    return Sequence(h);
}

// Climbs to the outermost sequence. A tween without a parent is its own root, so callers can check
// both epochs without a special case.
TweenRecord* TweenManager::Root(Record& t) {
    Record* r = &t;
    while (r->parent != kNoTween) r = &At(r->parent);
    return r;
}

void TweenManager::FreeTree(uint32_t index) {
    Record& t = At(index);
    // Keeps an index that was already released from entering the free list twice.
    if (!t.inUse) return;
    if (t.extra && t.extra->sequence)
        for (auto& item : t.extra->sequence->items)
            if (item.tween != kNoTween) FreeTree(item.tween);
    // The generation is carried over the rebuild, one higher, so old handles stop matching. When
    // it overflows to 0 it is set to 1.
    uint32_t generation = t.generation + 1;
    // Made afresh in place: cheaper than assigning a new record over it.
    t.~Record();
    new (&t) Record();
    t.generation = generation ? generation : 1;
    free_.push_back(index);
    --live_;
}

// Slides the surviving roots down in place, keeping their order. Positions change here, so it must
// not run while a step is walking them.
void TweenManager::Compact() {
    compactPending_ = false;
    size_t w = 0;
    for (size_t r = 0; r < roots_.size(); ++r) {
        uint32_t index = roots_[r].index;
        Record& t = At(index);
        // Tested before killed: a nested record leaves the root list but is freed only through its
        // sequence's FreeTree.
        if (t.nested) continue;  // its sequence owns it now
        if (t.killed) {
            FreeTree(index);
            continue;
        }
        roots_[w] = roots_[r];
        lanes_[w] = lanes_[r];
        laneLoops_[w] = laneLoops_[r];
        // A record finds its lane by position, so the link has to follow the move.
        if (t.lane != kNoTween) t.lane = static_cast<uint32_t>(w);
        ++w;
    }
    roots_.resize(w);
    lanes_.resize(w);
    laneLoops_.resize(w);
}

// ---------------------------------------------------------------- stepping

void TweenManager::OnFixedStep(float dt) {
    World* w = World::Current();
    float scale = w ? w->time().timeScale : 1.f;
    // Recovers the unscaled step: dt = 0.01 at a time scale of 0.5 gives 0.02. A scale of 0 or
    // less cannot be divided out, so dt is passed unchanged.
    StepPhase(UpdateType::Fixed, dt, scale > 0 ? dt / scale : dt);
}

void TweenManager::OnPostUpdate() {
    if (World* w = World::Current()) StepPhase(UpdateType::Normal, w->time().deltaTime, w->time().unscaledDeltaTime);
}

void TweenManager::OnLateUpdate() {
    if (World* w = World::Current()) StepPhase(UpdateType::Late, w->time().deltaTime, w->time().unscaledDeltaTime);
    // Raised after the late phase, which makes tweens created while stepping, with a firstFrame
    // one ahead, eligible from here on.
    ++frameSerial_;
}

// After a general step: whether the next steps can take the short road, and to which time.
void TweenManager::RefreshSteady(Record& t, size_t rootPosition) {
    // Brings the lane's time back to the record before the cached values below are derived from
    // it, and drops the old choice of road.
    LeaveLane(t);
    // A tween qualifies only when its next step is a plain move: nothing left to start, fire or
    // resolve, and a curve that can be called directly. The short road looks at two lifetime
    // cells, hence the limit of two lifetimes.
    if (t.killed || t.nested || !t.playing || t.complete || !t.delayComplete || !t.startupDone || !t.startFired ||
        !t.playFired || t.kind == TweenKind::Sequence || t.kind == TweenKind::Call ||
        (t.speedBased && !t.speedResolved) || !t.curve || !(t.duration > 0) || t.lifetimes > 2)
        return;
    const double d = t.duration;
    t.steadyStart = static_cast<double>(t.completedLoops) * d;
    t.steadyInverse = 1.0 / d;
    double end = t.steadyStart + d;
    if (t.loops >= 0) end = std::min(end, d * static_cast<double>(std::max(1, t.loops)));
    // With d = 2 and one of three loops done, the window runs from 2 to 4. It closes kEps early,
    // because the general step already counts such a time as the next loop.
    t.steadyEnd = end - kEps;
    // Odd yoyo loops run backward. The flip and the offset are fixed for the current loop, so they
    // hold until steadyEnd sends the tween through a general step.
    t.steadyFlip = t.loopType == LoopType::Yoyo && (t.completedLoops & 1);
    t.steadyOffset = t.loopType == LoopType::Incremental ? static_cast<float>(t.completedLoops) : 0.f;
    t.steadyA = t.a[0];
    t.steadyB = t.b[0];
    t.steadyC = t.c[0];
    const auto key = static_cast<uint8_t>(static_cast<uint8_t>(t.updateType) + 1);
    // LaneValue and the shared lane step know nothing of flips, offsets, other curves, a tween's
    // own time scale or a second lifetime, so a tween that uses one of these must stay out of the
    // lanes.
    if (t.floatSet && t.curve == defaultCurve && !t.steadyFlip && t.steadyOffset == 0.f && t.lifetimes <= 1 &&
        t.timeScale == 1.f && !t.unscaled) {
        detail::FloatLane& lane = lanes_[rootPosition];
        lane.key = key;
        SetLaneUpdate(lane, t.hasOnUpdate);
        lane.elapsed = t.elapsed;
        lane.end = t.steadyEnd;
        lane.start = t.steadyStart;
        lane.inverse = t.steadyInverse;
        lane.cell = t.liveCell[0];
        lane.generation = t.liveGeneration[0];
        lane.a = t.steadyA;
        lane.b = t.steadyB;
        lane.c = t.steadyC;
        lane.write = t.floatSet;
        detail::LaneLoop& loop = laneLoops_[rootPosition];
        loop.completed = t.completedLoops;
        loop.duration = d;
        // The time at which the whole tween ends; WrapLane leaves that last crossing to the
        // general step.
        loop.full = t.loops >= 0 ? d * static_cast<double>(std::max(1, t.loops)) : kInfinity;
        loop.epoch = t.epoch;
        loop.restarts = t.loopType == LoopType::Restart;
        // A quiet tween has no callback to run at a loop's end, which lets WrapLane cross without
        // going through the record.
        loop.quiet = !t.hasOnUpdate && !(t.extra && t.extra->callbacks[TweenApi::kOnStepComplete]);
        t.lane = static_cast<uint32_t>(rootPosition);
        return;
    }
    // Reached only when no lane was taken, so a tween is on one fast road at a time.
    t.steadyIn = key;
}

// A lane's step inside its loop. Callbacks may grow the lanes, so nothing is held across a call.
inline void TweenManager::WriteLane(size_t rootPosition, double to, float value) {
    detail::FloatLane& lane = lanes_[rootPosition];
    // Stored before the setter runs, so that a setter asking its own tween for the time gets the
    // new one, and a LeaveLane caused by the setter copies the right value.
    lane.elapsed = to;
    const DO::internal::FloatWrite write = lane.write;
    if (!(lane.key & detail::kLaneUpdates)) {
        SafelyAt(rootPosition, [&] { write(value); });
        return;
    }
    Record& t = *roots_[rootPosition].record;
    // Kills, restarts and jumps raise the epoch. If the setter caused one, the update callback of
    // this step is dropped.
    const uint32_t epoch = t.epoch;
    Safely(t, [&] { write(value); });
    if (!t.killed && t.epoch == epoch) {
        Fire(t, TweenApi::kOnUpdate);
        // The callback may have removed itself or taken the tween out of its lane. The flag is
        // renewed only if the lane at this position still belongs to the tween.
        if (t.lane == rootPosition) SetLaneUpdate(lanes_[rootPosition], t.hasOnUpdate);
    }
}

void TweenManager::StepPhase(UpdateType type, float scaledDt, float unscaledDt) {
    if (!roots_.empty()) {
        // Counts depth. Compact waits for 0, which keeps the root positions fixed while callbacks
        // run.
        ++stepping_;
        const size_t n = roots_.size();  // tweens made by callbacks wait for the next frame
        const uint8_t steadyKey = static_cast<uint8_t>(type) + 1;
        // A lane's tween follows the world's time at a time scale of 1, so its step is the general step's
        // product to the bit.
        const float laneDt = scaledDt * globalTimeScale;
        // With steps well above the loops' float slack, a lane's time is always past its loop's start and
        // moving: the common frame, which takes the shortest road, below. Lanes with an update callback
        // have their own key and take StepRoot's.
        const bool brisk = laneDt > kBriskStep;
        const double briskDt = laneDt;
        if (!brisk) {
            for (size_t i = 0; i < n; ++i) StepRoot(i, type, laneDt, scaledDt, unscaledDt);
        } else {
            for (size_t i = 0; i < n; ++i) {
                if (lanes_[i].key == steadyKey) {
                    detail::FloatLane& lane = lanes_[i];
                    const double to = lane.elapsed + briskDt;
                    // A mismatch means the target has gone. StepRoot then takes the tween out of
                    // its lane and the general step kills it.
                    if (*lane.cell == lane.generation) {
                        if (to < lane.end) {
                            lane.elapsed = to;
                            // After a crossing, elapsed may lie up to kEps below start. A brisk
                            // step is over a hundred times that, so the difference is positive
                            // without a clamp.
                            const float value = LaneValue(lane, to - lane.start);
                            const DO::internal::FloatWrite write = lane.write;
                            SafelyAt(i, [&] { write(value); });
                            continue;
                        }
                        if (WrapLane(i, to)) continue;
                        // The new time was not stored, so StepRoot below runs the general step
                        // from the old one and covers the whole dt itself.
                        LeaveLane(*roots_[i].record);
                    }
                }
                StepRoot(i, type, laneDt, scaledDt, unscaledDt);
            }
        }
        --stepping_;
    }
    if (compactPending_ && stepping_ == 0) Compact();
}

// One root's whole step: its lane's, its record's short road, or the general step.
void TweenManager::StepRoot(size_t i, UpdateType type, float laneDt, float scaledDt, float unscaledDt) {
    const uint8_t steadyKey = static_cast<uint8_t>(type) + 1;
    // Masking the update flag lets lanes with and without an update callback in; WriteLane tells
    // them apart.
    if ((lanes_[i].key & ~detail::kLaneUpdates) == steadyKey) {
        // The lane: the same step as the short road below for the plainest tweens, read from one
        // dense array.
        detail::FloatLane& lane = lanes_[i];
        if (*lane.cell == lane.generation) {
            const float dt = laneDt;
            if (!(dt > 0.f)) return;  // a general step would do nothing either
            const double to = lane.elapsed + dt;
            if (to < lane.end) {
                WriteLane(i, to, LaneValue(lane, std::max(0.0, to - lane.start)));
                return;
            }
            if (WrapLane(i, to)) return;
        }
        LeaveLane(*roots_[i].record);  // this step is the record's
    }
    Record& t = *roots_[i].record;
    if (t.steadyIn == steadyKey) {
        // The short road: inside the current loop, nothing to start or end, one look at the targets.
        const float dt = (t.unscaled ? unscaledDt : scaledDt) * t.timeScale * globalTimeScale;
        // A step that does not move forward, reaches the end of the window or finds a dead target
        // falls through to the general step with the record unchanged.
        const double to = t.elapsed + dt;
        if (dt > 0.f && to < t.steadyEnd && *t.liveCell[0] == t.liveGeneration[0] &&
            *t.liveCell[1] == t.liveGeneration[1]) {
            const uint32_t epoch = t.epoch;
            t.elapsed = to;
            // A yoyo tween with d = 2 in loop 1 starts that loop at 2, so to = 2.5 gives u = 0.25,
            // flipped to 0.75.
            double u = std::max(0.0, to - t.steadyStart) * t.steadyInverse;
            if (t.steadyFlip) u = 1.0 - u;
            Safely(t, [&] {
                const float e = t.curve(static_cast<float>(u), t.easeA, t.easeB);
                if (t.floatSet)
                    t.floatSet(e == 1.f && t.steadyOffset == 0.f ? t.steadyB
                                                                 : t.steadyA + t.steadyC * (t.steadyOffset + e));
                else
                    WriteEased(t, e, t.steadyOffset);
            });
            if (t.hasOnUpdate && !t.killed && t.epoch == epoch) Fire(t, TweenApi::kOnUpdate);
            return;
        }
    }
    // The fast roads above skip these tests because RefreshSteady made them already, and pausing
    // or killing takes the tween off those roads first.
    if (t.killed || t.nested || !t.playing || t.updateType != type || t.firstFrame > frameSerial_) return;
    float dt = (t.unscaled ? unscaledDt : scaledDt) * t.timeScale * globalTimeScale;
    Safely(t, [&] { StepTween(t, dt); });
    // Runs after each general step, including one that killed or finished the tween, in which case
    // no road is chosen.
    RefreshSteady(t, i);
}

// A lane's tween stepping over the end of its loop into the next, which this step does not finish: what
// the general step does in that case (the loop's end written, then the new position), without its other
// cases. A quiet tween crosses in its lane; one with callbacks, or whose setter reached for it, finishes
// on its record. False, out of its lane: the general step is needed.
bool TweenManager::WrapLane(size_t rootPosition, double to) {
    // A copy, since the setters and callbacks below may grow laneLoops_ and move its contents.
    const detail::LaneLoop state = laneLoops_[rootPosition];
    const double d = state.duration;
    // The general step's loop number, floor((to + kEps) / d), must be the next one.
    const int64_t loop = state.completed + 1;
    const double reached = (to + kEps) / d;
    const auto first = static_cast<double>(loop);
    // With d = 1 and no loop completed, to = 1.02 crosses into loop 1 and qualifies, while to =
    // 2.1 passes over a whole loop and does not. Reaching the tween's full time needs the
    // completion logic of MoveTo. Only restarting loops keep the same a, b and c in the next loop.
    if (!state.restarts || !(reached >= first && reached < first + 1.0) || to >= state.full - kEps) return false;
    Record& t = *roots_[rootPosition].record;  // read only when the lane cannot finish the step
    if (!state.quiet) {
        // From here the record holds the state, so callbacks see and may change it directly.
        LeaveLane(t);
        Safely(t, [&] {
            if (Write(t, t.completedLoops, d) && !Stopped(t, t, state.epoch, state.epoch))
                FinishWrap(t, loop, to, state.epoch);
        });
        RefreshSteady(t, rootPosition);
        return true;
    }
    const detail::FloatLane& lane = lanes_[rootPosition];
    const uint8_t key = lane.key;
    const DO::internal::FloatWrite write = lane.write;
    const float end = lane.b;
    Safely(t, [&] { write(end); });
    // The key was copied before the call. LeaveLane sets it to 0, so a difference shows that the
    // setter looked up, jumped or killed its own tween.
    if (lanes_[rootPosition].key != key) {
        // The setter reached for its own tween, which left the lane as it was before the loop's end.
        if (!t.killed && t.epoch == state.epoch) Safely(t, [&] { FinishWrap(t, loop, to, state.epoch); });
        RefreshSteady(t, rootPosition);
        return true;
    }
    // Fetched again, because the setter may have created tweens and moved the array.
    detail::FloatLane& next = lanes_[rootPosition];
    // The lane is moved to the new loop before the second write, so a setter that takes the tween
    // out of it copies back the new position rather than the old.
    laneLoops_[rootPosition].completed = loop;
    next.elapsed = to;
    next.start = static_cast<double>(loop) * d;
    next.end = std::min(next.start + d, state.full) - kEps;
    if (*next.cell != next.generation) {
        LeaveLane(t);
        KillRecord(t);  // what the general write does when a target went with the loop's end
        return true;
    }
    const float value = LaneValue(next, std::max(0.0, to - next.start));
    Safely(t, [&] { write(value); });
    if (lanes_[rootPosition].key != key) {
        // The tween had no update callback on entry, but its setter may just have added one. Fire
        // does nothing if there is none.
        if (!t.killed && t.epoch == state.epoch) Fire(t, TweenApi::kOnUpdate);
        RefreshSteady(t, rootPosition);
    }
    return true;
}

// The rest of a crossing once the loop's end is written: the step-complete callback, the new position
// and the update callback, each stopped by a kill or a jump.
void TweenManager::FinishWrap(Record& t, int64_t loop, double to, uint32_t epoch) {
    // Raised before the callback, which thus sees the finished loop counted.
    ++t.completedLoops;
    Fire(t, TweenApi::kOnStepComplete);
    // A jump has set its own time; returning here keeps the next line from overwriting it.
    if (Stopped(t, t, epoch, epoch)) return;
    t.elapsed = to;
    const double d = t.duration;
    if (!Write(t, loop, std::max(0.0, to - static_cast<double>(loop) * d)) || Stopped(t, t, epoch, epoch)) return;
    Fire(t, TweenApi::kOnUpdate);
}

void TweenManager::StepTween(Record& t, float dt) {
    // Checked before dt, so a tween whose target has gone is killed even while time stands still.
    if (!TargetsAlive(t)) {
        KillRecord(t);
        return;
    }
    // Written as a negation so that a NaN step is turned away too.
    if (!(dt > 0.f)) return;
    t.begun = true;
    double move = dt;
    if (!t.delayComplete) {
        t.elapsedDelay += dt;
        // The delay ends up to kEps early, so that rounding in the summed steps does not cost one
        // more frame.
        if (t.elapsedDelay + kEps < t.delay) return;
        // The part of the step beyond the delay moves the tween: delay 0.5, waited 0.48 and dt
        // 0.05 give a move of 0.03.
        move = std::max(0.0, t.elapsedDelay - t.delay);
        t.elapsedDelay = t.delay;
        t.delayComplete = true;
    }
    const uint32_t epoch = t.epoch;
    if (!t.startupDone && !Startup(t)) return;
    if (!t.startFired) {
        // Set before the call, so a callback that moves its own tween does not fire OnStart again.
        t.startFired = true;
        Fire(t, TweenApi::kOnStart);
        // Pausing, killing or jumping from the callback also cancels this step's movement.
        if (t.killed || t.epoch != epoch || !t.playing) return;
    }
    if (!t.playFired) {
        t.playFired = true;
        Fire(t, TweenApi::kOnPlay);
        if (t.killed || t.epoch != epoch || !t.playing) return;
    }
    MoveTo(t, t.elapsed + move, kFireAll);
}

// A nested tween must stop when its outermost sequence dies or jumps too, so both epochs are
// compared with those taken at the start of the move.
bool TweenManager::Stopped(Record& t, Record& root, uint32_t epoch, uint32_t rootEpoch) {
    return t.killed || root.killed || t.epoch != epoch || root.epoch != rootEpoch;
}

// Moves t to a time (loops included, delay excluded), firing what flags allow. False once the move was
// cut short: the tween or its sequence died, or a callback made it jump.
bool TweenManager::MoveTo(Record& t, double to, uint8_t flags) {
    Record& root = *Root(t);
    const uint32_t e0 = t.epoch, r0 = root.epoch;
    t.begun = true;
    if (!t.startupDone && !Startup(t)) return false;
    // A move without these flags, such as the rewinding of nested tweens, leaves OnStart pending.
    if (!t.startFired && (flags & (kFireStep | kFireComplete))) {
        t.startFired = true;
        Fire(t, TweenApi::kOnStart);
        if (Stopped(t, root, e0, r0)) return false;
    }
    // Has to come after Startup, which computes the distance, and before duration is read below.
    ResolveSpeed(t);

    const double d = t.duration;
    // Endless loops of zero length are treated as one loop that ends at once. With d = 0 reachEnd
    // is then true, which keeps the division by d below from being reached.
    const bool infinite = t.loops < 0 && d > 0;
    const int64_t loops = infinite ? std::numeric_limits<int64_t>::max() : std::max(1, t.loops);
    const double full = infinite ? kInfinity : d * static_cast<double>(loops);
    to = std::max(0.0, to);
    const bool reachEnd = !infinite && to >= full - kEps;
    int64_t loop;
    double pos;
    if (reachEnd) {
        to = full;
        // The end belongs to the last loop, not to the start of the next: 3 loops of 2 end at loop
        // 2, pos 2. A yoyo tween therefore rests at the correct side.
        loop = loops - 1;
        pos = d;
    } else {
        // With d = 1, a time of 0.9999995 counts as loop 1, and the small negative position is
        // clamped to 0.
        loop = static_cast<int64_t>(std::floor((to + kEps) / d));
        pos = std::max(0.0, to - static_cast<double>(loop) * d);
    }

    if (to >= t.elapsed) {
        int guard = 0;
        // Each loop passed is first applied at its end, so nested tweens reach their final values
        // and sequence callbacks fire before the next loop starts.
        while (t.completedLoops < loop) {
            if (!Apply(t, t.completedLoops, d, flags) || Stopped(t, root, e0, r0)) return false;
            ++t.completedLoops;
            if (flags & kFireStep) {
                Fire(t, TweenApi::kOnStepComplete);
                if (Stopped(t, root, e0, r0)) return false;
            }
            BeginPass(t);
            if (Stopped(t, root, e0, r0)) return false;
            // Jumps the count to the target loop, which ends the while after this pass.
            if (++guard >= kMaxLoopsPerMove) t.completedLoops = loop;
        }
    } else {
        // Moving back makes the tween unfinished again. Loop ends in between are not applied; a
        // sequence only has its nested tweens rewound when the loop changes.
        t.complete = false;
        if (loop != t.completedLoops) {
            t.completedLoops = loop;
            if (t.kind == TweenKind::Sequence) {
                RewindNested(t);
                if (Stopped(t, root, e0, r0)) return false;
            }
        }
    }
    t.elapsed = to;
    if (!Apply(t, loop, pos, flags) || Stopped(t, root, e0, r0)) return false;
    if (flags & kFireStep) {
        Fire(t, TweenApi::kOnUpdate);
        if (Stopped(t, root, e0, r0)) return false;
    }
    if (reachEnd && !t.complete) {
        // State is settled before the callbacks below, so one that restarts the tween has the last
        // word; the raised epoch then makes Stopped end this move.
        t.complete = true;
        t.playing = false;
        t.completedLoops = loops;
        ++t.completions;
        // A silent move completes a call tween without running its action.
        if (t.kind == TweenKind::Call && t.extra && t.extra->action && (flags & (kFireStep | kFireComplete))) {
            FireFn(t.extra->action);
            if (Stopped(t, root, e0, r0)) return false;
        }
        if (flags & kFireStep) {
            Fire(t, TweenApi::kOnStepComplete);
            if (Stopped(t, root, e0, r0)) return false;
        }
        if (flags & kFireComplete) {
            Fire(t, TweenApi::kOnComplete);
            if (Stopped(t, root, e0, r0)) return false;
        }
        // A nested tween stays alive after its end because its sequence may loop or be rewound;
        // only a root kills itself.
        if (t.autoKill && !t.nested && t.complete) KillRecord(t);
    }
    // Also false for a tween that auto-killed itself just above.
    return !Stopped(t, root, e0, r0);
}

// A nested tween's local time includes its delay.
bool TweenManager::GotoLocal(Record& t, double local, uint8_t flags) {
    // With a delay of 1, a local time of 0.4 is still waiting. A tween that had already moved is
    // put back to its start; one that had not is left untouched.
    if (local < t.delay) {
        t.delayComplete = false;
        t.elapsedDelay = local;
        if (t.startupDone && (t.elapsed > 0 || t.complete)) return MoveTo(t, 0, flags);
        return true;
    }
    t.delayComplete = true;
    t.elapsedDelay = t.delay;
    // With a delay of 1, a local time of 1.5 is 0.5 on the tween's own clock.
    return MoveTo(t, local - t.delay, flags);
}

void TweenManager::BeginPass(Record& t) {
    if (t.kind != TweenKind::Sequence) return;
    SequenceData& sd = *t.extra->sequence;
    // A yoyo pass turns round where the timeline stands, so nothing is rewound, and a callback at
    // the turning point is not fired twice.
    if (t.loopType == LoopType::Yoyo) {
        sd.includeFrom = false;
        return;
    }
    RewindNested(t);
    // Callbacks normally need to lie beyond the current position. This lets the ones at time 0
    // fire as the new loop starts.
    sd.includeFrom = true;
}

void TweenManager::RewindNested(Record& seq) {
    Record& root = *Root(seq);
    const uint32_t r0 = root.epoch;
    SequenceData& sd = *seq.extra->sequence;
    // Goes from last to first, so when several items drive the same value, the start written by
    // the earliest one remains.
    for (size_t i = sd.items.size(); i-- > 0;) {
        SequenceItem& item = sd.items[i];
        // An untouched item has written nothing yet. Moving it here could start it and capture its
        // start values too early.
        if (item.tween == kNoTween || !item.touched) continue;
        item.lastLocal = 0;
        GotoLocal(At(item.tween), 0, 0);
        if (root.killed || root.epoch != r0) return;
    }
    sd.timeline = 0;
}

bool TweenManager::Apply(Record& t, int64_t loop, double pos, uint8_t flags) {
    if (t.kind != TweenKind::Sequence) return Write(t, loop, pos);
    const double d = t.duration;
    double u = d > 0 ? pos * (1.0 / d) : 1.0;
    if (t.loopType == LoopType::Yoyo && (loop & 1)) u = 1.0 - u;
    // Clamped so that an ease which overshoots cannot push the timeline outside the sequence.
    double timeline = d * std::clamp(static_cast<double>(EvalEase(t, u)), 0.0, 1.0);
    return AdvanceTimeline(t, t.extra->sequence->timeline, timeline, flags);
}

// Walks the timeline boundary by boundary, so that everything between two boundaries happens in
// timeline order even when one step jumps over many of them.
bool TweenManager::AdvanceTimeline(Record& seq, double from, double to, uint8_t flags) {
    SequenceData* sd = seq.extra->sequence.get();
    bool includeFrom = sd->includeFrom;
    // Consumed here, so the starting point is included for one advance only.
    sd->includeFrom = false;
    const bool forward = to >= from;
    double cur = from;
    for (;;) {
        double next = to;
        for (const SequenceItem& item : sd->items) {
            // Finds the nearest item start or end beyond cur. With items spanning 0 to 1 and 1 to
            // 3, a move from 0.5 to 2.5 stops at 1 and then at 2.5.
            for (double b : {item.start, item.start + item.length})
                if (forward ? (b > cur && b < next) : (b < cur && b > next)) next = b;
        }
        if (!ApplyItems(seq, cur, next, includeFrom, forward, flags)) return false;
        includeFrom = false;
        sd->timeline = next;
        // The exact comparison holds because next is copied from to when no boundary lies between.
        // The test comes after ApplyItems, so a move of zero length still makes one pass.
        if (next == to) return true;
        cur = next;
    }
}

bool TweenManager::ApplyItems(Record& seq, double cur, double next, bool includeFrom, bool forward, uint8_t flags) {
    Record& root = *Root(seq);
    const uint32_t e0 = seq.epoch, r0 = root.epoch;
    // Nested tweens fire either their full set of callbacks or none, whatever mix the sequence
    // itself was given.
    const uint8_t inner = (flags & kFireInner) ? kFireAll : 0;
    const size_t n = seq.extra->sequence->items.size();
    for (size_t k = 0; k < n; ++k) {
        // Looked up by index on each pass, since a callback may change the list. Moving backward
        // visits the items in reverse.
        SequenceItem& item = seq.extra->sequence->items[forward ? k : n - 1 - k];
        const double s = item.start;
        if (item.tween == kNoTween) {
            if (!(flags & kFireInner) || !item.callback) continue;
            // A segment excludes its start and includes its end: a callback at 1 fires in the
            // segment from 0 to 1 and not again in the one from 1 to 2.
            bool due = forward ? ((s > cur || (includeFrom && s == cur)) && s <= next)
                               : ((s < cur || (includeFrom && s == cur)) && s >= next);
            if (!due) continue;
            FireFn(item.callback);
        } else {
            // Forward, an item waits until its start is reached. Backward, only items that have
            // played have something to undo.
            if (forward ? next < s : !item.touched) continue;
            double local = std::clamp(next - s, 0.0, item.length);
            // An item held at the same local time, such as one already finished, is not written
            // again, which leaves its target free for later items.
            if (item.touched && local == item.lastLocal) continue;
            item.touched = true;
            item.lastLocal = local;
            GotoLocal(At(item.tween), local, inner);
        }
        if (Stopped(seq, root, e0, r0)) return false;
    }
    return true;
}

// ---------------------------------------------------------------- values

bool TweenManager::TargetsAlive(Record& t) {
    if (!t.LifetimesAlive()) return false;
    if (t.kind == TweenKind::Sequence)
        for (const SequenceItem& item : t.extra->sequence->items)
            if (item.tween != kNoTween && !TargetsAlive(At(item.tween))) return false;
    return true;
}

bool TweenManager::Startup(Record& t) {
    t.startupDone = true;
    if (!TargetsAlive(t)) {
        // A nested tween cannot be dropped alone, so the whole outermost sequence is killed.
        KillRecord(*Root(t));
        return false;
    }
    Transform* tr = t.transform;
    // Start values are read on the first move, after any delay, so the tween begins from where its
    // target is then and not where it was at creation.
    float cur[4] = {0, 0, 0, 0};
    bool quatStart = false;
    switch (t.kind) {
        case TweenKind::Sequence:
        case TweenKind::Call:
            return true;
        case TweenKind::Virtual:
            // A virtual tween has no target to read; its start was already stored in a.
            std::copy(t.a, t.a + 4, cur);
            break;
        case TweenKind::Binding:
            t.extra->binding->Read(cur);
            break;
        case TweenKind::Position:
            Put(cur, tr->position());
            break;
        case TweenKind::LocalPosition:
        case TweenKind::PunchPosition:
        case TweenKind::ShakePosition:
            Put(cur, tr->localPosition());
            break;
        case TweenKind::Scale:
        case TweenKind::PunchScale:
        case TweenKind::ShakeScale:
            Put(cur, tr->localScale());
            break;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            bool world = t.kind == TweenKind::Rotation;
            quatStart = t.rotateMode == RotateMode::WorldAxisAdd || t.rotateMode == RotateMode::LocalAxisAdd;
            if (quatStart)
                Put(cur, world ? tr->rotation() : tr->localRotation());
            else
                Put(cur, world ? tr->eulerAngles() : tr->localEulerAngles());
            break;
        }
        case TweenKind::RotationQuat:
            Put(cur, tr->rotation());
            break;
        case TweenKind::LocalRotationQuat:
            Put(cur, tr->localRotation());
            break;
        case TweenKind::PunchRotation:
        case TweenKind::ShakeRotation:
            // Offsets are applied on top of the exact start rotation, kept in b.
            Put(t.a, tr->localEulerAngles());
            Put(t.b, tr->localRotation());
            return true;
    }
    switch (t.kind) {
        case TweenKind::PunchPosition:
        case TweenKind::PunchScale:
        case TweenKind::ShakePosition:
        case TweenKind::ShakeScale:
            // Returns before c is recomputed from b and a below, because for punches c holds the
            // strength that PunchCurve scales.
            std::copy(cur, cur + 4, t.a);
            return true;
        default:
            break;
    }
    if (quatStart) {  // axis-add rotations: start rotation in a, the angles to add in c
        std::copy(cur, cur + 4, t.a);
        std::copy(t.b, t.b + 3, t.c);
        return true;
    }
    const bool quat = t.kind == TweenKind::RotationQuat || t.kind == TweenKind::LocalRotationQuat ||
                      (t.kind == TweenKind::Binding && t.valueType == TweenValueType::Quaternion);
    if (quat) {
        Quaternion now = Q(cur), given = Q(t.b);
        if (t.isFrom) {
            Put(t.a, t.fromRelative ? now * given : given);
            Put(t.b, now);
        } else {
            Put(t.a, now);
            if (t.relative) Put(t.b, now * given);
        }
        return true;
    }
    const int n = Components(t);
    for (int i = 0; i < n; ++i) {
        float given = t.b[i];
        // With a current value of 5 and 2 given, a relative from-tween runs from 7 to 5 and an
        // absolute one from 2 to 5. The other branch runs from 5 to 2, or to 7 when relative.
        if (t.isFrom) {
            t.a[i] = t.fromRelative ? cur[i] + given : given;
            t.b[i] = cur[i];
        } else {
            t.a[i] = cur[i];
            if (t.relative) t.b[i] = cur[i] + given;
        }
        t.c[i] = t.b[i] - t.a[i];
    }
    if ((t.kind == TweenKind::Rotation || t.kind == TweenKind::LocalRotation) && t.rotateMode == RotateMode::Fast &&
        !t.relative && !t.fromRelative) {
        for (int i = 0; i < 3; ++i) {
            // Takes the short way round: from 350 to 10 the change is 20, and b becomes 370 so
            // that the exact end LerpC returns agrees with a + c.
            t.c[i] = Mathf::DeltaAngle(t.a[i], t.b[i]);
            t.b[i] = t.a[i] + t.c[i];
        }
    }
    return true;
}

void TweenManager::ResolveSpeed(Record& t) {
    // Until this runs, duration holds the speed. Doing it twice would take the computed duration
    // for a speed.
    if (!t.speedBased || t.speedResolved) return;
    t.speedResolved = true;
    double speed = t.duration, distance = 0;
    if (t.kind == TweenKind::RotationQuat || t.kind == TweenKind::LocalRotationQuat ||
        (t.kind == TweenKind::Binding && t.valueType == TweenValueType::Quaternion)) {
        distance = Quaternion::Angle(Q(t.a), Q(t.b));
    } else {
        const int n = Components(t);
        for (int i = 0; i < n; ++i)
            if (t.mask & (1u << i)) distance += double(t.c[i]) * t.c[i];
        distance = std::sqrt(distance);
    }
    // A change of (3, 4, 0) at speed 2 is a distance of 5 and lasts 2.5. Axes outside the mask do
    // not count, and a speed of 0 gives a tween that ends at once.
    t.duration = speed > 0 ? distance / speed : 0.0;
}

bool TweenManager::Write(Record& t, int64_t loop, double pos) {
    if (t.kind == TweenKind::Call) return true;
    if (!TargetsAlive(t)) {
        KillRecord(*Root(t));
        return false;
    }
    const double d = t.duration;
    // A tween of zero length goes straight to its end. Multiplying by the inverse matches the
    // short road's arithmetic, so changing roads does not shift the value.
    double u = d > 0 ? pos * (1.0 / d) : 1.0;
    if (t.loopType == LoopType::Yoyo && (loop & 1)) u = 1.0 - u;
    WriteEased(t, EvalEase(t, u), t.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.f);
    return true;
}

// Writes the value at eased progress e of the loop that starts inc loops on (incremental loops).
void TweenManager::WriteEased(Record& t, float e, float inc) {
    Transform* tr = t.transform;
    // Takes the target's current vector and replaces only the masked axes, so the others keep what
    // something else wrote to them.
    auto merged = [&](Vector3 now) {
        Vector3 v = LerpV3(t, e, inc);
        for (int i = 0; i < 3; ++i)
            if (t.mask & (1u << i)) now[i] = v[i];
        return now;
    };
    switch (t.kind) {
        case TweenKind::Sequence:
        case TweenKind::Call:
            break;
        case TweenKind::Virtual:
            t.floatSet(LerpC(t, 0, e, inc));
            break;
        case TweenKind::Binding: {
            if (t.floatSet) {
                t.floatSet(LerpC(t, 0, e, inc));
                break;
            }
            if (t.floatBinding) {
                t.floatBinding->Set(LerpC(t, 0, e, inc));
                break;
            }
            float v[4];
            if (t.valueType == TweenValueType::Quaternion) {
                Put(v, e == 1.f ? Q(t.b) : Quaternion::SlerpUnclamped(Q(t.a), Q(t.b), e));
            } else {
                const int n = Components(t.valueType);
                // With a partial mask the untouched components have to be read first, because
                // Write takes the whole array.
                if (t.mask != 0xF) t.extra->binding->Read(v);
                for (int i = 0; i < n; ++i)
                    if (t.mask & (1u << i)) v[i] = LerpC(t, i, e, inc);
            }
            t.extra->binding->Write(v);
            break;
        }
        case TweenKind::Position:
            tr->SetPosition(t.mask == 0x7 ? LerpV3(t, e, inc) : merged(tr->position()));
            break;
        case TweenKind::LocalPosition:
            tr->SetLocalPosition(t.mask == 0x7 ? LerpV3(t, e, inc) : merged(tr->localPosition()));
            break;
        case TweenKind::Scale:
            tr->SetLocalScale(t.mask == 0x7 ? LerpV3(t, e, inc) : merged(tr->localScale()));
            break;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            Quaternion q;
            float k = inc + e;
            switch (t.rotateMode) {
                case RotateMode::WorldAxisAdd:
                    // Multiplying on the left turns about the world axes, on the right about the
                    // object's own. The angles grow with k, so incremental loops keep turning.
                    q = Quaternion::Euler(V3(t.c) * k) * Q(t.a);
                    break;
                case RotateMode::LocalAxisAdd:
                    q = Q(t.a) * Quaternion::Euler(V3(t.c) * k);
                    break;
                default:
                    q = Quaternion::Euler(LerpV3(t, e, inc));
                    break;
            }
            if (t.kind == TweenKind::Rotation)
                tr->SetRotation(q);
            else
                tr->SetLocalRotation(q);
            break;
        }
        case TweenKind::RotationQuat:
        case TweenKind::LocalRotationQuat: {
            Quaternion q = e == 1.f ? Q(t.b) : Quaternion::SlerpUnclamped(Q(t.a), Q(t.b), e);
            if (t.kind == TweenKind::RotationQuat)
                tr->SetRotation(q);
            else
                tr->SetLocalRotation(q);
            break;
        }
        case TweenKind::PunchPosition:
            tr->SetLocalPosition(V3(t.a) + V3(t.c) * PunchCurve(t, e));
            break;
        case TweenKind::PunchScale:
            tr->SetLocalScale(V3(t.a) + V3(t.c) * PunchCurve(t, e));
            break;
        case TweenKind::PunchRotation: {
            float f = PunchCurve(t, e);
            // At rest the stored start rotation is written back as it was, with no rounding from
            // the multiplication.
            tr->SetLocalRotation(f == 0.f ? Q(t.b) : Q(t.b) * Quaternion::Euler(V3(t.c) * f));
            break;
        }
        case TweenKind::ShakePosition:
            tr->SetLocalPosition(V3(t.a) + ShakeOffset(t, e));
            break;
        case TweenKind::ShakeScale:
            tr->SetLocalScale(V3(t.a) + ShakeOffset(t, e));
            break;
        case TweenKind::ShakeRotation: {
            Vector3 offset = ShakeOffset(t, e);
            tr->SetLocalRotation(offset == Vector3::zero ? Q(t.b) : Q(t.b) * Quaternion::Euler(offset));
            break;
        }
    }
}

// ---------------------------------------------------------------- callbacks and control

void TweenManager::FireFn(std::function<void()>& slot) {
    // Moved out while it runs, so a callback may replace itself; moving allocates nothing.
    std::function<void()> fn = std::move(slot);
    // A moved-from std::function has an unspecified state. Clearing it makes the test at the end
    // tell whether the callback installed a new one.
    slot = nullptr;
    try {
        fn();
    } catch (const std::exception& e) {
        LogCallbackError(e.what());
    } catch (...) {
        LogCallbackError("unknown exception");
    }
    // Put back after a normal return and after a throw, unless the callback set a replacement.
    if (!slot) slot = std::move(fn);
}

void TweenManager::Fire(Record& t, int which) {
    if (!t.extra || !t.extra->callbacks[which]) return;
    FireFn(t.extra->callbacks[which]);
    // Keeps the cached flag in line with the slot, as the fast roads consult the flag alone.
    if (which == TweenApi::kOnUpdate) t.hasOnUpdate = static_cast<bool>(t.extra->callbacks[which]);
}

void TweenManager::KillRecord(Record& t, bool fireOnKill) {
    if (!t.inUse || t.killed) return;
    // Set first, so a kill from within a callback returns at once and OnKill fires once.
    t.killed = true;
    LeaveLane(t);
    t.playing = false;
    // Moves of this record further up the call stack compare epochs and stop.
    ++t.epoch;
    compactPending_ = true;
    if (t.kind == TweenKind::Sequence) {
        // Nested tweens die first, so their OnKill callbacks run before the sequence's own.
        const size_t n = t.extra->sequence->items.size();
        for (size_t i = 0; i < n; ++i) {
            uint32_t index = t.extra->sequence->items[i].tween;
            if (index != kNoTween) KillRecord(At(index), fireOnKill);
        }
    }
    if (fireOnKill) Fire(t, TweenApi::kOnKill);
}

void TweenManager::RewindState(Record& t) {
    // A tween that has not moved has nothing to restore. A started from-tween is the exception: it
    // shows its from value even at time 0, so it is written again.
    if (t.startupDone && (t.elapsed > 0 || t.complete || t.isFrom)) {
        if (t.kind == TweenKind::Sequence)
            RewindNested(t);
        else
            Write(t, 0, 0);
    }
    // The write kills the record if its target has gone.
    if (t.killed) return;
    t.elapsed = 0;
    t.completedLoops = 0;
    t.complete = false;
    if (t.kind == TweenKind::Sequence) {
        t.extra->sequence->timeline = 0;
        t.extra->sequence->includeFrom = true;
    }
}

void TweenManager::RestartRecord(Record& t, bool includeDelay, bool play) {
    // Raised before rewinding, so a move that called this through a callback stops instead of
    // carrying on from its old time.
    ++t.epoch;
    LeaveLane(t);
    bool moved = t.elapsed > 0 || t.complete || t.elapsedDelay > 0;
    Safely(t, [&] { RewindState(t); });
    if (t.killed) return;
    // Skipping the delay marks it as fully waited, the same state that StepTween leaves when a
    // delay runs out.
    t.delayComplete = !includeDelay || t.delay <= 0;
    t.elapsedDelay = t.delayComplete ? t.delay : 0;
    t.startFired = false;
    t.playFired = false;
    t.playing = play;
    // OnRewind is for a rewind that stays paused and actually undid something; a restart that
    // plays on does not fire it.
    if (!play && moved) Fire(t, TweenApi::kOnRewind);
}

void TweenManager::CompleteRecord(Record& t, bool withCallbacks) {
    if (t.killed || t.complete) return;
    // A speed-based tween is turned away as well, since its duration field may still hold the
    // speed.
    if (t.loops < 0 && (t.duration > 0 || t.speedBased)) return;  // infinite loops have no end
    ++t.epoch;
    LeaveLane(t);
    t.delayComplete = true;
    t.elapsedDelay = t.delay;
    // MoveTo cuts infinity down to the tween's full time. OnComplete fires in either case, while
    // step and nested callbacks need withCallbacks.
    Safely(t, [&] { MoveTo(t, kInfinity, kFireComplete | (withCallbacks ? kFireStep | kFireInner : 0)); });
}

void TweenManager::GotoRecord(Record& t, double time, bool andPlay) {
    if (t.killed) return;
    ++t.epoch;
    LeaveLane(t);
    t.delayComplete = true;
    t.elapsedDelay = t.delay;
    // Taken after the raise above, so any difference later comes from a callback during the move.
    const uint32_t epoch = t.epoch;
    Safely(t, [&] { MoveTo(t, std::max(0.0, time), kFireComplete); });
    // If a callback killed the tween or made it jump, or the move finished it, its state stands
    // and andPlay is ignored.
    if (t.killed || t.epoch != epoch || t.complete) return;
    if (andPlay)
        PlayRecord(t);
    else
        PauseRecord(t);
}

void TweenManager::PlayRecord(Record& t) {
    if (t.killed || t.playing || t.complete) return;
    LeaveLane(t);
    t.playing = true;
    // Makes OnPlay fire again on the next general step. LeaveLane above ensures that the next step
    // is a general one.
    t.playFired = false;
}

void TweenManager::PauseRecord(Record& t) {
    if (t.killed || !t.playing) return;
    LeaveLane(t);
    t.playing = false;
    Fire(t, TweenApi::kOnPause);
}

int TweenManager::ForEachRoot(const TweenSelector& selector, const std::function<void(Record&)>& action) {
    int count = 0;
    // The count is fixed and roots are reached by index, because the action may create tweens:
    // they are not visited, and the array may move.
    const size_t n = roots_.size();
    for (size_t i = 0; i < n; ++i) {
        Record& t = *roots_[i].record;
        if (t.killed || t.nested || !selector.Matches(t)) continue;
        ++count;
        if (action) action(t);
    }
    return count;
}

// ---------------------------------------------------------------- statics over the current world

namespace {
TweenSelector ByTarget(const Object* target) {
    TweenSelector s;
    s.kind = TweenSelector::Target;
    s.target = target;
    return s;
}
TweenSelector ById(int id) {
    TweenSelector s;
    s.kind = TweenSelector::IntId;
    s.intId = id;
    return s;
}
TweenSelector ById(std::string_view id) {
    TweenSelector s;
    s.kind = TweenSelector::StringId;
    s.stringId = id;
    return s;
}
}  // namespace

// With complete set, the end values are written and OnComplete fires before the kill. If
// completion already auto-killed the tween, the second kill does nothing.
int TweenManager::KillAll(bool complete) {
    return EachInCurrent({}, [complete](TweenManager& m, Record& t) {
        if (complete) m.CompleteRecord(t, false);
        m.KillRecord(t);
    });
}

int TweenManager::EachInCurrent(const TweenSelector& selector,
                                const std::function<void(TweenManager&, Record&)>& action) {
    TweenManager* m = Current();
    // Without a current world there is nothing to act on, and callers report 0.
    if (!m) return 0;
    return m->ForEachRoot(selector, [&](Record& t) { action(*m, t); });
}

int TweenManager::Kill(const Object* target, bool complete) {
    return EachInCurrent(ByTarget(target), [complete](TweenManager& m, Record& t) {
        if (complete) m.CompleteRecord(t, false);
        m.KillRecord(t);
    });
}
int TweenManager::Kill(int id, bool complete) {
    return EachInCurrent(ById(id), [complete](TweenManager& m, Record& t) {
        if (complete) m.CompleteRecord(t, false);
        m.KillRecord(t);
    });
}
int TweenManager::Kill(std::string_view id, bool complete) {
    return EachInCurrent(ById(id), [complete](TweenManager& m, Record& t) {
        if (complete) m.CompleteRecord(t, false);
        m.KillRecord(t);
    });
}
// The result counts the tweens that matched, including those CompleteRecord leaves alone, such as
// endless ones. Pause and Play count the same way.
int TweenManager::Complete(const Object* target) {
    return EachInCurrent(ByTarget(target), [](TweenManager& m, Record& t) { m.CompleteRecord(t, false); });
}
int TweenManager::Complete(int id) {
    return EachInCurrent(ById(id), [](TweenManager& m, Record& t) { m.CompleteRecord(t, false); });
}
int TweenManager::Complete(std::string_view id) {
    return EachInCurrent(ById(id), [](TweenManager& m, Record& t) { m.CompleteRecord(t, false); });
}
int TweenManager::Pause(const Object* target) {
    return EachInCurrent(ByTarget(target), [](TweenManager& m, Record& t) { m.PauseRecord(t); });
}
int TweenManager::Pause(int id) {
    return EachInCurrent(ById(id), [](TweenManager& m, Record& t) { m.PauseRecord(t); });
}
int TweenManager::Pause(std::string_view id) {
    return EachInCurrent(ById(id), [](TweenManager& m, Record& t) { m.PauseRecord(t); });
}
int TweenManager::PauseAll() {
    return EachInCurrent({}, [](TweenManager& m, Record& t) { m.PauseRecord(t); });
}
int TweenManager::Play(const Object* target) {
    return EachInCurrent(ByTarget(target), [](TweenManager& m, Record& t) { m.PlayRecord(t); });
}
int TweenManager::Play(int id) {
    return EachInCurrent(ById(id), [](TweenManager& m, Record& t) { m.PlayRecord(t); });
}
int TweenManager::Play(std::string_view id) {
    return EachInCurrent(ById(id), [](TweenManager& m, Record& t) { m.PlayRecord(t); });
}
int TweenManager::PlayAll() {
    return EachInCurrent({}, [](TweenManager& m, Record& t) { m.PlayRecord(t); });
}

int TweenManager::TotalPlayingTweens() {
    int n = 0;
    // A tween whose target has died stays in the list until its next step, so liveness is checked
    // here too.
    EachInCurrent({}, [&](TweenManager& m, Record& t) { n += t.playing && !t.complete && m.TargetsAlive(t); });
    return n;
}

int TweenManager::TotalActiveTweens() {
    int n = 0;
    EachInCurrent({}, [&](TweenManager& m, Record& t) { n += m.TargetsAlive(t); });
    return n;
}

bool TweenManager::IsTweening(const Object* target, bool alsoCheckIfPlaying) {
    return AnyTweening(ByTarget(target), alsoCheckIfPlaying);
}
bool TweenManager::IsTweening(int id, bool alsoCheckIfPlaying) { return AnyTweening(ById(id), alsoCheckIfPlaying); }
bool TweenManager::IsTweening(std::string_view id, bool alsoCheckIfPlaying) {
    return AnyTweening(ById(id), alsoCheckIfPlaying);
}

// Visits the matching roots to the end, since ForEachRoot offers no early exit.
bool TweenManager::AnyTweening(const TweenSelector& selector, bool alsoCheckIfPlaying) {
    bool found = false;
    EachInCurrent(selector, [&](TweenManager& m, Record& t) {
        found |= m.TargetsAlive(t) && (!alsoCheckIfPlaying || (t.playing && !t.complete));
    });
    return found;
}

}  // namespace engine
