// The DO creation functions.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_internal.h"

namespace engine::DO {

using detail::TweenKind;
using detail::TweenRecord;

namespace {

// Finds the manager through the transform, so liveness is checked before the transform is used for
// the lookup. Both failures are logged here with the caller's name in what, and callers just
// return an empty handle on null.
TweenManager* ManagerFor(Transform* transform, const char* what) {
    if (!IsAlive(transform)) {
        Log::Error(std::string("[Tween] ") + what + " needs a live transform");
        return nullptr;
    }
    TweenManager* m = TweenManager::ForObject(transform);
    if (!m) Log::Error(std::string("[Tween] ") + what + " called without a world");
    return m;
}

// For tweens that have no transform to find a world through; it relies on there being a current
// manager at the time of the call.
TweenManager* CurrentManager(const char* what) {
    TweenManager* m = TweenManager::Current();
    if (!m) Log::Error(std::string("[Tween] ") + what + " called without a world");
    return m;
}

// A transform tween: end values in b, the components it writes in mask.
TweenHandle OnTransform(Transform* transform, TweenKind kind, const Vector3& end, uint8_t mask, float duration,
                        const char* what, RotateMode mode = RotateMode::Fast) {
    TweenManager* m = ManagerFor(transform, what);
    if (!m) return {};
    TweenHandle h = m->CreateTween(static_cast<uint8_t>(kind), transform, transform, duration);
    TweenRecord* t = TweenManager::Resolve(h);
    // All three components are stored whatever the mask says. Bit 0x1 stands for x, 0x2 for y and
    // 0x4 for z, so a single-axis tween carries zeros that its mask leaves out.
    t->b[0] = end.x, t->b[1] = end.y, t->b[2] = end.z;
    t->mask = mask;
    t->rotateMode = mode;
    return h;
}

// The end value stays zero and the punch vector goes into c instead. A negative vibrato becomes 0
// and elasticity is limited to 0..1.
TweenHandle Punch(Transform* transform, TweenKind kind, const Vector3& punch, float duration, int vibrato,
                  float elasticity, const char* what) {
    TweenHandle h = OnTransform(transform, kind, Vector3::zero, 0x7, duration, what);
    // Null when OnTransform failed; the empty handle is then passed on without a second log
    // message.
    if (TweenRecord* t = TweenManager::Resolve(h)) {
        t->c[0] = punch.x, t->c[1] = punch.y, t->c[2] = punch.z;
        t->punchVibrato = static_cast<float>(std::max(0, vibrato));
        t->punchElasticity = Mathf::Clamp01(elasticity);
    }
    return h;
}

// Offsets that bounce roughly back and forth, straying by up to randomness degrees, the last one zero.
std::vector<Vector3> ShakePoints(float duration, const Vector3& strength, bool planar, int vibrato, float randomness,
                                 bool fadeOut) {
    // vibrato counts points per second: 10 over 0.5 seconds gives 5, four offsets and the closing
    // zero. The minimum of 2 keeps at least one real offset for very short, zero or negative
    // input.
    const int n = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.f, duration))));
    randomness = std::clamp(randomness, 0.f, 180.f);
    std::vector<Vector3> points;
    points.reserve(static_cast<size_t>(n));
    // A planar shake steers by angle and any other by dir; both start in a random direction.
    float angle = Random::Range(0.f, 360.f);
    Vector3 dir = Random::onUnitSphere();
    for (int i = 0; i < n - 1; ++i) {
        // With n = 5 the offsets are scaled by 1, 0.8, 0.6 and 0.4 before the closing zero.
        float fade = fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(n) : 1.f;
        if (planar) {
            // Half a turn plus the stray angle. With randomness 0 the points alternate along one
            // line; with 180 any direction can follow. The first point keeps the random start.
            if (i > 0) angle += 180.f + Random::Range(-randomness, randomness);
            float r = angle * Mathf::Deg2Rad;
            points.push_back(Vector3(std::cos(r) * strength.x, std::sin(r) * strength.y, 0.f) * fade);
        } else {
            // The spatial version of the same step: reverse the last direction, then turn it about
            // a random axis. Normalising stops rounding from building up in the length over many
            // steps.
            if (i > 0)
                dir = (Quaternion::AngleAxis(Random::Range(-randomness, randomness), Random::onUnitSphere()) * -dir)
                          .normalized();
            // Strength and fade apply to the stored point only; dir stays a unit vector for the
            // next reversal.
            points.push_back(Vector3::Scale(dir, strength) * fade);
        }
    }
    // The loop stops one short of n to leave room for this point.
    points.push_back(Vector3::zero);
    return points;
}

// Follows the same pattern as Punch, but the whole path is generated here, from the duration given
// to this call. No random numbers are drawn when the tween could not be created.
TweenHandle Shake(Transform* transform, TweenKind kind, float duration, const Vector3& strength, bool planar,
                  int vibrato, float randomness, bool fadeOut, const char* what) {
    TweenHandle h = OnTransform(transform, kind, Vector3::zero, 0x7, duration, what);
    if (TweenRecord* t = TweenManager::Resolve(h))
        t->Extra().points = ShakePoints(duration, strength, planar, vibrato, randomness, fadeOut);
    return h;
}

}  // namespace

TweenHandle Move(Transform* t, const Vector3& v, float d) {
    return OnTransform(t, TweenKind::Position, v, 0x7, d, "Move");
}
// The single-axis forms put the value in its own slot and set only that slot's mask bit, so slot
// and bit must be changed together.
TweenHandle MoveX(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::Position, {v, 0, 0}, 0x1, d, "MoveX");
}
TweenHandle MoveY(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::Position, {0, v, 0}, 0x2, d, "MoveY");
}
TweenHandle MoveZ(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::Position, {0, 0, v}, 0x4, d, "MoveZ");
}
// The local forms differ from the world ones only in the kind they pass, which is what selects the
// property.
TweenHandle LocalMove(Transform* t, const Vector3& v, float d) {
    return OnTransform(t, TweenKind::LocalPosition, v, 0x7, d, "LocalMove");
}
TweenHandle LocalMoveX(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::LocalPosition, {v, 0, 0}, 0x1, d, "LocalMoveX");
}
TweenHandle LocalMoveY(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::LocalPosition, {0, v, 0}, 0x2, d, "LocalMoveY");
}
TweenHandle LocalMoveZ(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::LocalPosition, {0, 0, v}, 0x4, d, "LocalMoveZ");
}

// Rotate and LocalRotate are the only callers that pass a mode; the other transform tweens store
// RotateMode::Fast.
TweenHandle Rotate(Transform* t, const Vector3& euler, float d, RotateMode mode) {
    return OnTransform(t, TweenKind::Rotation, euler, 0x7, d, "Rotate", mode);
}
TweenHandle LocalRotate(Transform* t, const Vector3& euler, float d, RotateMode mode) {
    return OnTransform(t, TweenKind::LocalRotation, euler, 0x7, d, "LocalRotate", mode);
}

namespace {
// Creates the tween with a zero end value, then overwrites all four slots, which is why the mask
// is 0xF rather than 0x7. The target is normalised first, so (0, 0, 0, 2) is stored as (0, 0, 0,
// 1).
TweenHandle QuaternionTween(Transform* transform, TweenKind kind, const Quaternion& q, float d, const char* what) {
    TweenHandle h = OnTransform(transform, kind, Vector3::zero, 0xF, d, what);
    if (TweenRecord* t = TweenManager::Resolve(h)) {
        Quaternion n = q.normalized();
        t->b[0] = n.x, t->b[1] = n.y, t->b[2] = n.z, t->b[3] = n.w;
    }
    return h;
}
}  // namespace

TweenHandle RotateQuaternion(Transform* t, const Quaternion& q, float d) {
    return QuaternionTween(t, TweenKind::RotationQuat, q, d, "RotateQuaternion");
}
TweenHandle LocalRotateQuaternion(Transform* t, const Quaternion& q, float d) {
    return QuaternionTween(t, TweenKind::LocalRotationQuat, q, d, "LocalRotateQuaternion");
}

TweenHandle Scale(Transform* t, const Vector3& v, float d) {
    return OnTransform(t, TweenKind::Scale, v, 0x7, d, "Scale");
}
// Uniform scale: the one value goes to all three axes, unlike ScaleX, ScaleY and ScaleZ, which
// mask the others out.
TweenHandle Scale(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::Scale, {v, v, v}, 0x7, d, "Scale");
}
TweenHandle ScaleX(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::Scale, {v, 0, 0}, 0x1, d, "ScaleX");
}
TweenHandle ScaleY(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::Scale, {0, v, 0}, 0x2, d, "ScaleY");
}
TweenHandle ScaleZ(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::Scale, {0, 0, v}, 0x4, d, "ScaleZ");
}

TweenHandle PunchPosition(Transform* t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return Punch(t, TweenKind::PunchPosition, punch, d, vibrato, elasticity, "PunchPosition");
}
TweenHandle PunchScale(Transform* t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return Punch(t, TweenKind::PunchScale, punch, d, vibrato, elasticity, "PunchScale");
}
TweenHandle PunchRotation(Transform* t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return Punch(t, TweenKind::PunchRotation, punch, d, vibrato, elasticity, "PunchRotation");
}

// A single strength shakes in the x and y plane only, leaving z at zero. The overload taking a
// vector is not planar, so equal components there also move z.
TweenHandle ShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, TweenKind::ShakePosition, d, {strength, strength, 0}, true, vibrato, randomness, fadeOut,
                 "ShakePosition");
}
TweenHandle ShakePosition(Transform* t, float d, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, TweenKind::ShakePosition, d, strength, false, vibrato, randomness, fadeOut, "ShakePosition");
}
// Unlike the position form, a single strength here covers all three axes and is not planar.
TweenHandle ShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, TweenKind::ShakeRotation, d, {strength, strength, strength}, false, vibrato, randomness, fadeOut,
                 "ShakeRotation");
}
TweenHandle ShakeRotation(Transform* t, float d, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, TweenKind::ShakeRotation, d, strength, false, vibrato, randomness, fadeOut, "ShakeRotation");
}
TweenHandle ShakeScale(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, TweenKind::ShakeScale, d, {strength, strength, strength}, false, vibrato, randomness, fadeOut,
                 "ShakeScale");
}
TweenHandle ShakeScale(Transform* t, float d, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, TweenKind::ShakeScale, d, strength, false, vibrato, randomness, fadeOut, "ShakeScale");
}

// The common last step for tweens that read and write through a binding. It takes ownership of the
// binding and reports a null binding or end value itself, so the creation functions can pass a
// null straight through.
TweenHandle internal::Bound(std::unique_ptr<detail::TweenBindingBase> binding, detail::TweenValueType type,
                            const float* endValue, uint8_t mask, float duration, FloatSink sink) {
    if (!binding || !endValue) {
        Log::Error("[Tween] To needs a getter and a setter");
        return {};
    }
    TweenManager* m = CurrentManager("To");
    if (!m) return {};
    TweenHandle h = m->CreateTween(static_cast<uint8_t>(TweenKind::Binding), nullptr, nullptr, duration);
    TweenRecord* t = TweenManager::Resolve(h);
    t->valueType = type;
    // Four floats are read whatever the value type, so endValue must point to at least four.
    std::copy(endValue, endValue + 4, t->b);
    t->mask = mask;
    // Moving the unique_ptr leaves the binding at the same address, so raw pointers to it stay
    // valid while the record owns it.
    t->Extra().binding = std::move(binding);
    // Only a float tween with the full mask takes the direct write path; for others the sink is
    // ignored.
    if (type == detail::TweenValueType::Float && mask == 0xF) {
        t->floatBinding = sink.binding;
        t->floatSet = sink.write;
        // A binding of a module's own (DO::Bind) writes through its Set, so that it steps in a lane with the
        // getter and setter pairs rather than one record at a time.
        if (!t->floatSet && sink.binding) {
            t->floatSet.context = sink.binding;
            // A lambda without captures converts to a plain function pointer, so the binding
            // travels as the void context. The cast back must name the type that was stored.
            t->floatSet.fn = [](void* binding, float v) { static_cast<TweenBinding<float>*>(binding)->Set(v); };
        }
    }
    return h;
}

// Only the fourth slot and its bit 0x8 count; the zeros for red, green and blue are masked out.
// The type is spelled engine::Color because this namespace has a function called Color.
TweenHandle BindAlpha(std::unique_ptr<TweenBinding<engine::Color>> binding, float alpha, float duration) {
    float end[4] = {0, 0, 0, alpha};
    return internal::Bound(std::move(binding), detail::TweenValueType::Color, end, 0x8, duration);
}

namespace {
// Adapts a pair of functions to the binding interface. Get and Set call them without a test, since
// ColorBinding refuses an empty one, and calling an empty std::function throws.
struct ColorFunctions final : TweenBinding<engine::Color> {
    std::function<engine::Color()> get;
    std::function<void(engine::Color)> set;
    engine::Color Get() override { return get(); }
    void Set(const engine::Color& v) override { set(v); }
};
// Returns null if either function is empty, and leaves the logging to internal::Bound.
std::unique_ptr<ColorFunctions> ColorBinding(std::function<engine::Color()> getter,
                                             std::function<void(engine::Color)> setter) {
    if (!getter || !setter) return nullptr;
    auto b = std::make_unique<ColorFunctions>();
    b->get = std::move(getter);
    b->set = std::move(setter);
    return b;
}
}  // namespace

TweenHandle ToAlpha(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter, float alpha,
                    float duration) {
    return BindAlpha(ColorBinding(std::move(getter), std::move(setter)), alpha, duration);
}

TweenHandle Color(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                  const engine::Color& endValue, float duration) {
    auto binding = ColorBinding(std::move(getter), std::move(setter));
    // Called only for its error message and empty handle, so that Bind is never given a null
    // binding.
    if (!binding) return internal::Bound(nullptr, detail::TweenValueType::Color, nullptr, 0xF, duration);
    return Bind<engine::Color>(std::move(binding), endValue, duration);
}

TweenHandle Fade(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter, float alpha,
                 float duration) {
    return ToAlpha(std::move(getter), std::move(setter), alpha, duration);
}

// Both ends are given by the caller, so there is no getter: from goes into a and to into b. An
// empty function is refused before anything is created.
TweenHandle Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    if (!onUpdate) {
        Log::Error("[Tween] Float needs an update function");
        return {};
    }
    TweenManager* m = CurrentManager("Float");
    if (!m) return {};
    TweenHandle h = m->CreateTween(static_cast<uint8_t>(TweenKind::Virtual), nullptr, nullptr, duration);
    TweenRecord* t = TweenManager::Resolve(h);
    t->a[0] = from;
    t->b[0] = to;
    t->mask = 0x1;
    // The function is moved into the record first and the writer is then built from that stored
    // copy. After the move onUpdate has no dependable content, so the order matters.
    auto& fn = t->Extra().onFloat;
    fn = std::move(onUpdate);
    t->floatSet = DO::internal::FloatWrite::To(fn);
    return h;
}

// A tween used as a timer: it has no target and its duration is the wait in seconds.
TweenHandle DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    TweenManager* m = CurrentManager("DelayedCall");
    if (!m) return {};
    TweenHandle h = m->CreateTween(static_cast<uint8_t>(TweenKind::Call), nullptr, nullptr, seconds);
    TweenRecord* t = TweenManager::Resolve(h);
    // Set explicitly so that the timer does not depend on whatever ease a new tween starts with.
    t->SetEase(Ease::Linear);
    t->unscaled = ignoreTimeScale;
    // An empty function is not an error here, unlike in Float: the caller still gets a handle to a
    // plain wait.
    if (fn) t->Extra().action = std::move(fn);
    return h;
}

// Without a current world the failure is logged and a default-constructed Sequence is returned.
Sequence NewSequence() {
    TweenManager* m = CurrentManager("NewSequence");
    return m ? m->CreateSequence() : Sequence();
}

}  // namespace engine::DO
