/*
 * Works out what an attempt plays and what winning it stores. ChooseLevel turns the saved progress
 * into a level and a record index; the draw functions then turn that record into knives, rim
 * objects and turns, and ProgressAfterCompletion turns the same choice into the next progress. The
 * functions keep no state of their own: they return new values, and the one thing they change is
 * the random source passed in. The order of draws therefore decides the outcome for a given
 * source.
 */
#include "games/knife/knifehit/knifehit_rules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace games::PVKnifeHit {

using engine::Vector2;

namespace {

// Meant for a level that no record covers. The distance runs to the nearest level a record does
// cover, so the upper end is maxLevel - 1: level 25 is 21 away from {1, 5} and 6 away from {5,
// 20}. On a tie the earlier record stays, and an empty list gives -1.
int NearestNormalRecord(const std::vector<NormalLevelConfiguration>& normals, int level) {
    int best = -1;
    long long bestDistance = LLONG_MAX;
    for (size_t i = 0; i < normals.size(); ++i) {
        const NormalLevelConfiguration& r = normals[i];
        const long long distance = level < r.minLevel ? static_cast<long long>(r.minLevel) - level
                                                      : static_cast<long long>(level) - (r.maxLevel - 1);
        if (distance < bestDistance) best = static_cast<int>(i), bestDistance = distance;
    }
    return best;
}

// A vector too short to have a direction becomes zero, which avoids a division by zero.
Vector2 Normalised(Vector2 v) {
    const float length = v.magnitude();
    return length > 0.00001f ? v / length : Vector2(0, 0);
}

}  // namespace

LevelChoice ChooseLevel(const SavedProgress& saved, const std::vector<NormalLevelConfiguration>& normals,
                        const std::vector<BossLevelConfiguration>& bosses, int testingNormalLevel,
                        int testingBossLevel) {
    LevelChoice choice;
    choice.currentLevel = testingNormalLevel != 0 ? testingNormalLevel : saved.normalLevel;
    choice.levelModifier = saved.levelModifier;
    // The saved target only decides whether a boss is due; which boss it is comes from the search
    // below. With the target at 4, level 5 is a boss level.
    if (testingBossLevel > 0 || choice.currentLevel == saved.bossTargetNormalLevel + 1) {
        for (size_t i = 0; i < bosses.size(); ++i) {
            const int target = bosses[i].targetNormalLevel;
            // The first match in list order wins, whether it comes from the test boss or from the
            // level just before this one.
            if (target == testingBossLevel || target == choice.currentLevel - 1) {
                choice.type = LevelType::BOSS_LEVEL;
                choice.record = static_cast<int>(i);
                return choice;
            }
        }
        engine::Log::Warning(
            engine::fmt::Format("[IngameManager] no boss record comes after level {0}; playing it as a normal level",
                                choice.currentLevel - 1));
    }
    choice.type = LevelType::NORMAL_LEVEL;
    for (size_t i = 0; i < normals.size(); ++i) {
        // maxLevel is exclusive, so with records {1, 5} and {5, 10} level 5 belongs to the second
        // alone.
        if (normals[i].minLevel <= choice.currentLevel && choice.currentLevel < normals[i].maxLevel) {
            choice.record = static_cast<int>(i);
            return choice;
        }
    }
    choice.record = NearestNormalRecord(normals, choice.currentLevel);
    if (choice.record >= 0) {
        engine::Log::Warning(engine::fmt::Format(
            "[IngameManager] no level record covers level {0}; playing levels {1} to {2}", choice.currentLevel,
            normals[choice.record].minLevel, normals[choice.record].maxLevel - 1));
    } else {
        engine::Log::Warning("[IngameManager] no level records; the attempt has nothing to throw at");
    }
    return choice;
}

SavedProgress ProgressAfterCompletion(const SavedProgress& saved, const LevelChoice& played,
                                      const std::vector<BossLevelConfiguration>& bosses, int testingNormalLevel) {
    SavedProgress next = saved;
    if (played.type == LevelType::BOSS_LEVEL) {
        for (const BossLevelConfiguration& boss : bosses) {
            // Takes the first larger target in list order, so the boss records must be sorted by
            // rising target for this to be the next boss. When none is larger the target stays as
            // it is.
            if (boss.targetNormalLevel > saved.bossTargetNormalLevel) {
                next.bossTargetNormalLevel = boss.targetNormalLevel;
                break;
            }
        }
    }
    // Returns before the level and the cycle are touched, so a test of level 30 does not start a
    // new cycle.
    if (testingNormalLevel != 0) return next;
    int level = played.currentLevel;
    // The cycle's last level wraps to level 1 and raises the modifier, so the shown number goes
    // on: 30 + 0 is followed by 1 + 30 = 31. The boss target set above is overwritten here, since
    // the bosses start over as well.
    if (level >= kLevelsPerCycle) {
        next.levelModifier = played.levelModifier + kLevelsPerCycle;
        level = 0;
        next.bossTargetNormalLevel = 4;
    }
    next.normalLevel = level + 1;
    return next;
}

int DrawBetween(engine::RandomSource& random, int lo, int hi) { return engine::random_draws::Range(random, lo, hi); }

int DrawKnifeCount(const NormalLevelConfiguration& record, engine::RandomSource& random) {
    const int knives = DrawBetween(random, record.minKnifeAmount, record.maxKnifeAmount);
    if (knives >= 1) return knives;
    engine::Log::Warning(engine::fmt::Format("[IngameManager] levels {0} to {1} drew {2} knives; throwing one",
                                             record.minLevel, record.maxLevel - 1, knives));
    return 1;
}

TargetObjectData DrawObjects(const NormalLevelConfiguration& record, engine::RandomSource& random) {
    TargetObjectData objects;
    auto count = [&random](float frequency, int lo, int hi) {
        const float v = engine::random_draws::Value(random);
        // The amount is drawn only when the roll succeeds, so a failed roll uses fewer draws and
        // shifts those that follow. A roll of exactly 0 succeeds even at frequency 0.
        return v <= frequency ? std::max(0, DrawBetween(random, lo, hi)) : 0;
    };
    objects.SetCoinNumber(count(record.coinFrequency, record.minCoinAmount, record.maxCoinAmount));
    objects.SetStaticKnifeNumber(
        count(record.staticKnifeFrequency, record.minStaticKnifeAmount, record.maxStaticKnifeAmount));
    objects.SetObstacleNumber(count(record.obstacleFrequency, record.minObstacleAmount, record.maxObstacleAmount));
    return FitToRim(objects);
}

TargetObjectData BossObjects(const BossLevelConfiguration& record) {
    TargetObjectData objects;
    objects.SetCoinNumber(std::max(0, record.coinAmount));
    objects.SetStaticKnifeNumber(std::max(0, record.staticKnifeAmount));
    objects.SetObstacleNumber(std::max(0, record.obstacleAmount));
    return FitToRim(objects);
}

// Expects counts of zero or more, which both callers ensure. With 10 coins, 5 knives and 4
// obstacles the excess is 3, and dropping three obstacles settles it.
TargetObjectData FitToRim(TargetObjectData objects) {
    int excess = objects.Total() - kRimPoints;
    if (excess <= 0) return objects;
    engine::Log::Warning(
        engine::fmt::Format("[TargetController] {0} objects asked for the rim's {1} points; {2} left out",
                            objects.Total(), kRimPoints, excess));
    const int obstacles = std::min(excess, objects.ObstacleNumber());
    objects.SetObstacleNumber(objects.ObstacleNumber() - obstacles);
    excess -= obstacles;
    const int knives = std::min(excess, objects.StaticKnifeNumber());
    objects.SetStaticKnifeNumber(objects.StaticKnifeNumber() - knives);
    excess -= knives;
    // What is left of the excess never exceeds the coins, because obstacles and knives are both 0
    // by now if it is above 0.
    objects.SetCoinNumber(objects.CoinNumber() - excess);
    return objects;
}

std::vector<Vector2> RimPoints(Vector2 centre, float radius) {
    const Vector2 up(0, 1), down(0, -1), left(-1, 0), right(1, 0);
    // Adding two vectors of equal length halves the angle between them. The diagonals must be unit
    // length before they are added again below, or the last eight directions would miss the 22.5
    // degree steps.
    const Vector2 upLeft = Normalised(up + left), upRight = Normalised(up + right);
    const Vector2 downLeft = Normalised(down + left), downRight = Normalised(down + right);
    const Vector2 directions[kRimPoints] = {
        up,
        down,
        left,
        right,
        upLeft,
        upRight,
        downLeft,
        downRight,
        Normalised(upLeft + left),
        Normalised(upLeft + up),
        Normalised(upRight + right),
        Normalised(upRight + up),
        Normalised(downLeft + left),
        Normalised(downLeft + down),
        Normalised(downRight + right),
        Normalised(downRight + down),
    };
    std::vector<Vector2> points;
    points.reserve(kRimPoints);
    for (const Vector2& d : directions) points.push_back(centre + d * radius);
    return points;
}

float OutwardAngle(Vector2 centre, Vector2 point) {
    const Vector2 d = Normalised(point - centre);
    const float a = d.sqrMagnitude() > 0 ? Vector2::Angle(Vector2(0, 1), d) : 0.f;
    // Angle is unsigned, from 0 to 180, so points on the right are mirrored: straight right
    // measures 90 and becomes 270, while straight left stays 90.
    return point.x > centre.x ? 360.f - a : a;
}

Turn DrawTurn(const TargetParameterData& parameters, engine::RandomSource& random) {
    Turn turn;
    turn.angle = DrawBetween(random, parameters.MinRotatingAngle(), parameters.MaxRotatingAngle());
    turn.counterClockwise = engine::random_draws::Value(random) <= 0.5f;
    turn.speed = DrawBetween(random, parameters.MinRotatingSpeed(), parameters.MaxRotatingSpeed());
    // Whole division drops the fraction: 299 degrees at 20 per second last 14 seconds, and 90 at
    // 100 last 0.
    turn.duration = turn.speed == 0 ? 0 : turn.angle / turn.speed;
    const auto& curves = parameters.LerpTypes();
    // An empty list skips this draw and keeps Liner.
    if (!curves.empty())
        turn.curve = curves[static_cast<size_t>(DrawBetween(random, 0, static_cast<int>(curves.size())))];
    return turn;
}

// The negated comparisons also turn away NaN. For a radius of 2 and a width of 0.5, θ is about
// 0.249 and π / θ about 12.6, so 12 knives fit.
int RimKnifeCapacity(float rimRadius, float knifeWidth) {
    if (!(rimRadius > 0) || !(knifeWidth > 0)) return 0;
    // The least turn θ from the bottom at which a stuck knife's edge clears the throw's column:
    // r·sin θ − (w/2)·cos θ = w/2, so θ = asin(w / (2·sqrt(r² + w²/4))) + atan(w / (2r)).
    const double r = rimRadius, w = knifeWidth;
    const double theta = std::asin(w / (2.0 * std::sqrt(r * r + w * w / 4.0))) + std::atan(w / (2.0 * r));
    // Two neighbours leave a throw room between them when they are 2θ apart.
    return static_cast<int>(std::floor(3.14159265358979323846 / theta));
}

// With a capacity of 12 and 3 placed knives, 6 throws still pass (6 + 2 · 3 = 12) and 7 do not.
bool LevelCanBeWon(int knives, const TargetObjectData& objects, int rimCapacity) {
    if (knives < 1 || objects.Total() > kRimPoints) return false;
    // A placed knife can waste a knife's room in the gap beside it besides its own.
    return knives + 2 * objects.StaticKnifeNumber() <= rimCapacity;
}

}  // namespace games::PVKnifeHit
