/*
 * Holds the level table and the counting of an attempt, with no engine types, so the rules can run
 * without a scene. Attempt::For copies a level's numbers into a fresh count, and then Hit or Miss
 * is called once per knife and returns what comes next. Neither checks gameOverOrCompleted, so the
 * caller must stop after a Win or Lose.
 */
#include "games/knife/knifethrow/knifethrow_rules.h"

#include <algorithm>
#include <cmath>

namespace games::knifethrow {

int KnifeLevelData::GetMaxAllowedMisses() const { return std::max(0, totalKnives - knivesToHitToWin); }

bool KnifeLevelData::WithinLimits() const {
    return targetIndex >= 0 && targetIndex < kTargets && knifePrefabIndex >= 0 && knifePrefabIndex < kKnives &&
           knivesToHitToWin >= 1 && knivesToHitToWin <= kMaxHitsToWin && totalKnives >= knivesToHitToWin &&
           allowedMisses >= 0 && rotationChangeInterval > 0;
}

const std::vector<KnifeLevelData>& LevelRecords() {
    // target, speed, reverse, ping-pong, interval, knife, knives, to win, misses
    static const std::vector<KnifeLevelData> levels{
        {0, 40, false, false, 2.f, 0, 4, 4, 0},  {1, 55, true, false, 2.f, 1, 5, 5, 0},
        {2, 60, false, false, 2.f, 2, 6, 5, 1},  {3, 70, false, true, 4.5f, 3, 6, 6, 0},
        {4, 80, true, false, 2.f, 4, 7, 6, 1},   {5, 90, false, true, 3.5f, 0, 7, 7, 0},
        {0, 95, false, false, 2.f, 1, 7, 6, 1},  {1, 90, true, true, 3.5f, 2, 7, 7, 0},
        {2, 110, false, false, 2.f, 3, 7, 5, 2}, {3, 110, false, true, 3.f, 4, 7, 7, 0},
        {4, 120, true, false, 2.f, 0, 7, 6, 1},  {5, 120, false, true, 2.8f, 2, 7, 7, 0},
    };
    return levels;
}

Attempt Attempt::For(const KnifeLevelData& level) {
    Attempt a;
    a.remainingKnives = level.totalKnives;
    a.allowedMisses = level.allowedMisses;
    a.hitsToWin = level.knivesToHitToWin;
    return a;
}

Outcome Attempt::Hit() {
    --remainingKnives;
    ++successfulHits;
    // The win is tested before the knives run out, because the last knife may be the winning one:
    // with 4 knives and 4 to win, the fourth hit leaves none and still wins.
    if (successfulHits >= hitsToWin) {
        gameOverOrCompleted = true;
        return Outcome::Win;
    }
    if (remainingKnives <= 0) {
        gameOverOrCompleted = true;
        return Outcome::Lose;
    }
    return Outcome::NextKnife;
}

Outcome Attempt::Miss() {
    ++currentMisses;
    --remainingKnives;
    // More misses than allowed, or no knife left to win with, ends the attempt.
    if (currentMisses > allowedMisses || remainingKnives <= 0) {
        gameOverOrCompleted = true;
        return Outcome::Lose;
    }
    return Outcome::NextKnife;
}

std::vector<bool> FilledIcons(int icons, int count) {
    std::vector<bool> filled(static_cast<size_t>(std::max(0, icons)));
    // With 7 icons and a count of 4, icons 3 to 6 are filled. A count above the number of icons
    // fills them all.
    for (int i = 0; i < icons; ++i) filled[static_cast<size_t>(i)] = i >= icons - count;
    return filled;
}

bool IsWinnable(const KnifeLevelData& level, float gapDegrees) {
    if (!level.WithinLimits()) return false;
    // A target standing still takes one knife where every throw lands.
    if (std::abs(level.rotationSpeed) < 1e-3f) return level.knivesToHitToWin <= 1;
    // Swinging to and fro, the target brings only the arc of one swing to the thrower.
    const float arc = level.pingPongRotation ? std::abs(level.rotationSpeed) * level.rotationChangeInterval : 360.f;
    // On a full circle n knives need n gaps, since the last also neighbours the first; on an arc
    // they need n - 1. At 70 degrees per second for 4.5 seconds the arc is 315, so 6 knives fit
    // with gaps of up to 63 degrees.
    if (arc >= 360.f) return static_cast<float>(level.knivesToHitToWin) * gapDegrees < 360.f;
    return static_cast<float>(level.knivesToHitToWin - 1) * gapDegrees <= arc;
}

}  // namespace games::knifethrow
