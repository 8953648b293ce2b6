#pragma once
// Scalar helpers with the rounding, wrapping and damping rules the games' numbers assume.
#include <cmath>
#include <concepts>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive (denormal) float, not the machine epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Deg2Rad = PI / 180.f;
    static constexpr float Rad2Deg = 180.f / PI;

    // Where the damping helpers read the frame's delta time when the caller leaves it out.
    // The world loop installs its clock here; without one the default delta time is 0.
    using DeltaTimeSource = float (*)();
    static void SetDeltaTimeSource(DeltaTimeSource source) { deltaTimeSource_ = source; }
    static float CurrentDeltaTime() { return deltaTimeSource_ ? deltaTimeSource_() : 0.f; }

    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    template <typename T>
    requires std::is_arithmetic_v<T>
    static auto Abs(T v) {
        if constexpr (std::integral<T>)
            return Abs(static_cast<int>(v));
        else
            return Abs(static_cast<float>(v));
    }

    static float Min(float a, float b) { return a < b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Min(std::initializer_list<float> values);  // 0 when empty
    static int Min(std::initializer_list<int> values);
    static float Max(std::initializer_list<float> values);
    static int Max(std::initializer_list<int> values);

    static float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
    static int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    static float Clamp01(float value) { return value < 0.f ? 0.f : (value > 1.f ? 1.f : value); }

    // Mixed int/float arguments pick the float form, as an implicit int-to-float widening would.
    template <typename A, typename B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    static auto Min(A a, B b) {
        if constexpr (std::integral<A> && std::integral<B>)
            return Min(static_cast<int>(a), static_cast<int>(b));
        else
            return Min(static_cast<float>(a), static_cast<float>(b));
    }
    template <typename A, typename B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    static auto Max(A a, B b) {
        if constexpr (std::integral<A> && std::integral<B>)
            return Max(static_cast<int>(a), static_cast<int>(b));
        else
            return Max(static_cast<float>(a), static_cast<float>(b));
    }
    template <typename V, typename A, typename B>
    requires std::is_arithmetic_v<V> && std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    static auto Clamp(V value, A min, B max) {
        if constexpr (std::integral<V> && std::integral<A> && std::integral<B>)
            return Clamp(static_cast<int>(value), static_cast<int>(min), static_cast<int>(max));
        else
            return Clamp(static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
    }

    static float Sign(float f) { return f >= 0.f ? 1.f : -1.f; }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Halves go to the even neighbour: Round(2.5) == 2, Round(3.5) == 4, Round(-2.5) == -2.
    static float Round(float f);
    // The Int forms saturate at the int range; NaN gives INT_MIN.
    static int FloorToInt(float f) { return ToIntSaturated(std::floor(f)); }
    static int CeilToInt(float f) { return ToIntSaturated(std::ceil(f)); }
    static int RoundToInt(float f) { return ToIntSaturated(Round(f)); }

    // Relative tolerance of 1e-6, with a floor of a few denormals so that tiny values still compare.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
    }

    // t wrapped into [0, length).
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
    // t bounced between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.f);
        return length - std::fabs(t - length);
    }
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.f);
        if (delta > 180.f) delta -= 360.f;
        return delta;
    }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.f; }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    // Hermite ease between from and to, t clamped.
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.f * t * t * t + 3.f * t * t;
        return to * t + from * (1.f - t);
    }

    // Critically damped spring towards target; never overshoots. currentVelocity is the caller's state.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed = Infinity, float deltaTime = CurrentDeltaTime());
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed = Infinity, float deltaTime = CurrentDeltaTime()) {
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
    }

    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    // Smallest power of two >= value (0 for 0).
    static int NextPowerOfTwo(int value);
    // Nearest power of two; a tie goes up.
    static int ClosestPowerOfTwo(int value);

    // Improved gradient noise over the plane, remapped to 0..1 (0.5 on lattice points); deterministic.
    static float PerlinNoise(float x, float y);

    // The exact sRGB transfer curves.
    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);

private:
    static int ToIntSaturated(float f) {
        if (!(f >= -2147483648.f)) return std::numeric_limits<int>::min();
        if (f >= 2147483648.f) return std::numeric_limits<int>::max();
        return static_cast<int>(f);
    }
    static inline DeltaTimeSource deltaTimeSource_ = nullptr;
};

}  // namespace engine
