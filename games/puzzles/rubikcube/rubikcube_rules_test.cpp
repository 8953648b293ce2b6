// The cube's rules without a world: the direction remaps of the quarter turns, the grid geometry,
// the faces on the outside, the layer of a coordinate, the cardinal axis of a drag and the solved test.
#include "games/puzzles/rubikcube/rubikcube_rules.h"

#include <gtest/gtest.h>

namespace games::rubikcube {
namespace {

using D = CubeletDirection;
using engine::Vector3;

TEST(RubikCubeRules, EachQuarterTurnRemapsAsItsTableSays) {
    const D sides[] = {D::Top, D::Bottom, D::North, D::South, D::West, D::East};
    const struct {
        char axis;
        bool clockwise;
        D to[6];  // the images of Top, Bottom, North, South, West, East
    } cases[] = {
        {'X', true, {D::North, D::South, D::Bottom, D::Top, D::West, D::East}},
        {'X', false, {D::South, D::North, D::Top, D::Bottom, D::West, D::East}},
        {'Y', true, {D::Top, D::Bottom, D::East, D::West, D::North, D::South}},
        {'Y', false, {D::Top, D::Bottom, D::West, D::East, D::South, D::North}},
        {'Z', true, {D::West, D::East, D::North, D::South, D::Bottom, D::Top}},
        {'Z', false, {D::East, D::West, D::North, D::South, D::Top, D::Bottom}},
    };
    for (const auto& c : cases)
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(std::string(1, c.axis) + (c.clockwise ? " clockwise " : " counter-clockwise ") +
                         std::to_string(i));
            EXPECT_EQ(Remap(sides[i], c.axis, c.clockwise), c.to[i]);
            // The clockwise image agrees with the turn of the outward axis by +90 degrees.
            if (c.clockwise) {
                const Vector3 axis = c.axis == 'X'   ? Vector3(1, 0, 0)
                                     : c.axis == 'Y' ? Vector3(0, 1, 0)
                                                     : Vector3(0, 0, 1);
                const Vector3 turned = engine::Quaternion::AngleAxis(90.f, axis) * Outward(sides[i]);
                EXPECT_LT((turned - Outward(c.to[i])).magnitude(), 1e-4f);
            }
            // A turn and its inverse, and four turns one way, bring a face back.
            EXPECT_EQ(Remap(Remap(sides[i], c.axis, c.clockwise), c.axis, !c.clockwise), sides[i]);
            D d = sides[i];
            for (int k = 0; k < 4; ++k) d = Remap(d, c.axis, c.clockwise);
            EXPECT_EQ(d, sides[i]);
        }
    EXPECT_EQ(Remap(D::None, 'X', true), D::None);
    EXPECT_EQ(Remap(D::Top, 'Q', true), D::Top);
}

TEST(RubikCubeRules, TheGridSitsOnThePitchAndCoordinatesFindTheirLayer) {
    EXPECT_NEAR(CellCoordinate(0, 3), -1.03f, 1e-5f);
    EXPECT_NEAR(CellCoordinate(1, 3), 0.f, 1e-5f);
    EXPECT_NEAR(CellCoordinate(2, 3), 1.03f, 1e-5f);
    EXPECT_NEAR(CellCoordinate(0, 2), -0.515f, 1e-5f);
    EXPECT_NEAR(CellCoordinate(1, 2), 0.515f, 1e-5f);
    const struct {
        float coordinate;
        int n, layer;
    } cases[] = {
        {-1.03f, 3, 0}, {0.f, 3, 1},  {1.03f, 3, 2},   {0.6f, 3, 2},   {-0.6f, 3, 0}, {0.3f, 3, 1},
        {9.f, 3, 2},    {-9.f, 3, 0}, {-0.515f, 2, 0}, {0.515f, 2, 1}, {0.f, 2, 0}};  // 0 on a cube of two lies
                                                                                      // half-way: the even layer
    for (const auto& c : cases) EXPECT_EQ(LayerIndex(c.coordinate, c.n), c.layer) << c.coordinate << " of " << c.n;
}

TEST(RubikCubeRules, FiftyFourFacesLieOnTheOutsideOfACubeOfThree) {
    int faces = 0, byCount[4] = {0, 0, 0, 0};
    for (int z = 0; z < 3; ++z)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                int mine = 0;
                for (int d = 0; d < 6; ++d) mine += FaceInPlay(static_cast<D>(d), x, y, z, 3);
                faces += mine;
                ++byCount[mine];
            }
    EXPECT_EQ(faces, 54);
    EXPECT_EQ(byCount[3], 8);
    EXPECT_EQ(byCount[2], 12);
    EXPECT_EQ(byCount[1], 6);
    EXPECT_EQ(byCount[0], 1);  // the core
    EXPECT_FALSE(FaceInPlay(D::None, 0, 0, 0, 3));
}

TEST(RubikCubeRules, TheCardinalAxisTakesTheLargestComponentXFirst) {
    const struct {
        Vector3 in, out;
    } cases[] = {{{0.2f, -0.9f, 0.1f}, {0, -1, 0}},
                 {{1, 1, 1}, {1, 0, 0}},
                 {{0, -2, 2}, {0, -1, 0}},
                 {{0, 0, -0.5f}, {0, 0, -1}},
                 {{0.005f, 0, 0}, {0, 0, 0}},
                 {{-3, 3, 0}, {-1, 0, 0}},
                 {{0, 0, 0}, {0, 0, 0}}};
    for (const auto& c : cases)
        EXPECT_EQ(GetCardinalDirection(c.in), c.out) << c.in.x << "," << c.in.y << "," << c.in.z;
}

TEST(RubikCubeRules, SolvedWhenEveryDirectionShowsOneColour) {
    using C = CubeletColors;
    EXPECT_TRUE(IsSolved({}));
    EXPECT_TRUE(IsSolved({{D::Top, C::White}, {D::Top, C::White}, {D::East, C::Red}}));
    // Whichever colour: a cube whose whole layers all turned one way still counts.
    EXPECT_TRUE(IsSolved({{D::Top, C::Green}, {D::Top, C::Green}, {D::North, C::White}}));
    EXPECT_FALSE(IsSolved({{D::Top, C::White}, {D::Top, C::Red}}));
    EXPECT_TRUE(IsSolved({{D::Top, C::White}, {D::None, C::Red}}));
    EXPECT_EQ(DirectionFromName("tOp"), D::Top);
    EXPECT_EQ(DirectionFromName("EAST"), D::East);
    EXPECT_EQ(DirectionFromName("Eastern"), std::nullopt);
}

}  // namespace
}  // namespace games::rubikcube
