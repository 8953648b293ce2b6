// Pinball on the fixed clock, entered from its tile: the launch, the flippers on their buttons, a
// ball kept alive by the flippers and scored off the bouncers, the lit target, the drain with its
// shake and relaunch, the score's floor at 0; bouncer effects stay in the game's tree and go by
// themselves; the frame rate is given back on leaving.
#include "games/action/pinball/pinball.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "games/action/pinball/pinball_art.h"
#include "games/common/settings.h"
#include "games/common/testing/game_test.h"

namespace games::pinball {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// Enters the game through its tile for each test and keeps raw pointers into its tree. They hold
// only while the game is open, so a test that presses home must not use gm or ball afterwards.
class PinballTest : public ::testing::Test {
protected:
    explicit PinballTest(GameWorld::Options o = {}) : w(o) {}
    void SetUp() override {
        // Taken before entering, since the game changes the frame rate; a later snapshot would
        // record the game's own value as the one to restore.
        before = kit::SettingsSnapshot::Capture();
        ASSERT_NE(w.EnterFromTile("Pinball"), nullptr) << w.failure();
        gm = w.game()->GetComponent<Contoller>();
        ASSERT_NE(gm, nullptr);
        ball = gm->Ball->GetComponent<Ball>();
        w.Frame();
    }
    // Euler angles come back between 0 and 360, so a flipper 25 degrees down reads 335; this
    // returns -25, which can be compared with the joint's limits.
    float Angle(engine::Rigidbody2D* flipper) const {
        float a = flipper->transform()->eulerAngles().z;
        return a > 180 ? a - 360 : a;
    }
    int Lit() const {
        int n = 0;
        for (auto& s : gm->allScorers) n += s->activeSelf();
        return n;
    }
    Vector2 BallAt() const {
        const Vector3 p = gm->Ball->transform()->position();
        return {p.x, p.y};
    }
    // Waits first because during the launch the ball is a trigger without gravity and would pass
    // through whatever it is aimed at. Body and transform both get the position, so neither still
    // holds the old one when the next step runs.
    void PlaceBall(Vector2 at, Vector2 v) {
        w.RunFor(0.6f);  // the launch over
        gm->Ball->SetPosition(at);
        gm->Ball->transform()->SetPosition({at.x, at.y, 0});
        gm->Ball->SetVelocity(v);
    }
    GameObject* Button(const char* name) const { return w.Find(name); }

    GameWorld w;
    Contoller* gm = nullptr;
    Ball* ball = nullptr;
    kit::SettingsSnapshot before;
};

TEST_F(PinballTest, TheBallIsLaunchedThroughEverythingThenPlays) {
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(gm->ScoreText->text, "0");
    EXPECT_EQ(Lit(), 1);
    auto* collider = gm->Ball->GetComponent<engine::CircleCollider2D>();
    EXPECT_TRUE(collider->isTrigger());
    EXPECT_EQ(gm->Ball->gravityScale(), 0.f);
    // The first check falls within the launch, the second 0.35 s later when it has ended, so the
    // switch back to a solid ball with gravity lies between them.
    w.RunFor(0.2f);
    EXPECT_LT(gm->Ball->velocity().x, -3.f) << "out of the lane, leftwards";
    EXPECT_NEAR(gm->Ball->velocity().y, 0, 0.01f);
    EXPECT_EQ(gm->Score, 0.f) << "no bouncer scores while it passes through";
    w.RunFor(0.35f);
    EXPECT_FALSE(collider->isTrigger());
    EXPECT_EQ(gm->Ball->gravityScale(), 1.f);
}

TEST_F(PinballTest, TheButtonsRaiseTheFlippersEachOnItsOwn) {
    w.RunFor(0.5f);
    // Half a second lets both flippers settle on their lower stops first. Their signs differ
    // because the right one is mirrored.
    const float leftRest = Angle(gm->left.get()), rightRest = Angle(gm->right.get());
    EXPECT_NEAR(leftRest, -25, 3);
    EXPECT_NEAR(rightRest, 25, 3);
    const Vector2 l = GameWorld::ScreenOf(Button("btnLeft")->GetComponent<engine::RectTransform>());
    const Vector2 r = GameWorld::ScreenOf(Button("btnRight")->GetComponent<engine::RectTransform>());
    // Each button gets its own pointer id, so that lifting pointer 0 below leaves pointer 1
    // holding the right flipper up.
    w.Press(l, 0);
    w.Press(r, 1);
    w.RunFor(0.3f);
    EXPECT_TRUE(gm->pressLeft && gm->pressRight);
    EXPECT_NEAR(Angle(gm->left.get()), 30, 3);
    EXPECT_NEAR(Angle(gm->right.get()), -30, 3);
    w.Release(l, 0);
    w.RunFor(0.4f);
    EXPECT_FALSE(gm->pressLeft);
    EXPECT_NEAR(Angle(gm->left.get()), -25, 3) << "the released one falls back";
    EXPECT_NEAR(Angle(gm->right.get()), -30, 3) << "the held one stays up";
    w.Release(r, 1);
}

TEST_F(PinballTest, FlippersKeepTheBallAliveAndBouncersScore) {
    // The ball rolls down the left inlane onto the flipper; a press at the right moment sends it up
    // into the bouncers.
    w.RunFor(0.6f);
    const Vector2 l = GameWorld::ScreenOf(Button("btnLeft")->GetComponent<engine::RectTransform>());
    const Vector2 r = GameWorld::ScreenOf(Button("btnRight")->GetComponent<engine::RectTransform>());
    int drains = 0;
    const float scoreBefore = gm->Score;
    // The reset lasts many frames; comparing with the previous frame counts each drain once, at
    // its start.
    bool wasResetting = false;
    float highest = -20, bestScore = 0;
    // A player who flips when the ball comes down near a flipper, holds the flip a moment and lets
    // it fall back, for 20 s.
    int held = 0, rest = 0;
    bool leftSide = true;
    for (int f = 0; f < 60 * 20; ++f) {
        const Vector2 b = BallAt();
        // A press at frame f sets held to 10, so the release comes at f + 10. The rest then runs
        // out at f + 20, and the next press is possible from f + 21.
        if (held > 0 && --held == 0) {
            w.Release(leftSide ? l : r, leftSide ? 0 : 1);
            rest = 10;
        } else if (held == 0 && rest > 0) {
            --rest;
        } else if (held == 0 && b.y < -6.9f && b.y > -8.4f && b.x > 0.6f && b.x < 5.4f) {
            // Stays fixed while the button is held, so the release goes to the button that was
            // pressed even if the ball has crossed to the other side.
            leftSide = b.x < 3.f;
            w.Press(leftSide ? l : r, leftSide ? 0 : 1);
            held = 10;
        }
        w.Frame();
        if (ball->reseting && !wasResetting) ++drains;
        wasResetting = ball->reseting;
        // The first two seconds don't count, or the launch itself would satisfy the height check
        // without any flip.
        if (f > 120) highest = std::max(highest, BallAt().y);
        // Each drain takes points away, so the score at the end may be lower than what was earned;
        // the best value is the one to compare.
        bestScore = std::max(bestScore, gm->Score);
    }
    EXPECT_LT(drains, 6) << "the flippers keep it in play most of the time";
    EXPECT_GT(highest, -4.f) << "flipped back up the table";
    EXPECT_GT(bestScore, scoreBefore) << "bouncers and targets scored";
}

TEST_F(PinballTest, ABouncerThrowsTheBallOffAndScoresAndItsEffectGoesByItself) {
    GameObject* bouncer = w.Find("BouncyPoint1");
    const Vector3 c = bouncer->transform()->position();
    // The surfaces start 1.2 - 0.52 - 0.22 = 0.46 apart. At 6 units a second they meet after about
    // 0.08 s, well within the 60 allowed below.
    PlaceBall({c.x, c.y + 1.2f}, {0, -6});
    ASSERT_TRUE(w.RunUntil([&] { return gm->Score >= 1; }, 60));
    EXPECT_EQ(gm->Score, 1.f);
    w.RunFrames(2);
    EXPECT_GT(gm->Ball->velocity().y, 8.f) << "thrown straight back up";
    EXPECT_TRUE(bouncer->GetComponent<engine::AudioSource>()->isPlaying());
    auto effects = w.game()->GetComponentsInChildren<BouncerEffect>();
    int live = 0;
    // Only active effects count, because each bouncer also keeps an inactive one as the original
    // for its copies.
    for (auto* e : effects) live += e->gameObject()->activeInHierarchy();
    EXPECT_EQ(live, 1) << "one effect, in the game's tree";
    w.RunFor(0.6f);
    live = 0;
    // The list is fetched again, as pointers from the first one may belong to an effect that has
    // been destroyed since.
    for (auto* e : w.game()->GetComponentsInChildren<BouncerEffect>()) live += e->gameObject()->activeInHierarchy();
    EXPECT_EQ(live, 0) << "gone when it is over";
    ASSERT_TRUE(w.PressHome()) << w.failure();
    // Looks for the name that an instantiated copy of "Effect" gets, after the game's own tree has
    // gone.
    EXPECT_TRUE(engine::GameObject::Find("Effect(Clone)") == nullptr) << "nothing left outside the game";
    EXPECT_EQ(before.Differences(kit::SettingsSnapshot::Capture()), std::vector<std::string>{})
        << "the frame rate is given back";
}

TEST_F(PinballTest, TheLitTargetScoresTenAndLightsOne) {
    GameObject* lit = nullptr;
    for (auto& s : gm->allScorers)
        if (s->activeSelf()) lit = s.get();
    ASSERT_NE(lit, nullptr);
    const Vector3 t = lit->transform()->position();
    // Ball and target overlap once their centres are 0.3 + 0.22 = 0.52 apart, so from 0.6 above
    // there is only 0.08 left to travel.
    PlaceBall({t.x, t.y + 0.6f}, {0, -3});
    ASSERT_TRUE(w.RunUntil([&] { return gm->Score >= 10; }, 60));
    EXPECT_EQ(gm->Score, 10.f);
    // Checks that exactly one target is lit after the hit, not which one it is.
    EXPECT_EQ(Lit(), 1);
    EXPECT_TRUE(gm->ScoreSound->isPlaying());
}

TEST_F(PinballTest, TheDrainTakesTenNeverBelowZeroAndRelaunchesOnce) {
    struct Case {
        float score, after;
    };
    // The cases cover a full deduction, 25 to 15, one cut short at the floor, 5 to 0, and one with
    // nothing to take.
    for (const Case c : {Case{25, 15}, Case{5, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.score);
        gm->Score = c.score;
        PlaceBall({3, -9.6f}, {0, -4});
        ASSERT_TRUE(w.RunUntil([&] { return ball->reseting; }, 60));
        EXPECT_EQ(gm->Score, c.after);
        EXPECT_TRUE(gm->Ball->isKinematic());
        EXPECT_GT(ball->shake->shakeDuration, 0.f);
        EXPECT_TRUE(gm->GameOverSound->isPlaying());
        ASSERT_TRUE(w.RunUntil([&] { return !ball->reseting; }, 70));
        EXPECT_FALSE(gm->Ball->isKinematic());
        // The ball is already moving when the reset is seen to end, hence the tolerance around the
        // launch point.
        EXPECT_LT((BallAt() - Contoller::kLaunchAt).magnitude(), 0.3f) << "launched again";
    }
    // A second entry while the relaunch is pending takes its 10 but relaunches once.
    gm->Score = 30;
    PlaceBall({3, -9.6f}, {0, -4});
    ASSERT_TRUE(w.RunUntil([&] { return ball->reseting; }, 60));
    auto* drain = w.Find("Drain")->GetComponent<engine::Collider2D>();
    // The handler is called by hand because the waiting ball is kinematic and parked, and can't be
    // relied on to enter the drain again. Two entries take the score from 30 to 10.
    ball->OnTriggerEnter2D(drain);
    EXPECT_EQ(gm->Score, 10.f);
    int launches = 0;
    for (int f = 0; f < 80; ++f) {
        const bool was = ball->reseting;
        w.Frame();
        // Adds 1 on a frame where the reset ends. The 80 frames are more than the 70 a relaunch
        // was given above, which leaves time for an extra one to show.
        launches += was && !ball->reseting;
    }
    EXPECT_EQ(launches, 1);
    // And the next bouncer hit from 0 gives 1.
    gm->Score = 0;
    // Shows that the stored score is held at 0 and not just the text: a hidden -10 would make the
    // next point read -9.
    gm->UpdateScore(-10);
    EXPECT_EQ(gm->ScoreText->text, "0");
    gm->UpdateScore(1);
    EXPECT_EQ(gm->ScoreText->text, "1");
}

TEST_F(PinballTest, WithoutTargetsTheTableStillPlaysAndTheLogSaysWhy) {
    gm->allScorers.clear();
    // With an empty list there is nothing to choose from, so the call has to return and leave its
    // message in the log.
    gm->ShowScrorer();
    EXPECT_TRUE(w.log().Contains("no targets to light"));
}

// A fixture of its own, because the world takes its options at construction, before SetUp enters
// the game.
class PinballPictureTest : public PinballTest {
protected:
    PinballPictureTest() : PinballTest({.drawOnlyScreenshots = true}) {}
};

TEST_F(PinballPictureTest, TheTableWithItsBallFlippersBouncersAndLitTarget) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    // Long enough for the launch to be over, so the ball is in normal play when the picture is
    // taken.
    w.RunFor(0.8f);
    auto shot = w.Screenshot("pinball.png");
    using kit::testing::AroundWorld;
    using kit::testing::RegionIs;
    const Vector3 bouncer = w.Find("Bouncer3")->transform()->position();
    // 0.42 units are 84 pixels in the bouncer's picture: beyond the white ring drawn at 78 and
    // inside the dark edge that starts at 100.
    EXPECT_TRUE(RegionIs(
        *shot, {"a bouncer's red rim", AroundWorld(bouncer + Vector3{0.42f, 0, 0}, 4), art::kBouncer, 0.25f, 0.4f}));
    GameObject* lit = nullptr;
    for (auto& s : gm->allScorers)
        if (s->activeSelf()) lit = s.get();
    // The offset moves the sample off the orange star in the middle and onto the yellow lamp
    // around it.
    EXPECT_TRUE(
        RegionIs(*shot, {"the lit target", AroundWorld(lit->transform()->position() + Vector3{0.12f, 0.05f, 0}, 3),
                         art::kLit, 0.3f, 0.4f}));
    // The second spot is 0.6 away on both axes, well outside the ball's radius of 0.22, so the two
    // differ only if the ball is really drawn.
    EXPECT_TRUE(kit::testing::Differ(*shot, AroundWorld(gm->Ball->transform()->position(), 4),
                                     AroundWorld(gm->Ball->transform()->position() + Vector3{0.6f, 0.6f, 0}, 4), 0.2f))
        << "the steel ball on the blue field";
    // The point is given in the flipper's own space, about halfway along it, so it follows
    // whatever angle the flipper rests at.
    EXPECT_TRUE(
        RegionIs(*shot, {"the left flipper", AroundWorld(gm->left->transform()->TransformPoint({0.8f, 0, 0}), 4),
                         engine::Color(0.95f, 0.95f, 0.97f), 0.2f, 0.4f}));
}

}  // namespace
}  // namespace games::pinball
