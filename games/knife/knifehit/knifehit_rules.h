#pragma once
// The knife game's rules, apart from any world: the level records, which level (normal or boss) an
// attempt plays and what its completion stores, the knife and object counts drawn for a level, the
// sixteen placing points of the rim, the targets' eased turns, and the check that a level can be won.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/math/math.h"
#include "games/knife/knifehit/knifehit_easing.h"

namespace engine {
class Sprite;
}

namespace games::PVKnifeHit {

enum class IngameState { Prepare = 0, Playing = 1, Revive = 2, GameOver = 3, CompletedLevel = 4 };
enum class LevelType { NORMAL_LEVEL = 0, BOSS_LEVEL = 1 };

// One record per range of levels: it covers minLevel <= level < maxLevel.
struct NormalLevelConfiguration {
    int minLevel = 1, maxLevel = 5;
    std::shared_ptr<engine::Sprite> shootingKnifeSprite{};
    std::shared_ptr<engine::Sprite> backgroundSprite{};  // not shown
    std::shared_ptr<engine::Sprite> targetSprite{};
    std::vector<std::shared_ptr<engine::Sprite>> animSprite{};
    int minKnifeAmount = 1, maxKnifeAmount = 1;  // drawn from min to max - 1
    float rotatingDirection = -130;              // the steady spin below level 10, degrees per second
    int minTargetRotatingSpeed = 20, maxTargetRotatingSpeed = 20;
    int minTargetRotatingAmount = 50, maxTargetRotatingAmount = 300;
    std::vector<LerpType> lerpTypes{};
    float coinFrequency = 0.1f;
    int minCoinAmount = 1, maxCoinAmount = 1;
    float staticKnifeFrequency = 0.1f;
    int minStaticKnifeAmount = 1, maxStaticKnifeAmount = 1;
    float obstacleFrequency = 0.1f;
    int minObstacleAmount = 1, maxObstacleAmount = 1;

    int MinLevel() const { return minLevel; }
    int MaxLevel() const { return maxLevel; }
    const std::shared_ptr<engine::Sprite>& ShootingKnifeSprite() const { return shootingKnifeSprite; }
    const std::shared_ptr<engine::Sprite>& TargetSprite() const { return targetSprite; }
    int MinKnifeAmount() const { return minKnifeAmount; }
    int MaxKnifeAmount() const { return maxKnifeAmount; }
};

// One record per boss: it is played as level targetNormalLevel + 1.
struct BossLevelConfiguration {
    std::shared_ptr<engine::Sprite> shootingKnifeSprite{};  // not used: a boss keeps the knife template's picture
    std::shared_ptr<engine::Sprite> bossSprite{};
    std::vector<std::shared_ptr<engine::Sprite>> animSprite{};
    std::string bossName{};
    int targetNormalLevel = 10;
    int knifeAmount = 0;
    int minRotatingSpeed = 50, maxRotatingSpeed = 100;
    int minRotatingAmount = 50, maxRotatingAmount = 300;
    std::vector<LerpType> lerpTypes{};
    int coinAmount = 0, staticKnifeAmount = 0, obstacleAmount = 0;

    const std::shared_ptr<engine::Sprite>& BossSprite() const { return bossSprite; }
    const std::string& BossName() const { return bossName; }
    int TargetNormalLevel() const { return targetNormalLevel; }
    int KnifeAmount() const { return knifeAmount; }
};

class TargetParameterData {
public:
    float RotationDirection() const { return rotationDirection_; }
    int MinRotatingSpeed() const { return minRotatingSpeed_; }
    int MaxRotatingSpeed() const { return maxRotatingSpeed_; }
    int MinRotatingAngle() const { return minRotatingAngle_; }
    int MaxRotatingAngle() const { return maxRotatingAngle_; }
    const std::vector<LerpType>& LerpTypes() const { return lerpTypes_; }
    void SetRotationDirection(float v) { rotationDirection_ = v; }
    void SetMinRotatingSpeed(int v) { minRotatingSpeed_ = v; }
    void SetMaxRotatingSpeed(int v) { maxRotatingSpeed_ = v; }
    void SetMinRotatingAngle(int v) { minRotatingAngle_ = v; }
    void SetMaxRotatingAngle(int v) { maxRotatingAngle_ = v; }
    void SetLerpTypes(std::vector<LerpType> v) { lerpTypes_ = std::move(v); }

private:
    float rotationDirection_ = 0;
    int minRotatingSpeed_ = 0, maxRotatingSpeed_ = 0;
    int minRotatingAngle_ = 0, maxRotatingAngle_ = 0;
    std::vector<LerpType> lerpTypes_;
};

class TargetObjectData {
public:
    int CoinNumber() const { return coin_; }
    int StaticKnifeNumber() const { return staticKnife_; }
    int ObstacleNumber() const { return obstacle_; }
    void SetCoinNumber(int n) { coin_ = n; }
    void SetStaticKnifeNumber(int n) { staticKnife_ = n; }
    void SetObstacleNumber(int n) { obstacle_ = n; }
    int Total() const { return coin_ + staticKnife_ + obstacle_; }

private:
    int coin_ = 0, staticKnife_ = 0, obstacle_ = 0;
};

// ---- levels and progress

inline constexpr int kLevelsPerCycle = 30;
inline constexpr int kRimPoints = 16;
inline constexpr const char* kSavedNormalLevelKey = "KORVEX_SAVED_NORMAL_LEVEL";
inline constexpr const char* kSavedLevelModifierKey = "KORVEX_SAVED_LEVEL_MODIFIER";
inline constexpr const char* kSavedBossTargetKey = "KORVEX_SAVED_BOSS_TARGET_NORMAL_LEVEL";

// The three progress keys, as every entry into the game writes them.
struct SavedProgress {
    int normalLevel = 1;  // the next level to play within the cycle
    int levelModifier = 0;
    int bossTargetNormalLevel = 4;  // the normal level after which the next boss comes
    friend bool operator==(const SavedProgress&, const SavedProgress&) = default;
};

struct LevelChoice {
    LevelType type = LevelType::NORMAL_LEVEL;
    int currentLevel = 1;
    int levelModifier = 0;
    int record = -1;  // index into the normal or the boss records of the type; -1 when none fits
    int ShownLevel() const { return currentLevel + levelModifier; }
};

// The level an attempt plays. A boss level whose number no boss record names is played as a normal
// level, and a normal level no record covers takes the nearest record, each logged, so that every
// attempt has a target and knives.
LevelChoice ChooseLevel(const SavedProgress& saved, const std::vector<NormalLevelConfiguration>& normals,
                        const std::vector<BossLevelConfiguration>& bosses, int testingNormalLevel = 0,
                        int testingBossLevel = 0);

// What completing the chosen level stores. A test level (testingNormalLevel) moves only the boss target.
SavedProgress ProgressAfterCompletion(const SavedProgress& saved, const LevelChoice& played,
                                      const std::vector<BossLevelConfiguration>& bosses, int testingNormalLevel = 0);

// ---- what one attempt draws

// A draw from lo to hi - 1 (lo when the bounds are equal), the form every count of a record takes.
int DrawBetween(engine::RandomSource& random, int lo, int hi);

// The knives of a normal level; at least one, since a level without a knife could never end.
int DrawKnifeCount(const NormalLevelConfiguration& record, engine::RandomSource& random);
// Coins, placed knives and obstacles, each with its own chance roll, in that order; never more than the
// rim's sixteen points (obstacles, then placed knives, then coins give way).
TargetObjectData DrawObjects(const NormalLevelConfiguration& record, engine::RandomSource& random);
TargetObjectData BossObjects(const BossLevelConfiguration& record);
// Sixteen objects at most, trimmed in that order.
TargetObjectData FitToRim(TargetObjectData objects);

// The rim's placing points c + r·d for the sixteen directions, in the order they are offered.
std::vector<engine::Vector2> RimPoints(engine::Vector2 centre, float radius);
// The z angle that turns an object at the point so that its up axis points away from the centre.
float OutwardAngle(engine::Vector2 centre, engine::Vector2 point);

// One eased turn of a target.
struct Turn {
    int angle = 0;  // whole degrees
    bool counterClockwise = true;
    int speed = 0;     // whole degrees per second
    int duration = 0;  // whole seconds: angle div speed, 0 for a speed of 0
    LerpType curve = LerpType::Liner;
    float EndZ(float startZ) const { return counterClockwise ? startZ + angle : startZ - angle; }
};
// Draws in the order the target does: the angle, the direction, the speed, the curve. No curve listed
// turns linearly.
Turn DrawTurn(const TargetParameterData& parameters, engine::RandomSource& random);

// ---- can a level be won

// The stuck and placed knives the rim holds side by side with room for a knife to pass between any two.
int RimKnifeCapacity(float rimRadius, float knifeWidth);
// Whether every knife of a level can stick: they and the placed knives fit on the rim, and the objects on
// the sixteen points.
bool LevelCanBeWon(int knives, const TargetObjectData& objects, int rimCapacity);

// The process's random stream as a source, for the draws above.
class GameRandom final : public engine::RandomSource {
public:
    uint32_t NextU32() override { return engine::Random::NextU32(); }
};

}  // namespace games::PVKnifeHit
