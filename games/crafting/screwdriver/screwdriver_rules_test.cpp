// The screwdriver's plain rules: the next socket, the stored index, the drag limits and the shadow.
#include "games/crafting/screwdriver/screwdriver_rules.h"

#include <gtest/gtest.h>

namespace games::screwdriver {
namespace {

TEST(ScrewdriverRulesTest, TheNextSocketDiffersFromTheLastAndOneSocketEndsTheSearch) {
    // A draw that gives each socket in turn, counting its calls so a search that never ends fails.
    struct Case {
        int num, count, expected;
    };
    for (const Case c : {Case{1, 3, 2}, Case{0, 3, 1}, Case{2, 2, 1}, Case{0, 1, 0}, Case{5, 1, 0}, Case{0, 0, 0}}) {
        int calls = 0, next = c.num;
        const int got = OtherSocket(c.num, c.count, [&](int count) {
            ++calls;
            next = (next + 1) % count;
            return calls > 100 ? c.num + 1 : next;
        });
        EXPECT_EQ(got, c.expected) << c.num << " of " << c.count;
        EXPECT_LE(calls, 3) << c.num << " of " << c.count;
    }
}

TEST(ScrewdriverRulesTest, AStoredIndexOutsideTheListReadsAsTheFirstSocket) {
    EXPECT_EQ(StoredSocket(2, 3), 2);
    EXPECT_EQ(StoredSocket(3, 3), 0);
    EXPECT_EQ(StoredSocket(-1, 3), 0);
    EXPECT_EQ(StoredSocket(0, 0), 0);
}

TEST(ScrewdriverRulesTest, TheDragStaysInItsLimitsAndTheMinimumWinsWhenTheyCross) {
    EXPECT_FLOAT_EQ(ClampToLimit(20, {-13, 13}), 13);
    EXPECT_FLOAT_EQ(ClampToLimit(-20, {-13, 13}), -13);
    EXPECT_FLOAT_EQ(ClampToLimit(4, {-13, 13}), 4);
    EXPECT_FLOAT_EQ(ClampToLimit(0, {5, 2}), 5);
}

TEST(ScrewdriverRulesTest, TheShadowSlidesUnderTheDriverAndGrowsAsItComesDown) {
    EXPECT_FLOAT_EQ(ShadowFor(30).depthShift, 10.8f);
    EXPECT_FLOAT_EQ(ShadowFor(30).scale, 1.3f);
    EXPECT_NEAR(ShadowFor(9).depthShift, -0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(ShadowFor(5).scale, 1.5f);
    EXPECT_NEAR(ShadowFor(18.75f).depthShift, 5.3f, 1e-4f);
    EXPECT_NEAR(ShadowFor(15.75f).scale, 1.4f, 1e-4f);
}

}  // namespace
}  // namespace games::screwdriver
