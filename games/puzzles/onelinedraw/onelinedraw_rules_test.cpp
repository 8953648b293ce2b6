// One Line Draw's figures and level checks without a world.
#include "games/puzzles/onelinedraw/onelinedraw_rules.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "games/puzzles/onelinedraw/onelinedraw.h"

namespace games::onelinedraw {
namespace {

using OneLineDraw::Level;

// Point i sits at (i % 3, i / 3), so id 5 is at (2, 1). All nine points are there whatever edges
// are given; the unused ones are no fault to LevelProblem.
Level WithEdges(std::vector<engine::Vector2Int> edges) {
    Level level;
    level.name = "test";
    // A 3 x 3 grid of points, ids 0..8 row by row.
    for (int i = 0; i < 9; ++i) level.Points.push_back({float(i % 3), float(i / 3), 0, float(i)});
    level.Edges = std::move(edges);
    return level;
}

// The walk has five visits but four places, because the last visit repeats the first. The result
// must have four points and a fourth edge from 3 back to 0.
TEST(OneLineDrawRules, AFigureBecomesPointsInVisitOrderAndEdgesInWalkOrder) {
    const Figure bowTie{"Bow Tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 0}}};
    const Level level = LevelOf(bowTie, 1.5f, {0, 1});
    EXPECT_EQ(level.name, "Bow Tie");
    ASSERT_EQ(level.Points.size(), 4u);
    ASSERT_EQ(level.Edges.size(), 4u);
    EXPECT_EQ(level.Edges[3].x, 3);
    EXPECT_EQ(level.Edges[3].y, 0) << "the walk's end is the point it started from";
    // Centred on the centre given, one grid unit being 1.5 world units.
    EXPECT_FLOAT_EQ(level.Points[0].x, -1.5f);
    // The figure's middle is (1, 1), so the place (0, 0) lands at (0, 1) + (-1, -1) * 1.5 = (-1.5,
    // -0.5).
    EXPECT_FLOAT_EQ(level.Points[0].y, -0.5f);
    EXPECT_FLOAT_EQ(level.Points[1].x, 1.5f);
    EXPECT_FLOAT_EQ(level.Points[1].y, 2.5f);
    EXPECT_FLOAT_EQ(level.Points[2].w, 2.f);
    // The figure is 2 by 2. The 8 by 4 box allows 4 across and 2 up, so 2 wins; the 8 by 8 box
    // allows 4 both ways, and the limit of 3 holds it back.
    EXPECT_FLOAT_EQ(UnitToFit(bowTie, {8, 4}, 3), 2.f);
    EXPECT_FLOAT_EQ(UnitToFit(bowTie, {8, 8}, 3), 3.f);
}

TEST(OneLineDrawRules, LevelChecksFindBadDataAndFiguresNoStrokeCanDraw) {
    const struct {
        const char* what;
        Level level;
        const char* problem;  // empty: none
        bool trail, inOrder;
    } cases[] = {
        {"a path", WithEdges({{0, 1}, {1, 4}, {4, 3}}), "", true, true},
        {"a path listed out of order", WithEdges({{0, 1}, {4, 3}, {1, 4}}), "", true, false},
        {"an edge across another point", WithEdges({{0, 1}, {1, 2}, {2, 0}}), "edge 3 runs through point 1", true,
         true},
        {"an edge twice", WithEdges({{0, 1}, {1, 0}}), "listed twice", true, true},
        {"a missing point", WithEdges({{0, 1}, {1, 12}}), "names a point", true, true},
        {"an edge to itself", WithEdges({{0, 0}}), "to itself", true, true},
        {"two strokes apart", WithEdges({{0, 1}, {6, 7}}), "", false, false},
        {"a star of four odd points", WithEdges({{4, 0}, {4, 2}, {4, 6}, {4, 8}, {0, 1}}), "", false, false},
        {"nothing", WithEdges({}), "no edges", false, false},
    };
    for (const auto& c : cases) {
        // Problems are matched by a piece of their text, which keeps the table free of full
        // messages. An empty expectation needs exact equality, because an empty string is found in
        // any text.
        const std::string problem = LevelProblem(c.level);
        if (std::string(c.problem).empty())
            EXPECT_EQ(problem, "") << c.what;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
        // The stroke checks are compared only for sound levels, so the trail and inOrder values in
        // the rows that expect a problem are never read.
        if (problem.empty()) {
            EXPECT_EQ(HasEulerTrail(c.level), c.trail) << c.what;
            EXPECT_EQ(EdgesFormATrail(c.level), c.inOrder) << c.what;
        }
    }
}

// Guards the designer's list: a new figure must have its own name, at least three edges, and a
// walk that neither repeats an edge nor passes through a point without stopping there. Unit 1 is
// enough, since the tolerance for a point on an edge grows with the edge's length.
TEST(OneLineDrawRules, EveryFigureIsDrawnInOneStrokeInTheOrderItsEdgesAreListed) {
    const auto& figures = Figures();
    EXPECT_GE(figures.size(), 30u);
    std::set<std::string> names;
    for (const Figure& figure : figures) {
        SCOPED_TRACE(figure.name);
        EXPECT_TRUE(names.insert(figure.name).second) << "two figures of one name";
        const Level level = LevelOf(figure, 1, {0, 0});
        EXPECT_EQ(LevelProblem(level), "");
        EXPECT_TRUE(HasEulerTrail(level));
        EXPECT_TRUE(EdgesFormATrail(level)) << "the hint draws the edges in list order";
        EXPECT_GE(level.Edges.size(), 3u);
    }
}

}  // namespace
}  // namespace games::onelinedraw
