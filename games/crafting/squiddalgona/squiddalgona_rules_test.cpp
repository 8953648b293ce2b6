// Squid Dalgona's plain rules: every stamped shape can be traced, the shape order, the reward digits.
#include "games/crafting/squiddalgona/squiddalgona_rules.h"

#include <gtest/gtest.h>

namespace games::squiddalgona {
namespace {

using engine::Vector2;

// Each shape's groove: the tip can follow the whole centre line from its home to the finish without
// touching a wall, the walls keep it in the groove, and the gate stands between home and finish.
TEST(SquidDalgonaRulesTest, EveryShapeCanBeTracedFromHomeToFinishWithinItsWalls) {
    const float reach = kTipRadius + kWallRadius;
    for (int i = 0; i < kShapeCount; ++i) {
        const ShapeOutline& s = Shape(i);
        SCOPED_TRACE(s.name);
        ASSERT_GT(s.line.size(), 100u);
        ASSERT_FALSE(s.walls.empty());
        for (int k = s.startIndex; k <= s.finishIndex; ++k)
            ASSERT_GT(DistanceToWalls(s.line[static_cast<size_t>(k)], s) - reach, 0.06f) << "point " << k;
        // Both sides are walled along most of the line.
        int walled = 0;
        for (size_t k = 0; k < s.line.size(); k += 5) {
            const Vector2 p = s.line[k], next = s.line[(k + 1) % s.line.size()];
            const Vector2 d = (next - p).normalized(), n(d.y, -d.x);
            const bool out = DistanceToWalls(p + n * (kGrooveHalfWidth + 0.1f), s) < 0.12f;
            const bool in = DistanceToWalls(p - n * (kGrooveHalfWidth + 0.1f), s) < 0.12f;
            walled += out && in;
        }
        EXPECT_GT(walled, static_cast<int>(s.line.size() / 5) * 2 / 3);
        // Home and finish are apart, and the way across the gate is shut.
        EXPECT_GT((s.start - s.finish).magnitude(), 0.5f);
        EXPECT_LT(DistanceToWalls((s.start + s.finish) * 0.5f, s), 0.1f);
        EXPECT_LE(s.line.front().magnitude(), 2.6f);
    }
}

TEST(SquidDalgonaRulesTest, TheNextShapeWaitsBehindItsLockExceptAfterTheFirstAndTheLast) {
    struct Case {
        int current;
        bool nextUnlocked;
        int shape;
        bool offer;
    };
    for (const Case c :
         {Case{-1, false, 0, false}, Case{0, false, 1, false}, Case{1, false, 1, true}, Case{1, true, 2, false},
          Case{16, false, 16, true}, Case{16, true, 17, false}, Case{17, false, 0, false}, Case{17, true, 0, false}}) {
        const NextShape n = ShapeAfter(c.current, kShapeCount, c.nextUnlocked);
        EXPECT_EQ(n.shape, c.shape) << c.current;
        EXPECT_EQ(n.offer, c.offer) << c.current;
    }
}

TEST(SquidDalgonaRulesTest, TheFirstRunOfDigitsIsTheShapeNumber) {
    EXPECT_EQ(FirstNumber("squid5"), 5);
    EXPECT_EQ(FirstNumber("squid17"), 17);
    EXPECT_EQ(FirstNumber("sq3uid12"), 3);
    EXPECT_EQ(FirstNumber("squid"), -1);
    EXPECT_EQ(FirstNumber(""), -1);
    EXPECT_EQ(FirstNumber("squid99999999999999"), -1);
}

}  // namespace
}  // namespace games::squiddalgona
