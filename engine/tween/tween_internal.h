#pragma once
// The pooled tween record, shared by the manager and the DO functions. Not for game code.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine::detail {

enum class TweenKind : uint8_t {
    Sequence,
    Call,     // DO::DelayedCall
    Virtual,  // DO::Float
    Binding,  // DO::To / DO::Bind
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    RotationQuat,
    LocalRotationQuat,
    Scale,
    PunchPosition,
    PunchScale,
    PunchRotation,
    ShakePosition,
    ShakeRotation,
    ShakeScale,
};

constexpr uint32_t kNoTween = 0xFFFFFFFFu;

// A raw pointer with the slot identity that tells whether it is still alive; unset reads as alive.
struct WeakObject {
    Object* object = nullptr;
    uint32_t slot = 0;
    uint32_t generation = 0;
    void Bind(Object* o) {
        object = o;
        slot = o ? o->slot() : 0;
        generation = o ? o->generation() : 0;
    }
    bool alive() const { return !object || SlotTable::Alive(slot, generation); }
    bool is(const Object* o) const { return object && object == o && alive(); }
};

struct SequenceItem {
    double start = 0;
    double length = 0;
    uint32_t tween = kNoTween;  // kNoTween: a callback item
    std::function<void()> callback;
    double lastLocal = 0;
    bool touched = false;
};

struct SequenceData {
    std::vector<SequenceItem> items;  // by start time; equal starts keep the order they were added in
    double lastStart = 0;             // where Join puts the next item
    double timeline = 0;              // the timeline position reached by the last move
    bool includeFrom = true;          // callbacks at the first instant of the pass are still due
};

// What only some tweens need, allocated when first needed so the hot record stays small.
struct TweenExtra {
    std::function<void()> callbacks[TweenApi::kCallbackCount];
    EaseFunction customEase;
    std::string stringId;
    std::unique_ptr<TweenBindingBase> binding;
    std::function<void()> action;        // DO::DelayedCall
    std::function<void(float)> onFloat;  // DO::Float's update function, written through floatSet
    std::vector<Vector3> points;         // shake offsets, the last one zero
    std::unique_ptr<SequenceData> sequence;
};

// A generation cell that always matches: stands for a lifetime slot no object is bound to.
inline constexpr uint32_t kNoLifetime = 0;

// What a step of the plainest steady tween reads, packed so that such steps walk one dense array in
// the manager's order: a float written with the default curve, forward from its start value, bound to
// at most one object, on the world's time at a time scale of 1, playing inside its current loop. While key is set the
// lane owns the tween's elapsed time; everything else is a copy of the record, which any order or query through a
// handle takes back (see TweenManager::LeaveLane).
struct FloatLane {
    // The update type plus one while the lane steps the tween, with kLaneUpdates when it has an update
    // callback; 0: the record does.
    uint8_t key = 0;
    double elapsed = 0;
    double end = 0;                       // from here the step needs the general move
    double start = 0;                     // the current loop's start
    double inverse = 0;                   // 1 / duration: time in a loop times this is the loop's progress
    const uint32_t* cell = &kNoLifetime;  // the bound object's generation cell
    uint32_t generation = kNoLifetime;
    float a = 0, b = 0, c = 0;  // start, end, change
    DO::internal::FloatWrite write;
};

inline constexpr uint8_t kLaneUpdates = 0x80;
inline void SetLaneUpdate(FloatLane& lane, bool on) {
    lane.key = static_cast<uint8_t>(on ? lane.key | kLaneUpdates : lane.key & ~kLaneUpdates);
}

// What a lane needs only when its tween crosses into its next loop, kept apart so steps read less.
struct LaneLoop {
    int64_t completed = 0;  // the record's completed loops, owned here while the lane steps the tween
    double duration = 0;    // one loop
    double full = 0;        // the end of the last loop; infinity for endless loops
    uint32_t epoch = 0;     // the record's, which changes only once the tween has left its lane
    bool restarts = false;  // a restarting loop
    bool quiet = false;     // no update or step-complete callback: the lane can cross loops itself
};

// One tween. Its first 128 bytes hold what a steady step reads (see steadyIn).
struct alignas(64) TweenRecord {
    // Playing inside its current loop with no start, delay or end to handle: steps of this update type
    // (its value less one) until steadyEnd take the short road. 0 when not; set after a general step and
    // cleared by everything that changes the play state. Tweens a lane can step go there instead.
    uint8_t steadyIn = 0;
    bool steadyFlip = false;  // a yoyo's backward loop
    bool unscaled = false;
    bool hasOnUpdate = false;  // callbacks[kOnUpdate] is set
    bool killed = false;
    UpdateType updateType = UpdateType::Normal;
    TweenKind kind = TweenKind::Virtual;
    uint32_t epoch = 0;  // bumped by every jump and kill, so a move interrupted by one stops
    float timeScale = 1.f;
    double elapsed = 0;        // loops included, delay excluded
    double steadyEnd = 0;      // the time from which a step needs the general move
    double steadyStart = 0;    // the current loop's start
    double steadyInverse = 0;  // 1 / duration, by which every step finds its progress
    double duration = 0;       // one loop in seconds; the speed until resolved when speed-based
    // Up to two distinct bound objects (owner, target, link), checked through their generation cells.
    uint32_t liveGeneration[2] = {kNoLifetime, kNoLifetime};
    const uint32_t* liveCell[2] = {&kNoLifetime, &kNoLifetime};
    // The typed write of one float (DO::To, DO::Float), kept here so that a step reads no other memory.
    DO::internal::FloatWrite floatSet;
    ease::Curve curve = nullptr;                  // nullptr: a custom curve
    float steadyOffset = 0;                       // loops an incremental tween has added
    float steadyA = 0, steadyB = 0, steadyC = 0;  // a[0], b[0] and c[0] for the short road

    float a[4] = {0, 0, 0, 0};  // start
    float c[4] = {0, 0, 0, 0};  // change
    float b[4] = {0, 0, 0, 0};  // end (as given until startup)
    LoopType loopType = LoopType::Restart;
    float easeA = ease::kUnset;
    float easeB = ease::kUnset;
    bool playing = false;
    bool complete = false;
    bool delayComplete = false;
    bool startupDone = false;
    bool startFired = false;
    bool playFired = false;
    bool begun = false;  // has received time; can no longer be nested or rebuilt
    bool speedBased = false;
    bool speedResolved = false;
    int loops = 1;
    uint64_t firstFrame = 0;
    int64_t completedLoops = 0;
    TweenBinding<float>* floatBinding = nullptr;  // the typed write through a direct binding
    uint8_t lifetimes = 0;                        // bound objects in liveCell; 3: more than two, see them all
    uint8_t mask = 0xF;                           // components written; the others are read fresh each step
    uint32_t lane = kNoTween;                     // the root position whose lane steps it, if one does
    Ease ease = Ease::OutQuad;                    // set through SetEase, which resolves the curve with it
    bool nested = false;
    WeakObject owner;  // the transform written, if any
    WeakObject target;
    WeakObject link;
    Transform* transform = nullptr;
    uint32_t generation = 1;
    uint32_t parent = kNoTween;
    uint32_t completions = 0;
    TweenValueType valueType = TweenValueType::Float;
    RotateMode rotateMode = RotateMode::Fast;
    bool inUse = false;
    bool autoKill = true;
    bool relative = false;
    bool isFrom = false;
    bool fromRelative = false;
    bool hasIntId = false;
    float punchVibrato = 10.f;
    float punchElasticity = 1.f;
    int intId = 0;
    double delay = 0;
    double elapsedDelay = 0;
    std::unique_ptr<TweenExtra> extra;

    TweenExtra& Extra() {
        if (!extra) extra = std::make_unique<TweenExtra>();
        return *extra;
    }
    void SetEase(Ease e) {
        ease = e;
        curve = ease::CurveOf(e);
        steadyIn = 0;
    }
    // Call after binding owner, target or link.
    void BindLifetimes() {
        steadyIn = 0;
        lifetimes = 0;
        liveCell[0] = liveCell[1] = &kNoLifetime;
        liveGeneration[0] = liveGeneration[1] = kNoLifetime;
        for (const WeakObject* w : {&owner, &target, &link}) {
            if (!w->object) continue;
            const uint32_t* cell = SlotTable::GenerationCell(w->slot);
            bool seen = false;
            for (int i = 0; i < lifetimes && i < 2; ++i)
                seen |= liveCell[i] == cell && liveGeneration[i] == w->generation;
            if (seen) continue;
            if (lifetimes == 2 || !cell) {
                lifetimes = 3;
                return;
            }
            liveCell[lifetimes] = cell;
            liveGeneration[lifetimes] = w->generation;
            ++lifetimes;
        }
    }
    // Whether every bound object (owner, target, link) is alive.
    bool LifetimesAlive() const {
        if (lifetimes < 3) return *liveCell[0] == liveGeneration[0] && *liveCell[1] == liveGeneration[1];
        return owner.alive() && target.alive() && link.alive();
    }
};

struct TweenSelector {
    enum Kind { All, Target, IntId, StringId };
    Kind kind = All;
    const Object* target = nullptr;
    int intId = 0;
    std::string_view stringId;

    bool Matches(const TweenRecord& t) const {
        switch (kind) {
            case All:
                return true;
            case Target:
                return t.target.is(target);
            case IntId:
                return t.hasIntId && t.intId == intId;
            case StringId:
                return t.extra && !t.extra->stringId.empty() && t.extra->stringId == stringId;
        }
        return false;
    }
};

}  // namespace engine::detail

namespace engine {

inline detail::TweenRecord& TweenManager::At(uint32_t index) {
    return pages_[index >> kPageBits][index & (kPageSize - 1)];
}

template <class F>
void TweenManager::Safely(Record& t, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        Log::Error(std::string("[Tween] killed a tween whose value update threw: ") + e.what());
        KillRecord(*Root(t));
    } catch (...) {
        Log::Error("[Tween] killed a tween whose value update threw");
        KillRecord(*Root(t));
    }
}

template <class F>
void TweenManager::SafelyAt(size_t rootPosition, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        Log::Error(std::string("[Tween] killed a tween whose value update threw: ") + e.what());
        KillRecord(*Root(*roots_[rootPosition].record));
    } catch (...) {
        Log::Error("[Tween] killed a tween whose value update threw");
        KillRecord(*Root(*roots_[rootPosition].record));
    }
}

}  // namespace engine
