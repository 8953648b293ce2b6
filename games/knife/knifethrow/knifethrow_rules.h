#pragma once
// Knife Throw's rules without a world: the level record, the level table, the count of one attempt
// (hits, misses, knives left), the knife-count icons and a level's winnability on the target's rim.
#include <vector>

namespace games::knifethrow {

// One level: which target and knife, how the target turns, how many knives and what wins.
struct KnifeLevelData {
    static constexpr int kTargets = 6;  // targetIndex 0..5
    static constexpr int kKnives = 5;   // knifePrefabIndex 0..4
    static constexpr int kMaxHitsToWin = 7;

    int targetIndex = 0;
    float rotationSpeed = 50;  // degrees per second
    bool reverseDirection = false;
    bool pingPongRotation = false;
    float rotationChangeInterval = 2;
    int knifePrefabIndex = 0;
    int totalKnives = 7;
    int knivesToHitToWin = 7;
    int allowedMisses = 0;  // knife-on-knife hits tolerated; one more loses the attempt

    // The most misses the knives leave room for; the attempt itself uses allowedMisses as stored.
    int GetMaxAllowedMisses() const;
    // Within the record's limits (target, knife and hits to win), with knives enough to win.
    bool WithinLimits() const;
};

// The game's level records, played in order and from the first again after the last.
const std::vector<KnifeLevelData>& LevelRecords();

// What one knife's end brings.
enum class Outcome { NextKnife, Win, Lose };

// The count of one attempt at a level.
struct Attempt {
    int remainingKnives = 0;
    int allowedMisses = 0;
    int currentMisses = 0;
    int hitsToWin = 0;
    int successfulHits = 0;
    bool gameOverOrCompleted = false;

    static Attempt For(const KnifeLevelData& level);
    // A knife stuck in the target.
    Outcome Hit();
    // A knife that struck a knife already stuck and fell.
    Outcome Miss();
};

// Which of n knife icons show a knife still to throw: the last count of them.
std::vector<bool> FilledIcons(int icons, int count);

// Whether every knife the level needs fits on the rim a turning target brings past the thrower (all
// of it, or one swing's arc when it swings to and fro), each at least gapDegrees from the others, so
// that a player timing the throws can always win.
bool IsWinnable(const KnifeLevelData& level, float gapDegrees);

}  // namespace games::knifethrow
