#pragma once
// The ice-cream parlour's pictures, meshes, materials and sounds, all made by code and shared through
// the asset registry: the cones and their stand, the machine's chrome head, the sprinkles and fruits,
// the four parlour walls, the counter and its decor, the bar's buttons and item icons, and the
// machine's hum.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

namespace games::icecream::art {

// ---- soft serve
// The pieces' shared material: soft lit cream whose colour and rim each piece sets on its own copy.
std::shared_ptr<engine::Material> Cream();

// ---- cones (world units; the rim sits at height 0, the body hangs below it)
enum class ConeKind { Waffle, Choco, Cup };
std::shared_ptr<engine::Mesh> ConeBody(ConeKind kind);
std::shared_ptr<engine::Material> ConeMaterial(ConeKind kind);
// The chocolate band round a dipped cone's rim, and the lip of the cup.
std::shared_ptr<engine::Mesh> ConeRim(ConeKind kind);
std::shared_ptr<engine::Material> RimMaterial(ConeKind kind);
float ConeHeight(ConeKind kind);
float ConeRadius(ConeKind kind);

// ---- lit solids
std::shared_ptr<engine::Material> Lit(engine::Color colour, float gloss = 0.5f);
std::shared_ptr<engine::Material> LitTextured(std::shared_ptr<engine::Texture2D> texture, float gloss = 0.4f);
std::shared_ptr<engine::Material> Chrome();
std::shared_ptr<engine::Material> Unlit(std::shared_ptr<engine::Texture2D> texture, bool transparent);

// ---- sprinkles and fruits
std::shared_ptr<engine::Mesh> RodSprinkle();
std::shared_ptr<engine::Mesh> PearlSprinkle();
std::shared_ptr<engine::Mesh> ConfettiSprinkle();
std::vector<std::shared_ptr<engine::Material>> RainbowSprinkles();
std::vector<std::shared_ptr<engine::Material>> ChocolateSprinkles();
std::vector<std::shared_ptr<engine::Material>> PearlColours();
std::vector<std::shared_ptr<engine::Material>> ConfettiColours();

enum class FruitKind { Strawberry, Cherry, Blueberry, Kiwi, Banana };
// One fruit's parts, each a mesh and its material, in the fruit's own space (about 0.3 units across).
struct Part {
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
    engine::Vector3 position;
    engine::Vector3 euler;
    engine::Vector3 scale{1, 1, 1};
};
std::vector<Part> Fruit(FruitKind kind);

// ---- the scene's pictures
inline constexpr int kBackgrounds = 4;
// A parlour wall (0: pink stripes, 1: mint polka dots, 2: sky and clouds, 3: warm wood café).
std::shared_ptr<engine::Sprite> Background(int index);
std::shared_ptr<engine::Sprite> Sunburst();
std::shared_ptr<engine::Sprite> Counter();
std::shared_ptr<engine::Sprite> SprinkleJar();
std::shared_ptr<engine::Sprite> MenuBoard();
std::shared_ptr<engine::Sprite> SoftDot();

// ---- the bar
// The six category buttons as the bar shows them, plain and chosen.
std::shared_ptr<engine::Sprite> CategoryButton(int category, bool highlighted);
std::shared_ptr<engine::Sprite> Card();
std::shared_ptr<engine::Sprite> PanelBack();
std::shared_ptr<engine::Sprite> Glow();
std::shared_ptr<engine::Sprite> ResetButton();
// Item icons.
std::shared_ptr<engine::Sprite> ColourIcon(engine::Color colour);
std::shared_ptr<engine::Sprite> SprinkleIcon(int kind);
std::shared_ptr<engine::Sprite> FruitIcon(FruitKind kind);
std::shared_ptr<engine::Sprite> ConeIcon(ConeKind kind);

// ---- sounds
std::shared_ptr<engine::AudioClip> MachineHum();
std::shared_ptr<engine::AudioClip> Plop();
std::shared_ptr<engine::AudioClip> Tick();

}  // namespace games::icecream::art
