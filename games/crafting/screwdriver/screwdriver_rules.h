#pragma once
// The screwdriver's rules that need no world: which socket comes next, where the driver may go and
// where its shadow lies.
#include <functional>

#include "engine/math/math.h"

namespace games::screwdriver {

// Screw holder heights inside the socket: fully out and fully in.
inline constexpr float kScrewOut = 3.f;
inline constexpr float kScrewIn = 1.25f;

// A socket index other than num, drawn by draw(count) (uniform in 0 .. count - 1). With fewer than two
// sockets there is no other one: the only socket (0) is given back instead of drawing for ever.
int OtherSocket(int num, int count, const std::function<int(int)>& draw);
// A stored socket index read back as one of count sockets (0 when out of range).
int StoredSocket(int stored, int count);

// One axis of the drag: value clamped to [min, max], the minimum winning when the limits cross.
float ClampToLimit(float value, engine::Vector2 limit);

// The shadow under a driver dy units above it: its depth shift behind the driver and its size.
struct ShadowPose {
    float depthShift = 0;
    float scale = 1;
};
ShadowPose ShadowFor(float dy);

}  // namespace games::screwdriver
