#pragma once
// The legacy animation player: clips by name, each with its own playback state, played without a
// state machine. A Once clip that reaches its end is sampled exactly at the end and stops there;
// ClampForever holds the last frame and keeps playing; Loop and PingPong go on.
//
// Disabling the component pauses it; activating its object plays the default clip from the start
// when playAutomatically is set.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_bindings.h"
#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"

namespace engine {

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };

struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float time = 0.f;  // seconds, unwrapped
    float speed = 1.f;
    float weight = 1.f;
    WrapMode wrapMode = WrapMode::Default;  // Default: the player's, then the clip's
    int layer = 0;
    bool enabled = false;       // playing
    bool startPending = false;  // events at the start time are still to fire

    float length() const { return clip ? clip->length() : 0.f; }
    float normalizedTime() const { return length() > 0.f ? time / length() : 0.f; }
    void SetNormalizedTime(float t) { time = t * length(); }
};

class Animation : public Behaviour {
public:
    Animation() = default;
    Animation(const Animation& other);

    std::shared_ptr<AnimationClip> clip;  // the default clip
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    // A clip may be added under several names; the default clip is known by its own name.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string newName);
    void RemoveClip(std::string_view name);
    int GetClipCount() const;
    std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
    AnimationState* GetState(std::string_view name);
    AnimationState* operator[](std::string_view name) { return GetState(name); }

    // Starts the clip without blending and stops the others (of its layer, or all); a clip already
    // playing keeps its time. False when there is no such clip.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // Fades the clip in over fadeLength seconds while the others fade out.
    void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    // Stopping also rewinds; the object keeps its pose.
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    // Writes the pose of the playing clips at their current times now.
    void Sample();

    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    struct Fade {
        std::string name;
        float from = 0.f, to = 1.f, elapsed = 0.f, duration = 0.f;
    };
    void EnsureStates();
    WrapMode ModeOf(const AnimationState& s) const;
    void Step(float deltaTime);
    void Pose(const std::vector<std::pair<AnimationState*, float>>& samples);

    std::deque<AnimationState> states_;
    std::vector<Fade> fades_;
    detail::AnimBindings bindings_{"Animation"};
    std::vector<std::string> warned_;
    bool started_ = false;
    bool restartOnEnable_ = false;
    bool autoPlayPending_ = false;  // the default clip may be set just after the component is added
    bool registered_ = false;
};

}  // namespace engine
