/*
 * Decides which connections count, using one order-free key per pair of dots. Completed strokes
 * are looked up by that key, and the level check and the drawable count use it to detect repeats.
 */
#include "games/puzzles/copythelines/copythelines_rules.h"

#include <algorithm>

namespace games::copythelines {

std::string ConnectionKey(int a, int b) {
    // The dash keeps pairs distinct: without it, 1 with 23 and 12 with 3 would both read "123".
    return std::to_string(std::min(a, b)) + "-" + std::to_string(std::max(a, b));
}

bool IsValidConnection(const ConnectTheDotsLevelData& level, const std::set<std::string>& completed, int a, int b) {
    const int lo = std::min(a, b), hi = std::max(a, b);
    for (const LinePair& pair : level.validConnections) {
        if (std::min(pair.startDotIndex, pair.endDotIndex) != lo ||
            std::max(pair.startDotIndex, pair.endDotIndex) != hi)
            continue;
        // The first matching entry settles the answer, so a repeated listing does not allow a
        // second drawing.
        return completed.count(ConnectionKey(lo, hi)) == 0;
    }
    return false;
}

std::vector<std::string> LevelProblems(const ConnectTheDotsLevelData& level) {
    std::vector<std::string> problems;
    const int dots = static_cast<int>(level.dotPositions.size());
    if (level.validConnections.empty()) problems.push_back(level.name + ": nothing to draw");
    std::set<std::string> seen;
    for (const LinePair& pair : level.validConnections) {
        const std::string key = ConnectionKey(pair.startDotIndex, pair.endDotIndex);
        // The range is tested first, so 9-9 in a five-dot level is reported only as a missing dot.
        if (pair.startDotIndex < 0 || pair.endDotIndex < 0 || pair.startDotIndex >= dots || pair.endDotIndex >= dots)
            problems.push_back(level.name + ": " + key + " names a dot it does not have");
        else if (pair.startDotIndex == pair.endDotIndex)
            problems.push_back(level.name + ": " + key + " joins a dot to itself");
        // Runs for faulty pairs too, so one entry can yield two problems.
        if (!seen.insert(key).second) problems.push_back(level.name + ": " + key + " is listed twice");
    }
    return problems;
}

int DrawableConnectionCount(const ConnectTheDotsLevelData& level) {
    const int dots = static_cast<int>(level.dotPositions.size());
    // The set merges repeats: with four dots, 0-1, 1-0, 2-2 and 1-7 count as 1.
    std::set<std::string> keys;
    for (const LinePair& pair : level.validConnections)
        if (pair.startDotIndex >= 0 && pair.endDotIndex >= 0 && pair.startDotIndex < dots && pair.endDotIndex < dots &&
            pair.startDotIndex != pair.endDotIndex)
            keys.insert(ConnectionKey(pair.startDotIndex, pair.endDotIndex));
    return static_cast<int>(keys.size());
}

}  // namespace games::copythelines
