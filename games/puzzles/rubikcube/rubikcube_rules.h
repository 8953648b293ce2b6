#pragma once
// The rubik cube's rules apart from the world: the face directions and colours, how a quarter turn
// remaps a face's direction, where each small cube sits, which faces are on the outside, the layer a
// coordinate belongs to, the cardinal axis of a drag and the solved test.
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/math.h"

namespace games::rubikcube {

enum class CubeletDirection { Top = 0, Bottom = 1, North = 2, South = 3, West = 4, East = 5, None = 6 };
enum class CubeletColors { White = 0, Yellow = 1, Green = 2, Blue = 3, Orange = 4, Red = 5, Black = 6 };

inline constexpr float kCubeSpacing = 1.03f;
inline constexpr float kSmallCubeScale = 0.97f;

// The outward axis of a direction in the cube's frame (zero for None).
engine::Vector3 Outward(CubeletDirection direction);
// A face object's name read as a direction, whatever its letter case; none for any other name.
std::optional<CubeletDirection> DirectionFromName(std::string_view name);
// The direction a face looks after a quarter turn of its layer about the axis ('X', 'Y' or 'Z');
// clockwise is a turn of +90 degrees. None and the faces along the axis keep theirs.
CubeletDirection Remap(CubeletDirection direction, char axis, bool clockwise);

// The local coordinate of grid index i on a cube of n: the small cubes are centred on the origin at
// a pitch of 1.03.
float CellCoordinate(int i, int n);
engine::Vector3 CellPosition(int x, int y, int z, int n);
// The layer holding a local coordinate: halves round to the even index, then limited to 0 .. n - 1.
int LayerIndex(float localCoordinate, int n);
// A face is on the outside when its small cube lies in the outer layer on the side it looks to.
bool FaceInPlay(CubeletDirection direction, int x, int y, int z, int n);

// The unit axis of the largest component with its sign (ties: X before Y before Z); zero for a
// vector shorter than 0.01.
engine::Vector3 GetCardinalDirection(engine::Vector3 v);

// Solved when each direction shows one colour, whichever it is; faces looking nowhere are skipped.
bool IsSolved(const std::vector<std::pair<CubeletDirection, CubeletColors>>& facesInPlay);

}  // namespace games::rubikcube
