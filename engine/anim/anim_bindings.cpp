/*
 * Turns clip curves into property values on an object tree, and finds and delivers the events a
 * time step passes. Bind resolves a clip's tracks to indices into one shared property list, so
 * clips that animate the same property blend in the same slot. In a frame, BeginFrame reads the
 * live values, Accumulate adds weighted curve samples, EndLayer folds the sums into the pose, and
 * Apply writes what changed. The event functions keep no state of their own and work on lists that
 * the caller passes in.
 */
#include "engine/anim/anim_bindings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine::detail {

// Writes nothing back, so RestoreDefaults has to run first if the old values are wanted.
// Properties and clips go together because tracks index into properties_; warned_ stays, so old
// warnings are not logged again.
void AnimBindings::Reset(GameObject* root) {
    root_ = root;
    properties_.clear();
    clips_.clear();
}

void AnimBindings::RestoreDefaults() {
    for (Property& p : properties_)
        if (Object* o = p.target.get()) p.property->write(*o, p.defaults);
}

// Finds or adds the slot for one property of one object. An index is returned because push_back
// may move the elements. A new slot also fills current and base, since a clip may be bound after
// BeginFrame has run and Apply would otherwise compare and write zeros.
int AnimBindings::PropertyIndex(Object* target, const AnimProperty* property) {
    for (size_t i = 0; i < properties_.size(); ++i)
        if (properties_[i].property == property && properties_[i].target.rawObject() == target)
            return static_cast<int>(i);
    Property p;
    p.target = Ref<Object>(target);
    p.property = property;
    property->read(*target, p.defaults);
    std::copy(p.defaults, p.defaults + 4, p.current);
    std::copy(p.defaults, p.defaults + 4, p.base);
    properties_.push_back(p);
    return static_cast<int>(properties_.size()) - 1;
}

void AnimBindings::WarnOnce(const std::string& key, const std::string& message) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning(message);
}

void AnimBindings::BindTracks(BoundClip& bound) {
    bound.tracks.clear();
    // Noted before the early return, so a clip bound without a live root keeps an empty track
    // list. A child that was missing is looked up again only after a version change or a Reset.
    bound.version = bound.clip->version();
    if (!root_ || !IsAlive(root_)) return;
    for (const AnimationTrack& track : bound.clip->tracks()) {
        int channel = 0;
        const AnimProperty* property = AnimProperties::Resolve(track.type, track.property, &channel);
        if (!property) {
            WarnOnce("prop:" + track.property, "[" + owner_ + "] Clip '" + bound.clip->name +
                                                   "' animates unknown property '" + track.property + "'");
            continue;
        }
        GameObject* go = root_;
        if (!track.path.empty()) {
            Transform* t = root_->transform()->Find(track.path);
            if (!t) continue;  // a missing child is designer data, as in the editor: silently unbound
            go = t->gameObject();
        }
        Object* target = property->find(go);
        if (!target) continue;
        int index = PropertyIndex(target, property);
        if (channel >= 0) {
            // The track points at the curve inside the clip; the shared pointer in BoundClip keeps
            // that clip alive.
            bound.tracks.push_back({index, channel, &track.curve});
        } else {
            // One curve on a whole vector drives every channel (a uniform scale).
            for (int c = 0; c < property->channels; ++c) bound.tracks.push_back({index, c, &track.curve});
        }
    }
}

// The result points into clips_, so use it before the next Bind, which may grow the vector, and
// before Reset.
const AnimBindings::BoundClip* AnimBindings::Bind(const std::shared_ptr<AnimationClip>& clip) {
    if (!clip) return nullptr;
    for (BoundClip& b : clips_) {
        if (b.clip.get() != clip.get()) continue;
        if (b.version != clip->version()) BindTracks(b);
        return &b;
    }
    clips_.push_back(BoundClip{clip, 0, {}});
    BindTracks(clips_.back());
    return &clips_.back();
}

void AnimBindings::BeginFrame(bool fromDefaults) {
    for (Property& p : properties_) {
        p.poseMask = 0;
        Object* o = p.target.get();
        if (!o) continue;
        p.property->read(*o, p.current);
        const float* src = fromDefaults ? p.defaults : p.current;
        std::copy(src, src + 4, p.base);
    }
}

void AnimBindings::Accumulate(const BoundClip& clip, float time, float weight) {
    if (weight <= 0.f) return;
    for (const Track& t : clip.tracks) {
        Property& p = properties_[t.property];
        // Sum and weight are kept per channel, because blended clips need not animate the same
        // channels.
        p.layerSum[t.channel] += t.curve->Evaluate(time) * weight;
        p.layerWeight[t.channel] += weight;
    }
}

// Weights of 1 or more are normalised: values 2 and 4 at weight 1 each give 6 / 2 = 3. Below 1 the
// rest comes from prev: value 8 at weight 0.25 over prev 4 gives 2 + 0.75 * 4 = 5, and a
// layerWeight of 0.5 then makes 4.5. Channels without weight keep the result of earlier layers.
void AnimBindings::EndLayer(float layerWeight) {
    for (Property& p : properties_) {
        for (int c = 0; c < p.property->channels; ++c) {
            float w = p.layerWeight[c];
            if (w <= 0.f) continue;
            float prev = (p.poseMask & (1u << c)) ? p.pose[c] : p.base[c];
            // Where only some of the blended states animate a channel, the rest of the weight keeps prev.
            float layer = w >= 1.f ? p.layerSum[c] / w : p.layerSum[c] + (1.f - w) * prev;
            p.pose[c] = layerWeight >= 1.f ? layer : prev + (layer - prev) * layerWeight;
            p.poseMask |= static_cast<uint8_t>(1u << c);
            p.layerSum[c] = p.layerWeight[c] = 0.f;
        }
    }
}

void AnimBindings::Apply() {
    // Index loop: a write may activate objects whose behaviours touch this player.
    for (size_t i = 0; i < properties_.size(); ++i) {
        Property& p = properties_[i];
        Object* o = p.target.get();
        if (!o) continue;
        float out[4];
        bool same = true;
        for (int c = 0; c < p.property->channels; ++c) {
            // The write takes the whole property, so channels no layer touched are filled from
            // base.
            out[c] = (p.poseMask & (1u << c)) ? p.pose[c] : p.base[c];
            if (out[c] != p.current[c]) same = false;
        }
        if (!same) p.property->write(*o, out);
    }
}

void CollectEvents(const AnimationClip& clip, float from, float to, bool loop, bool inclusiveStart,
                   std::vector<AnimationEvent>& out) {
    const auto& events = clip.events();
    if (events.empty() || (from == to && !inclusiveStart)) return;
    float length = clip.length();
    size_t first = out.size();
    std::vector<float> at;
    bool forward = to >= from;
    if (!loop || length <= 0.f) {
        float a = std::clamp(from, 0.f, std::max(length, 0.f));
        float b = std::clamp(to, 0.f, std::max(length, 0.f));
        // With length 1, a step from 1.2 to 1.4 clamps to 1 at both ends, so an event at the end
        // does not fire again while time runs on.
        if (a == b && !inclusiveStart) return;
        for (const AnimationEvent& e : events) {
            bool hit = forward ? ((inclusiveStart ? e.time >= a : e.time > a) && e.time <= b)
                               : ((inclusiveStart ? e.time <= a : e.time < a) && e.time >= b);
            if (hit) {
                out.push_back(e);
                at.push_back(e.time);
            }
        }
    } else {
        // Bounds the work when a step spans very many loops: an event is taken at most 64 times
        // per call.
        constexpr int kMaxLoopsPerStep = 64;
        for (const AnimationEvent& e : events) {
            float t0 = std::fmod(e.time, length);
            if (t0 < 0.f) t0 += length;
            if (forward) {
                // The first occurrence at or after from.
                float k = std::ceil((from - t0) / length);
                // With length 2, an event at 0.5 and a step from 1 to 5, k is ceil(0.25) = 1, so t
                // starts at 2.5 and the event is met at 2.5 and 4.5.
                float t = t0 + k * length;
                // Rounding in the division can leave t one loop short of from.
                if (t < from) t += length;
                if (t == from && !inclusiveStart) t += length;
                for (int n = 0; n < kMaxLoopsPerStep && t <= to; ++n, t += length) {
                    out.push_back(e);
                    at.push_back(t);
                }
            } else {
                float k = std::floor((from - t0) / length);
                float t = t0 + k * length;
                if (t > from) t -= length;
                if (t == from && !inclusiveStart) t -= length;
                for (int n = 0; n < kMaxLoopsPerStep && t >= to; ++n, t -= length) {
                    out.push_back(e);
                    at.push_back(t);
                }
            }
        }
    }
    // Met in time order along the direction of play.
    std::vector<size_t> order(at.size());
    // The loop above collects event by event, so occurrences of different events are out of order.
    // Sorting indices keeps clip order for equal times, and entries before first, from earlier
    // calls, stay in place.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return forward ? at[x] < at[y] : at[x] > at[y]; });
    std::vector<AnimationEvent> sorted;
    sorted.reserve(order.size());
    for (size_t i : order) sorted.push_back(out[first + i]);
    out.resize(first);
    for (auto& e : sorted) out.push_back(std::move(e));
}

bool SendAnimationEvent(GameObject* go, const AnimationEvent& event) {
    bool handled = false;
    // Receivers run arbitrary code, so the object's life and the component count are checked again
    // on each pass. The loop goes on after a hit, so several components can handle one event.
    for (size_t i = 0; IsAlive(go) && i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c)) {
            if (receiver->OnAnimationEvent(event.functionName, event)) handled = true;
        }
    }
    return handled;
}

void DispatchAnimationEvents(Component* player, const std::vector<AnimationEvent>& events,
                             std::vector<std::string>& warned, std::string_view owner) {
    Ref<Component> self(player);
    for (const AnimationEvent& e : events) {
        if (!self) return;
        GameObject* go = player->gameObject();
        if (!IsAlive(go)) return;
        if (SendAnimationEvent(go, e)) continue;
        // The prefix keeps event names apart from other keys in the same list, such as the "clip:"
        // keys of Animation.
        std::string key = "event:" + e.functionName;
        if (std::find(warned.begin(), warned.end(), key) != warned.end()) continue;
        warned.push_back(key);
        Log::Warning("[" + std::string(owner) + "] '" + go->name + "' has no receiver for animation event '" +
                     e.functionName + "'");
    }
}

}  // namespace engine::detail
