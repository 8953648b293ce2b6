#pragma once
// The carpet game's pictures, meshes, shaders and sounds, all made by code: five woven rug patterns
// (medallion, kilim stripes, lattice, modern circles, octagon runner), the grime of a dirty rug, soap
// foam and dirty lather, the wash-yard floor, the puddle, the particle sprites, the tutorial hand and
// the machines' loops. Textures are made once and shared.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace games::carpet::art {

inline constexpr float kCarpetWidth = 3.8f;   // world units across
inline constexpr float kCarpetLength = 5.6f;  // world units along the roll
inline constexpr int kRugStyles = 5;

// The clean rug of a style (0..kRugStyles-1), texels 512 x 768.
std::shared_ptr<engine::Texture2D> RugPattern(int style);
// Dust, stains, footprints and specks of a dirty rug: rgb the dirt's colour, alpha its amount.
std::shared_ptr<engine::Texture2D> Grime(int seed);
// Fine fibre noise, tiled over the pile.
std::shared_ptr<engine::Texture2D> Pile();
// Tiling bubbles: white soap foam and grey-brown lather.
std::shared_ptr<engine::Texture2D> Foam();
std::shared_ptr<engine::Texture2D> Lather();
std::shared_ptr<engine::Texture2D> FloorTiles();
std::shared_ptr<engine::Texture2D> Puddle();

// Particle and shadow sprites.
std::shared_ptr<engine::Texture2D> SoftDot(engine::Color inner);
std::shared_ptr<engine::Texture2D> BubbleRing();
std::shared_ptr<engine::Texture2D> Sparkle();
std::shared_ptr<engine::Texture2D> Droplet();
std::shared_ptr<engine::Texture2D> FanBlades();
// The tutorial hand: a pointing hand, fingertip at the top centre.
std::shared_ptr<engine::Sprite> Hand();

// A flat sheet in the xz plane facing up, centred, uv 0..1 across it.
std::shared_ptr<engine::Mesh> Sheet(float width, float length, int cellsX, int cellsZ, const char* name);

// Materials on the carpet's own shaders (registered on first use).
// The dirty rug: its pattern faded under the grime.
std::shared_ptr<engine::Material> DirtyRug(int style, int seed);
// A paint layer: `look` tinted, shown where the layer is painted (or everywhere as _Reveal rises).
std::shared_ptr<engine::Material> Layer(std::shared_ptr<engine::Texture2D> look, engine::Color tint, float gloss,
                                        engine::Vector2 tiling);
// A lit solid colour for the machines.
std::shared_ptr<engine::Material> Plastic(engine::Color colour, float gloss = 0.5f);
std::shared_ptr<engine::Material> Transparent(std::shared_ptr<engine::Texture2D> texture, engine::Color tint);
std::shared_ptr<engine::Material> Particles(std::shared_ptr<engine::Texture2D> texture, bool additive);

// Sounds.
std::shared_ptr<engine::AudioClip> SprayLoop();
std::shared_ptr<engine::AudioClip> ScrubLoop();
std::shared_ptr<engine::AudioClip> PourLoop();
std::shared_ptr<engine::AudioClip> WipeLoop();
std::shared_ptr<engine::AudioClip> RollOut();
std::shared_ptr<engine::AudioClip> CarpetComplete();

}  // namespace games::carpet::art
