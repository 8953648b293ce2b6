#pragma once
// Animator controllers: shared designer data of layers of states (a clip, a speed, looping),
// parameters, and transitions with conditions, exit times and blend durations.
//
//   auto ctrl = AnimatorController::Create("Hammer");
//   ctrl->AddParameter("hit", AnimatorControllerParameterType::Trigger);
//   auto& idle = ctrl->AddState("Idle", idleClip);
//   auto& swing = ctrl->AddState("Swing", swingClip);
//   idle.AddTransition("Swing").When("hit");
//   swing.AddTransition("Idle").ExitTime(1.f);
//
// Transitions are tried any-state first, then the current state's, in the order they were added; the
// first that passes fires (one per layer per update) and consumes the triggers it tested. While a
// transition blends, no other fires. A transition with no conditions needs an exit time.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.f;
    std::string parameter;
};

struct AnimatorStateTransition {
    std::string destinationState;  // ignored when isExit
    bool isExit = false;           // back to the layer's default state
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalized time of the source state; below 1 it is met again on every loop.
    float exitTime = 1.f;
    float duration = 0.f;             // 0 cuts; otherwise the two states blend linearly
    bool hasFixedDuration = true;     // duration in seconds, or in normalized time of the source state
    float offset = 0.f;               // normalized start time in the destination
    bool canTransitionToSelf = true;  // any-state transitions only

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter) {
        conditions.push_back({mode, threshold, std::move(parameter)});
        return *this;
    }
    // A trigger or bool that must be set.
    AnimatorStateTransition& When(std::string parameter) {
        return AddCondition(AnimatorConditionMode::If, 0.f, std::move(parameter));
    }
    AnimatorStateTransition& WhenNot(std::string parameter) {
        return AddCondition(AnimatorConditionMode::IfNot, 0.f, std::move(parameter));
    }
    AnimatorStateTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorStateTransition& Duration(float seconds, bool fixed = true) {
        duration = seconds;
        hasFixedDuration = fixed;
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> motion;  // may be empty: the state lasts one second and animates nothing
    float speed = 1.f;
    std::string speedParameter;  // a float parameter multiplying speed when set
    float cycleOffset = 0.f;     // normalized start when entered by Play without a time or by default
    std::optional<bool> loop;    // unset: the clip's loop flag
    // Properties bound by the controller that this state does not animate return to their values
    // before animation (otherwise they keep what they have).
    bool writeDefaultValues = true;
    std::string tag;
    std::deque<AnimatorStateTransition> transitions;

    AnimatorStateTransition& AddTransition(std::string destination) {
        transitions.emplace_back();
        transitions.back().destinationState = std::move(destination);
        return transitions.back();
    }
    AnimatorStateTransition& AddExitTransition() {
        transitions.emplace_back();
        transitions.back().isExit = true;
        return transitions.back();
    }
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.f;  // the first layer always counts fully
    std::string defaultState;   // empty: the first state
    std::deque<AnimatorState> states;
    std::deque<AnimatorStateTransition> anyStateTransitions;

    AnimatorState& AddState(std::string stateName, std::shared_ptr<AnimationClip> clip = nullptr) {
        states.emplace_back();
        states.back().name = std::move(stateName);
        states.back().motion = std::move(clip);
        return states.back();
    }
    AnimatorStateTransition& AddAnyStateTransition(std::string destination) {
        anyStateTransitions.emplace_back();
        anyStateTransitions.back().destinationState = std::move(destination);
        return anyStateTransitions.back();
    }
    // -1 when absent.
    int FindState(std::string_view stateName) const;
    int defaultStateIndex() const;
};

class AnimatorController {
public:
    AnimatorController() = default;
    explicit AnimatorController(std::string controllerName) : name(std::move(controllerName)) {}
    static std::shared_ptr<AnimatorController> Create(std::string name) {
        return std::make_shared<AnimatorController>(std::move(name));
    }

    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::deque<AnimatorControllerLayer> layers;

    AnimatorControllerParameter& AddParameter(std::string paramName, AnimatorControllerParameterType type);
    AnimatorControllerLayer& AddLayer(std::string layerName);
    // On the first layer ("Base Layer", made when there is none).
    AnimatorState& AddState(std::string stateName, std::shared_ptr<AnimationClip> clip = nullptr);
    AnimatorControllerLayer& baseLayer();

    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
};

}  // namespace engine
