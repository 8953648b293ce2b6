#pragma once
// A small vector painter for procedural art: anti-aliased shapes filled with flat colours or
// gradients, composited "over" on a CPU canvas, then turned into a texture or a sprite. Game art,
// home-tile icons and button pictures are drawn with it.
//
//   engine::Painter p(256, 256);
//   p.UseUnits();                                   // draw in 0..1 across the canvas, y up
//   p.RoundedRect({0.5f, 0.5f}, {0.46f, 0.46f}, 0.1f, Paint::Linear({0, 0}, sky0, {0, 1}, sky1));
//   p.Circle({0.5f, 0.55f}, 0.28f, Paint::Radial({0.42f, 0.65f}, 0.3f, light, red));
//   p.Circle({0.5f, 0.55f}, 0.28f, Paint::Solid({0, 0, 0, 0.25f}), /*softness*/ 0.03f, {0.02f, -0.03f});  // shadow
//   auto sprite = p.ToSprite();
//
// Coordinates grow right and up (row 0 is the bottom, as textures store it). A shape's softness
// widens its edge (a blurred shadow); its offset moves the whole shape.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color a = Color::white, b = Color::white;
    Vector2 p0{0, 0}, p1{0, 1};  // linear: from p0 (colour a) to p1 (colour b); radial: centre p0
    float radius = 1;            // radial: colour a at the centre, b at this distance

    static Paint Solid(Color c) { return {Kind::Solid, c, c}; }
    static Paint Linear(Vector2 from, Color a, Vector2 to, Color b) { return {Kind::Linear, a, b, from, to}; }
    static Paint Radial(Vector2 centre, float radius, Color inner, Color outer) {
        return {Kind::Radial, inner, outer, centre, {0, 0}, radius};
    }
    Color At(Vector2 p) const;
};

class Painter {
public:
    Painter(int width, int height, Color clear = Color(0, 0, 0, 0));

    int width() const { return width_; }
    int height() const { return height_; }

    // Draw in canvas pixels (the default) or in units where 0..1 spans the canvas's width.
    void UsePixels() { scale_ = 1; }
    void UseUnits() { scale_ = static_cast<float>(width_); }
    float pixelsPerUnit() const { return scale_; }

    // Any shape given by its signed distance (negative inside, in drawing units) within bounds.
    using Distance = std::function<float(Vector2)>;
    void Fill(const Distance& distance, Rect bounds, const Paint& paint, float softness = 0, Vector2 offset = {0, 0});

    void Circle(Vector2 centre, float radius, const Paint& paint, float softness = 0, Vector2 offset = {0, 0});
    void Ellipse(Vector2 centre, Vector2 radii, const Paint& paint, float angleDegrees = 0, float softness = 0,
                 Vector2 offset = {0, 0});
    void Ring(Vector2 centre, float radius, float thickness, const Paint& paint, float softness = 0);
    // half: half the width and height; angle turns it about its centre.
    void RoundedRect(Vector2 centre, Vector2 half, float cornerRadius, const Paint& paint, float angleDegrees = 0,
                     float softness = 0, Vector2 offset = {0, 0});
    // A thick line with round ends.
    void Line(Vector2 a, Vector2 b, float thickness, const Paint& paint, float softness = 0, Vector2 offset = {0, 0});
    // A closed polygon (any winding, may be concave); rounding grows it by that much with round corners.
    void Polygon(const std::vector<Vector2>& points, const Paint& paint, float rounding = 0, float softness = 0,
                 Vector2 offset = {0, 0});
    void Star(Vector2 centre, float outer, float inner, int points, const Paint& paint, float angleDegrees = 0,
              float softness = 0);
    // A band along a circle from one angle to another (degrees, counter-clockwise from +x).
    void Arc(Vector2 centre, float radius, float thickness, float fromDegrees, float toDegrees, const Paint& paint);

    // Multiplies every pixel's alpha by a shape's coverage (cuts the picture to it).
    void Mask(const Distance& distance);

    Color Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const std::vector<Color>& pixels() const { return pixels_; }

    std::shared_ptr<Texture2D> ToTexture() const;
    // The pixels as a texture holds them, without making one (any thread).
    RgbaImage ToImage() const;
    std::shared_ptr<Sprite> ToSprite(float pixelsPerUnit = 100.f, Vector2 pivot = {0.5f, 0.5f},
                                     Vector4 border = Vector4::zero) const;

    // Signed distances, for Fill and Mask.
    static float CircleDistance(Vector2 p, Vector2 centre, float radius);
    static float BoxDistance(Vector2 p, Vector2 centre, Vector2 half, float cornerRadius, float angleDegrees = 0);
    static float SegmentDistance(Vector2 p, Vector2 a, Vector2 b);
    static float PolygonDistance(Vector2 p, const std::vector<Vector2>& points);

private:
    void Blend(int x, int y, Color c, float coverage);

    int width_, height_;
    float scale_ = 1;
    std::vector<Color> pixels_;
};

// Straight-alpha "over" compositing.
Color Over(Color under, Color over);

}  // namespace engine
