/*
 * Evaluates keyframed curves and edits their keys. Evaluate first settles times outside the keys
 * by clamping or wrapping them into range, then EvaluateInside finds the segment and blends its
 * two keys with a cubic Hermite. SetKeys, AddKey and MoveKey keep the keys sorted with no two at
 * one time; the segment search and the slope divisions both rely on that.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float WrapTime(float t, float first, float last, WrapMode mode) {
    float span = last - first;
    if (span <= 0.f) return first;
    switch (mode) {
        case WrapMode::Loop:
            return first + Mathf::Repeat(t - first, span);
        case WrapMode::PingPong:
            return first + Mathf::PingPong(t - first, span);
        default:
            return t < first ? first : last;
    }
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope, so the curve collapses to one key and v1 is
    // dropped.
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0.f, slope), Keyframe(t1, v1, slope, 0.f)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, value)});
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // The sort must be stable: "later" below means later in the caller's list, and an unstable
    // sort could swap keys that share a time.
    std::stable_sort(keys.begin(), keys.end(), ByTime);
    // Two keys at one time would make a zero-length segment; the later one wins.
    keys_.clear();
    for (const Keyframe& k : keys) {
        if (!keys_.empty() && keys_.back().time == k.time)
            keys_.back() = k;
        else
            keys_.push_back(k);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (keys_.size() == 1) return keys_[0].value;
    float first = keys_.front().time, last = keys_.back().time;
    if (time < first) {
        if (preWrapMode != WrapMode::Loop && preWrapMode != WrapMode::PingPong) return keys_.front().value;
        time = WrapTime(time, first, last, preWrapMode);
    } else if (time >= last) {
        // A time exactly on the last key returns that key's value even when looping; wrapping it
        // would jump to the first key.
        if (time == last || (postWrapMode != WrapMode::Loop && postWrapMode != WrapMode::PingPong))
            return keys_.back().value;
        time = WrapTime(time, first, last, postWrapMode);
    }
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
    // Two keys are the common case (particle and fade curves): no search.
    auto next = keys_.size() == 2 ? keys_.begin() + 1
                                  : std::upper_bound(keys_.begin(), keys_.end(), time,
                                                     [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys_.begin()) return keys_.front().value;
    // PingPong can wrap to exactly the last key's time, for which the search finds no later key.
    // With times 1 to 3, a time of 7 does so.
    if (next == keys_.end()) return keys_.back().value;
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    float dt = k1.time - k0.time;
    // A step holds the left key's value until the next key's time. Leaving here also keeps
    // infinity out of the sum below, where 0 times infinity at s = 0 would give NaN.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    float s = (time - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Hermite weights for s in 0..1. Tangents are slopes per second, so they are multiplied by dt
    // to match s. From (0, 0) to (1, 2) with both slopes 2, s = 0.5 gives 0 + 0.25 + 1 - 0.25 = 1.
    float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    float h10 = s3 - 2.f * s2 + s;
    float h01 = -2.f * s3 + 3.f * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    int index = AddKey(Keyframe(time, value));
    // Only the new key is smoothed; its neighbours keep their tangents, so a former end key stays
    // flat after it becomes an inner one.
    if (index >= 0) SmoothTangents(index, 0.f);
    return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    Keyframe k = key;
    // The clash test runs before the erase, while keys_[index] still holds the old time. That time
    // belongs to no other key, so falling back to it cannot clash again.
    for (int i = 0; i < length(); ++i)
        if (i != index && keys_[i].time == k.time) k.time = keys_[index].time;
    keys_.erase(keys_.begin() + index);
    // The position is searched after the erase, so the returned index counts the moved key once:
    // moving key 0 of times 0, 1, 2 to time 5 returns 2.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), k, ByTime);
    it = keys_.insert(it, k);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= length()) return;
    Keyframe& k = keys_[index];
    // End keys, and a lone key, lack a neighbour on one side and get flat tangents whatever the
    // weight.
    if (index == 0 || index == length() - 1) {
        k.inTangent = k.outTangent = 0.f;
        return;
    }
    const Keyframe& a = keys_[index - 1];
    const Keyframe& b = keys_[index + 1];
    // weight 0 is the plain smooth slope; +-1 bends it towards the next or previous segment's slope.
    float smooth = (b.value - a.value) / (b.time - a.time);
    float toNext = (b.value - k.value) / (b.time - k.time);
    float fromPrev = (k.value - a.value) / (k.time - a.time);
    float w = Mathf::Clamp(weight, -1.f, 1.f);
    // For keys (0, 0), (1, 10), (2, 40) the middle key has smooth 20, toNext 30 and fromPrev 10,
    // so weight 0.5 gives 25 and -0.5 gives 15.
    float slope = w >= 0.f ? Mathf::LerpUnclamped(smooth, toNext, w) : Mathf::LerpUnclamped(smooth, fromPrev, -w);
    k.inTangent = k.outTangent = slope;
}

}  // namespace engine
