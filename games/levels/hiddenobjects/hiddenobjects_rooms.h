#pragma once
// The rooms: their ids (the level records' and the play order's), names, looks, what each hides and
// which room opens it.
#include <array>
#include <vector>

#include "games/levels/hiddenobjects/hiddenobjects_art.h"

namespace games::hiddenobjects {

inline constexpr float kRoomWidth = 14, kRoomHeight = 18;
// Objects keep this far from the room's sides and top and bottom, so the camera can centre each one.
inline constexpr float kEdgeX = 1.4f, kEdgeY = 2.3f;
inline constexpr float kMinApart = 1.35f;
inline constexpr int kClutterCount = 64;

struct RoomDesign {
    const char* id;
    const char* title;
    bool premium;
    const char* requiredId;    // id of the room to finish first; "" for none
    const char* requiresName;  // its name, for the hint
    art::RoomStyle style;
    std::array<const char*, 4> kinds;  // the first kind has four objects, the others three
    uint32_t seed;
};

// Regular rooms first, in play order, then the premium ones.
const std::vector<RoomDesign>& Rooms();

}  // namespace games::hiddenobjects
