#pragma once
// Insect Smash's pictures and sounds, drawn and synthesized by code: the four insects seen from
// above in parts (the body, a leg, an antenna, a wing) so that their legs can walk and their wings
// buzz, the squash mark and the crunch of each, the tiled kitchen floor, the mode buttons' plates
// and pictures, and the home tile.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace games::insectsmash::art {

enum class Kind { Ant = 0, Bug = 1, Cockroach = 2, Fly = 3 };
inline constexpr int kKinds = 4;

// A limb of the right side, in the insect's units (its centre the origin, its head towards +y):
// where it joins the body, its angle from +x counter-clockwise and its length. The left one is its
// mirror image.
struct Limb {
    engine::Vector2 hip;
    float angle = 0;
    float length = 0;
};

// How one kind is built.
struct Look {
    const char* name;
    engine::Vector2 size;  // the insect's rectangle
    Limb legs[3];          // front, middle, hind
    float stride;          // degrees a leg swings either way while walking
    float gaitSeconds;     // one full step of all six legs
    bool antennae;
    Limb antenna;
    bool wings;
    Limb wing;
    engine::Color body;   // the colour the middle of its back shows
    engine::Color splat;  // the colour its squash mark shows
    float splatSize;      // the squash mark's side
};
const Look& LookOf(Kind kind);

// A part's picture is drawn along +x from its joint (for the leg, antenna and wing); the part's
// rectangle is its length long and this share of it wide.
inline constexpr float kLegWidth = 0.5f, kAntennaWidth = 0.7f, kWingWidth = 0.5f;

std::shared_ptr<engine::Sprite> Body(Kind kind);
std::shared_ptr<engine::Sprite> Leg(Kind kind);
std::shared_ptr<engine::Sprite> Antenna(Kind kind);
std::shared_ptr<engine::Sprite> Wing();
std::shared_ptr<engine::Sprite> Splat(Kind kind);
// The whole insect standing, for its mode button.
std::shared_ptr<engine::Sprite> Picture(Kind kind);

// The squash of each kind: the finger's tap on the floor, the crack of its shell, the squish.
std::shared_ptr<engine::AudioClip> Squash(Kind kind);
// A mode button's click.
std::shared_ptr<engine::AudioClip> Click();

inline const engine::Color kTile(0.93f, 0.89f, 0.8f);
inline const engine::Color kSelected(1.f, 0.76f, 0.22f);      // a lit one
inline const engine::Color kUnselected(0.86f, 0.84f, 0.81f);  // a plain plate low on its side
// The kitchen floor: cream tiles with grey grout.
std::shared_ptr<engine::Sprite> Floor();
// A mode button's round plate, plain or lit.
std::shared_ptr<engine::Sprite> Plate(bool selected);
// The mixed mode's button: a die on a plate, plain or lit.
std::shared_ptr<engine::Sprite> RandomPlate(bool active);
// The home tile: a cockroach and an ant on the tiles beside a fresh squash mark.
void DrawIcon(engine::Painter& p);

}  // namespace games::insectsmash::art
