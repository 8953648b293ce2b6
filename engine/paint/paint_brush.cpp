/*
 * Builds brush values for common footprints and tells callers, through Problem(), why a brush
 * cannot paint; the rasterizer's Stamp() asks before it touches a texel.
 */
#include "engine/paint/paint_brush.h"

#include <cmath>

namespace engine {

PaintBrush PaintBrush::Round(float diameter, Color color, BrushSpace space) {
    PaintBrush b;
    b.size = Vector2(diameter, diameter);
    b.color = color;
    b.space = space;
    return b;
}

PaintBrush PaintBrush::Sphere(float radius, Color color) { return Round(2.f * radius, color, BrushSpace::World); }

PaintBrush PaintBrush::Textured(std::shared_ptr<Texture2D> shape, Color color, float scale) {
    PaintBrush b;
    b.color = color;
    // The size is read before the move below empties `shape`. A null shape keeps the default 16 x
    // 16 round footprint.
    if (shape) b.size = Vector2(shape->width() * scale, shape->height() * scale);
    b.shape = std::move(shape);
    return b;
}

const char* PaintBrush::Problem() const {
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes.
    if (!(size.x > 0.f) || !(size.y > 0.f) || !std::isfinite(size.x) || !std::isfinite(size.y))
        return "a brush size must be positive";
    if (!std::isfinite(opacity) || !std::isfinite(hardness) || !std::isfinite(angle))
        return "a brush setting is not a number";
    if (shape && (shape->width() <= 0 || shape->height() <= 0)) return "a brush shape texture is empty";
    return nullptr;
}

}  // namespace engine
