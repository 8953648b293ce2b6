// Bowling played on the fixed clock, entered from its tile in the app's world.
#include "games/action/bowling/bowling.h"

#include "games/common/testing/game_test.h"
#include "shell/game_api.h"

namespace games::bowling {
namespace {

using engine::GameObject;
using engine::Vector3;
using kit::testing::GameWorld;

// Positive travel gives no sideways part. Negative travel is halved and held at -10: -10 gives -5,
// -20 just reaches the limit and -500 stays there.
TEST(BowlingRulesTest, TheFlicksSidewaysPart) {
    struct Case {
        float travel, sideways;
    } cases[] = {{0, 0}, {30, 0}, {-10, -5}, {-20, -10}, {-40, -10}, {-500, -10}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ThrowSideways(c.travel), c.sideways) << c.travel;
}

// Opens the game and offers shortcuts to its live objects. The accessors use gm without checking
// it, so each test asserts it first.
struct Game {
    GameWorld w;
    BowlingevelManager* gm = nullptr;
    explicit Game(const GameWorld::Options& options = {}) : w(options) {
        // Leaves gm null when the tile can't be opened; the tests then print the world's failure
        // text.
        if (!w.EnterFromTile("Bowling")) return;
        w.Frame();
        gm = BowlingevelManager::Instance();
    }
    // currentBall is the rig, and the ball is the child carrying the controller. This is null
    // between balls, while ball(), drag() and BallOnScreen() need one in place.
    GameObject* ballObject() const {
        return gm->currentBall ? gm->currentBall->GetComponentInChildren<BallController_BowlingAlley>()->gameObject()
                               : nullptr;
    }
    BallController_BowlingAlley* ball() const { return ballObject()->GetComponent<BallController_BowlingAlley>(); }
    DragObject* drag() const { return ballObject()->GetComponent<DragObject>(); }
    PinsManager* pins() const { return gm->currentSet ? gm->currentSet->GetComponent<PinsManager>() : nullptr; }
    // Waits for the ball and the set to settle into place.
    void Settle() { w.RunFor(1.2f); }
    engine::Vector2 BallOnScreen() const { return GameWorld::ScreenOf(ballObject()->transform()->position()); }
    // Drags the ball sideways to x, then flicks it up the lane.
    void Throw(float x) {
        // x is a lane position, not a distance: the ball's own x is taken off again, so from 0.5 a
        // throw at 2 aims at 2, not 2.5.
        const engine::Vector2 at = BallOnScreen();
        const engine::Vector2 aim = GameWorld::ScreenOf(ballObject()->transform()->position() + Vector3{x, 0, 0} -
                                                        Vector3{ballObject()->transform()->position().x, 0, 0});
        w.Press(at);
        w.Frame();
        // The sideways part is spread over eight frames, so the drag is followed step by step and
        // ends exactly on aim.
        for (int i = 1; i <= 8; ++i) {
            w.Move(at + (aim - at) * (i / 8.f));
            w.Frame();
        }
        // The flick climbs 60 a frame to 360. The release follows at that same point with no frame
        // run in between, so the pointer is let go while still moving up.
        for (int i = 1; i <= 6; ++i) {
            w.Move(aim + engine::Vector2{0, 60.f * i});
            w.Frame();
        }
        w.Release(aim + engine::Vector2{0, 360});
    }
    // Goes by isAlreadyHit, not by posture: a pin that was just touched is left out even while it
    // is still upright. Empty when there is no set.
    std::vector<Pin*> Standing() const {
        std::vector<Pin*> out;
        if (!gm->currentSet) return out;
        for (auto* p : gm->currentSet->GetComponentsInChildren<Pin>())
            if (!p->isAlreadyHit) out.push_back(p);
        return out;
    }
};

// Throws at the first pin still standing until the set is cleared, then follows the next set down.
// The limit of 12 throws keeps a game that never clears from looping for ever.
TEST(BowlingTest, AimedThrowsClearTheSetAndANewOneIsLowered) {
    Game g;
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    g.Settle();
    EXPECT_NEAR(g.ballObject()->transform()->position().z, -1, 1e-3f);
    EXPECT_NEAR(g.gm->currentSet->transform()->position().y, 0, 1e-3f);
    EXPECT_FALSE(g.gm->isballFirstTime);
    // Kept for comparing only; the set is destroyed once cleared, so this pointer must not be
    // followed.
    GameObject* firstSet = g.gm->currentSet.get();
    // The heights of the next set, frame by frame, once it comes.
    std::vector<float> lowering;
    // Records a height on each frame it is asked and returns false, so it never ends a wait by
    // itself. Passed alone to RunUntil it samples for the full number of frames.
    auto watch = [&] {
        if (g.gm->currentSet && g.gm->currentSet.get() != firstSet)
            lowering.push_back(g.gm->currentSet->transform()->position().y);
        return false;
    };
    int throws = 0;
    while (g.gm->setsCleared == 0 && throws < 12) {
        auto standing = g.Standing();
        // All pins are knocked but the set has not been counted as cleared yet, so time passes
        // without using up a throw.
        if (standing.empty()) {
            g.w.RunFor(1);
            continue;
        }
        GameObject* before = g.gm->currentBall.get();
        g.Throw(standing.front()->transform()->position().x);
        ++throws;
        ASSERT_TRUE(g.w.RunUntil([&] { return watch() || g.gm->currentBall.get() != before; }, 60 * 10))
            << "no next ball";
        // The same 1.2 seconds as Settle(), taken as 72 frames so that no height of a new set is
        // missed.
        g.w.RunUntil(watch, 72);
    }
    ASSERT_TRUE(g.w.RunUntil([&] { return watch() || g.gm->setsCleared == 1; }, 60 * 6)) << "the set was never cleared";
    g.w.RunUntil(watch, 90);
    EXPECT_NE(g.gm->currentSet.get(), firstSet);
    EXPECT_EQ(g.gm->currentSet->transform()->parent(), g.gm->transform());
    // The new set comes down from above and stops on the lane with ten pins standing.
    ASSERT_FALSE(lowering.empty());
    // The set starts at 2.5, so the first recorded height may already be a little lower.
    EXPECT_GT(lowering.front(), 2);
    EXPECT_NEAR(lowering.back(), 0, 1e-3f);
    EXPECT_EQ(g.w.Find("PinsSet(Clone)"), g.gm->currentSet.get());  // the cleared set is gone
    EXPECT_EQ(g.pins()->CurrentPins, 10);
    EXPECT_EQ(g.Standing().size(), 10u);
    EXPECT_TRUE(g.w.Errors().empty());
}

TEST(BowlingTest, ADragReleasedOnTheBallThrowsNothingAndStopsAtTheLaneEdge) {
    Game g;
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    g.Settle();
    const engine::Vector2 at = g.BallOnScreen();
    // The pointer keeps its height, so there is no upward flick, and it goes far enough right to
    // pass the drag's bound.
    g.w.Drag(at, {1070, at.y}, 20);
    EXPECT_FALSE(g.drag()->isShoot);
    EXPECT_FLOAT_EQ(g.ballObject()->transform()->position().x, 2);  // held at the bound
    // Pressed and dragged again, this time flicked: it goes.
    g.Throw(0);
    EXPECT_TRUE(g.drag()->isShoot);
    EXPECT_TRUE(g.ballObject()->GetComponent<BallRotate>()->isRotate);
    EXPECT_GT(g.ball()->rb->velocity().z, 5);
    // A second flick of the rolling ball does nothing.
    const float vx = g.ball()->rb->velocity().x;
    // Called directly, since the point is that shoot() itself ignores a ball already under way.
    g.drag()->shoot();
    g.w.Frame();
    EXPECT_NEAR(g.ball()->rb->velocity().x, vx, 0.5f);
}

TEST(BowlingTest, TheJoystickSteersTheRollingBallWithinTheLane) {
    Game g;
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    g.Settle();
    g.Throw(0);
    g.w.Frame();
    ASSERT_TRUE(g.ball()->IsControllBallAfterShoot);
    // The real stick, pushed right by a finger.
    auto* stick = g.gm->_JoystickForBall.get();
    const engine::Vector2 centre = GameWorld::ScreenOf(stick);
    g.w.Press(centre + engine::Vector2{250, 0});
    EXPECT_GT(stick->Horizontal(), 0.5f);
    g.w.RunFor(1);
    // 3 is the lane's half width of 3.6 less the ball's radius of 0.6, so the ball stops with its
    // side at the lane's edge. A second of steering is enough to get there.
    EXPECT_NEAR(g.ballObject()->transform()->localPosition().x, 3, 1e-3f);
    g.w.Release(centre + engine::Vector2{250, 0});
    EXPECT_EQ(stick->Horizontal(), 0);
    // Past the stop zone the stick steers no more.
    ASSERT_TRUE(g.w.RunUntil([&] { return !g.ball()->IsControllBallAfterShoot; }, 60 * 5));
}

// Each case puts a freshly thrown ball into one state that should end its turn, then waits up to
// ten seconds for a different rig. Every case has its own world, so nothing carries over.
TEST(BowlingTest, ABallThatStopsLeavesOrTakesTooLongBringsTheNext) {
    struct Case {
        const char* what;
        std::function<void(BallController_BowlingAlley*)> after;
    } cases[] = {
        {"stopped short",
         [](BallController_BowlingAlley* b) {
             b->GetComponentInParent<BallTranslateForward>()->move = false;
             b->rb->SetIsKinematic(true);
         }},
        {"left the lane",
         [](BallController_BowlingAlley* b) {
             // Beyond the side board, which ends at x = 5, and below the lane.
             b->rb->SetPosition({12, -5, 5});
         }},
        {"took too long",
         [](BallController_BowlingAlley* b) {
             b->GetComponentInParent<BallTranslateForward>()->move = false;
             // The ball creeps on at 0.5 with the standstill allowance raised out of reach, so
             // only the limit on the whole throw can end it.
             b->stoppedTime = 1000;
             b->rb->SetUseGravity(false);
             b->rb->SetVelocity({0, 0, 0.5f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        ASSERT_NE(g.gm, nullptr) << g.w.failure();
        g.Settle();
        g.Throw(0);
        g.w.Frame();
        GameObject* thrown = g.gm->currentBall.get();
        c.after(g.ball());
        ASSERT_TRUE(g.w.RunUntil([&] { return g.gm->currentBall.get() != thrown; }, 60 * 10));
        // Gives the old rig a frame to be removed before the balls are counted.
        g.w.Frame();
        EXPECT_EQ(g.w.Find("BallRig(Clone)")->transform()->parent(), g.gm->transform());
        EXPECT_EQ(g.gm->gameObject()->GetComponentsInChildren<BallController_BowlingAlley>().size(),
                  1u);  // the old rig is gone
    }
}

TEST(BowlingTest, PinsCountOnceWhateverHitsThem) {
    Game g;
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    g.Settle();
    auto pins = g.Standing();
    ASSERT_EQ(pins.size(), 10u);
    // Without this a falling pin could push its neighbours over and change the count.
    for (Pin* p : pins) p->knock = 0;  // only the knocks below, none passed on to neighbours
    // A pin knocked by a pin falls and counts; a second knock counts nothing more.
    pins[0]->OnTriggerEnter(pins[1]->_collider.get());
    pins[0]->OnTriggerEnter(pins[2]->_collider.get());
    EXPECT_TRUE(pins[0]->isAlreadyHit);
    EXPECT_FALSE(pins[0]->_collider->isTrigger());
    // Something that is neither ball nor pin knocks nothing.
    pins[3]->OnTriggerEnter(g.w.Find("Lane")->GetComponent<engine::Collider>());
    EXPECT_FALSE(pins[3]->isAlreadyHit);
    // A pin that never shrinks never counts.
    pins[4]->BallScaleSpeed = 0;
    pins[4]->OnTriggerEnter(pins[5]->_collider.get());
    g.w.RunFor(4);
    // Ten less pins[0] alone: its second knock and pins[4], which was hit but cannot shrink, take
    // nothing off. The second wait shows that no late count follows.
    EXPECT_EQ(g.pins()->CurrentPins, 9);
    g.w.RunFor(4);
    EXPECT_EQ(g.pins()->CurrentPins, 9);
}

TEST(BowlingTest, TheRestartControlStartsTheGameAgainThroughTheShell) {
    Game g;
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    // Restarting has to replace the whole tree, so the old one is remembered to compare with the
    // new.
    GameObject* tree = shell::CurrentGame();
    g.w.TapRect(g.w.Find("Restart")->GetComponent<engine::RectTransform>());
    g.w.Frame();
    EXPECT_FALSE(g.w.AtHome());
    EXPECT_NE(shell::CurrentGame(), tree);
    ASSERT_NE(BowlingevelManager::Instance(), nullptr);
    ASSERT_TRUE(g.w.PressHome()) << g.w.failure();
}

// Checks colours at projected world points, so it needs a real OpenGL context and is skipped
// without one.
TEST(BowlingTest, TheBallRollsDownTheMapleLaneAtTheWhitePins) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    Game g({.drawOnlyScreenshots = true});
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    g.Settle();
    g.Throw(0.5f);
    g.w.RunFor(0.35f);
    auto shot = g.w.Screenshot("bowling_roll.png");
    const Vector3 ball = g.ballObject()->transform()->position();
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"the blue ball", kit::testing::AroundWorld(ball, 10), engine::Color(0.2f, 0.3f, 0.75f), 0.25f, 0.5f}));
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"the maple lane", kit::testing::AroundWorld({-2, 0, 2}, 15), engine::Color(0.85f, 0.7f, 0.48f), 0.2f}));
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"a white pin", kit::testing::AroundWorld({0, 1, 28}, 3),
                                               engine::Color(0.95f, 0.95f, 0.92f), 0.2f, 0.5f}));
    // Into the pins: they topple, the ball among them.
    ASSERT_TRUE(g.w.RunUntil([&] { return !g.Standing().empty() && g.Standing().size() < 10; }, 240));
    g.w.RunFor(0.25f);
    auto strike = g.w.Screenshot("bowling_strike.png");
    const Vector3 among = g.ballObject()->transform()->position();
    EXPECT_TRUE(kit::testing::RegionIs(*strike, {"the ball among the pins", kit::testing::AroundWorld(among, 4),
                                                 engine::Color(0.2f, 0.3f, 0.75f), 0.25f, 0.5f}));
    int toppled = 0;
    // A pin counts as toppled when its up axis has dropped below 0.8, a lean of about 37 degrees.
    for (Pin* p : g.gm->currentSet->GetComponentsInChildren<Pin>()) toppled += p->transform()->up().y < 0.8f;
    EXPECT_GE(toppled, 2);
}

}  // namespace
}  // namespace games::bowling
