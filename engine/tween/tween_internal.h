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
    std::function<void(float)> onValue;  // DO::Float
    std::function<void()> action;        // DO::DelayedCall
    std::vector<Vector3> points;         // shake offsets, the last one zero
    std::unique_ptr<SequenceData> sequence;
};

struct TweenRecord {
    uint32_t generation = 1;
    uint32_t epoch = 0;  // bumped by every jump and kill, so a move interrupted by one stops
    uint32_t parent = kNoTween;
    uint32_t completions = 0;
    TweenKind kind = TweenKind::Virtual;
    TweenValueType valueType = TweenValueType::Float;
    RotateMode rotateMode = RotateMode::Fast;
    LoopType loopType = LoopType::Restart;
    UpdateType updateType = UpdateType::Normal;
    Ease ease = Ease::OutQuad;
    uint8_t mask = 0xF;  // components written; the others are read fresh each step
    bool inUse = false;
    bool killed = false;
    bool nested = false;
    bool playing = false;
    bool complete = false;
    bool begun = false;  // has received time; can no longer be nested or rebuilt
    bool startupDone = false;
    bool startFired = false;
    bool playFired = false;
    bool delayComplete = false;
    bool speedResolved = false;
    bool autoKill = true;
    bool relative = false;
    bool speedBased = false;
    bool isFrom = false;
    bool fromRelative = false;
    bool unscaled = false;
    bool hasIntId = false;
    float easeA = ease::kUnset;
    float easeB = ease::kUnset;
    float timeScale = 1.f;
    float punchVibrato = 10.f;
    float punchElasticity = 1.f;
    int loops = 1;
    int intId = 0;
    int64_t completedLoops = 0;
    uint64_t firstFrame = 0;
    double delay = 0;
    double elapsedDelay = 0;
    double duration = 0;  // one loop in seconds; the speed until resolved when speed-based
    double elapsed = 0;   // loops included, delay excluded
    WeakObject owner;     // the transform written, if any
    WeakObject target;
    WeakObject link;
    Transform* transform = nullptr;
    float a[4] = {0, 0, 0, 0};  // start
    float b[4] = {0, 0, 0, 0};  // end (as given until startup)
    float c[4] = {0, 0, 0, 0};  // change
    std::unique_ptr<TweenExtra> extra;

    TweenExtra& Extra() {
        if (!extra) extra = std::make_unique<TweenExtra>();
        return *extra;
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
            case All: return true;
            case Target: return t.target.is(target);
            case IntId: return t.hasIntId && t.intId == intId;
            case StringId: return t.extra && !t.extra->stringId.empty() && t.extra->stringId == stringId;
        }
        return false;
    }
};

}  // namespace engine::detail

namespace engine {

inline detail::TweenRecord& TweenManager::At(uint32_t index) { return pages_[index >> kPageBits][index & (kPageSize - 1)]; }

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

}  // namespace engine
