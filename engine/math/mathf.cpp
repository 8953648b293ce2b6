/*
 * Computes rounding, list extremes, spring damping, powers of two, gradient noise and sRGB
 * conversion on plain scalars. No state survives a call: SmoothDamp keeps its velocity in the
 * caller's variable. PerlinNoise hashes cell corners through a constant permutation table, turns
 * the hashes into slopes with Grad and blends them with weights from Fade.
 */
#include "engine/math/mathf.h"

#include <array>
#include <cstdint>

namespace engine {

float Mathf::Round(float f) {
    float r = std::floor(f);
    float frac = f - r;  // exact for every float
    // An exact half moves up only from an odd floor: -2.5 has floor -3, fmod gives -1, and the
    // result is -2. Testing for nonzero covers both signs.
    if (frac > 0.5f || (frac == 0.5f && std::fmod(r, 2.f) != 0.f)) r += 1.f;
    return r;
}

float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.f;
    float m = *values.begin();
    for (float v : values) m = v < m ? v : m;
    return m;
}

int Mathf::Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = v < m ? v : m;
    return m;
}

float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.f;
    float m = *values.begin();
    for (float v : values) m = v > m ? v : m;
    return m;
}

int Mathf::Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = v > m ? v : m;
    return m;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Critically damped spring, integrated with a Padé approximation of exp(-omega * dt).
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the gap caps the speed. With current 0, target 100, maxSpeed 10 and smoothTime 0.5,
    // change is -5 and the spring aims at 5 for this step.
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Uses the saved target, because the speed limit may have moved target.
    if ((originalTarget - current > 0.f) == (output > originalTarget)) {
        // Overshot (or already there): land exactly and stop.
        output = originalTarget;
        currentVelocity = 0.f;
    }
    return output;
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    // Subtracting 1 first keeps exact powers unchanged: 8 becomes 7, the shifts fill the bits
    // below the top one, and adding 1 restores 8. In the same way 5 goes to 4, 7, 8.
    uint32_t v = static_cast<uint32_t>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    v += 1u;
    return v > static_cast<uint32_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                      : static_cast<int>(v);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 0) return 0;
    // NextPowerOfTwo saturates to INT_MAX above this, which is no power of two, so those values
    // return early.
    if (value > (1 << 30)) return 1 << 30;
    int next = NextPowerOfTwo(value);
    int prev = next >> 1;
    if (prev == 0) return next;
    return (value - prev < next - value) ? prev : next;
}

namespace {

// A fixed shuffle of 0..255, doubled so lookups never wrap.
constexpr std::array<uint8_t, 512> MakePermutation() {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    uint32_t state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
        uint8_t t = p[static_cast<size_t>(i)];
        p[static_cast<size_t>(i)] = p[static_cast<size_t>(j)];
        p[static_cast<size_t>(j)] = t;
    }
    std::array<uint8_t, 512> doubled{};
    for (size_t i = 0; i < 512; ++i) doubled[i] = p[i & 255];
    return doubled;
}

// The largest index PerlinNoise forms is 255 + 255 + 1 = 511, the last entry.
constexpr std::array<uint8_t, 512> kPerm = MakePermutation();

// Runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells join
// smoothly.
float Fade(float t) { return t * t * t * (t * (t * 6.f - 15.f) + 10.f); }

// Dot product of the corner offset with one of eight directions, chosen by the low three bits.
float Grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    float fx = std::floor(x);
    float fy = std::floor(y);
    // Masking wraps negative cells too (-1 becomes 255), so the pattern repeats every 256 units.
    int xi = FloorToInt(fx) & 255;
    int yi = FloorToInt(fy) & 255;
    float xf = x - fx;
    float yf = y - fy;
    float u = Fade(xf);
    float v = Fade(yf);
    auto perm = [](int i) { return static_cast<int>(kPerm[static_cast<size_t>(i)]); };
    int a = perm(xi) + yi;
    int b = perm(xi + 1) + yi;
    float n =
        LerpUnclamped(LerpUnclamped(Grad(perm(a), xf, yf), Grad(perm(b), xf - 1.f, yf), u),
                      LerpUnclamped(Grad(perm(a + 1), xf, yf - 1.f), Grad(perm(b + 1), xf - 1.f, yf - 1.f), u), v);
    return Clamp01(0.5f * (n + 1.f));
}

float Mathf::GammaToLinearSpace(float value) {
    // Negative input also takes this linear branch, so pow does not see a negative base.
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float Mathf::LinearToGammaSpace(float value) {
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1.f / 2.4f) - 0.055f;
}

}  // namespace engine
