#pragma once
// Copy The Lines' rules, plain code: a level's dots and the connections to draw, a connection's key (the
// same whichever way it is drawn), whether a connection may still be drawn, and the checks a level list
// passes before it is played.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/sprite.h"

namespace games::copythelines {

// A connection between two dots; the direction matters only for the order the demo draws it in.
struct LinePair {
    int startDotIndex = 0;
    int endDotIndex = 0;
};

struct ConnectTheDotsLevelData {
    std::string name;                           // what the figure is, for designers and the log
    std::vector<engine::Vector2> dotPositions;  // in the play area's local coordinates
    std::vector<LinePair> validConnections;     // each once; the demo draws them in this order
    std::shared_ptr<engine::Sprite> backgroundSprite;
    std::shared_ptr<engine::AudioClip> levelAnnouncementClip;  // may be missing
};

// "1-3" for the connection between dots 3 and 1, whichever way it was drawn.
std::string ConnectionKey(int a, int b);

// Whether a to b is one of the level's connections and not drawn yet.
bool IsValidConnection(const ConnectTheDotsLevelData& level, const std::set<std::string>& completed, int a, int b);

// What keeps a level from being played to its end (a connection listed twice, an index past the dots,
// a dot joined to itself, nothing to draw); empty when it can be won.
std::vector<std::string> LevelProblems(const ConnectTheDotsLevelData& level);

// The connections a player can draw: distinct, between two different dots the level has. A level is
// complete once that many are drawn (the same as its list's length for a sound level).
int DrawableConnectionCount(const ConnectTheDotsLevelData& level);

}  // namespace games::copythelines
