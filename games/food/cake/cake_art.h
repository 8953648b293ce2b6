#pragma once
// The cake maker's art, made by code: the cake shapes with their cream coat and piped border, the
// icing balls, the piping bag and the spatula, the turntable, the four decorations (cherry,
// umbrella, pastry, little tree) with their dispensers, the kitchen and the plain backdrop, the
// button pictures and the sounds. Everything is made once per world and shared by the copies.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace games::cake::art {

enum class CakeKind { Round, Square, Heart, Tiered };
inline constexpr CakeKind kCakeKinds[] = {CakeKind::Round, CakeKind::Square, CakeKind::Heart, CakeKind::Tiered};

enum class Item { Cherry, Umbrella, Pastry, Tree };
inline constexpr Item kItems[] = {Item::Cherry, Item::Umbrella, Item::Pastry, Item::Tree};

// The icing colours in the order of the colour buttons: red, blue, green, yellow.
extern const engine::Color kIcing[4];

struct CakeShapeArt {
    std::shared_ptr<engine::Mesh> sponge;  // also the collider
    std::shared_ptr<engine::Mesh> coat;    // the cream base coat (the decorating layer)
    std::shared_ptr<engine::Mesh> border;  // the piped border shown when smoothing is done
    std::shared_ptr<engine::Mesh> glaze;   // the clear glaze over the smoothed icing
    float top = 0;                         // height of the top above the shape's origin
    float spotRadius = 0;                  // where decoration spots sit on the top
};
CakeShapeArt CakeShape(CakeKind kind);

std::shared_ptr<engine::Mesh> BallMesh();
std::shared_ptr<engine::Mesh> SmoothedMesh();
std::shared_ptr<engine::Material> IcingMaterial(int colour);
std::shared_ptr<engine::Material> SpongeMaterial();
std::shared_ptr<engine::Material> CreamMaterial();
std::shared_ptr<engine::Material> GlazeMaterial();
std::shared_ptr<engine::Material> Lit(engine::Color colour, float gloss = 0.4f, bool vertexColours = false);
std::shared_ptr<engine::Material> Textured(std::shared_ptr<engine::Texture> texture, float gloss = 0.2f);

// Decorations, standing along +z in the units their fill scale expects.
std::shared_ptr<engine::Mesh> ItemMesh(Item item);
std::shared_ptr<engine::Material> ItemMaterial(Item item);
std::vector<std::shared_ptr<engine::Material>> PastryLooks();
engine::Vector3 ItemScale(Item item);  // the scale a filled spot grows its item to
const char* SpotTag(Item item);
const char* GunTag(Item item);

// The piping bag (nozzle at the origin, pointing along +z) and its tip; the spatula's blade and handle.
std::shared_ptr<engine::Mesh> PipingBagMesh();
std::shared_ptr<engine::Mesh> PipingTipMesh();
std::shared_ptr<engine::Mesh> SpatulaMesh();
std::shared_ptr<engine::Mesh> DispenserMesh(Item item);  // a decoration gun's cup at the end of its arm
std::shared_ptr<engine::Mesh> ArmMesh(float length);
std::shared_ptr<engine::Mesh> PlateMesh();
std::shared_ptr<engine::Mesh> PedestalMesh();
std::shared_ptr<engine::Mesh> BoardMesh();

std::shared_ptr<engine::Texture2D> KitchenTexture();
std::shared_ptr<engine::Texture2D> PlainBackdropTexture();
std::shared_ptr<engine::Texture2D> CounterTexture();
std::shared_ptr<engine::Texture2D> ShelfTexture();
std::shared_ptr<engine::Texture2D> BuntingTexture();
std::shared_ptr<engine::Texture2D> GlowTexture();

// Pictures of the buttons.
std::shared_ptr<engine::Sprite> ColourButton(int colour);
std::shared_ptr<engine::Sprite> ItemButton(Item item);
std::shared_ptr<engine::Sprite> RoundButton(engine::Color colour);
std::shared_ptr<engine::Sprite> Pill(engine::Color colour);
std::shared_ptr<engine::Sprite> CheckIcon();
std::shared_ptr<engine::Sprite> SpatulaIcon();
std::shared_ptr<engine::Sprite> ArrowIcon(bool faster);
std::shared_ptr<engine::Sprite> PictureIcon(bool scenery);
std::shared_ptr<engine::Sprite> MenuIcon(bool open);
std::shared_ptr<engine::Sprite> VibrationIcon();
std::shared_ptr<engine::Sprite> SparkleSprite();
std::shared_ptr<engine::Sprite> ConfettiSprite();

std::shared_ptr<engine::AudioClip> SquirtSound();
std::shared_ptr<engine::AudioClip> ScrapeSound();
std::shared_ptr<engine::AudioClip> CompletionJingle();

}  // namespace games::cake::art
