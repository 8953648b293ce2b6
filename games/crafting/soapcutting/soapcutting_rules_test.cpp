// Soap cutting's plain rules: each colour's placement, the drop per layer, the colour turn and the yaw.
#include "games/crafting/soapcutting/soapcutting_rules.h"

#include <gtest/gtest.h>

namespace games::soapcutting {
namespace {

TEST(SoapCuttingRulesTest, EachColourHasItsPlacement) {
    struct Case {
        int k, n;
        float height, yaw, scale, border;
    };
    for (const Case c :
         {Case{0, 6, -3.8f, 0, 1.25f, 10}, Case{1, 6, -3.5f, -90, 1.1f, 8}, Case{2, 6, -3.1f, 0, 1.25f, 10},
          Case{4, 6, -3.1f, 0, 1.25f, 10}, Case{5, 6, -3.5f, -90, 1.1f, 8}, Case{4, 5, -3.5f, -90, 1.1f, 8},
          // One colour alone is both the first and the last: the last one's placement.
          Case{0, 1, -3.5f, -90, 1.1f, 8}}) {
        const Placement p = PlacementFor(c.k, c.n);
        EXPECT_FLOAT_EQ(p.cutterHeight, c.height) << c.k << " of " << c.n;
        EXPECT_FLOAT_EQ(p.soapYaw, c.yaw) << c.k << " of " << c.n;
        EXPECT_FLOAT_EQ(p.soapScale, c.scale) << c.k << " of " << c.n;
        EXPECT_FLOAT_EQ(p.borderZ, c.border) << c.k << " of " << c.n;
    }
}

TEST(SoapCuttingRulesTest, ColoursTurnAndWrapAndTheDropFollowsTheNextColour) {
    EXPECT_EQ(NextColour(0, 6), 1);
    EXPECT_EQ(NextColour(5, 6), 0);
    EXPECT_EQ(NextColour(0, 1), 0);
    EXPECT_FLOAT_EQ(DropPerLayer(NextColour(1, 6)), -0.67f);
    EXPECT_FLOAT_EQ(DropPerLayer(NextColour(0, 6)), -0.85f);
}

TEST(SoapCuttingRulesTest, TheCutterYawStaysWithinItsRange) {
    EXPECT_FLOAT_EQ(CutterYaw(3), 0);
    EXPECT_FLOAT_EQ(CutterYaw(100), 20);
    EXPECT_FLOAT_EQ(CutterYaw(-100), -23);
    EXPECT_FLOAT_EQ(CutterYaw(1), -8);
    EXPECT_FLOAT_EQ(CutterYaw(5), 5);
}

}  // namespace
}  // namespace games::soapcutting
