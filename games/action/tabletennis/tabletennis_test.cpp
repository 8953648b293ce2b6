// Table tennis played on the fixed clock, entered from its tile in the app's world.
#include "games/action/tabletennis/tabletennis.h"

#include "games/common/testing/game_test.h"

namespace games::tabletennis {
namespace {

using engine::Vector3;
using kit::testing::GameWorld;

TEST(TableTennisRulesTest, TiltsBoostAndTheComputersShot) {
    EXPECT_FLOAT_EQ(PlayerTilt(-0.01f), 55);
    EXPECT_FLOAT_EQ(PlayerTilt(-1), 55);
    EXPECT_FLOAT_EQ(PlayerTilt(0), 0);
    EXPECT_FLOAT_EQ(PlayerTilt(0.02f), -55);
    EXPECT_FLOAT_EQ(AiTilt(-6), 85);
    EXPECT_FLOAT_EQ(AiTilt(0), 0);
    EXPECT_FLOAT_EQ(AiTilt(9), -85);
    EXPECT_FLOAT_EQ(BoostFor(6), 0.5f);
    EXPECT_FLOAT_EQ(BoostFor(36), 3);
    EXPECT_FLOAT_EQ(BoostFor(100), 3);
    EXPECT_FLOAT_EQ(BoostFor(-1), 0);
    // The computer sends the ball away from its own side, at full speed from 0.2 off the centre line;
    // exactly on the line the sideways speed is the random one.
    EXPECT_FLOAT_EQ(AiShotX(0.05f, 20, 0.7f), -1);
    EXPECT_FLOAT_EQ(AiShotX(-0.3f, 10, 0.7f), 2);
    EXPECT_FLOAT_EQ(AiShotX(4, 29, 0.7f), -2);
    EXPECT_FLOAT_EQ(AiShotX(0, 29, 0.7f), -0.7f);
    EXPECT_FLOAT_EQ(AiShotX(0, 10, -1.1f), 1.1f);
    // A tilt turns by its share of the shorter way round.
    EXPECT_NEAR(TiltTowards(engine::Quaternion::Euler(0, 0, 0), 40, 0.5f).eulerAngles().z, 20, 1e-3f);
    EXPECT_NEAR(TiltTowards(engine::Quaternion::Euler(0, 0, 350), 30, 0.5f).eulerAngles().z, 10, 1e-3f);
    EXPECT_NEAR(TiltTowards(engine::Quaternion::Euler(0, 0, 10), 30, 3).eulerAngles().z, 30, 1e-3f);
}

struct Game {
    GameWorld w;
    TennisManager* gm = nullptr;
    BallController* ball = nullptr;
    engine::Transform* rig = nullptr;
    explicit Game(const GameWorld::Options& options = {}) : w(options) {
        if (!w.EnterFromTile("Table Tennis")) return;
        w.Frame();
        gm = TennisManager::instance();
        if (gm && gm->Ball) ball = gm->Ball->GetComponent<BallController>();
        if (auto* go = w.Find("PlayerRig")) rig = go->transform();
    }
    bool Served() {
        return w.RunUntil([&] { return gm->Ball->activeSelf(); }, 120);
    }
    // The finger over the point of the table's plane at x, z.
    engine::Vector2 Over(float x, float z) const { return GameWorld::ScreenOf({x, 0, z}); }
    // Holds the finger over where the ball will meet the player's paddle, frame by frame.
    bool FollowUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            const Vector3 b = gm->Ball->transform()->position();
            w.Move(Over(b.x, -11.5f));
            w.Frame();
        }
        return done();
    }
};

TEST(TableTennisTest, ARallyAgainstTheComputerAndThePointsCounted) {
    Game g;
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.25f);
    EXPECT_EQ(g.gm->ScoreDisplay->text, "0 : 0");
    ASSERT_TRUE(g.Served());
    const Vector3 serve = g.gm->Ball->transform()->position();
    // Before the first press the paddle stays put.
    const Vector3 start = g.rig->position();
    g.w.RunFor(0.3f);
    EXPECT_EQ(g.rig->position(), start);
    EXPECT_EQ(g.gm->Ball->transform()->position(), serve);  // the served ball hangs still

    // The player reaches the ball: it flies to the computer's end, the first hit without a boost.
    g.w.Press(g.Over(serve.x, serve.z));
    ASSERT_TRUE(g.FollowUntil([&] { return !g.ball->IsDetectionAllowedByPlayer; }, 120));
    EXPECT_TRUE(g.gm->IsLastHitByPlayer);
    EXPECT_GT(g.ball->rb->velocity().z, 10);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.25f);

    // The computer returns it, and the player strikes it back with a boost.
    ASSERT_TRUE(g.w.RunUntil([&] { return !g.gm->IsLastHitByPlayer; }, 240)) << "the computer missed";
    EXPECT_LT(g.ball->rb->velocity().z, -10);
    ASSERT_TRUE(g.FollowUntil([&] { return g.gm->IsLastHitByPlayer; }, 240)) << "the player's paddle missed";
    EXPECT_GT(engine::Time::timeScale(), 2.25f);
    EXPECT_EQ(g.gm->PlayerScore + g.gm->AiScore, 0);  // the rally goes on
    ASSERT_TRUE(g.w.RunUntil([&] { return !g.gm->IsLastHitByPlayer; }, 240)) << "the computer missed";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.25f);  // the boost lasted its second

    // The player moves away: the ball goes out past the paddle and the computer, who hit last, scores.
    g.w.Move(g.Over(4, -19));
    ASSERT_TRUE(g.w.RunUntil([&] { return g.gm->AiScore == 1; }, 400));
    EXPECT_EQ(g.gm->PlayerScore, 0);
    EXPECT_EQ(g.gm->ScoreDisplay->text, "0 : 1");
    EXPECT_FALSE(g.gm->Ball->activeSelf());
    // Served again half a second of game time later, hanging at its place.
    ASSERT_TRUE(g.Served());
    EXPECT_EQ(g.gm->Ball->transform()->position(), serve);
    EXPECT_TRUE(g.ball->isPlayerFirstTime);
    g.w.Release(g.Over(4, -19));
    EXPECT_TRUE(g.w.Errors().empty());
}

TEST(TableTennisTest, TheComputerMissingGivesThePlayerThePoint) {
    Game g;
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    g.gm->m_AiPositionController->gameObject()->SetActive(false);
    ASSERT_TRUE(g.Served());
    const Vector3 serve = g.gm->Ball->transform()->position();
    g.w.Press(g.Over(serve.x, serve.z));
    ASSERT_TRUE(g.FollowUntil([&] { return !g.ball->IsDetectionAllowedByPlayer; }, 120));
    g.w.Move(g.Over(0, -19));
    ASSERT_TRUE(g.w.RunUntil([&] { return g.gm->PlayerScore == 1; }, 400));
    EXPECT_EQ(g.gm->ScoreDisplay->text, "1 : 0");
}

TEST(TableTennisTest, TheRallysEndEndsTheBoostAndLeavingGivesTheTimeScaleBack) {
    Game g;
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    ASSERT_TRUE(g.Served());
    // A later hit of a rally, swung at full speed: the full boost.
    g.ball->isPlayerFirstTime = false;
    g.ball->ShootBall_Player(0, 36);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 5.25f);
    // The ball goes out at once, mid-boost: the next rallies run at the game's own pace.
    g.gm->Ball->transform()->SetPosition({0, -5, 0});
    ASSERT_TRUE(g.w.RunUntil([&] { return !g.gm->Ball->activeSelf(); }, 30));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.25f);
    g.w.RunFor(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.25f);
    EXPECT_EQ(g.gm->PlayerScore, 1);

    // Leaving in the middle of a boost leaves the time scale at 1.
    ASSERT_TRUE(g.Served());
    g.ball->isPlayerFirstTime = false;
    g.ball->ShootBall_Player(0.1f, 20);
    EXPECT_GT(engine::Time::timeScale(), 2.25f);
    ASSERT_TRUE(g.w.PressHome()) << g.w.failure();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(TennisManager::instance(), nullptr);
}

TEST(TableTennisTest, ThePaddleStaysOnItsHalfAndKeepsToTheLastPoint) {
    Game g;
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    const float height = g.rig->position().y;
    auto* move = g.rig->GetComponent<PlayerMovement_TableTennis>();
    // Over the computer's end the paddle heads for the line z = -11 at its own height; over its own
    // end, for the point under the finger.
    g.w.Press(g.Over(2, 8));
    EXPECT_FLOAT_EQ(move->currentPos.z, -11);
    EXPECT_FLOAT_EQ(move->currentPos.y, height);
    g.w.Release(g.Over(2, 8));
    g.w.RunFor(1.5f);
    EXPECT_NEAR(g.rig->position().z, -11, 1e-3f);
    EXPECT_NEAR(g.rig->position().x, 2, 0.05f);
    g.w.Tap(g.Over(-3, -16));  // a short touch: the paddle carries on to its point after the release
    g.w.RunFor(2);
    EXPECT_NEAR(g.rig->position().z, -16, 0.05f);
    EXPECT_NEAR(g.rig->position().x, -3, 0.05f);
    EXPECT_FLOAT_EQ(g.rig->position().y, height);
}

TEST(TableTennisTest, TheBallFliesOverTheBlueTableBetweenThePaddles) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    Game g({.drawOnlyScreenshots = true});
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    ASSERT_TRUE(g.Served());
    const Vector3 serve = g.gm->Ball->transform()->position();
    g.w.Press(g.Over(serve.x, serve.z));
    ASSERT_TRUE(g.FollowUntil([&] { return !g.ball->IsDetectionAllowedByPlayer; }, 120));
    g.w.RunFor(0.15f);
    auto shot = g.w.Screenshot("tabletennis_rally.png");
    const Vector3 ball = g.gm->Ball->transform()->position();
    const Vector3 paddle = g.w.Find("PlayerPaddle")->transform()->position();
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"the white ball", kit::testing::AroundWorld(ball, 4), engine::Color(0.95f, 0.93f, 0.88f), 0.2f, 0.5f}));
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the blue table", kit::testing::AroundWorld({-2.5f, 0, 4}, 15),
                                               engine::Color(0.15f, 0.47f, 0.92f), 0.15f}));
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"the red paddle", kit::testing::AroundWorld(paddle + Vector3{0, 0.3f, -0.1f}, 12),
                engine::Color(0.8f, 0.1f, 0.1f), 0.25f, 0.5f}));
}

}  // namespace
}  // namespace games::tabletennis
