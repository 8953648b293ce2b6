#pragma once
// Tweens: values animated over time, configured in the fluent style.
//
//   auto t = DO::Move(transform, {0, 1, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([] { ... });
//   Sequence s = DO::NewSequence();
//   s.Append(DO::Scale(transform, 1.2f, 0.1f)).Append(DO::Scale(transform, 1.f, 0.1f)).AppendCallback([] { ... });
//   co_await t.WaitForCompletion();
//
// Creation: free functions in namespace DO. Other modules add their own DO overloads (colours of
// renderers, fades of images) on top of DO::To or DO::Bind, so this header knows no renderer. Inside
// namespace DO the name Color is the function; spell the type engine::Color there.
//
// Ownership: each world's TweenManager owns its tweens and steps them after Update and the routines,
// before LateUpdate. Game code keeps TweenHandle / Sequence values: weak, generation-checked handles whose
// methods do nothing once the tween is gone. Setters return the handle by value, so calls chain.
//
// Targets: a tween made on a transform is bound to it; SetTarget / SetLink bind any object. Once a bound
// object is destroyed the tween is killed without touching it and without callbacks other than OnKill.
// A sequence dies the same way when an object bound to one of its nested tweens is destroyed.
//
// Defaults: ease TweenManager::defaultEase (OutQuad) for tweens, Linear for sequences; auto-kill on
// completion; scaled game time, stepped with the frame. DO::DelayedCall runs in real time unless told
// otherwise. A tween created while tweens are being stepped (from a callback) steps from the next frame.
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"

namespace engine {

class GameObject;
class Object;
class Transform;
class TweenManager;

enum class LoopType : uint8_t {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop continues from where the last one ended
};

enum class UpdateType : uint8_t {
    Normal,  // after Update and the routines
    Late,    // after LateUpdate
    Fixed,   // with the fixed step
};

enum class RotateMode : uint8_t {
    Fast,           // the shortest way per axis, never beyond 360 degrees
    FastBeyond360,  // exactly the given angles, so 720 turns twice
    WorldAxisAdd,   // adds the angles about the world axes
    LocalAxisAdd,   // adds the angles about the object's own axes
};

namespace detail {

enum class TweenValueType : uint8_t { Float, Int, Vector2, Vector3, Vector4, Color, Quaternion };

// A value as four floats, the form the manager interpolates.
template <class T>
struct TweenTraits;
template <>
struct TweenTraits<float> {
    static constexpr TweenValueType kType = TweenValueType::Float;
    static void Pack(float v, float* o) { o[0] = v; }
    static float Unpack(const float* i) { return i[0]; }
};
template <>
struct TweenTraits<int> {
    static constexpr TweenValueType kType = TweenValueType::Int;
    static void Pack(int v, float* o) { o[0] = static_cast<float>(v); }
    static int Unpack(const float* i) { return Mathf::RoundToInt(i[0]); }
};
template <>
struct TweenTraits<Vector2> {
    static constexpr TweenValueType kType = TweenValueType::Vector2;
    static void Pack(const Vector2& v, float* o) { o[0] = v.x, o[1] = v.y; }
    static Vector2 Unpack(const float* i) { return {i[0], i[1]}; }
};
template <>
struct TweenTraits<Vector3> {
    static constexpr TweenValueType kType = TweenValueType::Vector3;
    static void Pack(const Vector3& v, float* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z; }
    static Vector3 Unpack(const float* i) { return {i[0], i[1], i[2]}; }
};
template <>
struct TweenTraits<Vector4> {
    static constexpr TweenValueType kType = TweenValueType::Vector4;
    static void Pack(const Vector4& v, float* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z, o[3] = v.w; }
    static Vector4 Unpack(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};
template <>
struct TweenTraits<Color> {
    static constexpr TweenValueType kType = TweenValueType::Color;
    static void Pack(const Color& v, float* o) { o[0] = v.r, o[1] = v.g, o[2] = v.b, o[3] = v.a; }
    static Color Unpack(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};
template <>
struct TweenTraits<Quaternion> {
    static constexpr TweenValueType kType = TweenValueType::Quaternion;
    static void Pack(const Quaternion& v, float* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z, o[3] = v.w; }
    static Quaternion Unpack(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};

class TweenBindingBase {
public:
    virtual ~TweenBindingBase() = default;
    virtual void Read(float* out) = 0;
    virtual void Write(const float* in) = 0;
};

}  // namespace detail

// The values a tween can animate: float, int, Vector2, Vector3, Vector4, Color, Quaternion.
template <class T>
concept TweenValue = requires {
    detail::TweenTraits<T>::kType;
};

// How a tween reads and writes one value. Modules derive from it for a direct binding (no std::function)
// and pass it to DO::Bind.
template <TweenValue T>
class TweenBinding : public detail::TweenBindingBase {
public:
    virtual T Get() = 0;
    virtual void Set(const T& value) = 0;
    void Read(float* out) final { detail::TweenTraits<T>::Pack(Get(), out); }
    void Write(const float* in) final { Set(detail::TweenTraits<T>::Unpack(in)); }
};

class TweenHandleBase;

namespace detail {
// The operations behind the handles; defined with the manager.
struct TweenApi {
    static void SetEase(const TweenHandleBase& h, Ease e, float a, float p);
    static void SetEaseCurve(const TweenHandleBase& h, EaseFunction curve);
    static void SetDelay(const TweenHandleBase& h, float seconds);
    static void SetLoops(const TweenHandleBase& h, int loops, LoopType type);
    static void SetRelative(const TweenHandleBase& h, bool on);
    static void SetSpeedBased(const TweenHandleBase& h, bool on);
    static void SetUpdate(const TweenHandleBase& h, UpdateType type, bool ignoreTimeScale);
    static void SetUnscaled(const TweenHandleBase& h, bool on);
    static void SetAutoKill(const TweenHandleBase& h, bool on);
    static void SetId(const TweenHandleBase& h, std::string id);
    static void SetId(const TweenHandleBase& h, int id);
    static void SetTarget(const TweenHandleBase& h, Object* target);
    static void SetLink(const TweenHandleBase& h, GameObject* link);
    static void SetTimeScale(const TweenHandleBase& h, float scale);
    static void From(const TweenHandleBase& h, bool relative);
    enum Callback : uint8_t {
        kOnStart,
        kOnPlay,
        kOnPause,
        kOnUpdate,
        kOnStepComplete,
        kOnComplete,
        kOnKill,
        kOnRewind,
        kCallbackCount
    };
    static void SetCallback(const TweenHandleBase& h, Callback which, std::function<void()> fn);
    static void Play(const TweenHandleBase& h);
    static void Pause(const TweenHandleBase& h);
    static void TogglePause(const TweenHandleBase& h);
    static void Restart(const TweenHandleBase& h, bool includeDelay);
    static void Rewind(const TweenHandleBase& h, bool includeDelay);
    static void Complete(const TweenHandleBase& h, bool withCallbacks);
    static void Goto(const TweenHandleBase& h, float time, bool andPlay);
    static void Kill(const TweenHandleBase& h, bool complete);
    static bool IsPlaying(const TweenHandleBase& h);
    // Sequence building.
    static void Insert(const TweenHandleBase& seq, float time, const TweenHandleBase& tween);
    static void Append(const TweenHandleBase& seq, const TweenHandleBase& tween);
    static void Join(const TweenHandleBase& seq, const TweenHandleBase& tween);
    static void Prepend(const TweenHandleBase& seq, const TweenHandleBase& tween);
    static void InsertCallback(const TweenHandleBase& seq, float time, std::function<void()> fn);
    static void AppendCallback(const TweenHandleBase& seq, std::function<void()> fn);
    static void PrependCallback(const TweenHandleBase& seq, std::function<void()> fn);
    static void AppendInterval(const TweenHandleBase& seq, float seconds);
    static void PrependInterval(const TweenHandleBase& seq, float seconds);
};
}  // namespace detail

// Queries shared by every handle. A handle is a small value; copies refer to the same tween.
class TweenHandleBase {
public:
    TweenHandleBase() = default;

    // Alive: not killed (a completed tween with auto-kill off stays alive).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsSequence() const;
    bool IsNested() const;  // owned by a sequence
    // Seconds played, without the delay; with includeLoops the loops before this one count.
    float Elapsed(bool includeLoops = true) const;
    // Length of one loop, or of all of them (infinity with infinite loops).
    float Duration(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const;
    float Delay() const;
    float TimeScale() const;
    explicit operator bool() const { return IsActive(); }

    // Awaitables for routines. They resume (the frame after) the tween completes or dies.
    WaitUntil WaitForCompletion() const;
    WaitUntil WaitForKill() const;
    WaitUntil WaitForElapsedLoops(int loops) const;
    WaitUntil WaitForStart() const;

    friend bool operator==(const TweenHandleBase& a, const TweenHandleBase& b) {
        return a.manager_ == b.manager_ && a.index_ == b.index_ && a.generation_ == b.generation_;
    }

protected:
    friend class TweenManager;
    friend struct detail::TweenApi;
    TweenHandleBase(uint32_t manager, uint32_t index, uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}

    uint32_t manager_ = 0;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// Settings and control, each returning the handle so calls chain. Settings that shape the timing (delay,
// loops, speed) must be made before the tween starts, and before it is put in a sequence.
template <class Self>
class TweenOps : public TweenHandleBase {
public:
    using Api = detail::TweenApi;

    // overshootOrAmplitude: the back eases' overshoot (default 1.70158) or the elastic eases' amplitude;
    // period: the elastic eases' period.
    Self SetEase(Ease e, float overshootOrAmplitude = ease::kUnset, float period = ease::kUnset) const {
        Api::SetEase(*this, e, overshootOrAmplitude, period);
        return self();
    }
    Self SetEase(EaseFunction curve) const {
        Api::SetEaseCurve(*this, std::move(curve));
        return self();
    }
    Self SetDelay(float seconds) const {
        Api::SetDelay(*this, seconds);
        return self();
    }
    // loops -1 repeats forever.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        Api::SetLoops(*this, loops, type);
        return self();
    }
    // The end value is taken relative to the start value.
    Self SetRelative(bool relative = true) const {
        Api::SetRelative(*this, relative);
        return self();
    }
    // The duration given at creation is read as units (or degrees) per second.
    Self SetSpeedBased(bool speedBased = true) const {
        Api::SetSpeedBased(*this, speedBased);
        return self();
    }
    Self SetUpdate(UpdateType type, bool ignoreTimeScale = false) const {
        Api::SetUpdate(*this, type, ignoreTimeScale);
        return self();
    }
    Self SetUpdate(bool ignoreTimeScale) const {
        Api::SetUnscaled(*this, ignoreTimeScale);
        return self();
    }
    // Runs on unscaled time: goes on while the time scale is 0.
    Self SetUnscaled(bool unscaled = true) const {
        Api::SetUnscaled(*this, unscaled);
        return self();
    }
    Self SetAutoKill(bool autoKill = true) const {
        Api::SetAutoKill(*this, autoKill);
        return self();
    }
    Self SetId(std::string id) const {
        Api::SetId(*this, std::move(id));
        return self();
    }
    Self SetId(const char* id) const {
        Api::SetId(*this, std::string(id));
        return self();
    }
    Self SetId(int id) const {
        Api::SetId(*this, id);
        return self();
    }
    // For kill/pause by target, and for the tween's lifetime.
    Self SetTarget(Object* target) const {
        Api::SetTarget(*this, target);
        return self();
    }
    // Lifetime only: the tween dies with this object.
    Self SetLink(GameObject* link) const {
        Api::SetLink(*this, link);
        return self();
    }
    Self SetTimeScale(float scale) const {
        Api::SetTimeScale(*this, scale);
        return self();
    }
    // Plays from the given end value to the current one; the target jumps to the given value now.
    Self From(bool isRelative = false) const {
        Api::From(*this, isRelative);
        return self();
    }

    Self OnStart(std::function<void()> fn) const { return On(Api::kOnStart, std::move(fn)); }
    Self OnPlay(std::function<void()> fn) const { return On(Api::kOnPlay, std::move(fn)); }
    Self OnPause(std::function<void()> fn) const { return On(Api::kOnPause, std::move(fn)); }
    Self OnUpdate(std::function<void()> fn) const { return On(Api::kOnUpdate, std::move(fn)); }
    Self OnStepComplete(std::function<void()> fn) const { return On(Api::kOnStepComplete, std::move(fn)); }
    Self OnComplete(std::function<void()> fn) const { return On(Api::kOnComplete, std::move(fn)); }
    Self OnKill(std::function<void()> fn) const { return On(Api::kOnKill, std::move(fn)); }
    Self OnRewind(std::function<void()> fn) const { return On(Api::kOnRewind, std::move(fn)); }

    Self Play() const {
        Api::Play(*this);
        return self();
    }
    Self Pause() const {
        Api::Pause(*this);
        return self();
    }
    Self TogglePause() const {
        Api::TogglePause(*this);
        return self();
    }
    Self Restart(bool includeDelay = true) const {
        Api::Restart(*this, includeDelay);
        return self();
    }
    // Back to the start, paused.
    Self Rewind(bool includeDelay = true) const {
        Api::Rewind(*this, includeDelay);
        return self();
    }
    // Jumps to the end and fires OnComplete; a sequence's inner callbacks fire only withCallbacks.
    // Does nothing to infinite loops.
    Self Complete(bool withCallbacks = false) const {
        Api::Complete(*this, withCallbacks);
        return self();
    }
    // Jumps to a time (loops included, delay skipped) without step callbacks.
    Self Goto(float time, bool andPlay = false) const {
        Api::Goto(*this, time, andPlay);
        return self();
    }
    void Kill(bool complete = false) const { Api::Kill(*this, complete); }

protected:
    TweenOps() = default;
    explicit TweenOps(const TweenHandleBase& h) : TweenHandleBase(h) {}
    Self self() const { return static_cast<const Self&>(*this); }
    Self On(Api::Callback which, std::function<void()> fn) const {
        Api::SetCallback(*this, which, std::move(fn));
        return self();
    }
};

// A handle to any tween.
class TweenHandle : public TweenOps<TweenHandle> {
public:
    TweenHandle() = default;
    TweenHandle(const TweenHandleBase& other) : TweenOps(other) {}  // NOLINT: any handle converts
};

// The names game code uses for a handle to one tween.
using Tween = TweenHandle;
using Tweener = TweenHandle;

// A timeline of tweens, intervals and callbacks. Build it before it starts (it starts on the next step).
// Nested tweens belong to the sequence: they no longer step on their own and cannot be controlled alone.
class Sequence : public TweenOps<Sequence> {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence Append(const TweenHandleBase& tween) const {
        Api::Append(*this, tween);
        return *this;
    }
    // At the start of the last tween, interval or callback added.
    Sequence Join(const TweenHandleBase& tween) const {
        Api::Join(*this, tween);
        return *this;
    }
    // At the given time; the timeline grows when needed.
    Sequence Insert(float time, const TweenHandleBase& tween) const {
        Api::Insert(*this, time, tween);
        return *this;
    }
    // At the start; everything else moves later by the tween's length.
    Sequence Prepend(const TweenHandleBase& tween) const {
        Api::Prepend(*this, tween);
        return *this;
    }
    Sequence AppendInterval(float seconds) const {
        Api::AppendInterval(*this, seconds);
        return *this;
    }
    Sequence PrependInterval(float seconds) const {
        Api::PrependInterval(*this, seconds);
        return *this;
    }
    Sequence AppendCallback(std::function<void()> fn) const {
        Api::AppendCallback(*this, std::move(fn));
        return *this;
    }
    Sequence PrependCallback(std::function<void()> fn) const {
        Api::PrependCallback(*this, std::move(fn));
        return *this;
    }
    Sequence InsertCallback(float time, std::function<void()> fn) const {
        Api::InsertCallback(*this, time, std::move(fn));
        return *this;
    }

private:
    friend class TweenManager;
    explicit Sequence(const TweenHandleBase& h) : TweenOps(h) {}
};

namespace detail {
struct TweenRecord;
struct TweenSelector;
struct FloatLane;
struct LaneLoop;
}  // namespace detail

// Owns and steps the tweens of one world. Get it with World::Current()->System<TweenManager>(); the
// statics below act on the current world's manager.
class TweenManager final : public WorldSystem {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Process-wide defaults for new tweens, and a scale on every tween's time.
    static inline Ease defaultEase = Ease::OutQuad;
    static inline bool defaultAutoKill = true;
    static inline float globalTimeScale = 1.f;

    // The current world's manager, created on first use; nullptr without a world.
    static TweenManager* Current();

    // Each returns how many tweens it acted on. Targets match exactly (a transform is not its object).
    static int KillAll(bool complete = false);
    static int Kill(const Object* target, bool complete = false);
    static int Kill(int id, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(const char* id, bool complete = false) { return Kill(std::string_view(id), complete); }
    static int Complete(const Object* target);
    static int Complete(int id);
    static int Complete(std::string_view id);
    static int Pause(const Object* target);
    static int Pause(int id);
    static int Pause(std::string_view id);
    static int PauseAll();
    static int Play(const Object* target);
    static int Play(int id);
    static int Play(std::string_view id);
    static int PlayAll();
    static int TotalPlayingTweens();
    static int TotalActiveTweens();
    // Whether a live tween has this target (and is playing, when asked).
    static bool IsTweening(const Object* target, bool alsoCheckIfPlaying = false);
    static bool IsTweening(int id, bool alsoCheckIfPlaying = false);
    static bool IsTweening(std::string_view id, bool alsoCheckIfPlaying = false);

    // Tweens currently alive in this manager, nested ones included.
    size_t liveCount() const { return live_; }

    void OnFixedStep(float dt) override;
    void OnPostUpdate() override;
    void OnLateUpdate() override;

    // Used by the DO functions.
    TweenHandle CreateTween(uint8_t kind, Object* target, Transform* transform, float duration);
    Sequence CreateSequence();
    // The live record behind a handle (nullptr once it is gone), and the handle's manager. Resolve is
    // for changing it; Peek only reads it, and keeps it where its steps are cheapest.
    static detail::TweenRecord* Resolve(const TweenHandleBase& h);
    static detail::TweenRecord* Peek(const TweenHandleBase& h);
    static TweenManager* ManagerOf(const TweenHandleBase& h) { return FromId(h.manager_); }
    static TweenManager* FromId(uint32_t id);
    static TweenManager* ForObject(const Object* object);

private:
    friend struct detail::TweenApi;
    using Record = detail::TweenRecord;

    Record& At(uint32_t index);
    Record* Find(const TweenHandleBase& h);
    Record* Lookup(const TweenHandleBase& h);
    Record* Root(Record& t);
    void StepPhase(UpdateType type, float scaledDt, float unscaledDt);
    void StepRoot(size_t rootPosition, UpdateType type, float laneDt, float scaledDt, float unscaledDt);
    void StepTween(Record& t, float dt);
    void RefreshSteady(Record& t, size_t rootPosition);
    void LeaveLane(Record& t);
    void WriteLane(size_t rootPosition, double to, float value);
    bool WrapLane(size_t rootPosition, double to);
    void FinishWrap(Record& t, int64_t loop, double to, uint32_t epoch);
    bool MoveTo(Record& t, double to, uint8_t flags);
    bool GotoLocal(Record& t, double local, uint8_t flags);
    bool Apply(Record& t, int64_t loop, double position, uint8_t flags);
    bool Write(Record& t, int64_t loop, double position);
    void WriteEased(Record& t, float eased, float loopOffset);
    bool AdvanceTimeline(Record& seq, double from, double to, uint8_t flags);
    bool ApplyItems(Record& seq, double cur, double next, bool includeFrom, bool forward, uint8_t flags);
    void BeginPass(Record& t);
    void RewindNested(Record& seq);
    bool Startup(Record& t);
    void ResolveSpeed(Record& t);
    bool TargetsAlive(Record& t);
    bool Stopped(Record& t, Record& root, uint32_t epoch, uint32_t rootEpoch);
    void Fire(Record& t, int which);
    // Runs body; a getter, setter or curve that throws is logged and kills the tween (its sequence).
    template <class F>
    void Safely(Record& t, F&& body);
    // The same for the root at a position, which is looked up only if the body throws.
    template <class F>
    [[gnu::always_inline]] inline void SafelyAt(size_t rootPosition, F&& body);
    void FireFn(std::function<void()>& slot);
    void KillRecord(Record& t, bool fireOnKill = true);
    void CompleteRecord(Record& t, bool withCallbacks);
    void RestartRecord(Record& t, bool includeDelay, bool play);
    void GotoRecord(Record& t, double time, bool andPlay);
    void PlayRecord(Record& t);
    void PauseRecord(Record& t);
    void RewindState(Record& t);
    void FreeTree(uint32_t index);
    void Compact();
    Record* Buildable(const TweenHandleBase& seq, const char* what);
    bool Nest(Record& seq, uint32_t seqIndex, const TweenHandleBase& tween, const char* what, uint32_t& index,
              double& length);
    void InsertItem(Record& seq, double time, double length, uint32_t tweenIndex, std::function<void()> fn);
    int ForEachRoot(const detail::TweenSelector& selector, const std::function<void(Record&)>& action);
    static int EachInCurrent(const detail::TweenSelector& selector,
                             const std::function<void(TweenManager&, Record&)>& action);
    static bool AnyTweening(const detail::TweenSelector& selector, bool alsoCheckIfPlaying);
    TweenHandleBase HandleOf(uint32_t index);

    static constexpr uint32_t kPageBits = 8;
    static constexpr uint32_t kPageSize = 1u << kPageBits;

    uint32_t id_ = 0;
    std::vector<std::unique_ptr<Record[]>> pages_;  // pages never move, so records stay put while stepping
    std::vector<uint32_t> free_;
    struct RootEntry {
        Record* record;  // records never move: pages stay put
        uint32_t index;
    };
    std::vector<RootEntry> roots_;          // stand-alone tweens in creation order
    std::vector<detail::FloatLane> lanes_;  // one per root, in the same order
    std::vector<detail::LaneLoop> laneLoops_;
    size_t live_ = 0;
    int stepping_ = 0;
    uint64_t frameSerial_ = 0;  // counts frames by their late phase; tweens made mid-step wait for the next
    bool compactPending_ = false;
};

// Creation. Transform tweens are bound to their transform; the others to nothing until SetTarget.
namespace DO {

TweenHandle Move(Transform* transform, const Vector3& endValue, float duration);
TweenHandle MoveX(Transform* transform, float endValue, float duration);
TweenHandle MoveY(Transform* transform, float endValue, float duration);
TweenHandle MoveZ(Transform* transform, float endValue, float duration);
TweenHandle LocalMove(Transform* transform, const Vector3& endValue, float duration);
TweenHandle LocalMoveX(Transform* transform, float endValue, float duration);
TweenHandle LocalMoveY(Transform* transform, float endValue, float duration);
TweenHandle LocalMoveZ(Transform* transform, float endValue, float duration);
// Euler angles in degrees.
TweenHandle Rotate(Transform* transform, const Vector3& endValue, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Transform* transform, const Vector3& endValue, float duration,
                        RotateMode mode = RotateMode::Fast);
TweenHandle RotateQuaternion(Transform* transform, const Quaternion& endValue, float duration);
TweenHandle LocalRotateQuaternion(Transform* transform, const Quaternion& endValue, float duration);
// Local scale.
TweenHandle Scale(Transform* transform, const Vector3& endValue, float duration);
TweenHandle Scale(Transform* transform, float endValue, float duration);
TweenHandle ScaleX(Transform* transform, float endValue, float duration);
TweenHandle ScaleY(Transform* transform, float endValue, float duration);
TweenHandle ScaleZ(Transform* transform, float endValue, float duration);

// Punches swing about the start (local) value with decaying sine swings and end exactly on it. vibrato:
// swings per second; elasticity 0..1: how far the back swings go (0 never passes the start value).
TweenHandle PunchPosition(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                          float elasticity = 1.f);
TweenHandle PunchScale(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                       float elasticity = 1.f);
TweenHandle PunchRotation(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                          float elasticity = 1.f);
// Shakes jump between random points (engine::Random) about the start (local) value and end exactly on it.
// vibrato: points per second; randomness 0..180: degrees each new direction may stray from straight back;
// fadeOut: the strength falls to 0 over the duration. A float strength shakes the position in its x-y plane
// and the rotation and scale on all three axes.
TweenHandle ShakePosition(Transform* transform, float duration, float strength = 1.f, int vibrato = 10,
                          float randomness = 90.f, bool fadeOut = true);
TweenHandle ShakePosition(Transform* transform, float duration, const Vector3& strength, int vibrato = 10,
                          float randomness = 90.f, bool fadeOut = true);
TweenHandle ShakeRotation(Transform* transform, float duration, float strength = 90.f, int vibrato = 10,
                          float randomness = 90.f, bool fadeOut = true);
TweenHandle ShakeRotation(Transform* transform, float duration, const Vector3& strength, int vibrato = 10,
                          float randomness = 90.f, bool fadeOut = true);
TweenHandle ShakeScale(Transform* transform, float duration, float strength = 1.f, int vibrato = 10,
                       float randomness = 90.f, bool fadeOut = true);
TweenHandle ShakeScale(Transform* transform, float duration, const Vector3& strength, int vibrato = 10,
                       float randomness = 90.f, bool fadeOut = true);

namespace internal {
// One float written through a plain function: the value travels in a register and the setter's own code
// is called directly, with no std::function in between. A setter of one pointer's size that can be
// copied bit for bit and called as const is kept in the write itself, so a step reads nothing else.
struct FloatWrite {
    void (*fn)(void* context, float value) = nullptr;
    void* context = nullptr;  // the setter, or the setter's own bits when it is kept here
    explicit operator bool() const { return fn != nullptr; }
    void operator()(float value) const { fn(context, value); }

    // Calls setter, which must outlive the write unless it is small enough to be kept here.
    template <class Setter>
    static FloatWrite To(const Setter& setter) {
        FloatWrite w;
        if constexpr (sizeof(Setter) <= sizeof(void*) && std::is_trivially_copyable_v<Setter> &&
                      std::is_invocable_v<const Setter&, float>) {
            std::memcpy(static_cast<void*>(&w.context), static_cast<const void*>(&setter), sizeof(Setter));
            w.fn = [](void* bits, float v) {
                alignas(Setter) unsigned char copy[sizeof(Setter)];
                std::memcpy(copy, &bits, sizeof(Setter));
                (*std::launder(reinterpret_cast<const Setter*>(copy)))(v);
            };
        } else {
            w.context = const_cast<void*>(static_cast<const void*>(&setter));
            w.fn = [](void* c, float v) { (*static_cast<Setter*>(c))(v); };
        }
        return w;
    }
};

// A float binding's typed write, so that a step sets the value without packing it: the binding, and the
// setter when the binding is a getter and setter pair.
struct FloatSink {
    TweenBinding<float>* binding = nullptr;
    FloatWrite write;
};
TweenHandle Bound(std::unique_ptr<detail::TweenBindingBase> binding, detail::TweenValueType type, const float* endValue,
                  uint8_t mask, float duration, FloatSink sink = {});
}  // namespace internal

// Any value through a binding; the value type follows endValue.
template <TweenValue T>
TweenHandle Bind(std::unique_ptr<TweenBinding<T>> binding, const T& endValue, float duration) {
    float end[4] = {0, 0, 0, 0};
    detail::TweenTraits<T>::Pack(endValue, end);
    internal::FloatSink sink;
    if constexpr (std::is_same_v<T, float>) sink.binding = binding.get();
    return internal::Bound(std::move(binding), detail::TweenTraits<T>::kType, end, 0xF, duration, sink);
}
// The same with the binding's own class known: a float step of a final class calls its Set directly,
// not through the virtual table.
template <TweenValue T, class B>
requires(std::derived_from<B, TweenBinding<T>> && !std::is_same_v<B, TweenBinding<T>>) TweenHandle
    Bind(std::unique_ptr<B> binding, const T& endValue, float duration) {
    if constexpr (std::is_same_v<T, float> && std::is_final_v<B>) {
        internal::FloatSink sink;
        sink.binding = binding.get();
        sink.write.context = binding.get();
        sink.write.fn = [](void* b, float v) { static_cast<B*>(b)->Set(v); };
        const float end[4] = {endValue, 0, 0, 0};
        return internal::Bound(std::move(binding), detail::TweenValueType::Float, end, 0xF, duration, sink);
    } else {
        return Bind<T>(std::unique_ptr<TweenBinding<T>>(std::move(binding)), endValue, duration);
    }
}
// Only the alpha of a colour binding; the other channels are read fresh each step.
TweenHandle BindAlpha(std::unique_ptr<TweenBinding<engine::Color>> binding, float alpha, float duration);

// Any value through a getter and a setter; the value type follows endValue (3.f is a float, 3 an int, ints
// round halves to even). Quaternions take the shorter arc.
template <TweenValue T>
TweenHandle To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
               const T& endValue, float duration) {
    struct Functions final : TweenBinding<T> {
        std::function<T()> get;
        std::function<void(T)> set;
        T Get() override { return get(); }
        void Set(const T& v) override { set(v); }
    };
    if (!getter || !setter) return internal::Bound(nullptr, detail::TweenTraits<T>::kType, nullptr, 0xF, duration);
    auto binding = std::make_unique<Functions>();
    binding->get = std::move(getter);
    binding->set = std::move(setter);
    if constexpr (std::is_same_v<T, float>) {
        const float end[4] = {endValue, 0, 0, 0};
        internal::FloatSink sink{binding.get(), internal::FloatWrite::To(binding->set)};
        return internal::Bound(std::move(binding), detail::TweenValueType::Float, end, 0xF, duration, sink);
    } else {
        return Bind<T>(std::move(binding), endValue, duration);
    }
}
namespace internal {
template <class F>
inline constexpr bool kIsStdFunction = false;
template <class R, class... A>
inline constexpr bool kIsStdFunction<std::function<R(A...)>> = true;
// A getter or setter given as a lambda or function object (not a std::function or a pointer, which may be
// empty and take the overload above).
template <class F>
concept DirectCallable = std::is_class_v<std::remove_cvref_t<F>> && !kIsStdFunction<std::remove_cvref_t<F>>;
}  // namespace internal
// The same with the getter and setter kept as they were given, so that a float step calls the setter's own
// code directly.
template <TweenValue T, internal::DirectCallable G, internal::DirectCallable S>
requires std::is_invocable_v < std::decay_t<G>
& > &&std::is_invocable_v<std::decay_t<S>&, T> TweenHandle To(G&& getter, S&& setter, const T& endValue,
                                                              float duration) {
    if constexpr (std::is_same_v<T, float>) {
        struct Functions final : TweenBinding<float> {
            std::decay_t<G> get;
            std::decay_t<S> set;
            Functions(G&& g, S&& s) : get(std::forward<G>(g)), set(std::forward<S>(s)) {}
            float Get() override { return static_cast<float>(get()); }
            void Set(const float& v) override { set(v); }
        };
        auto binding = std::make_unique<Functions>(std::forward<G>(getter), std::forward<S>(setter));
        const float end[4] = {endValue, 0, 0, 0};
        internal::FloatSink sink{binding.get(), internal::FloatWrite::To(binding->set)};
        return internal::Bound(std::move(binding), detail::TweenValueType::Float, end, 0xF, duration, sink);
    } else {
        return To<T>(std::function<T()>(std::forward<G>(getter)), std::function<void(T)>(std::forward<S>(setter)),
                     endValue, duration);
    }
}
TweenHandle ToAlpha(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter, float alpha,
                    float duration);
// Colour helpers over getter/setter pairs; renderer and image overloads live in their modules.
TweenHandle Color(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                  const engine::Color& endValue, float duration);
TweenHandle Fade(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter, float alpha,
                 float duration);

// A tween of nothing: onUpdate receives the value each step.
TweenHandle Float(float from, float to, float duration, std::function<void(float)> onUpdate);
// Calls fn after the delay; in real time unless ignoreTimeScale is false.
TweenHandle DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = true);
Sequence NewSequence();

}  // namespace DO
}  // namespace engine
