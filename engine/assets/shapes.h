#pragma once
// Procedural sprites: anti-aliased white (or coloured) shapes made on the CPU, cached by their
// parameters in the asset registry, so asking twice gives the same sprite. Tint them with
// SpriteRenderer::color or an image colour.
#include <memory>

#include "engine/math/math.h"
#include "engine/render/sprite.h"

namespace engine {

struct Shapes {
    static constexpr float kPixelsPerUnit = 100.f;

    // A filled disc, diameter pixels wide.
    static std::shared_ptr<Sprite> Circle(int diameter = 128, Color color = Color::white);
    // A ring whose band is thickness (0..1) of the radius.
    static std::shared_ptr<Sprite> Ring(int diameter = 128, float thickness = 0.2f, Color color = Color::white);
    // A rounded rectangle; its corners are the nine-slice border, so it stretches cleanly.
    static std::shared_ptr<Sprite> RoundedRect(int width = 128, int height = 128, int radius = 24,
                                               Color color = Color::white);
    // A star with points tips; inner is the inner radius as a share of the outer.
    static std::shared_ptr<Sprite> Star(int diameter = 128, int points = 5, float inner = 0.45f,
                                        Color color = Color::white);
    // A soap bubble: translucent body, brighter rim and a highlight.
    static std::shared_ptr<Sprite> Bubble(int diameter = 128, Color tint = Color::white);
    // Linear gradient from a to b, bottom to top (vertical) or left to right.
    static std::shared_ptr<Sprite> Gradient(int width, int height, Color a, Color b, bool vertical = true);
    // Radial gradient from inner (centre) to outer (rim), outside the disc clear.
    static std::shared_ptr<Sprite> RadialGradient(int diameter, Color inner, Color outer);
    // A solid square, for bars and flat fills.
    static std::shared_ptr<Sprite> Square(int size = 4, Color color = Color::white);

    // Coverage of a signed distance (pixels, negative inside) with a one-pixel soft edge.
    static float Coverage(float signedDistance) {
        float c = 0.5f - signedDistance;
        return c < 0.f ? 0.f : (c > 1.f ? 1.f : c);
    }
};

}  // namespace engine
