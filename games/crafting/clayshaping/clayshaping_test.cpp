// Clay shaping played on the fixed clock, entered from its tile in the app's world: the clay shaped by
// scripted drags to each of the eight targets in turn.
#include "games/crafting/clayshaping/clayshaping.h"

#include <cmath>

#include "engine/core/application.h"
#include "games/common/testing/game_test.h"
#include "games/crafting/clayshaping/clayshaping_art.h"

namespace games::clayshaping {
namespace {

using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// Plays through the same pointer input as a user and reads InputMan's public fields to steer the
// drags and check the outcome.
class ClayShapingTest : public ::testing::Test {
protected:
    // Returns null when the tile can't be entered, so callers assert on it first. The two frames
    // let InputMan start before its state is read.
    InputMan* Enter() {
        if (!w.EnterFromTile("Clay Shaping")) return nullptr;
        w.RunFrames(2);
        return InputMan::instance.get();
    }
    // The screen point on the front of ring k, left of the centre line.
    static Vector2 RingPoint(const InputMan* gm, int k) {
        // Read anew on each call, because the rings move with BaseWood. The camera looks from
        // negative z, so -kClayRadius is the near side.
        const Vector3 base = gm->BaseWood->position();
        return GameWorld::ScreenOf(base + Vector3(-0.5f, art::RingHeight(k), -art::kClayRadius));
    }
    // Drags sideways over ring k until its weight is within 2 of goal: rightwards (towards the centre)
    // pinches it, leftwards lets it swell.
    void ShapeRing(InputMan* gm, int k, float goal) {
        const float centre = gm->screenCenterX;
        // One drag may not be enough, so it grips again up to 12 times, choosing the direction
        // afresh from the present weight.
        for (int grip = 0; grip < 12 && std::abs(gm->weight(k) - goal) > 2.f; ++grip) {
            const bool pinch = gm->weight(k) < goal;
            Vector2 at = RingPoint(gm, k);
            // Both directions stay left of the centre line, where the sign of a step would flip:
            // 18 moves of at most 20 pixels cover 360, from centre - 420 to centre - 60 or back.
            at.x = pinch ? centre - 420 : centre - 60;
            w.Press(at);
            w.Frame();
            for (int i = 0; i < 18 && std::abs(gm->weight(k) - goal) > 2.f && !gm->IsShapeFinished; ++i) {
                const float left = std::abs(gm->weight(k) - goal);
                // 20 pixels make two steps, 3.6 of weight, and 11 make one, 1.8; 10 would make
                // none. Changing to the small move at 4 or less from the goal keeps the drag from
                // jumping over it.
                at.x += (pinch ? 1.f : -1.f) * (left > 4 ? 20.f : 11.f);
                w.Move(at);
                w.Frame();
            }
            w.Release(at);
            w.Frame();
            if (gm->IsShapeFinished) return;
        }
    }
    // Drags up or down beside the clay, over no ring, until its height is within a step of goal.
    void Raise(InputMan* gm, float goal) {
        // One step is 0.0185, so the nearest reachable height is at most 0.00925 from the goal,
        // inside the 0.012 allowed.
        for (int grip = 0; grip < 10 && std::abs(gm->WoodCurrentPosition.y - goal) > 0.012f && !gm->IsShapeFinished;
             ++grip) {
            const bool up = gm->WoodCurrentPosition.y < goal;
            // Near the right edge the ray meets no ring, so only the height changes. Starting at
            // 500 or 1500 leaves room for 18 moves of 50 pixels, each exactly one step.
            Vector2 at(static_cast<float>(engine::Screen::width()) * 0.92f, up ? 500.f : 1500.f);
            w.Press(at);
            w.Frame();
            for (int i = 0; i < 18 && std::abs(gm->WoodCurrentPosition.y - goal) > 0.012f && !gm->IsShapeFinished;
                 ++i) {
                at.y += up ? 50.f : -50.f;
                w.Move(at);
                w.Frame();
            }
            w.Release(at);
            w.Frame();
        }
    }

    GameWorld w;
};

TEST_F(ClayShapingTest, EveryTargetCanBeShapedAndTheNextComesWithAFreshLump) {
    // A frame rate of the app's own, so that the game's 60 and its return show.
    const int appRate = engine::Application::targetFrameRate();
    // Must differ from 60, or the checks before and after the game would prove nothing.
    engine::Application::SetTargetFrameRate(45);
    auto* gm = Enter();
    ASSERT_NE(gm, nullptr) << w.failure();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    ASSERT_EQ(gm->Shapes.size(), 8u);
    for (int k = 0; k < kBlendShapes; ++k) EXPECT_FLOAT_EQ(gm->weight(k), 50.f);
    for (size_t t = 0; t < gm->Shapes.size(); ++t) {
        ASSERT_EQ(gm->CurrentShapeSelcted, static_cast<int>(t));
        const Shape& target = gm->Shapes[t];
        EXPECT_TRUE(target._Shape->activeSelf());
        // The margin of 12 can complete a target before its last ring is exact, as with Cone,
        // whose height fits from the start. The loops, Raise's too, then stop, since Update
        // ignores input by that point.
        for (int k = 0; k < kBlendShapes && !gm->IsShapeFinished; ++k)
            ShapeRing(gm, k, target.BlendShapes[static_cast<size_t>(k)]);
        Raise(gm, target.y_Pos);
        ASSERT_TRUE(gm->IsShapeFinished) << "target " << t;
        EXPECT_EQ(gm->buttonClickCount, static_cast<int>(t) + 1);
        EXPECT_TRUE(gm->Confetti->activeSelf());
        EXPECT_FALSE(target._Shape->activeSelf());
        // Exact equality holds only because of the snap on completion; ShapeRing itself stops up
        // to 2 away.
        for (int k = 0; k < kBlendShapes; ++k)
            EXPECT_FLOAT_EQ(gm->weight(k), target.BlendShapes[static_cast<size_t>(k)]) << "snapped to the target";
        // Long enough for the 4.8 seconds of ResetLevelRoutine, so the next pass starts with input
        // working and a new target.
        w.RunFor(5.f);
        EXPECT_FALSE(gm->IsShapeFinished);
        EXPECT_FALSE(gm->Confetti->activeSelf());
        EXPECT_FLOAT_EQ(gm->BaseWood->localPosition().y, -0.026f);
        EXPECT_FLOAT_EQ(gm->weight(3), 50.f) << "a fresh lump";
    }
    EXPECT_EQ(gm->CurrentShapeSelcted, 0) << "the targets come round again";
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_EQ(engine::Application::targetFrameRate(), 45) << "the frame rate is given back";
    engine::Application::SetTargetFrameRate(appRate);
}

TEST_F(ClayShapingTest, SmallSidewaysMovesAddUpAndThirtyFivePixelsMoveTheWeightByThreeSteps) {
    auto* gm = Enter();
    ASSERT_NE(gm, nullptr) << w.failure();
    Vector2 at = RingPoint(gm, 4);
    // Far enough left that the whole drag stays on one side of the centre line.
    at.x = gm->screenCenterX - 300;
    w.Press(at);
    w.Frame();
    ASSERT_EQ(gm->keyIndex, 4);
    for (int i = 0; i < 2; ++i) {
        at.x += 5;
        w.Move(at);
        w.Frame();
    }
    // The threshold is exclusive: a total of exactly 10 takes no step and leaves lastMouseX at the
    // press point.
    EXPECT_FLOAT_EQ(gm->weight(4), 50.f) << "10 pixels change nothing";
    at.x += 25;  // 35 from the last step
    w.Move(at);
    w.Frame();
    // Counted from the press, 10 + 25 = 35 pixels give three steps of 1.8, so 50 + 5.4.
    EXPECT_NEAR(gm->weight(4), 55.4f, 1e-3f);
    // Away from the centre: the ring swells back.
    at.x -= 35;
    // The same 35 pixels the other way, counted from the last step, take off the same 5.4.
    w.Move(at);
    w.Frame();
    EXPECT_NEAR(gm->weight(4), 50.f, 1e-3f);
    w.Release(at);
    w.Frame();
    EXPECT_EQ(gm->keyIndex, -1);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(ClayShapingTest, TheClayTurnsOnTheWheelUnderItsTarget) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    auto* gm = Enter();
    ASSERT_NE(gm, nullptr) << w.failure();
    // Neither drag can finish the first target: the clay stays at height -0.026, outside Vase's
    // 0.2 to 0.4, so both weights last until the picture is taken.
    ShapeRing(gm, 8, 110);
    ShapeRing(gm, 2, -40);
    // The clay turns by about 34 degrees here. It is round, so the points sampled below stay valid
    // at any angle.
    w.RunFor(0.3f);
    auto shot = w.Screenshot("clayshaping_wheel.png");
    using kit::testing::AroundWorld;
    const Vector3 base = gm->BaseWood->position();
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"the clay's swollen belly", AroundWorld(base + Vector3(0, art::RingHeight(2), -1.2f), 12),
                engine::Color(0.78f, 0.48f, 0.32f), 0.25f}));
    // At 0.95 left of the axis, the pinched ring 8, now less than 0.65 in radius, no longer covers
    // the point, while the swollen ring 2 still does, so the two patches must differ.
    EXPECT_TRUE(kit::testing::Differ(*shot, AroundWorld(base + Vector3(-0.95f, art::RingHeight(8), -0.3f), 5),
                                     AroundWorld(base + Vector3(-0.95f, art::RingHeight(2), -0.9f), 5), 0.1f))
        << "the pinched neck shows the backdrop beside it";
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the target on its pedestal", AroundWorld({0, 4.55f, 0.5f}, 5),
                                               engine::Color(0.78f, 0.48f, 0.32f), 0.3f}));
}

}  // namespace
}  // namespace games::clayshaping
