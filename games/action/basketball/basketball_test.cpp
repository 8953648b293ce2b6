// Basketball played on the fixed clock, entered from its tile in the app's world.
#include "games/action/basketball/basketball.h"

#include "games/common/testing/game_test.h"

namespace games::basketball {
namespace {

using engine::Vector3;
using kit::testing::GameWorld;

TEST(BasketballRulesTest, CameraSizeFollowsTheDeviceModel) {
    struct Case {
        const char* model;
        float size;
        bool tablet;
    } cases[] = {{"iPad8,1", 1.5f, true},      {"IPAD PRO", 1.5f, true}, {"iPhone12,3", 1.9f, false},
                 {"ipad-iphone", 1.9f, false}, {"Pixel 7", 1.9f, false}, {"", 1.9f, false}};
    for (const Case& c : cases) {
        bool tablet = false;
        EXPECT_FLOAT_EQ(CameraSizeFor(c.model, tablet), c.size) << c.model;
        EXPECT_EQ(tablet, c.tablet) << c.model;
    }
    // Only a tablet sets the flag; another device leaves it as the scene gave it.
    bool tablet = true;
    CameraSizeFor("iPhone", tablet);
    EXPECT_TRUE(tablet);
}

TEST(BasketballRulesTest, TheWobbleTiltsAndSqueezesThenComesBack) {
    EXPECT_FLOAT_EQ(WobbleAngle(0), 0);
    EXPECT_FLOAT_EQ(WobbleAngle(0.125f), 1.5f);
    EXPECT_FLOAT_EQ(WobbleAngle(0.25f), 3);
    EXPECT_FLOAT_EQ(WobbleAngle(0.375f), 0);
    EXPECT_FLOAT_EQ(WobbleAngle(1), -3);
    EXPECT_FLOAT_EQ(WobbleShrink(0), 0);
    EXPECT_FLOAT_EQ(WobbleShrink(0.25f), 0.05f);
    EXPECT_NEAR(WobbleShrink(0.125f), 0.025f, 1e-6f);
}

struct Game {
    GameWorld w;
    BasketBallShooter* shooter = nullptr;
    BasketBall* ball = nullptr;
    explicit Game(const GameWorld::Options& options = {}) : w(options) {
        if (!w.EnterFromTile("Basketball")) return;
        w.Frame();
        shooter = BasketBallShooter::ins.get();
        if (shooter && shooter->rb) ball = shooter->rb->GetComponent<BasketBall>();
    }
    engine::Collider* goalTrigger() const { return shooter->GoalPointInNet->GetComponent<engine::Collider>(); }
    // The ball let go of just above the ring, falling into it.
    void DropIntoHoop() {
        const Vector3 ring = shooter->GoalModel->transform()->position();
        shooter->rb->SetPosition(ring + Vector3{0, 0.25f, 0});
        shooter->rb->SetVelocity({0, -1, 0});
    }
};

TEST(BasketballTest, TapsRollTheBallAndEveryTapGivesTheSameHop) {
    Game g;
    ASSERT_NE(g.shooter, nullptr) << g.w.failure();
    EXPECT_FLOAT_EQ(g.shooter->gameCamera->orthographicSize, 1.9f);
    EXPECT_EQ(engine::Physics::gravity(), Vector3(0, -9.81f, 0));
    g.w.RunFor(0.5f);
    EXPECT_FALSE(g.shooter->hasStarted);
    EXPECT_TRUE(g.shooter->isGrounded);
    EXPECT_NEAR(g.shooter->rb->velocity().x, 0, 1e-3f);  // no rolling before the first tap
    ASSERT_TRUE(g.shooter->tapToStartText->activeSelf());

    g.w.Press({540, 1200});
    EXPECT_TRUE(g.shooter->hasStarted);
    EXPECT_FALSE(g.shooter->tapToStartText->activeSelf());
    EXPECT_FLOAT_EQ(g.shooter->rb->velocity().x, -g.shooter->forwardSpeed);  // towards the hoop on the left
    EXPECT_NEAR(g.shooter->rb->velocity().y, g.shooter->jumpForce, 1e-3f);
    EXPECT_FALSE(g.shooter->airTapSFX->isPlaying());  // tapped on the ground
    g.w.Release({540, 1200});
    const float angle = g.shooter->rb->transform()->eulerAngles().z;
    g.w.RunFor(0.3f);
    EXPECT_FALSE(g.shooter->isGrounded);
    EXPECT_NE(g.shooter->rb->transform()->eulerAngles().z, angle);  // it spins as it rolls
    EXPECT_LT(g.shooter->rb->velocity().y, g.shooter->jumpForce - 1);

    // A tap in the air hops again from a standstill upwards, with the air tap's sound.
    g.w.Press({540, 1200});
    EXPECT_TRUE(g.shooter->airTapSFX->isPlaying());
    EXPECT_NEAR(g.shooter->rb->velocity().y, g.shooter->jumpForce, 1e-3f);
    g.w.Release({540, 1200});
    // The puffs come five in a row and fade away.
    g.w.RunFor(0.15f);
    EXPECT_NE(g.w.Find("JumpPuff(Clone)"), nullptr);
    g.w.RunFor(1.f);
    EXPECT_EQ(g.w.Find("JumpPuff(Clone)"), nullptr);
    EXPECT_TRUE(g.w.Errors().empty());
    ASSERT_TRUE(g.w.PressHome()) << g.w.failure();
    EXPECT_EQ(BasketBallShooter::ins.get(), nullptr);
}

TEST(BasketballTest, ABasketScoresOnceAndTheHoopMovesToTheOtherSide) {
    Game g;
    ASSERT_NE(g.shooter, nullptr) << g.w.failure();
    g.w.Tap({540, 1200});
    g.DropIntoHoop();
    ASSERT_TRUE(g.w.RunUntil([&] { return g.ball->score == 1; }, 60)) << "the ball fell through the hoop unscored";
    EXPECT_EQ(g.ball->Score->text, "1");
    EXPECT_FALSE(g.goalTrigger()->enabled());
    EXPECT_FLOAT_EQ(g.shooter->forwardSpeed, 0.2f);
    EXPECT_FLOAT_EQ(g.shooter->rotationSpeed, g.shooter->SaveRotSpeed / 2);
    EXPECT_TRUE(g.shooter->ScoreSound->isPlaying());

    // A second pass within the second after a goal counts nothing.
    g.w.RunFor(0.3f);
    g.DropIntoHoop();
    g.w.RunFor(0.4f);
    EXPECT_EQ(g.ball->score, 1);

    // A second after the goal the hoop has moved right at a new height and turned, and so has the light.
    g.w.RunFor(0.4f);
    ASSERT_TRUE(g.shooter->movemntSwitch);
    EXPECT_TRUE(g.goalTrigger()->enabled());
    const Vector3 hoop = g.shooter->GoalModel->transform()->position();
    EXPECT_FLOAT_EQ(hoop.x, g.shooter->newGoalPosition.x);
    EXPECT_GE(hoop.y, -0.2f);
    EXPECT_LE(hoop.y, 0.65f);
    EXPECT_NEAR(g.shooter->GoalModel->transform()->eulerAngles().y, 90, 0.1f);
    const Vector3 light = g.shooter->DirectionalLight->transform()->eulerAngles();
    EXPECT_NEAR(light.x, 65, 0.1f);
    EXPECT_NEAR(light.y, 55, 0.1f);

    // A tap restores the designed speed and now sends the ball right, towards the hoop.
    g.w.Tap({540, 1200});
    EXPECT_FLOAT_EQ(g.shooter->forwardSpeed, g.shooter->SaveForwardSpeed);
    EXPECT_FLOAT_EQ(g.shooter->rb->velocity().x, g.shooter->forwardSpeed);

    // The next basket sends the hoop back to the left.
    g.DropIntoHoop();
    ASSERT_TRUE(g.w.RunUntil([&] { return g.ball->score == 2; }, 60));
    g.w.RunFor(1.1f);
    EXPECT_FALSE(g.shooter->movemntSwitch);
    EXPECT_FLOAT_EQ(g.shooter->GoalModel->transform()->position().x, g.shooter->defaultGoalPosition.x);
    EXPECT_NEAR(g.shooter->DirectionalLight->transform()->eulerAngles().y, 360 - 17, 0.1f);
    EXPECT_TRUE(g.w.Errors().empty());
}

TEST(BasketballTest, ABallThatComesUpThroughTheHoopDoesNotScore) {
    Game g;
    ASSERT_NE(g.shooter, nullptr) << g.w.failure();
    g.w.ClearLog();
    const Vector3 ring = g.shooter->GoalModel->transform()->position();
    g.shooter->rb->SetPosition(ring + Vector3{0, -0.3f, 0});
    g.shooter->rb->SetVelocity({0, 2.5f, 0});
    g.w.RunFor(0.3f);
    EXPECT_EQ(g.ball->score, 0);
    EXPECT_TRUE(g.w.log().Contains("No goal \xE2\x80\x94 entered from below or wrong direction"));
    EXPECT_TRUE(g.goalTrigger()->enabled());
}

TEST(BasketballTest, ABallOffScreenComesBackOnTheOtherSideOnlyAfterItsDelay) {
    Game g;
    ASSERT_NE(g.shooter, nullptr) << g.w.failure();
    g.w.Tap({540, 1200});
    auto* rb = g.shooter->rb.get();
    const float edge = engine::Camera::main()->ViewportToWorldPoint({0, 0.5f, 10}).x;
    // Off the left edge for a second and back: no wrap, and the time off screen starts again.
    rb->SetPosition({edge - 0.3f, -1.2f, 0});
    g.w.RunFor(1.f);
    EXPECT_GT(g.shooter->wrapTimer, 0.8f);
    rb->SetPosition({0, -1.2f, 0});
    g.w.Frame();
    EXPECT_EQ(g.shooter->wrapTimer, 0);
    EXPECT_LT(rb->transform()->position().x, 0.1f);
    // Off for the whole delay: back in at the right edge.
    rb->SetPosition({edge - 0.3f, -1.2f, 0});
    bool wrapped = false;
    for (int i = 0; i < 120 && !wrapped; ++i) {
        rb->SetVelocity({-g.shooter->forwardSpeed, 0, 0});
        g.w.Frame();
        wrapped = rb->transform()->position().x > 0;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_NEAR(rb->transform()->position().x, -edge, 0.1f);
    EXPECT_EQ(g.shooter->wrapTimer, 0);
}

TEST(BasketballTest, TheBallDropsThroughTheNetOnTheCourtUnderTheLight) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    Game g({.drawOnlyScreenshots = true});
    ASSERT_NE(g.shooter, nullptr) << g.w.failure();
    g.w.Tap({540, 1200});
    g.DropIntoHoop();
    g.w.RunFor(0.12f);
    auto shot = g.w.Screenshot("basketball_basket.png");
    const Vector3 ball = g.shooter->rb->transform()->position();
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the orange ball", kit::testing::AroundWorld(ball, 10),
                                               engine::Color(0.85f, 0.42f, 0.12f), 0.22f, 0.4f}));
    EXPECT_TRUE(
        kit::testing::RegionIs(*shot, {"the parquet court", kit::testing::AroundWorld({0.3f, -1.75f, -1.6f}, 20),
                                       engine::Color(0.7f, 0.48f, 0.27f), 0.22f}));
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the blue gym wall", kit::testing::AroundWorld({0.5f, 0.9f, 1.5f}, 20),
                                               engine::Color(0.24f, 0.31f, 0.5f), 0.15f}));
}

}  // namespace
}  // namespace games::basketball
