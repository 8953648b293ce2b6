#pragma once
// The Animator: runs an AnimatorController's state machine on its object and the children below it.
// It advances once a frame after Update and the routines, before LateUpdate (so LateUpdate sees the
// animated pose), samples the clips of its states and fires their events.
//
// Play and CrossFade take effect at the next update; state info reports what was last evaluated.
// Disabling the component pauses it where it is; deactivating its object resets it to the default
// states and parameters when it comes back (unless keepAnimatorStateOnDisable). A finished one-shot
// state stays on its last frame, sampled exactly at the clip's end.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_bindings.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string name;      // the state's own name
    std::string fullPath;  // "Layer.State"
    std::string tag;
    int shortNameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    float normalizedTime = 0.f;  // the integer part counts loops; past 1 once a one-shot has ended
    float length = 0.f;          // seconds of one cycle (the clip's length; 1 for a state without one)
    float speed = 1.f;
    float speedMultiplier = 1.f;  // the value of the state's speed parameter
    bool loop = false;

    bool IsName(std::string_view stateName) const {
        return !name.empty() && (stateName == name || stateName == fullPath);
    }
    bool IsTag(std::string_view t) const { return !name.empty() && t == tag; }
};

struct AnimatorTransitionInfo {
    float normalizedTime = 0.f;  // progress of the blend, 0..1
    float duration = 0.f;        // seconds
    bool anyState = false;
};

class Animator : public Behaviour {
public:
    Animator() = default;
    Animator(const Animator& other);

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Swapping rebinds and starts the new controller's default states with its default parameters.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    float speed = 1.f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;
    bool applyRootMotion = false;  // accepted for designer data; there is no root motion

    // layer -1 is the first layer that has the state. A normalized time of -infinity restarts the
    // state only when it is not the current one.
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    void Play(int stateNameHash, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
    void PlayInFixedTime(std::string_view stateName, int layer = -1,
                         float fixedTime = -std::numeric_limits<float>::infinity());
    // Blends to the state over a duration in normalized time of the current state (or seconds).
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = -std::numeric_limits<float>::infinity());
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                              float fixedTimeOffset = -std::numeric_limits<float>::infinity());

    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    int parameterCount() const { return static_cast<int>(params_.size()); }
    bool HasParameter(std::string_view name) const;
    static int StringToHash(std::string_view name);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, std::string_view stateName) const;

    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Puts back the values the animated properties had before animation, then starts over from the
    // default states and parameters at the next update.
    void Rebind();
    // Advances and samples by hand (0 samples the current pose); the frame does this on its own.
    void Update(float deltaTime);
    using Behaviour::Update;
    bool isInitialized() const { return initialized_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    struct Param {
        std::string name;
        int hash = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float f = 0.f;
        int i = 0;
        bool b = false;
    };
    struct LayerRun {
        int state = -1;
        float time = 0.f;  // seconds into the state's clip, unwrapped
        bool entered = false;
        bool inTransition = false;
        bool fromAnyState = false;
        int next = -1;
        float nextTime = 0.f;
        bool nextEntered = false;
        float blendElapsed = 0.f, blendDuration = 0.f;
        float weight = 1.f;
        // A Play or CrossFade waiting for the next update.
        bool pending = false;
        int pendingState = -1;
        float pendingTime = 0.f;  // normalized, or seconds when pendingFixedTime
        bool pendingFixedTime = false;
        float pendingFade = 0.f;  // <= 0: a cut
        bool pendingFixedFade = false;
    };

    void Initialize();
    void ResetStateMachine();
    void SyncParameters();
    Param* FindParam(std::string_view name, bool warn);
    const Param* FindParam(std::string_view name) const;
    Param* FindParam(int hash, bool warn);
    template <class Key>
    Param* Writable(Key key, AnimatorControllerParameterType type);
    const Param* FindParam(int hash) const;
    bool NoController(const char* call) const;
    void QueuePlay(std::string_view stateName, int layer, float time, bool fixedTime, float fade, bool fixedFade);
    void Step(float deltaTime);
    void AdvanceLayer(int layer, float dt, std::vector<AnimationEvent>& events);
    void AdvanceState(const AnimatorState& state, float& time, bool& entered, float dt,
                      std::vector<AnimationEvent>& events);
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    bool ExitTimeMet(const AnimatorStateTransition& t, float n0, float n1, bool inclusive, float& at) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    bool StartTransition(int layer, const AnimatorStateTransition& t, bool fromAnyState);
    float StateLength(const AnimatorState& s) const;
    float StateSpeed(const AnimatorState& s) const;
    bool StateLoops(const AnimatorState& s) const;
    AnimatorStateInfo InfoFor(int layer, int state, float time) const;
    void Sample();

    std::shared_ptr<AnimatorController> controller_;
    std::vector<Param> params_;
    std::vector<LayerRun> layers_;
    detail::AnimBindings bindings_{"Animator"};
    std::vector<std::string> warned_;
    size_t syncedParamCount_ = 0, syncedLayerCount_ = 0;
    bool initialized_ = false;
    bool resetOnEnable_ = false;
    bool registered_ = false;
    mutable bool warnedNoController_ = false;
};

}  // namespace engine
