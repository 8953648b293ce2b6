/*
 * These are stateless functions over the grid and the face directions. A cell index becomes a
 * position through CellCoordinate, and LayerIndex turns a position back into an index. A turn is
 * recorded by passing a face's direction through Remap, and IsSolved then compares colours by
 * those directions. Several lookups use the enum value as an array index, so the order of
 * CubeletDirection must match the tables here.
 */
#include "games/puzzles/rubikcube/rubikcube_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/math/mathf.h"

namespace games::rubikcube {

using engine::Vector3;

namespace {

// The names must stay in lower case and in enum order: only the input is lowered, and the matching
// index is cast to the direction.
constexpr std::array<std::string_view, 6> kNames = {"top", "bottom", "north", "south", "west", "east"};

using D = CubeletDirection;
// Per axis, the clockwise image of Top, Bottom, North, South, West, East.
constexpr std::array<D, 6> kClockwiseX = {D::North, D::South, D::Bottom, D::Top, D::West, D::East};
// The sides cycle North, East, South, West and back to North.
constexpr std::array<D, 6> kClockwiseY = {D::Top, D::Bottom, D::East, D::West, D::North, D::South};
// The cycle is Top, West, Bottom, East. Each table must hold every direction once, or the backward
// search for the opposite turn would lose a face.
constexpr std::array<D, 6> kClockwiseZ = {D::West, D::East, D::North, D::South, D::Bottom, D::Top};

}  // namespace

Vector3 Outward(CubeletDirection direction) {
    switch (direction) {
        case D::Top:
            return {0, 1, 0};
        case D::Bottom:
            return {0, -1, 0};
        case D::North:
            return {0, 0, 1};
        case D::South:
            return {0, 0, -1};
        case D::West:
            return {-1, 0, 0};
        case D::East:
            return {1, 0, 0};
        case D::None:
            break;
    }
    return Vector3::zero;
}

std::optional<CubeletDirection> DirectionFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        // Equal lengths keep the character index in range and stop "Eastern" from matching "east".
        if (name.size() != kNames[i].size()) continue;
        // The cast to unsigned char below is needed because std::tolower is undefined for negative
        // character values.
        bool same = true;
        for (size_t k = 0; k < name.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(name[k])) == kNames[i][k];
        if (same) return static_cast<CubeletDirection>(i);
    }
    return std::nullopt;
}

CubeletDirection Remap(CubeletDirection direction, char axis, bool clockwise) {
    // None has the value 6, which would index past the six table entries.
    if (direction == D::None) return direction;
    const std::array<D, 6>* table = axis == 'X'   ? &kClockwiseX
                                    : axis == 'Y' ? &kClockwiseY
                                    : axis == 'Z' ? &kClockwiseZ
                                                  : nullptr;
    // An unknown axis, lower-case letters included, leaves the direction unchanged.
    if (!table) return direction;
    // For X, Top gives North clockwise; the other way, Top is found at index 3, so the answer is
    // South.
    if (clockwise) return (*table)[static_cast<size_t>(direction)];
    // Counter-clockwise is the clockwise table read backwards.
    for (size_t i = 0; i < table->size(); ++i)
        if ((*table)[i] == direction) return static_cast<CubeletDirection>(i);
    return direction;
}

float CellCoordinate(int i, int n) {
    // This simplifies to 1.03 * (i - (n - 1) / 2); for n = 3 the cells lie at -1.03, 0 and 1.03.
    // The 0.03 must agree with kCubeSpacing, or LayerIndex no longer inverts it.
    return (static_cast<float>(i) - static_cast<float>(n) / 2.f) + 0.03f * static_cast<float>(i) + 0.5f -
           0.03f * static_cast<float>(n - 1) / 2.f;
}

Vector3 CellPosition(int x, int y, int z, int n) {
    return {CellCoordinate(x, n), CellCoordinate(y, n), CellCoordinate(z, n)};
}

int LayerIndex(float localCoordinate, int n) {
    // With n = 3, a coordinate of 0.6 gives 0.58 + 1 = 1.58 and so layer 2. The clamp needs n to
    // be at least 1.
    const int index = engine::Mathf::RoundToInt(localCoordinate / kCubeSpacing + static_cast<float>(n - 1) / 2.f);
    return std::clamp(index, 0, n - 1);
}

// For n = 3, cell (0, 1, 2) has West and North in play, which makes it an edge piece.
bool FaceInPlay(CubeletDirection direction, int x, int y, int z, int n) {
    switch (direction) {
        case D::West:
            return x == 0;
        case D::East:
            return x == n - 1;
        case D::Bottom:
            return y == 0;
        case D::Top:
            return y == n - 1;
        case D::South:
            return z == 0;
        case D::North:
            return z == n - 1;
        case D::None:
            break;
    }
    return false;
}

Vector3 GetCardinalDirection(Vector3 v) {
    // The limit is 0.01 squared, which spares a square root.
    if (v.sqrMagnitude() < 0.0001f) return Vector3::zero;
    const float ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
    auto sign = [](float c) { return c < 0 ? -1.f : 1.f; };
    if (ax >= ay && ax >= az) return {sign(v.x), 0, 0};
    if (ay >= az) return {0, sign(v.y), 0};
    return {0, 0, sign(v.z)};
}

bool IsSolved(const std::vector<std::pair<CubeletDirection, CubeletColors>>& facesInPlay) {
    // The seventh slot takes faces with direction None, whose value is 6.
    std::array<CubeletColors, 7> seen;
    seen.fill(CubeletColors::Black);
    // The last colour met for a direction becomes its reference, and the second pass fails on any
    // face that differs. White then Red on Top stores Red, and White fails. An empty list counts
    // as solved.
    for (const auto& [direction, colour] : facesInPlay) seen[static_cast<size_t>(direction)] = colour;
    for (const auto& [direction, colour] : facesInPlay)
        if (direction != D::None && colour != seen[static_cast<size_t>(direction)]) return false;
    return true;
}

}  // namespace games::rubikcube
