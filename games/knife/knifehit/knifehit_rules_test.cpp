// Knife Hit's rules without the game's world: the level an attempt plays and what its completion
// stores over a run of levels with bosses, the draws of a level, the rim's points, the easing curves,
// and the daily reward's days across midnight and a clock set back.
#include "games/knife/knifehit/knifehit_rules.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/world.h"
#include "games/knife/knifehit/knifehit_easing.h"
#include "games/knife/knifehit/knifehit_services.h"

namespace games::PVKnifeHit {
namespace {

using engine::DateTime;
using engine::Vector2;

// Builds records that differ only in their level range; hi is exclusive, as in the game's records.
// The other fields keep their defaults.
std::vector<NormalLevelConfiguration> Ranges(std::vector<std::pair<int, int>> ranges) {
    std::vector<NormalLevelConfiguration> out;
    for (auto [lo, hi] : ranges) {
        NormalLevelConfiguration r;
        r.minLevel = lo, r.maxLevel = hi;
        out.push_back(r);
    }
    return out;
}

// One boss record for each target, in the order given. The tests pass rising targets, which the
// search for the next boss relies on.
std::vector<BossLevelConfiguration> Bosses(std::vector<int> targets) {
    std::vector<BossLevelConfiguration> out;
    for (int t : targets) {
        BossLevelConfiguration b;
        b.targetNormalLevel = t;
        b.bossName = "Boss after " + std::to_string(t);
        out.push_back(b);
    }
    return out;
}

// A fixed sequence of raw draws, so that a draw's bounds can be checked at its ends.
class Scripted final : public engine::RandomSource {
public:
    explicit Scripted(std::vector<uint32_t> values) : values_(std::move(values)) {}
    // Starts over after the last value, so a list of one value answers every draw with it. The
    // list must not be empty, because the index is taken modulo its size.
    uint32_t NextU32() override { return values_[next_++ % values_.size()]; }

private:
    std::vector<uint32_t> values_;
    // Carries on from call to call, so a source reused for a second draw does not begin again at
    // the first value.
    size_t next_ = 0;
};

// Plays one unbroken run in which each win's stored progress feeds the next choice, so an error in
// any level also upsets the rows after it.
TEST(KnifeHitLevels, ARunFromEntryPlaysBossesAtTheirLevelsAndStartsAgainAfterThirty) {
    // The last range ends at 31 because the upper bound is exclusive and level 30 has to be
    // covered.
    const auto normals = Ranges({{1, 5}, {5, 10}, {10, 15}, {15, 20}, {20, 25}, {25, 31}});
    const auto bosses = Bosses({4, 9, 14, 19, 24, 29});
    struct Row {
        int level;  // as shown to the player
        LevelType type;
        // Indexes the boss list in boss rows and the normal list in the others.
        int record;
        SavedProgress after;  // the keys once it is won
    };
    // Rows must rise by level, since the loop below can only move forward. Row 5 shows a boss win:
    // the target goes from 4 to 9, the first larger one. Row 30 shows the wrap: level 1, modifier
    // 30 and target 4 again, so shown level 35 is level 5 of the second cycle and meets the first
    // boss.
    const Row run[] = {
        {1, LevelType::NORMAL_LEVEL, 0, {2, 0, 4}},  {4, LevelType::NORMAL_LEVEL, 0, {5, 0, 4}},
        {5, LevelType::BOSS_LEVEL, 0, {6, 0, 9}},    {6, LevelType::NORMAL_LEVEL, 1, {7, 0, 9}},
        {9, LevelType::NORMAL_LEVEL, 1, {10, 0, 9}}, {10, LevelType::BOSS_LEVEL, 1, {11, 0, 14}},
        {15, LevelType::BOSS_LEVEL, 2, {16, 0, 19}}, {29, LevelType::NORMAL_LEVEL, 5, {30, 0, 29}},
        {30, LevelType::BOSS_LEVEL, 5, {1, 30, 4}},  {31, LevelType::NORMAL_LEVEL, 0, {2, 30, 4}},
        {35, LevelType::BOSS_LEVEL, 0, {6, 30, 9}},
    };
    SavedProgress saved;  // the entry's keys: 1, 0, 4
    int shown = 1;
    for (const Row& row : run) {
        // Win every level up to this one, then check this one's choice and what winning it stores.
        while (shown < row.level) {
            const LevelChoice c = ChooseLevel(saved, normals, bosses);
            saved = ProgressAfterCompletion(saved, c, bosses);
            // Follows the stored keys and not a counter, so a win that failed to move the level on
            // would keep this loop from ending.
            shown = saved.normalLevel + saved.levelModifier;
        }
        const LevelChoice c = ChooseLevel(saved, normals, bosses);
        EXPECT_EQ(c.ShownLevel(), row.level);
        EXPECT_EQ(c.type, row.type) << "level " << row.level;
        EXPECT_EQ(c.record, row.record) << "level " << row.level;
        saved = ProgressAfterCompletion(saved, c, bosses);
        EXPECT_EQ(saved, row.after) << "after level " << row.level;
        shown = saved.normalLevel + saved.levelModifier;
    }
}

TEST(KnifeHitLevels, LosingStoresNothingAndTestLevelsMoveOnlyTheBossTarget) {
    const auto normals = Ranges({{1, 5}, {5, 31}});
    const auto bosses = Bosses({4, 9, 14});
    // Level, modifier and boss target all differ from the defaults, so a field that was reset by
    // mistake would show.
    const SavedProgress saved{12, 30, 9};
    const LevelChoice normal = ChooseLevel(saved, normals, bosses, /*testingNormalLevel*/ 7);
    EXPECT_EQ(normal.currentLevel, 7);
    // Level 7 is a normal level here, so not even the boss target moves.
    EXPECT_EQ(ProgressAfterCompletion(saved, normal, bosses, 7), saved);
    // The test boss is found by its target of 9, although level 7 on its own would not be a boss
    // level.
    const LevelChoice boss = ChooseLevel(saved, normals, bosses, 7, /*testingBossLevel*/ 9);
    ASSERT_EQ(boss.type, LevelType::BOSS_LEVEL);
    EXPECT_EQ(boss.record, 1);
    // The boss target of 4 keeps level 29 a normal level. The wrap begins at 30, so 29 simply
    // becomes 30.
    EXPECT_EQ(ProgressAfterCompletion(saved, boss, bosses, 7), (SavedProgress{12, 30, 14}));
    // Level 29 moves on to 30 without a new cycle; a record covers 1..4, not 5.
    EXPECT_EQ(ProgressAfterCompletion({29, 0, 4}, ChooseLevel({29, 0, 4}, normals, bosses), bosses),
              (SavedProgress{30, 0, 4}));
    // The target of 20 keeps level 5 from being a boss level, which leaves the range check alone
    // to pick the second record.
    EXPECT_EQ(ChooseLevel({5, 0, 20}, normals, bosses).record, 1);
}

TEST(KnifeHitLevels, ALevelNoRecordNamesIsPlayedAsTheNearestRecordAndLogged) {
    engine::LogCapture log;
    const auto normals = Ranges({{1, 5}, {5, 20}});
    const auto bosses = Bosses({9});
    // Level 25 lies 21 past the first range's last level and 6 past the second's, so the second
    // record is nearest.
    const LevelChoice past = ChooseLevel({25, 0, 4}, normals, bosses);
    EXPECT_EQ(past.type, LevelType::NORMAL_LEVEL);
    EXPECT_EQ(past.record, 1);
    // Target 4 makes level 5 due for a boss, but the one boss record names 9. The search falls
    // through to the normal records, where {5, 20} covers level 5.
    const LevelChoice noBoss = ChooseLevel({5, 0, 4}, normals, bosses);  // no boss comes after level 4
    EXPECT_EQ(noBoss.type, LevelType::NORMAL_LEVEL);
    EXPECT_EQ(noBoss.record, 1);
    EXPECT_TRUE(log.Contains("[IngameManager]"));
    // With both lists empty there is no nearest record either, and the index keeps its default.
    EXPECT_EQ(ChooseLevel({3, 0, 4}, {}, {}).record, -1);
}

TEST(KnifeHitLevels, DrawsStayWithinTheirBoundsAndTheRim) {
    NormalLevelConfiguration r;
    r.minKnifeAmount = 3, r.maxKnifeAmount = 5;
    // The two ends of the raw range: 0 must give a draw's lower bound, and the largest value must
    // stay below its upper one.
    Scripted low({0}), high({0xffffffffu});
    EXPECT_EQ(DrawKnifeCount(r, low), 3);
    EXPECT_EQ(DrawKnifeCount(r, high), 4);  // never 5
    r.minKnifeAmount = r.maxKnifeAmount = 4;
    EXPECT_EQ(DrawKnifeCount(r, high), 4);
    r.minKnifeAmount = r.maxKnifeAmount = 0;
    EXPECT_EQ(DrawKnifeCount(r, high), 1);  // a level always has a knife to throw

    // Each pair of bounds is one apart, so the amounts are fixed at 10, 5 and 4, and a frequency
    // of 1 lets every roll succeed.
    r.coinFrequency = 1, r.minCoinAmount = 10, r.maxCoinAmount = 11;
    r.staticKnifeFrequency = 1, r.minStaticKnifeAmount = 5, r.maxStaticKnifeAmount = 6;
    r.obstacleFrequency = 1, r.minObstacleAmount = 4, r.maxObstacleAmount = 5;
    engine::LogCapture log;
    // The 19 objects are 3 more than the rim's points. Obstacles give way first and cover all of
    // it, so 4 becomes 1 while coins and knives keep their counts.
    const TargetObjectData fitted = DrawObjects(r, low);
    EXPECT_EQ(fitted.Total(), kRimPoints);
    EXPECT_EQ(fitted.CoinNumber(), 10);
    EXPECT_EQ(fitted.StaticKnifeNumber(), 5);
    EXPECT_EQ(fitted.ObstacleNumber(), 1);
    r.coinFrequency = r.staticKnifeFrequency = r.obstacleFrequency = 0;
    // A roll of exactly 0 would pass even a frequency of 0, so the source gives the next raw value
    // up.
    Scripted aboveZero({1});
    EXPECT_EQ(DrawObjects(r, aboveZero).Total(), 0);

    TargetParameterData p;
    p.SetMinRotatingAngle(50), p.SetMaxRotatingAngle(300), p.SetMinRotatingSpeed(20), p.SetMaxRotatingSpeed(20);
    Scripted top({249});  // the last of the 250 angles
    // The draw has to give 50 + 249 = 299 degrees; at 20 degrees per second that is 14.95 seconds,
    // cut to 14.
    const Turn longest = DrawTurn(p, top);
    EXPECT_EQ(longest.angle, 299);
    EXPECT_EQ(longest.duration, 14);
    p.SetMinRotatingSpeed(100), p.SetMaxRotatingSpeed(100), p.SetMinRotatingAngle(90), p.SetMaxRotatingAngle(90);
    EXPECT_EQ(DrawTurn(p, low).duration, 0);  // 90 div 100
}

TEST(KnifeHitLevels, TheRimOffersSixteenPointsEachFacingOutward) {
    // The centre is away from the origin, so code that used a point's position where its offset
    // from the centre is needed would fail.
    const std::vector<Vector2> points = RimPoints({1, 2}, 2);
    ASSERT_EQ(points.size(), 16u);
    const struct {
        int index;
        float angle;
    } cases[] = {{0, 0}, {1, 180}, {2, 90}, {3, 270}, {4, 45}, {5, 315}, {10, 292.5f}, {13, 157.5f}};
    for (const auto& c : cases) {
        EXPECT_NEAR((points[static_cast<size_t>(c.index)] - Vector2(1, 2)).magnitude(), 2, 1e-5f);
        EXPECT_NEAR(OutwardAngle({1, 2}, points[static_cast<size_t>(c.index)]), c.angle, 0.01f)
            << "point " << c.index + 1;
    }
    // Neighbours on a circle of radius 2 are 2 · 2 · sin(11.25°), about 0.78, apart. A repeated
    // direction would give a distance near 0.
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j) EXPECT_GT((points[i] - points[j]).magnitude(), 0.7f);
}

TEST(KnifeHitEasing, EachCurveAtItsPoints) {
    using E = EasyType;
    struct Row {
        LerpType type;
        float t, value;
    };
    // The two-part curves are sampled at 0.5, where the second formula takes over, and many of
    // them on one side as well. The elastic rows include the ends, where some formulas would
    // divide by zero. The quad row at 1.2 shows that progress past 1 is not clamped.
    const Row rows[] = {
        {LerpType::Liner, 0.3f, 0.3f},
        {LerpType::EaseInQuad, 0.5f, 0.25f},
        {LerpType::EaseOutQuad, 1.2f, 0.96f},
        {LerpType::EaseInOutQuad, 0.25f, 0.125f},
        {LerpType::EaseInOutQuad, 0.5f, 0.5f},
        {LerpType::EaseInOutQuad, 0.75f, 0.875f},
        {LerpType::EaseInCubic, 0.5f, 0.125f},
        {LerpType::EaseOutCubic, 0.5f, 0.875f},
        {LerpType::EaseInOutCubic, 0.25f, 0.0625f},
        {LerpType::EaseInOutCubic, 0.5f, 0.5f},
        {LerpType::EaseInQuart, 0.5f, 0.0625f},
        {LerpType::EaseOutQuart, 0.5f, 0.9375f},
        {LerpType::EaseInOutQuart, 0.25f, 0.03125f},
        {LerpType::EaseInOutQuart, 0.5f, 0.5f},
        {LerpType::EaseInQuint, 0.5f, 0.03125f},
        {LerpType::EaseOutQuint, 0.5f, 0.96875f},
        {LerpType::EaseInOutQuint, 0.5f, 0.5f},
        {LerpType::EaseInOutQuint, 0.75f, 0.984375f},
        {LerpType::EaseInElastic, 0, 0},
        {LerpType::EaseInElastic, 1, 1},
        {LerpType::EaseInElastic, 0.5f, static_cast<float>((0.04 - 0.08) * std::sin(12.5) + 1)},
        {LerpType::EaseOutElastic, 0, 0},
        {LerpType::EaseOutElastic, 1, 1},
        {LerpType::EaseOutElastic, 0.5f, static_cast<float>(0.04 * 0.5 / -0.5 * std::sin(-12.5))},
        {LerpType::EaseInOutElastic, 0, 0},
        {LerpType::EaseInOutElastic, 0.5f, 0.5f},
        {LerpType::EaseInOutElastic, 1, 1},
        {LerpType::EaseInOutElastic, 0.25f, static_cast<float>((0.02 + 0.01 / -0.25) * std::sin(-12.5))},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(E::MatchedLerpType(r.type, r.t), r.value, 1e-6f)
            << "curve " << static_cast<int>(r.type) << " at " << r.t;
    // Evaluated in single precision, the sine's argument formed as a float: the value to the last bit.
    EXPECT_EQ(E::EaseInElastic(0.3f),
              static_cast<float>(
                  (0.04 - 0.04 / static_cast<double>(0.3f)) * std::sin(static_cast<double>(25.f * 0.3f)) + 1.0));
    // Casting any int to this enum is well defined, so these values reach the switch and fall to
    // its default.
    for (int outside : {0, 16, -1}) EXPECT_EQ(E::MatchedLerpType(static_cast<LerpType>(outside), 0.37f), 0.37f);
    // A view tween's last step at 60 frames per second over 0.5 s comes at 31/30, a hair short of the end.
    EXPECT_LT(E::EaseInOutQuart(31.f / 30.f), 1.f);
    // The shortfall is 8 · (1/30)⁴, about 0.0000099, just under the 0.00001 allowed here.
    EXPECT_GT(E::EaseInOutQuart(31.f / 30.f), 0.99999f);
}

// The daily reward's days on an injected local clock.
class KnifeHitDailyReward : public ::testing::Test {
protected:
    void SetUp() override { SetNow(DateTime(2024, 3, 5, 10, 0, 0)); }
    // The clock source captures the fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { engine::Clock::ResetSource(); }
    void SetNow(DateTime local) {
        now = local;
        // The source reads the member on every call, so the time stands still until the next
        // SetNow.
        engine::Clock::SetSource([this] { return now; }, 0);
    }
    // The index counts from 0 while the saved keys count from 1: Day(1) uses TIME_DAY_2.
    DailyRewardItemController* Day(int index) {
        auto* go = engine::GameObject::Create("Day");
        auto* cell = go->AddComponent<DailyRewardItemController>();
        cell->dayItem = index;
        return cell;
    }

    engine::testing::World world;
    DateTime now;
};

TEST_F(KnifeHitDailyReward, ALaterDayCountsItsDayFromTheClaimBefore) {
    DailyRewardItemController* day1 = Day(0);
    DailyRewardItemController* day2 = Day(1);
    EXPECT_EQ(day2->SAVED_DAY_TIME_PPK(), "TIME_DAY_2");
    EXPECT_EQ(day1->TimeRemains(), 0);  // the first day is always ready
    struct Step {
        DateTime claimed, at;
        double remains;
        const char* text;
    };
    // What remains is 24 hours less the time since the claim. From 23:59:59 to 00:00:04 is 5
    // seconds, which leaves 86395. A clock set back makes the elapsed time negative, so the wait
    // grows past a day and is not capped. The text has no leading zeros, and its hours may exceed
    // 24.
    const Step steps[] = {
        {DateTime(2024, 3, 5, 10, 0, 0), DateTime(2024, 3, 5, 10, 0, 0), 86400, "24:0:0"},
        {DateTime(2024, 3, 5, 10, 0, 0), DateTime(2024, 3, 6, 9, 59, 0), 60, "0:1:0"},
        {DateTime(2024, 3, 5, 10, 0, 0), DateTime(2024, 3, 6, 10, 0, 0), 0, "0:0:0"},
        // Claimed before midnight: the countdown runs on through the change of date.
        {DateTime(2024, 3, 5, 23, 30, 0), DateTime(2024, 3, 6, 0, 30, 0), 23 * 3600, "23:0:0"},
        {DateTime(2024, 12, 31, 23, 59, 59), DateTime(2025, 1, 1, 0, 0, 4), 86395, "23:59:55"},
        // The clock set back by two hours after the claim: the day is 26 hours away.
        {DateTime(2024, 3, 5, 10, 0, 0), DateTime(2024, 3, 5, 8, 0, 0), 26 * 3600, "26:0:0"},
    };
    for (const Step& s : steps) {
        // SetDayTimeValue stores the current clock time, so the clock has to stand at the claim
        // before the call and move on only afterwards.
        SetNow(s.claimed);
        day2->SetDayTimeValue();
        SetNow(s.at);
        EXPECT_EQ(day2->TimeRemains(), s.remains) << s.text;
        EXPECT_EQ(Utilities::SecondsToTimeFormat(day2->TimeRemains()), s.text);
    }
    // Single digits in every field but the year show that the stored text is not padded with
    // zeros.
    SetNow(DateTime(2024, 3, 5, 7, 9, 4));
    day2->SetDayTimeValue();
    EXPECT_EQ(engine::PlayerPrefs::GetString("TIME_DAY_2"), "2024:3:5:7:9:4");
}

TEST_F(KnifeHitDailyReward, AMissingOrDamagedTimeIsReadyToClaim) {
    engine::LogCapture log;
    DailyRewardItemController* day3 = Day(2);
    // Among these are a month out of range, too few fields, text without numbers, a letter in the
    // last field and a year too large for a 32-bit int. Each must count as no wait, so a damaged
    // entry can't lock the reward.
    const char* stored[] = {"", "2024:13:5:7:9:4", "2024:3:5", "yesterday", "2024:3:5:7:9:x", "9999999999:1:1:0:0:0"};
    EXPECT_EQ(day3->TimeRemains(), 0);  // never written
    for (const char* text : stored) {
        engine::PlayerPrefs::SetString("TIME_DAY_3", text);
        EXPECT_EQ(day3->TimeRemains(), 0) << '"' << text << '"';
    }
    // The same key now holds an int where a string is expected, and that has to read as ready too.
    engine::PlayerPrefs::SetInt("TIME_DAY_3", 7);
    EXPECT_EQ(day3->TimeRemains(), 0);
    EXPECT_TRUE(log.Contains("[DailyReward]"));
    // Damaged data has to leave a log line, but none at error level.
    for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace games::PVKnifeHit
