#pragma once
// The blender's art and sounds, all made by code and shared through the asset registry: the four
// fruits (meshes, skins and button pictures), the juices, the blender with its glass jug, the
// serving glass and straw, the kitchen, the buttons' pictures and the sounds.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

namespace games::blender::art {

enum Fruit { kApple = 0, kBanana = 1, kStrawberry = 2, kPear = 3 };
inline constexpr int kFruitKinds = 4;

// The fruit's body (its pivot at its centre of mass) and skin; the stem and leaf are extra parts.
std::shared_ptr<engine::Mesh> FruitMesh(int fruit);
std::shared_ptr<engine::Material> FruitSkin(int fruit);
std::shared_ptr<engine::Mesh> StemMesh();
std::shared_ptr<engine::Mesh> LeafMesh();
std::shared_ptr<engine::Mesh> CalyxMesh();  // the strawberry's green crown
std::shared_ptr<engine::Material> LeafMaterial();
std::shared_ptr<engine::Material> StemMaterial();
// A picture of the fruit for its button.
std::shared_ptr<engine::Sprite> FruitPicture(int fruit);

// The juice's colour, and its materials in the jug and in the glass.
engine::Color JuiceColour(int fruit);
std::shared_ptr<engine::Material> JugJuice(int fruit);
std::shared_ptr<engine::Material> GlassJuice(int fruit);

// The blender: a column of juice 1 high with its pivot at the bottom, the jug's glass wall, its lid,
// the motor base, the blade and the ice pieces; the serving glass and its straw.
inline constexpr float kJugFloor = 1.55f, kJugTop = 5.3f, kJugRadius = 1.1f;
std::shared_ptr<engine::Mesh> JuiceColumn(float radius);
std::shared_ptr<engine::Mesh> JugWall();
std::shared_ptr<engine::Mesh> JugHandle();
std::shared_ptr<engine::Mesh> LidMesh();
std::shared_ptr<engine::Mesh> BaseMesh();
std::shared_ptr<engine::Mesh> BladeMesh();
std::shared_ptr<engine::Mesh> SwirlMesh();
std::shared_ptr<engine::Mesh> GlassWall();
std::shared_ptr<engine::Mesh> StrawMesh();
std::shared_ptr<engine::Material> Lit(engine::Color colour, float gloss);
std::shared_ptr<engine::Material> Clear(engine::Color colour, float gloss = 0.9f);
std::shared_ptr<engine::Material> Glow(engine::Color colour);
std::shared_ptr<engine::Material> StrawMaterial();
std::shared_ptr<engine::Material> CounterMaterial();
std::shared_ptr<engine::Material> TileMaterial();

// UI pictures.
std::shared_ptr<engine::Sprite> RoundButton(engine::Color colour);
std::shared_ptr<engine::Sprite> Pill(engine::Color colour);
std::shared_ptr<engine::Sprite> BlenderPicture();
std::shared_ptr<engine::Sprite> PourPicture();
std::shared_ptr<engine::Sprite> HandPicture();
std::shared_ptr<engine::Sprite> VibrationPicture();
std::shared_ptr<engine::Sprite> SparkSprite();

// Sounds.
std::shared_ptr<engine::AudioClip> MotorHum();
std::shared_ptr<engine::AudioClip> FruitThud();
std::shared_ptr<engine::AudioClip> PourSound();
std::shared_ptr<engine::AudioClip> Cheer();

// The home tile: a blender full of strawberry juice beside a glass with a straw.
void DrawIcon(engine::Painter& p);

}  // namespace games::blender::art
