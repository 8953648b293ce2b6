/*
 * Checks the gesture helpers with tables of inputs and expected values, plus one circular drag
 * that carries state from step to step. Angles are in degrees, grow counter-clockwise from plus x
 * with y up, and stay in [0, 360), while turns are positive clockwise. The tilt cases feed a fresh
 * InputState, run BeginFrame to publish the events, and then read the result.
 */
#include "engine/input/gestures.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Gestures, AngleBetweenPointsRunsCounterClockwiseFromPlusX) {
    struct Case {
        Vector2 a, b;
        float degrees;
    };
    // The last case is a hair below zero degrees. Adding 360 to it in float rounds to exactly 360,
    // so the result has to come back as 0 to stay under the upper bound.
    for (Case c :
         {Case{{0, 0}, {1, 0}, 0}, Case{{0, 0}, {0, 1}, 90}, Case{{0, 0}, {-1, 0}, 180}, Case{{0, 0}, {0, -1}, 270},
          Case{{2, 2}, {3, 1}, 315}, Case{{1, 1}, {1, 1}, 0}, Case{{0, 0}, {1, -1e-7f}, 0}}) {
        SCOPED_TRACE(testing::Message() << c.b.x << "," << c.b.y);
        float got = AngleBetweenPoints(c.a, c.b);
        EXPECT_NEAR(got, c.degrees, 1e-3f);
        EXPECT_GE(got, 0.f);
        EXPECT_LT(got, 360.f);
    }
}

TEST(Gestures, ClockwiseTurnTakesTheShortWayAcrossZero) {
    struct Case {
        float previous, current, turn;
    };
    // From 2 to 358 is 4 degrees clockwise through zero, not 356 the other way. An exact half turn
    // is a tie and counts as positive, whichever angle it starts from.
    for (Case c : {Case{10, 5, 5}, Case{5, 10, -5}, Case{2, 358, 4}, Case{358, 2, -4}, Case{0, 180, 180},
                   Case{90, 270, 180}, Case{100, 100, 0}}) {
        SCOPED_TRACE(testing::Message() << c.previous << " -> " << c.current);
        EXPECT_NEAR(ClockwiseTurn(c.previous, c.current), c.turn, 1e-4f);
    }
}

TEST(Gestures, ACircularDragMeasuresTurnSpeedAndHonoursTheLimit) {
    CircularGesture g;
    Vector2 centre(100, 100);
    g.Begin(centre, {200, 100});
    // A quarter turn clockwise in 9 steps of 10 degrees at 60 frames per second.
    for (int i = 1; i <= 9; ++i) {
        // With y up, a clockwise drag lowers the angle, hence the minus sign.
        float a = -10.f * i * Mathf::Deg2Rad;
        EXPECT_NEAR(g.Move(centre, centre + Vector2(std::cos(a), std::sin(a)) * 100.f, 1.f / 60), 10.f, 1e-3f);
    }
    EXPECT_NEAR(g.totalTurn(), 90.f, 1e-2f);
    // 10 degrees in 1/60 of a second is 600 degrees per second.
    EXPECT_NEAR(g.angularSpeed(), 600.f, 0.1f);
    EXPECT_NEAR(g.angle(), 270.f, 1e-2f);
    // A flick of 60 degrees counter-clockwise in one frame turns by the limit only.
    EXPECT_NEAR(g.Move(centre, centre + Vector2(std::cos(-0.5236f), std::sin(-0.5236f)) * 100.f, 1.f / 60, 25.f), -25.f,
                1e-3f);
    // The limit cuts the returned turn, not the stored angle: the pointer went from 270 to 330, so
    // the cut-off 35 degrees do not come back on the next move.
    EXPECT_NEAR(g.angle(), 330.f, 1e-2f);
}

TEST(Gestures, TiltReadsTheAccelerometerOrTheDesktopStandIns) {
    const Vector2 screen(1000, 2000);
    struct Case {
        const char* what;
        bool standIn;
        std::function<void(InputState&)> feed;
        Vector3 expected;
    };
    const Case cases[] = {
        {"a phone reads its accelerometer", false, [](InputState&) {}, {0, 0, -1}},
        {"a desktop with nothing held stands upright", true, [](InputState&) {}, {0, -1, 0}},
        {"a real reading wins on the desktop",
         true,
         [](InputState& s) {
             s.SetAcceleration({0.3f, -0.9f, -0.1f});
         },
         {0.3f, -0.9f, -0.1f}},
        {"the right arrow tilts right",
         true,
         [](InputState& s) { s.KeyDown(KeyCode::RightArrow); },
         {Tilt::kKeyTilt, 0, -0.71414f}},
        {"the right button points where down is",
         true,
         [](InputState& s) {
             // 350 pixels straight below the centre (500, 1000) of this screen is a full tilt.
             s.MouseMove({500, 1000 - 350});
             s.MouseDown(1, {500, 1000 - 350});
         },
         {0, -1, 0}},
        {"half way out is half a tilt",
         true,
         [](InputState& s) {
             // 175 of 350 pixels gives x = -0.5, and z = -sqrt(1 - 0.25) = -0.86603 keeps the
             // vector at unit length.
             s.MouseDown(1, {500 - 175, 1000});
         },
         {-0.5f, 0, -0.86603f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputState s;
        c.feed(s);
        s.BeginFrame(0.1, 0.1f);
        Vector3 got = Tilt::Acceleration(s, c.standIn, screen);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-3f);
    }
}

}  // namespace
}  // namespace engine
