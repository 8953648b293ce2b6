#pragma once
// Shared by the Animator and the legacy Animation player: the properties a player's clips bind on its
// object tree, a blended pose over them written once per frame, and event collection and dispatch.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/property_binding.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Component;

namespace detail {

class AnimBindings {
public:
    struct Track {
        int property;
        int channel;
        const AnimationCurve* curve;
    };
    struct BoundClip {
        std::shared_ptr<const AnimationClip> clip;
        uint64_t version = 0;
        std::vector<Track> tracks;
    };

    explicit AnimBindings(std::string owner) : owner_(std::move(owner)) {}
    AnimBindings(const AnimBindings& other) : owner_(other.owner_) {}  // bindings belong to one live tree
    AnimBindings& operator=(const AnimBindings&) = delete;

    // Forgets every binding; the next Bind records defaults again from the current values.
    void Reset(GameObject* root);
    // Writes back the values recorded when each property was first bound.
    void RestoreDefaults();
    bool bound() const { return root_ != nullptr; }

    const BoundClip* Bind(const std::shared_ptr<AnimationClip>& clip);

    // One frame: BeginFrame, then per layer BeginLayer / Accumulate... / EndLayer, then Apply.
    // fromDefaults: what channels left unanimated fall back to (defaults, or the current values).
    void BeginFrame(bool fromDefaults);
    void Accumulate(const BoundClip& clip, float time, float weight);
    void EndLayer(float layerWeight);
    void Apply();

private:
    struct Property {
        Ref<Object> target;
        const AnimProperty* property = nullptr;
        float defaults[4] = {};
        float current[4] = {};
        float base[4] = {};
        float pose[4] = {};
        float layerSum[4] = {};
        float layerWeight[4] = {};
        uint8_t poseMask = 0;
    };
    int PropertyIndex(Object* target, const AnimProperty* property);
    void BindTracks(BoundClip& bound);
    void WarnOnce(const std::string& key, const std::string& message);

    std::string owner_;
    GameObject* root_ = nullptr;
    std::vector<Property> properties_;
    std::vector<BoundClip> clips_;
    std::vector<std::string> warned_;
};

// Events whose times fall within a step of a state's unwrapped time, in the order they are met:
// (from, to] going forward, [to, from) going backward; inclusiveStart also takes an event at from.
void CollectEvents(const AnimationClip& clip, float from, float to, bool loop, bool inclusiveStart,
                   std::vector<AnimationEvent>& out);

// Asks every AnimationEventReceiver on go; false when none knows the function.
bool SendAnimationEvent(GameObject* go, const AnimationEvent& event);

// Sends the events in order to the player's object and stops when the player or its object is gone;
// a function nobody knows is logged once per player (warned remembers which).
void DispatchAnimationEvents(Component* player, const std::vector<AnimationEvent>& events,
                             std::vector<std::string>& warned, std::string_view owner);

}  // namespace detail
}  // namespace engine
