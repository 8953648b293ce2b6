/*
 * Turns raw 32-bit draws into numbers, shapes, rotations and colours, and supplies the generator
 * behind them. The random_draws functions work over any RandomSource; Random passes them the
 * injected source if there is one, else the built-in Rng. Results depend on how many draws each
 * function takes and in what order, so changing either alters what a seed replays.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {
namespace random_draws {
namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
}

int Range(RandomSource& src, int minInclusive, int maxExclusive) {
    // Equal bounds return without using a draw, and would otherwise mean a modulo by zero.
    if (minInclusive == maxExclusive) return minInclusive;
    // Widened to 64 bits because INT_MIN to INT_MAX spans 4294967295, which overflows int but
    // still fits the unsigned span.
    const int64_t lo = minInclusive, hi = maxExclusive;
    if (hi > lo) {
        const uint32_t span = static_cast<uint32_t>(hi - lo);
        return static_cast<int>(lo + src.NextU32() % span);
    }
    const uint32_t span = static_cast<uint32_t>(lo - hi);
    // Counts down from the first bound: for (3, 0) the span is 3, the remainder is 0 to 2, and the
    // result is 3, 2 or 1.
    return static_cast<int>(lo - src.NextU32() % span);
}

// Keeps the low 23 bits, whose largest value is 8388607, so the quotient can be exactly 1. A float
// holds each of these integers exactly.
float Value(RandomSource& src) { return static_cast<float>(src.NextU32() & 0x7FFFFFu) / 8388607.0f; }

float Range(RandomSource& src, float min, float max) {
    const float t = Value(src);
    // The top draw returns max itself: min + (max - min) can miss it by an ulp.
    return t >= 1.0f ? max : min + (max - min) * t;
}

Vector2 InsideUnitCircle(RandomSource& src) {
    const float angle = Range(src, 0.0f, kTwoPi);
    // Area grows with the square of the radius, so the square root keeps points from crowding the
    // centre.
    const float r = std::sqrt(Value(src));
    return Vector2(r * std::cos(angle), r * std::sin(angle));
}

Vector3 OnUnitSphere(RandomSource& src) {
    const float z = Range(src, -1.0f, 1.0f);
    const float angle = Range(src, 0.0f, kTwoPi);
    // Rounding could push the difference slightly below zero, and the square root would then be
    // NaN.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3(r * std::cos(angle), r * std::sin(angle), z);
}

Vector3 InsideUnitSphere(RandomSource& src) {
    const Vector3 dir = OnUnitSphere(src);
    // Volume grows with the cube of the radius, hence a cube root here.
    const float r = std::cbrt(Value(src));
    return Vector3(dir.x * r, dir.y * r, dir.z * r);
}

Quaternion Rotation(RandomSource& src) {
    // Uniform over rotations (Shoemake's subgroup method).
    const float u1 = Value(src), u2 = Value(src) * kTwoPi, u3 = Value(src) * kTwoPi;
    // The squares of a and b add up to 1, which makes the quaternion unit length.
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3));
}

Color ColorHSV(RandomSource& src, float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
               float valueMax, float alphaMin, float alphaMax) {
    const float h = Range(src, hueMin, hueMax);
    const float s = Range(src, saturationMin, saturationMax);
    const float v = Range(src, valueMin, valueMax);
    Color c = Color::HSVToRGB(h, s, v);
    c.a = Range(src, alphaMin, alphaMax);
    return c;
}

}  // namespace random_draws

Rng::Rng() : Rng(std::random_device{}()) {}

void Rng::InitState(uint32_t seed) {
    s_[0] = seed;
    // Wraps modulo 2^32. The added 1 keeps the state from being all zero, where the generator
    // would stay stuck: seed 0 gives 0, 1, 1812433254 and so on.
    for (int i = 1; i < 4; ++i) s_[i] = s_[i - 1] * 1812433253u + 1u;
}

uint32_t Rng::NextU32() {
    uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    // Reads the old newest word, which the shifts above leave in place, and mixes it with the
    // oldest one, held in t.
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
}

namespace {

Rng& BuiltIn() {
    static Rng rng;
    return rng;
}

std::shared_ptr<RandomSource>& Injected() {
    static std::shared_ptr<RandomSource> source;
    return source;
}

}  // namespace

RandomSource& Random::Source() {
    auto& injected = Injected();
    return injected ? *injected : static_cast<RandomSource&>(BuiltIn());
}

// Seeding and state access go straight to the built-in stream, even while another source is
// injected.
void Random::InitState(uint32_t seed) { BuiltIn().InitState(seed); }
Rng::State Random::state() { return BuiltIn().state(); }
void Random::set_state(const Rng::State& s) { BuiltIn().set_state(s); }
void Random::SetSource(std::shared_ptr<RandomSource> source) { Injected() = std::move(source); }
void Random::ResetSource() { Injected().reset(); }

uint32_t Random::NextU32() { return Source().NextU32(); }
int Random::Range(int minInclusive, int maxExclusive) {
    return random_draws::Range(Source(), minInclusive, maxExclusive);
}
float Random::Range(float min, float max) { return random_draws::Range(Source(), min, max); }
float Random::value() { return random_draws::Value(Source()); }
Vector2 Random::insideUnitCircle() { return random_draws::InsideUnitCircle(Source()); }
Vector3 Random::insideUnitSphere() { return random_draws::InsideUnitSphere(Source()); }
Vector3 Random::onUnitSphere() { return random_draws::OnUnitSphere(Source()); }
Quaternion Random::rotation() { return random_draws::Rotation(Source()); }
Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
    return random_draws::ColorHSV(Source(), hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, alphaMin,
                                  alphaMax);
}

}  // namespace engine
