#pragma once
// Random numbers: a process-wide stream (Random) and independent streams (Rng), both xorshift128 so a seed
// replays the same sequence. Tests can inject the raw 32-bit source to force exact draws.
// Integer ranges exclude the maximum; float ranges include both ends.
#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/math/math.h"

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual uint32_t NextU32() = 0;
};

// Draws shared by Random and Rng, over any source.
namespace random_draws {
int Range(RandomSource& src, int minInclusive, int maxExclusive);
float Range(RandomSource& src, float min, float max);
float Value(RandomSource& src);
Vector2 InsideUnitCircle(RandomSource& src);
Vector3 InsideUnitSphere(RandomSource& src);
Vector3 OnUnitSphere(RandomSource& src);
Quaternion Rotation(RandomSource& src);
Color ColorHSV(RandomSource& src, float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
               float valueMax, float alphaMin, float alphaMax);
}  // namespace random_draws

// An independent xorshift128 stream with its own state.
class Rng final : public RandomSource {
public:
    using State = std::array<uint32_t, 4>;

    // Seeded from the system's entropy, like a fresh default-seeded generator.
    Rng();
    explicit Rng(uint32_t seed) { InitState(seed); }

    void InitState(uint32_t seed);
    State state() const { return s_; }
    void set_state(const State& s) { s_ = s; }

    uint32_t NextU32() override;

    // Returns minInclusive when the bounds are equal; with maxExclusive < minInclusive the result lies in
    // (maxExclusive, minInclusive].
    int Range(int minInclusive, int maxExclusive) { return random_draws::Range(*this, minInclusive, maxExclusive); }
    float Range(float min, float max) { return random_draws::Range(*this, min, max); }
    // Mixed arguments take the float form, as an implicit widening to float would.
    template <typename A, typename B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    auto Range(A a, B b) {
        if constexpr (std::integral<A> && std::integral<B>) {
            return Range(static_cast<int>(a), static_cast<int>(b));
        } else {
            return Range(static_cast<float>(a), static_cast<float>(b));
        }
    }
    // In [0, 1], both ends included.
    float value() { return random_draws::Value(*this); }
    Vector2 insideUnitCircle() { return random_draws::InsideUnitCircle(*this); }
    Vector3 insideUnitSphere() { return random_draws::InsideUnitSphere(*this); }
    Vector3 onUnitSphere() { return random_draws::OnUnitSphere(*this); }
    Quaternion rotation() { return random_draws::Rotation(*this); }
    Quaternion rotationUniform() { return random_draws::Rotation(*this); }
    Color ColorHSV() { return ColorHSV(0, 1, 0, 1, 0, 1, 1, 1); }
    Color ColorHSV(float hueMin, float hueMax) { return ColorHSV(hueMin, hueMax, 0, 1, 0, 1, 1, 1); }
    Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax) {
        return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, 0, 1, 1, 1);
    }
    Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                   float valueMax) {
        return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, 1, 1);
    }
    Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin, float valueMax,
                   float alphaMin, float alphaMax) {
        return random_draws::ColorHSV(*this, hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, alphaMin,
                                      alphaMax);
    }

private:
    State s_{};
};

// The process-wide stream the games draw from (main thread only). InitState reseeds the built-in stream;
// an injected source, while set, serves every draw instead of it.
class Random {
public:
    static void InitState(uint32_t seed);
    // State of the built-in stream, to save and replay it.
    static Rng::State state();
    static void set_state(const Rng::State& s);

    static void SetSource(std::shared_ptr<RandomSource> source);
    static void ResetSource();

    static uint32_t NextU32();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float min, float max);
    template <typename A, typename B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    static auto Range(A a, B b) {
        if constexpr (std::integral<A> && std::integral<B>) {
            return Range(static_cast<int>(a), static_cast<int>(b));
        } else {
            return Range(static_cast<float>(a), static_cast<float>(b));
        }
    }
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static Quaternion rotationUniform() { return rotation(); }
    static Color ColorHSV() { return ColorHSV(0, 1, 0, 1, 0, 1, 1, 1); }
    static Color ColorHSV(float hueMin, float hueMax) { return ColorHSV(hueMin, hueMax, 0, 1, 0, 1, 1, 1); }
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax) {
        return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, 0, 1, 1, 1);
    }
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                          float valueMax) {
        return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, 1, 1);
    }
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                          float valueMax, float alphaMin, float alphaMax);

private:
    static RandomSource& Source();
};

}  // namespace engine
