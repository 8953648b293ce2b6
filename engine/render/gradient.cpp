/*
 * Turns a time into a colour by sampling two separate key lists, which SetKeys sorts by time so
 * that the sampler can walk them in order.
 */
#include "engine/render/gradient.h"

#include <algorithm>

namespace engine {

Gradient Gradient::TwoColors(const Color& start, const Color& end) {
    Gradient g;
    g.SetKeys({{start, 0.f}, {end, 1.f}}, {{start.a, 0.f}, {end.a, 1.f}});
    return g;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    // The cut comes after the sort, so of nine keys the one with the latest time is lost.
    if (colorKeys.size() > 8) colorKeys.resize(8);
    if (alphaKeys.size() > 8) alphaKeys.resize(8);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

namespace {
// Needs at least one key, since front and back of an empty vector are undefined; Evaluate checks
// this first.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get) -> decltype(get(keys[0])) {
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            // Fixed takes the key that ends the interval: with keys at 0, 0.5 and 1, a time of 0.2
            // gives the key at 0.5.
            if (mode == GradientMode::Fixed) return get(keys[i]);
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0.f ? (t - keys[i - 1].time) / span : 1.f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    // Reached when t is NaN, which fails every comparison above.
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float time) const {
    Color c = Color::white;
    if (!colorKeys_.empty()) c = Sample(colorKeys_, time, mode, [](const GradientColorKey& k) { return k.color; });
    float a = 1.f;
    if (!alphaKeys_.empty()) a = Sample(alphaKeys_, time, mode, [](const GradientAlphaKey& k) { return k.alpha; });
    c.a = a;
    return c;
}

}  // namespace engine
