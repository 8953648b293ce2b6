#pragma once
// A colour gradient over 0..1 with separate colour and alpha keys (line, trail and particle colours).
#include <vector>

#include "engine/math/math.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0.f;
};
struct GradientAlphaKey {
    float alpha = 1.f;
    float time = 0.f;
};
enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    Gradient() = default;
    // Two keys each: start and end.
    static Gradient TwoColors(const Color& start, const Color& end);

    // Keys are sorted by time; at most 8 of each are kept, as the designer tools allow.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    GradientMode mode = GradientMode::Blend;

    // Before the first key and after the last the end keys hold; no keys reads white.
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> colorKeys_{{Color::white, 0.f}, {Color::white, 1.f}};
    std::vector<GradientAlphaKey> alphaKeys_{{1.f, 0.f}, {1.f, 1.f}};
};

}  // namespace engine
