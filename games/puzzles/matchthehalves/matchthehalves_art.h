#pragma once
// Match The Halves' pictures, drawn by code: twelve vehicles, each cut into its top and bottom half.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/render/sprite.h"

namespace games::matchthehalves::art {

inline constexpr int kVehicles = 12;
// Car, bus, fire truck, police car, taxi, ambulance, tractor, train, truck, race car, ice cream van, jeep.
const char* VehicleName(int vehicle);

// The whole vehicle, and its upper and lower half (the two halves of the same picture).
std::shared_ptr<engine::Sprite> Full(int vehicle);
std::shared_ptr<engine::Sprite> Top(int vehicle);
std::shared_ptr<engine::Sprite> Bottom(int vehicle);
// A pointing hand for the demonstration.
std::shared_ptr<engine::Sprite> Hand();
// A sky over a road.
std::shared_ptr<engine::Sprite> Backdrop();
// A soft card behind a half.
std::shared_ptr<engine::Sprite> Slot();

void DrawIcon(engine::Painter& p);

}  // namespace games::matchthehalves::art
