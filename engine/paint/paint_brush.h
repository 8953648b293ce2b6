#pragma once
// Brushes of the painting layer: a plain value that says what one stamp looks like (footprint, colour,
// blending, opacity). Every paint call of the layer takes one; components keep one as a setting.
//
// The footprint is a round brush (an ellipse of `size`, soft toward the rim by `hardness`) or, with a
// `shape` texture, that texture's alpha stretched over `size`. Its strength at a texel, w, is
// opacity × the footprint there (0..1); `blend` says what w does to the texel (table below).
// `size` is in texels of the painted texture (BrushSpace::Texels) or in world units on a mesh's
// surface (BrushSpace::World: a sphere, or an ellipsoid when the two sizes differ).
//
//   engine::PaintBrush soap = engine::PaintBrush::Sphere(0.15f, engine::Color::white);   // world radius
//   soap.opacity = 0.6f;
//   engine::PaintBrush ink = engine::PaintBrush::Textured(starTexture, polishColour, 0.5f);  // texels
//   engine::PaintBrush snow = engine::PaintBrush::Round(56, engine::Color::white);        // 56 texels wide
//   snow.blend = engine::PaintBlend::Subtract;
//   snow.hardness = 0;                                                                     // linear falloff
#include <memory>

#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace engine {

// What a stamp of strength w does to a texel. On RGBA textures c is the brush colour; on one-channel
// textures the value takes c.r (and Normal weighs it by c.a). Results round to the nearest byte.
enum class PaintBlend {
    Normal,    // the colour at alpha w·c.a laid over the texel (straight alpha): alpha never falls
    Replace,   // every channel moves toward c by w; w = 1 makes the texel exactly c
    Add,       // every channel + c·w, held at 255
    Subtract,  // every channel − c·w, held at 0 (a one-channel mask loses c.r·w)
    Multiply,  // every channel moves toward texel × c by w: darkens, never lightens
    Erase,     // alpha (the value of a one-channel texture) moves toward 0 by w; c is not used
};

enum class BrushSpace { Texels, World };

struct PaintBrush {
    Color color = Color::white;
    PaintBlend blend = PaintBlend::Normal;
    float opacity = 1.f;  // 0..1
    // Round brushes: full strength out to hardness × the radius, then falling linearly to 0 at the rim
    // (1 is a hard edge, 0 a cone). Shaped brushes ignore it.
    float hardness = 1.f;
    // When set, the footprint is this texture's alpha (the red channel of an R8 texture) over the
    // brush's rectangle instead of the round shape.
    std::shared_ptr<Texture2D> shape;
    Vector2 size{16.f, 16.f};  // full width and height of the footprint
    float angle = 0.f;         // degrees, counter-clockwise: turns the footprint about its centre
    BrushSpace space = BrushSpace::Texels;

    // A round brush `diameter` wide.
    static PaintBrush Round(float diameter, Color color, BrushSpace space = BrushSpace::Texels);
    // A world-space sphere of the given radius.
    static PaintBrush Sphere(float radius, Color color);
    // The shape texture at `scale` times its own pixel size, tinted with `color`.
    static PaintBrush Textured(std::shared_ptr<Texture2D> shape, Color color, float scale = 1.f);

    // Why this brush paints nothing, or null when it is usable.
    const char* Problem() const;
};

}  // namespace engine
