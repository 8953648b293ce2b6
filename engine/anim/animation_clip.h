#pragma once
// Animation clips: keyframed tracks bound by (path of a child below the animated object, component
// kind, property name) and events that call a named function of the animated object at a time.
// Clips are shared designer data (std::shared_ptr); animators and players keep their own bindings.
//
// Animation events: C++ has no calls by name, so a behaviour that receives them implements
// AnimationEventReceiver and answers the names it knows:
//   struct Hammer : Behaviour, AnimationEventReceiver {
//       bool OnAnimationEvent(std::string_view fn, const AnimationEvent&) override {
//           if (fn == "WaitForAnim") return WaitForAnim(), true;
//           return false;
//       }
//   };
// Every component of the animated object (the one holding the Animator or Animation) is asked, enabled
// or not; a name nobody answers is logged once per player.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/property_binding.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

struct AnimationEvent {
    AnimationEvent() = default;
    AnimationEvent(float atTime, std::string function) : time(atTime), functionName(std::move(function)) {}

    float time = 0.f;  // seconds into the clip
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.f;
    int intParameter = 0;
    Ref<Object> objectReferenceParameter;
};

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // True when this receiver has a function of that name.
    virtual bool OnAnimationEvent(std::string_view functionName, const AnimationEvent& event) = 0;
};

struct AnimationTrack {
    std::string path;  // "" is the animated object itself; "Child/Grandchild" below it
    std::type_index type = typeid(void);
    std::string property;
    AnimationCurve curve;
};

class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string clipName) : name(std::move(clipName)) {}
    static std::shared_ptr<AnimationClip> Create(std::string name) {
        return std::make_shared<AnimationClip>(std::move(name));
    }

    std::string name;
    float frameRate = 60.f;
    // Whether animator states of this clip loop (unless the state says otherwise).
    bool loop = false;
    // The legacy player's wrap mode for this clip when the player's own is Default.
    WrapMode wrapMode = WrapMode::Default;

    // Adds or replaces the track; an empty curve removes it. Properties resolve when a player binds the
    // clip; an unknown one is logged then and skipped.
    void SetCurve(std::string_view path, std::type_index type, std::string_view property, AnimationCurve curve);
    template <class T>
    void SetCurve(std::string_view path, std::string_view property, AnimationCurve curve) {
        AnimProperties::RegisterEnabled<T>();
        SetCurve(path, typeid(T), property, std::move(curve));
    }
    void ClearCurves();
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }

    void AddEvent(AnimationEvent event);
    void SetEvents(std::vector<AnimationEvent> events);
    const std::vector<AnimationEvent>& events() const { return events_; }

    // The last key or event time, at least the length set here.
    float length() const;
    void SetLength(float seconds);
    bool empty() const { return tracks_.empty(); }

    // Writes the clip's values at time (clamped to the clip) onto root and its children.
    void SampleAnimation(GameObject* root, float time) const;

    // Bumped on every change so players can rebind.
    uint64_t version() const { return version_; }

private:
    void Changed();
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
    float minLength_ = 0.f;
    float length_ = 0.f;
    uint64_t version_ = 1;
};

}  // namespace engine
