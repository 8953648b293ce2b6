#pragma once
// Procedural art from code: repeatable hashes and value noise for textures drawn pixel by pixel, a
// texture painted from a function of each pixel, and art made once per run and shared by every copy
// of a game.
//
//   float grain = kit::Hash01(x, y, 7);                          // 0..1, the same for the same arguments
//   float cloud = kit::Fbm(x / 40.f, y / 40.f, 3);               // soft, four octaves, 0..1
//   auto tex = kit::PaintTexture(64, 64, [](float x, float y) { return Color(x / 64, y / 64, 1, 1); });
//   return kit::Cached<Mesh>("blender", "stem", [] { return Meshes::Cylinder(0.025f, 0.2f, 8); });
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/assets.h"
#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace games::kit {

// A repeatable pseudo-random value in 0..1 for two integers and a seed.
inline float Hash01(int a, int b, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(a) * 374761393u + static_cast<uint32_t>(b) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Smooth value noise in 0..1 over cells of size 1.
inline float ValueNoise(float x, float y, uint32_t seed) {
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float fx = x - xi, fy = y - yi;
    fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
    float a = Hash01(xi, yi, seed), b = Hash01(xi + 1, yi, seed), c = Hash01(xi, yi + 1, seed),
          d = Hash01(xi + 1, yi + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Four octaves of value noise, each twice as fine and half as strong, in 0..1.
inline float Fbm(float x, float y, uint32_t seed) {
    float sum = 0, amp = 0.5f;
    for (int o = 0; o < 4; ++o, x *= 2, y *= 2, amp *= 0.5f) sum += amp * ValueNoise(x, y, seed + o);
    return sum / 0.9375f;
}

// A w x h texture painted from a function of each pixel's centre (straight-alpha colour).
std::shared_ptr<engine::Texture2D> PaintTexture(int w, int h, const std::function<engine::Color(float, float)>& shade);

// Art made on first use and shared for the rest of the run, kept in the asset registry as
// "<folder>/<key>" so that two games never share a key by chance.
template <class T, class Make>
std::shared_ptr<T> Cached(std::string_view folder, const std::string& key, Make&& make) {
    return engine::Assets::GetOrCreate<T>(std::string(folder) + "/" + key, std::function<std::shared_ptr<T>()>(make));
}

}  // namespace games::kit
