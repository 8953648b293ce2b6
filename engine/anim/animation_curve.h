#pragma once
// Keyframed float curves: cubic Hermite segments between keys with in and out tangents (slopes in
// value per second), and wrap modes for times before the first key and after the last.
#include <initializer_list>
#include <vector>

namespace engine {

// Shared by curves, clips and the legacy animation player. Once and Clamp are the same mode.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;  // an infinite tangent on either side of a segment makes it a step
    float outTangent = 0.f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: the default ease-in-out shape.
    static AnimationCurve EaseInOut(float t0 = 0.f, float v0 = 0.f, float t1 = 1.f, float v1 = 1.f);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;

    // Inserts a key with smooth tangents (flat at the ends); -1 when a key already sits at that time.
    int AddKey(float time, float value);
    // Inserts the key as given; -1 when a key already sits at that time.
    int AddKey(const Keyframe& key);
    // Replaces key index and returns its new index; a time taken by another key keeps the old time.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    // Sets both tangents of key index to the slope between its neighbours, scaled by weight in -1..1.
    void SmoothTangents(int index, float weight);

    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    const Keyframe& operator[](int index) const { return keys_[index]; }
    float firstTime() const { return keys_.empty() ? 0.f : keys_.front().time; }
    float lastTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    float EvaluateInside(float time) const;
    std::vector<Keyframe> keys_;
};

}  // namespace engine
