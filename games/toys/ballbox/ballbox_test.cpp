// The ball box played on the fixed clock: the count ring brings balls in and out, the tilt (or its
// desktop stand-ins) sets the gravity, fingers grab, drag and fling balls that clack on contact, a
// cancelled touch lets go, and leaving puts the gravity and multi-touch back.
#include "games/toys/ballbox/ballbox.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics3d/physics3d.h"
#include "games/common/testing/game_test.h"

namespace games::ballbox {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kBox = 3.f;  // the tray's scale in the world

class BallBoxTest : public ::testing::Test {
protected:
    explicit BallBoxTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}), world_(&toy.world()) {}
    void SetUp() override {
        tree_ = toy.EnterFromTile("Ball Box");
        ASSERT_NE(tree_, nullptr) << toy.failure();
        drag_ = tree_->GetComponentInChildren<DragRigidBody2D>();
        ASSERT_NE(drag_, nullptr);
        world_->RunFor(1.f);  // the balls settle on the floor
    }
    std::vector<GameObject*> Balls() const {
        std::vector<GameObject*> out;
        for (auto* b : tree_->GetComponentsInChildren<BallPhysics>()) out.push_back(b->gameObject());
        return out;
    }
    static Vector2 ScreenOf(const GameObject* go) {
        return kit::testing::GameWorld::ScreenOf(go->transform()->position());
    }
    // The balls from the top of the heap down: the ones a finger can lift out freely come first.
    std::vector<GameObject*> TopFirst() const {
        auto balls = Balls();
        std::sort(balls.begin(), balls.end(), [](GameObject* a, GameObject* b) {
            return a->transform()->position().y > b->transform()->position().y;
        });
        return balls;
    }
    // Two balls on top of the heap, far enough apart to hold one each.
    std::pair<GameObject*, GameObject*> TwoApart() const {
        auto balls = TopFirst();
        balls.resize(6);
        for (GameObject* a : balls)
            for (GameObject* b : balls)
                if ((a->transform()->position() - b->transform()->position()).magnitude() > 3.f) return {a, b};
        return {nullptr, nullptr};
    }

    kit::testing::GameWorld toy;
    engine::testing::World* world_;
    GameObject* tree_ = nullptr;
    DragRigidBody2D* drag_ = nullptr;
};

TEST_F(BallBoxTest, TheCountRingShowsTwelveFixedBallsPlusItsValue) {
    struct Case {
        float value;
        int extras;
        const char* text;
    };
    for (Case c : {Case{0, 0, "12"}, Case{5, 5, "17"}, Case{12, 12, "24"}, Case{3, 3, "15"}}) {
        SCOPED_TRACE(c.value);
        drag_->SliderBalls->SetValue(c.value);
        world_->Frame();
        EXPECT_EQ(drag_->txtInfo->text, c.text);
        for (int i = 1; i <= 12; ++i) EXPECT_EQ(drag_->ExtraBalls[i]->activeSelf(), i <= c.extras) << i;
        EXPECT_TRUE(drag_->ExtraBalls[0]->activeSelf());
        EXPECT_EQ(static_cast<int>(Balls().size()), 12 + c.extras);
    }
    // Beyond the twelve optional balls only the number changes.
    drag_->SliderBalls->SetRange(0, 20);
    drag_->SliderBalls->SetValue(15);
    world_->Frame();
    EXPECT_EQ(drag_->txtInfo->text, "27");
    EXPECT_EQ(Balls().size(), 15u);
}

TEST_F(BallBoxTest, TheTiltSetsTheGravityAndTheBallsRollThatWay) {
    // A desktop stands the box upright.
    EXPECT_NEAR(engine::Physics2D::gravity().y, -500.f, 1e-3f);
    struct Case {
        const char* what;
        std::function<void()> tilt;
        Vector2 gravity;
    };
    const Case cases[] = {
        {"a phone tilted left",
         [&] {
             toy.input().SetAcceleration({-0.6f, -0.8f, 0});
         },
         {-300, -400}},
        {"the right arrow",
         [&] {
             toy.input().SetAcceleration({0, 0, -1}), toy.input().KeyDown(engine::KeyCode::RightArrow);
         },
         {350, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.tilt();
        world_->RunFor(1.5f);
        EXPECT_NEAR(engine::Physics2D::gravity().x, c.gravity.x, 0.5f);
        EXPECT_NEAR(engine::Physics2D::gravity().y, c.gravity.y, 0.5f);
        float meanX = 0;
        for (GameObject* b : Balls()) meanX += b->transform()->position().x / Balls().size();
        EXPECT_GT(meanX * c.gravity.x, 0.f) << "the balls did not roll with the tilt";
    }
    // Shaken hard from side to side, no ball gets through the tray's walls.
    toy.input().KeyUp(engine::KeyCode::RightArrow);
    for (int i = 0; i < 12; ++i) {
        toy.input().SetAcceleration({i % 2 ? 1.f : -1.f, i % 3 ? 0.3f : -0.3f, 0});
        world_->RunFor(0.25f);
    }
    for (GameObject* b : Balls()) {
        Vector3 p = b->transform()->position() / kBox;
        EXPECT_TRUE(std::fabs(p.x) < 4.1f && p.y > -4.3f && p.y < 5.4f) << b->name << " at " << p.x << "," << p.y;
    }
}

TEST_F(BallBoxTest, TwoFingersHoldTwoBallsAndEachFollowsItsOwn) {
    auto [a, b] = TwoApart();
    ASSERT_TRUE(a && b);
    Vector2 pa = ScreenOf(a), pb = ScreenOf(b);
    toy.input().PointerDown(0, pa);
    toy.input().PointerDown(1, pb);
    world_->Frame();
    ASSERT_EQ(drag_->drags.size(), 2u);
    EXPECT_EQ(drag_->drags[0].draggedTransform.get(), a->transform());
    EXPECT_EQ(drag_->drags[1].draggedTransform.get(), b->transform());
    // Each finger goes to its own corner of the box; the balls come along.
    const Vector3 ca = Vector3(-2.5f, 3.5f, 0) * kBox, cb = Vector3(2.5f, 3.5f, 0) * kBox;
    Vector2 ta = kit::testing::GameWorld::ScreenOf(ca), tb = kit::testing::GameWorld::ScreenOf(cb);
    for (int i = 1; i <= 30; ++i) {
        toy.input().PointerMove(0, Vector2::Lerp(pa, ta, i / 30.f));
        toy.input().PointerMove(1, Vector2::Lerp(pb, tb, i / 30.f));
        world_->Frame();
    }
    world_->RunFor(0.5f);
    EXPECT_LT((a->transform()->position() - ca).magnitude(), 0.8f * kBox);
    EXPECT_LT((b->transform()->position() - cb).magnitude(), 0.8f * kBox);
    // With snapping on, the grab point has slid to the ball's centre.
    EXPECT_LT(drag_->drags[0].draggedJoint->connectedAnchor().magnitude(), 0.05f);
    toy.input().PointerUp(0, ta);
    toy.input().PointerUp(1, tb);
    world_->Frame();
    EXPECT_TRUE(drag_->drags.empty());
}

TEST_F(BallBoxTest, ATouchOnFeltGrabsNothing) {
    Vector2 empty = kit::testing::GameWorld::ScreenOf(Vector3(0, 4.8f, 0) * kBox);
    toy.Press(empty);
    EXPECT_TRUE(drag_->drags.empty());
    toy.Release(empty);
}

TEST_F(BallBoxTest, AFlungBallKeepsItsSpeedAndClacksIntoTheOthers) {
    GameObject* ball = TopFirst()[0];
    Vector2 from = ScreenOf(ball);
    Vector2 up = kit::testing::GameWorld::ScreenOf(Vector3(0, 4.f, 0) * kBox);
    toy.Press(from);
    ASSERT_EQ(drag_->drags.size(), 1u);
    GameObject* handle = drag_->drags.begin()->second.draggedJoint->gameObject();
    engine::Ref<GameObject> handleRef(handle);
    for (int i = 1; i <= 8; ++i) toy.Move(Vector2::Lerp(from, up, i / 8.f));
    float speed = ball->GetComponent<engine::Rigidbody2D>()->velocity().magnitude();
    toy.Release(up);
    EXPECT_TRUE(drag_->drags.empty());
    world_->Frame();
    EXPECT_FALSE(handleRef);
    EXPECT_GT(speed, 10.f);
    EXPECT_GT(ball->GetComponent<engine::Rigidbody2D>()->velocity().magnitude(), speed * 0.5f);
    // Back down it falls into the heap: some ball clacks.
    bool clacked = world_->RunUntil(
        [&] {
            for (GameObject* b : Balls())
                if (b->GetComponent<engine::AudioSource>()->isPlaying()) return true;
            return false;
        },
        120);
    EXPECT_TRUE(clacked);
}

// The fault: a touch the system cancelled left its ball held by the handle for good.
TEST_F(BallBoxTest, ACancelledTouchLetsGoOfItsBall) {
    GameObject* ball = Balls()[5];
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    drag_->freezeRotation = true;
    toy.Press(ScreenOf(ball), 2);
    ASSERT_EQ(drag_->drags.size(), 1u);
    EXPECT_TRUE(body->freezeRotation());
    engine::Ref<GameObject> handle(drag_->drags.begin()->second.draggedJoint->gameObject());
    toy.input().PointerCancel(2);
    world_->Frame();
    EXPECT_TRUE(drag_->drags.empty());
    EXPECT_FALSE(body->freezeRotation());
    world_->Frame();
    EXPECT_FALSE(handle);
    // The same finger can grab again afterwards.
    toy.Press(ScreenOf(ball), 2);
    EXPECT_EQ(drag_->drags.size(), 1u);
    toy.Release(ScreenOf(ball), 2);
}

TEST_F(BallBoxTest, LeavingPutsTheGravityAndMultiTouchBackEvenWhileABallIsHeld) {
    toy.Press(ScreenOf(Balls()[0]), 1);
    toy.input().SetAcceleration({0.3f, -0.9f, 0});
    world_->RunFor(0.2f);
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
    ASSERT_TRUE(toy.PressHome()) << toy.failure();
    EXPECT_NEAR(engine::Physics2D::gravity().x, 0.f, 1e-5f);
    EXPECT_NEAR(engine::Physics2D::gravity().y, -9.81f, 1e-5f);
    EXPECT_NEAR(engine::Physics::gravity().y, -9.81f, 1e-5f);
    EXPECT_FALSE(engine::Input::multiTouchEnabled());  // as the home screen keeps it
}

class BallBoxScreenshot : public BallBoxTest {
protected:
    BallBoxScreenshot() : BallBoxTest(360, 640) {}
    void SetUp() override {
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
        BallBoxTest::SetUp();
    }
};

TEST_F(BallBoxScreenshot, BallsRestOnTheFeltInTheTray) {
    drag_->SliderBalls->SetValue(12);
    world_->RunFor(1.5f);
    auto shot = toy.Screenshot("ball_box.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    EXPECT_TRUE(RegionIs(*shot, {"the felt high up", AroundWorld(Vector3(0, 4.6f, 0) * kBox, 6),
                                 engine::Color(0.08f, 0.4f, 0.38f), 0.1f, 0.8f}));
    EXPECT_TRUE(RegionIs(*shot, {"the wooden frame", AroundWorld(Vector3(0, 5.55f, 0) * kBox, 2),
                                 engine::Color(0.58f, 0.38f, 0.25f), 0.14f, 0.6f}));
    // The heap: bright ball colours along the floor.
    int coloured = 0;
    for (GameObject* b : Balls()) {
        engine::Color c = MeanColour(*shot, AroundWorld(b->transform()->position(), 3));
        if (std::fabs(c.r - 0.08f) + std::fabs(c.g - 0.4f) + std::fabs(c.b - 0.38f) > 0.3f) ++coloured;
    }
    EXPECT_GE(coloured, 20);
    EXPECT_TRUE(NotBlank(*shot));
}

}  // namespace
}  // namespace games::ballbox
