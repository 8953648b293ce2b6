/*
 * Plays named clips on one object, blending the enabled states by weight. Play, CrossFade and Stop
 * only change states and fades; the pose moves when Step or Sample hands state and time pairs to
 * Pose. Step, called by AnimationSystem while the component is registered, runs the fades,
 * advances time, collects events, writes the pose and then dispatches the events. The clip field
 * gets its state lazily through EnsureStates, so lookups by name go through GetState.
 */
#include "engine/anim/animation.h"

#include <algorithm>

#include "engine/anim/anim_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// Copies the setup of the states but not their time, enabled flag or fades, and resets the weight
// to 1, so a copy made in mid-fade does not inherit a partial weight.
Animation::Animation(const Animation& other)
    : Behaviour(other), clip(other.clip), playAutomatically(other.playAutomatically), wrapMode(other.wrapMode) {
    for (const AnimationState& s : other.states_) {
        AnimationState copy;
        copy.name = s.name;
        copy.clip = s.clip;
        copy.speed = s.speed;
        copy.weight = 1.f;
        copy.wrapMode = s.wrapMode;
        copy.layer = s.layer;
        states_.push_back(std::move(copy));
    }
}

// Matches by clip and not by name, so a clip already added under another name gets no second
// state.
void Animation::EnsureStates() {
    if (!clip) return;
    for (const AnimationState& s : states_)
        if (s.clip == clip) return;
    AnimationState s;
    s.name = clip->name;
    s.clip = clip;
    states_.push_back(std::move(s));
}

void Animation::AddClip(std::shared_ptr<AnimationClip> newClip, std::string newName) {
    if (!newClip) return;
    for (AnimationState& s : states_) {
        if (s.name == newName) {
            s.clip = std::move(newClip);
            // Only the clip and the time change; a playing state goes on with the new clip from 0
            // at its old speed and weight.
            s.time = 0.f;
            return;
        }
    }
    AnimationState s;
    s.name = std::move(newName);
    s.clip = std::move(newClip);
    states_.push_back(std::move(s));
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [&](const AnimationState& s) { return s.name == name; });
    std::erase_if(fades_, [&](const Fade& f) { return f.name == name; });
}

int Animation::GetClipCount() const {
    int n = static_cast<int>(states_.size());
    // A const method cannot call EnsureStates, so a clip that has no state yet is counted here:
    // two states and an unlisted clip give 3.
    if (clip && std::none_of(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.clip == clip; }))
        ++n;
    return n;
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const {
    for (const AnimationState& s : states_)
        if (s.name == name) return s.clip;
    if (clip && clip->name == name) return clip;
    return nullptr;
}

AnimationState* Animation::GetState(std::string_view name) {
    EnsureStates();
    for (AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// The state's own mode wins, then the player's, then the clip's. If all are Default, Step plays
// the clip once.
WrapMode Animation::ModeOf(const AnimationState& s) const {
    if (s.wrapMode != WrapMode::Default) return s.wrapMode;
    if (wrapMode != WrapMode::Default) return wrapMode;
    return s.clip ? s.clip->wrapMode : WrapMode::Default;
}

bool Animation::Play(PlayMode mode) {
    EnsureStates();
    if (!clip) {
        if (states_.empty()) return false;
        return Play(states_.front().name, mode);
    }
    for (const AnimationState& s : states_)
        if (s.clip == clip) return Play(s.name, mode);
    return false;
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* target = GetState(name);
    if (!target) {
        std::string key = "clip:" + std::string(name);
        if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
            warned_.push_back(key);
            Log::Warning("[Animation] '" + (gameObject() ? gameObject()->name : std::string()) + "': no clip named '" +
                         std::string(name) + "'");
        }
        return false;
    }
    for (AnimationState& s : states_) {
        if (&s == target) continue;
        if (mode == PlayMode::StopAll || s.layer == target->layer) {
            s.enabled = false;
            s.time = 0.f;
        }
    }
    fades_.clear();
    // A state that is already playing keeps its time and only returns to full weight. A fresh
    // start begins at the end for negative speed, and startPending lets the first step include an
    // event exactly at the start time.
    if (!target->enabled) {
        target->enabled = true;
        target->time = target->speed < 0.f ? target->length() : 0.f;
        target->startPending = true;
    }
    target->weight = 1.f;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    AnimationState* target = GetState(name);
    if (!target) {
        Play(name, mode);
        return;
    }
    // A fade without length is a plain Play, which also stops the other states at once.
    if (fadeLength <= 0.f) {
        Play(name, mode);
        return;
    }
    fades_.clear();
    for (AnimationState& s : states_) {
        // The others fade from their present weight, so interrupting a fade causes no jump: a
        // state at 0.3 goes from 0.3 to 0. They stay enabled until Step finishes the fade.
        if (&s == target || !s.enabled) continue;
        if (mode == PlayMode::StopAll || s.layer == target->layer)
            fades_.push_back({s.name, s.weight, 0.f, 0.f, fadeLength});
    }
    if (!target->enabled) {
        target->enabled = true;
        target->time = target->speed < 0.f ? target->length() : 0.f;
        target->startPending = true;
        // Only a state that was off starts at 0; one still fading out climbs back from where it
        // is.
        target->weight = 0.f;
    }
    fades_.push_back({target->name, target->weight, 1.f, 0.f, fadeLength});
}

// Writes no values, so the object stays in the last pose applied.
void Animation::Stop() {
    for (AnimationState& s : states_) {
        s.enabled = false;
        s.time = 0.f;
    }
    fades_.clear();
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->time = 0.f;
    }
    std::erase_if(fades_, [&](const Fade& f) { return f.name == name; });
}

void Animation::Rewind() {
    for (AnimationState& s : states_) s.time = 0.f;
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = GetState(name)) s->time = 0.f;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const AnimationState& s : states_)
        if (s.name == name) return s.enabled;
    return false;
}

void Animation::OnEnable() {
    if (World* w = gameObject()->world()) {
        w->System<AnimationSystem>().Register(this);
        registered_ = true;
    }
    // Runs on the first enable and after the whole object was inactive. Switching only the
    // component off and on skips this, and playback resumes where it was.
    if (!started_ || restartOnEnable_) {
        started_ = true;
        restartOnEnable_ = false;
        // A null root makes bound() false, so the next Pose binds to the current object and
        // records fresh defaults.
        bindings_.Reset(nullptr);
        Stop();
        // Stays pending if no clip is set yet, which gives code until the first Step to assign
        // one.
        autoPlayPending_ = playAutomatically;
        if (autoPlayPending_ && clip) {
            autoPlayPending_ = false;
            Play();
        }
    }
}

void Animation::OnDisable() {
    if (registered_) {
        if (World* w = gameObject()->world())
            if (auto* s = w->FindSystem<AnimationSystem>()) s->Unregister(this);
        registered_ = false;
    }
    if (!gameObject()->activeInHierarchy()) restartOnEnable_ = true;
}

void Animation::Pose(const std::vector<std::pair<AnimationState*, float>>& samples) {
    // With nothing to sample the properties are left alone, so other code can move a stopped
    // object.
    if (samples.empty()) return;
    if (!bindings_.bound()) bindings_.Reset(gameObject());
    // Channels that no clip animates keep their live values instead of going back to the defaults.
    bindings_.BeginFrame(false);
    for (const auto& [state, time] : samples) {
        if (!state->clip) continue;
        const auto* bound = bindings_.Bind(state->clip);
        bindings_.Accumulate(*bound, time, state->weight);
    }
    // States from different layers blend in one pass; the layer number only decides which states
    // Play and CrossFade stop or fade.
    bindings_.EndLayer(1.f);
    bindings_.Apply();
}

void Animation::Sample() {
    std::vector<std::pair<AnimationState*, float>> samples;
    for (AnimationState& s : states_) {
        if (!s.enabled) continue;
        float len = s.length();
        WrapMode mode = ModeOf(s);
        // For length 2 and time 2.5, Loop samples at 0.5, PingPong at 1.5 and the other modes at
        // 2.
        float t = mode == WrapMode::Loop       ? (len > 0.f ? Mathf::Repeat(s.time, len) : 0.f)
                  : mode == WrapMode::PingPong ? (len > 0.f ? Mathf::PingPong(s.time, len) : 0.f)
                                               : std::clamp(s.time, 0.f, len);
        samples.emplace_back(&s, t);
    }
    Pose(samples);
}

void Animation::Step(float deltaTime) {
    if (!IsAlive(gameObject())) return;
    EnsureStates();
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (playAutomatically && clip && !isPlaying()) Play();
    }
    // Fades run before sampling, so this frame's pose uses the new weights. A quarter of the way
    // through a fade from 1 to 0 the weight is 0.75. The index moves on only when nothing was
    // erased.
    for (size_t i = 0; i < fades_.size();) {
        Fade& f = fades_[i];
        f.elapsed += deltaTime;
        float k = f.duration > 0.f ? std::min(1.f, f.elapsed / f.duration) : 1.f;
        AnimationState* s = GetState(f.name);
        if (s) s->weight = f.from + (f.to - f.from) * k;
        if (k >= 1.f) {
            if (s && f.to <= 0.f) {
                s->enabled = false;
                s->time = 0.f;
                // The state is off now; full weight makes it ready to be enabled again.
                s->weight = 1.f;
            }
            fades_.erase(fades_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }

    std::vector<std::pair<AnimationState*, float>> samples;
    std::vector<AnimationEvent> events;
    for (AnimationState& s : states_) {
        if (!s.enabled || !s.clip) continue;
        float len = s.length();
        float t0 = s.time, t1 = t0 + deltaTime * s.speed;
        bool inclusive = s.startPending;
        s.startPending = false;
        switch (ModeOf(s)) {
            case WrapMode::Loop:
                // Loop time is kept unwrapped so that the crossing shows: with length 1, a step
                // from 0.9 to 1.1 meets the event at 0 as time 1.0.
                detail::CollectEvents(*s.clip, t0, t1, true, inclusive, events);
                s.time = t1;
                samples.emplace_back(&s, len > 0.f ? Mathf::Repeat(t1, len) : 0.f);
                break;
            case WrapMode::PingPong: {
                float p0 = len > 0.f ? Mathf::PingPong(t0, len) : 0.f;
                float p1 = len > 0.f ? Mathf::PingPong(t1, len) : 0.f;
                detail::CollectEvents(*s.clip, p0, p1, false, inclusive, events);
                s.time = t1;
                samples.emplace_back(&s, p1);
                break;
            }
            case WrapMode::ClampForever:
                // The state stays enabled and its time runs on past the end, while the pose is
                // held there. Event times are clamped too, so an end event fires once.
                detail::CollectEvents(*s.clip, t0, t1, false, inclusive, events);
                s.time = t1;
                samples.emplace_back(&s, std::clamp(t1, 0.f, len));
                break;
            default: {
                detail::CollectEvents(*s.clip, t0, t1, false, inclusive, events);
                // Forward play ends at the clip's length, reverse play at 0.
                bool ended = s.speed >= 0.f ? t1 >= len : t1 <= 0.f;
                if (ended) {
                    // The end pose is written exactly, then the clip stops and rewinds.
                    samples.emplace_back(&s, s.speed >= 0.f ? len : 0.f);
                    s.enabled = false;
                    s.time = 0.f;
                } else {
                    s.time = t1;
                    samples.emplace_back(&s, t1);
                }
                break;
            }
        }
    }
    // The pose comes first, so event receivers see this frame's values. Dispatch comes last
    // because a receiver may call AddClip or RemoveClip, and samples holds pointers to the states.
    Pose(samples);
    if (!events.empty()) detail::DispatchAnimationEvents(this, events, warned_, "Animation");
}

}  // namespace engine
