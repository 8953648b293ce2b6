#pragma once
// Furniture modelled in code, for games that furnish a room: televisions, carpets, coffee tables,
// couches, house plants and lamps, three styles of each. A piece is a list of coloured parts, each a
// mesh with its pose, standing on the floor at its origin (y up) with its front towards -z; sizes are
// in metres. `PlaceFurniture` makes the parts as lit mesh objects under one parent.
//
//   kit::Furniture couch = kit::furniture::Couch(kit::furniture::kCorner);
//   engine::GameObject* go = kit::PlaceFurniture(categoryRoot, "Couch_Corner", couch, {.at = {0, 0, 1.4f}});
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render/mesh.h"
#include "games/common/builders.h"

namespace games::kit {

struct FurniturePart {
    std::string name;
    std::shared_ptr<engine::Mesh> mesh;
    engine::Color colour = engine::Color::white;
    float gloss = 0.2f;
    PartPose pose{};
};
using Furniture = std::vector<FurniturePart>;

namespace furniture {

// Each builder takes its style (0, 1 or 2; others read as 0).
// Televisions: a flat screen on a low cabinet, a boxy old set on legs, a wide screen with a sound bar.
enum TelevisionStyle { kFlatOnCabinet = 0, kRetroSet = 1, kWideWithSoundBar = 2 };
Furniture Television(int style);
// Carpets: a rectangle with a border, a round rug with rings, a striped runner.
enum CarpetStyle { kBordered = 0, kRound = 1, kStriped = 2 };
Furniture Carpet(int style);
// Coffee tables: a wooden table with a shelf, a round glass top on a pedestal, a padded ottoman.
enum CoffeeTableStyle { kWooden = 0, kRoundGlass = 1, kOttoman = 2 };
Furniture CoffeeTable(int style);
// Couches: a three-seater, a two-seat loveseat with rolled arms, a corner couch.
enum CouchStyle { kThreeSeater = 0, kLoveseat = 1, kCorner = 2 };
Furniture Couch(int style);
// Plants: a leafy fern in a pot, a cactus, a tall palm.
enum PlantStyle { kFern = 0, kCactus = 1, kPalm = 2 };
Furniture Plant(int style);
// Lamps: a floor lamp with a drum shade, an arc lamp, a small lamp on a side table.
enum LampStyle { kFloorDrum = 0, kArc = 1, kTableLamp = 2 };
Furniture Lamp(int style);

// The piece's extent: the box around all its parts in the piece's own space.
engine::Bounds BoundsOf(const Furniture& piece);

}  // namespace furniture

// The piece's parts as lit mesh objects under a new object placed in parent.
engine::GameObject* PlaceFurniture(engine::GameObject* parent, const std::string& name, const Furniture& piece,
                                   const PartPose& pose = {});

}  // namespace games::kit
