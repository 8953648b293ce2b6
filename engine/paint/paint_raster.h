#pragma once
// Internal to engine/paint: the loops that put one brush into a PaintTexture, in texel space (a stamp)
// or through a mesh triangle's texture coordinates (a world-space brush volume).
#include <cstdint>
#include <string_view>

#include "engine/math/math.h"
#include "engine/paint/paint_brush.h"
#include "engine/paint/paint_texture.h"

namespace engine {

// A world-space brush volume: texel p paints with the footprint at
// (dot(p - center, axisX), dot(p - center, axisY), dot(p - center, axisZ)), each axis already divided
// by its half-size, so the volume is the unit ball (or the unit cube for shaped brushes).
struct BrushVolume {
    Vector3 center;
    Vector3 axisX, axisY, axisZ;
    float boundingRadius = 0.f;  // world radius that holds the whole volume
};

class PaintRaster {
public:
    // Texel-space stamp; true when a texel changed.
    static bool Stamp(PaintTexture& target, const PaintBrush& brush, Vector2 center);
    // The part of one triangle (texel-space corners t, world corners p) inside the volume; texels
    // already painted under this serial are skipped. True when a texel changed.
    static bool Triangle(PaintTexture& target, const PaintBrush& brush, const BrushVolume& volume, const Vector2 t[3],
                         const Vector3 p[3], uint16_t serial);
    // The volume of a world-space brush centred at center, facing along normal (any direction
    // when zero).
    static BrushVolume VolumeOf(const PaintBrush& brush, const Vector3& center, const Vector3& normal);
};

// One warning per distinct message for the whole run, so a bad brush in a per-frame call does not
// flood the log.
void PaintWarnOnce(std::string_view message);

}  // namespace engine
