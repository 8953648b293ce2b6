#pragma once
// Squid Dalgona's rules that need no world: the shapes stamped in the candy (the groove's centre line,
// its two walls, the gate across it, the needle's start and the finish), which shape comes next, and
// the digits of a reward's ad type.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace games::squiddalgona {

inline constexpr int kShapeCount = 18;
// Half the groove's width, the needle tip's radius and the walls' own half thickness, in world units.
inline constexpr float kGrooveHalfWidth = 0.3f;
inline constexpr float kTipRadius = 0.07f;
inline constexpr float kWallRadius = 0.05f;

struct ShapeOutline {
    std::string name;
    // The groove's centre line, a closed loop, anticlockwise, evenly spaced, about the shape's centre.
    std::vector<engine::Vector2> line;
    // The walls beside the groove (outside and inside), each a list of open runs of points.
    std::vector<std::vector<engine::Vector2>> walls;
    // The gate across the groove at the line's first point: the needle has to go the long way round.
    engine::Vector2 gateFrom, gateTo;
    engine::Vector2 start;   // the tip's home, just past the gate
    engine::Vector2 finish;  // the finish zone's centre, just before the gate
    float finishRadius = 0.16f;
    int startIndex = 0, finishIndex = 0;  // on line
};

// Shape i of kShapeCount (clamped), its largest radius about 2.5 units.
const ShapeOutline& Shape(int index);

// The shape after current of count: the next one, or the same one when the next is locked (the
// offer shows then); after the last, the first. The first two are always free.
struct NextShape {
    int shape;
    bool offer;  // the next shape is locked: the unlock offer shows and the shape stays
};
NextShape ShapeAfter(int current, int count, bool nextUnlocked);

// The first run of decimal digits in text as an int; -1 when there is none (or it does not fit).
int FirstNumber(std::string_view text);

// Distance from p to the nearest point of a closed polyline.
float DistanceToLoop(engine::Vector2 p, const std::vector<engine::Vector2>& loop);
// Distance from p to the nearest wall or the gate (the wall's own thickness not counted).
float DistanceToWalls(engine::Vector2 p, const ShapeOutline& shape);

}  // namespace games::squiddalgona
