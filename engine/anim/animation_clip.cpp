/*
 * Edits a clip's tracks and events and writes its pose onto an object by hand. The mutators that
 * touch tracks, events or minimum length end in Changed(), which refreshes the cached length and
 * the version that players compare to know when to rebind. Events stay sorted by time, and a track
 * is unique by path, type and property.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/anim/anim_bindings.h"
#include "engine/core/game_object.h"

namespace engine {

// Recomputes the length from scratch, so it can shrink when a track goes. With keys up to 0.5, an
// event at 0.8 and no minimum, the result is 0.8.
void AnimationClip::Changed() {
    ++version_;
    float len = minLength_;
    for (const AnimationTrack& t : tracks_)
        if (!t.curve.empty()) len = std::max(len, t.curve.lastTime());
    for (const AnimationEvent& e : events_) len = std::max(len, e.time);
    length_ = len;
}

void AnimationClip::SetCurve(std::string_view path, std::type_index type, std::string_view property,
                             AnimationCurve curve) {
    auto same = [&](const AnimationTrack& t) { return t.type == type && t.path == path && t.property == property; };
    auto it = std::find_if(tracks_.begin(), tracks_.end(), same);
    if (curve.empty()) {
        if (it != tracks_.end()) tracks_.erase(it);
    } else if (it != tracks_.end()) {
        it->curve = std::move(curve);
    } else {
        tracks_.push_back(AnimationTrack{std::string(path), type, std::string(property), std::move(curve)});
    }
    Changed();
}

void AnimationClip::ClearCurves() {
    tracks_.clear();
    Changed();
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // upper_bound lands after events with an equal time, so ties keep the order they were added
    // in; the stable sort in SetEvents does the same.
    auto it = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(it, std::move(event));
    Changed();
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    events_ = std::move(events);
    Changed();
}

float AnimationClip::length() const { return length_; }

void AnimationClip::SetLength(float seconds) {
    minLength_ = std::max(0.f, seconds);
    Changed();
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    if (!IsAlive(root)) return;
    // A throwaway binding: sampling by hand records nothing on the object.
    detail::AnimBindings bindings("AnimationClip");
    bindings.Reset(root);
    // Aliasing an empty shared_ptr gives a pointer that owns nothing, so the clip is not deleted
    // when it goes. It is valid only as long as this clip lives.
    auto self = std::shared_ptr<AnimationClip>(std::shared_ptr<AnimationClip>{}, const_cast<AnimationClip*>(this));
    const auto* bound = bindings.Bind(self);
    bindings.BeginFrame(false);
    bindings.Accumulate(*bound, std::clamp(time, 0.f, length()), 1.f);
    bindings.EndLayer(1.f);
    bindings.Apply();
}

}  // namespace engine
