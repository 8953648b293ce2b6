// Darts on the fixed clock, entered from its tile: a quick upward flick throws a dart that flies
// along the arc and sticks where it was aimed, in the board (with applause) or in the wall, and is
// back in the hand a moment later; swipes that start too high, last too long or rise too little
// throw nothing, nor does a swipe while a dart flies; the frame rate is given back on leaving.
#include "games/action/darts/darts.h"

#include <gtest/gtest.h>

#include "engine/physics3d/physics3d.h"
#include "games/action/darts/darts_art.h"
#include "games/common/settings.h"
#include "games/common/testing/game_test.h"

namespace games::darts {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// Where the finger goes so the arc ends at a point (x, y) of the board's plane.
Vector2 ScreenFor(float x, float y) { return GameWorld::ScreenOf(Vector3{x / 4, y / 3, ArcManager::kDepth}); }
const Vector2 kLow{560, 300};  // the lower part of the screen, where flicks begin

class DartsTest : public ::testing::Test {
protected:
    explicit DartsTest(GameWorld::Options o = {}) : w(o) {}
    void SetUp() override {
        before = kit::SettingsSnapshot::Capture();
        ASSERT_NE(w.EnterFromTile("Darts"), nullptr) << w.failure();
        gm = ArcManager::Instance.get();
        ASSERT_NE(gm, nullptr);
        w.Frame();
    }
    // A flick from `from` to `to` over that many frames.
    void Flick(Vector2 from, Vector2 to, int frames = 8) { w.Drag(from, to, frames); }
    DartPath* Dart() const { return gm->currentDart.get(); }
    Vector3 PointOf(DartPath* d) const { return d->transform()->TransformPoint(DartPath::kPoint); }
    Vector3 Aim() const { return gm->Point3->transform()->position(); }

    GameWorld w;
    ArcManager* gm = nullptr;
    kit::SettingsSnapshot before;
};

TEST_F(DartsTest, AFlickThrowsADartThatSticksWhereItWasAimedAndComesBackToTheHand) {
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_TRUE(gm->_canShoot);
    struct Throw {
        const char* what;
        float x, y;
        bool board;
    };
    const Throw throws[] = {{"the bull", 0, 1.0f, true},
                            {"the left of the board", -0.9f, 0.8f, true},
                            {"high on the board", 0.3f, 2.1f, true},
                            {"the wall to the right", 2.0f, 1.5f, false},
                            {"the wall below", 0.f, -1.5f, false}};
    GameObject* board = w.Find("Board");
    auto* clap = board->GetComponent<engine::AudioSource>();
    for (const Throw& t : throws) {
        SCOPED_TRACE(t.what);
        engine::Ref<DartPath> before = Dart();
        clap->Stop();
        Flick(kLow, ScreenFor(t.x, t.y));
        DartPath* d = Dart();
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d, before.get()) << "a new dart";
        EXPECT_FALSE(w.Find("HandDart")->activeSelf()) << "the hand's dart is the one thrown";
        EXPECT_NEAR(Aim().x, t.x, 1e-3f);
        EXPECT_NEAR(Aim().y, t.y, 1e-3f);
        EXPECT_TRUE(d->_shoot);
        EXPECT_FALSE(gm->_canShoot);
        w.RunFrames(2);
        EXPECT_EQ(before.get(), nullptr) << "the last dart went with the throw";
        ASSERT_TRUE(w.RunUntil([&] { return !d->_shoot; }, 90)) << "it arrives";
        EXPECT_TRUE(gm->_canShoot);
        const Vector3 point = PointOf(d);
        EXPECT_NEAR(point.x, t.x, 0.25f);
        EXPECT_NEAR(point.y, t.y, 0.25f);
        EXPECT_NEAR(point.z, t.board ? 9.f : 9.3f, 0.3f) << "in the board's face or the wall";
        EXPECT_EQ(clap->isPlaying(), t.board) << "applause for the board only";
        EXPECT_EQ(d->source->clip, art::Hit());
        // Stuck for a moment, then in the hand.
        w.RunFor(0.25f);
        EXPECT_NEAR(PointOf(d).z, point.z, 1e-4f);
        w.RunFor(0.15f);
        EXPECT_FALSE(d->transform()->GetChild(0)->gameObject()->activeSelf());
        EXPECT_LT((d->transform()->position() - w.Find("HandDart")->transform()->position()).magnitude(), 1e-4f);
        w.RunFor(0.2f);
        EXPECT_TRUE(d->transform()->GetChild(0)->gameObject()->activeSelf());
        EXPECT_TRUE(d->transform()->GetChild(2)->gameObject()->activeSelf());
    }
    EXPECT_EQ(gm->ObjPool->childCount(), 1) << "one dart at a time";
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_EQ(before.Differences(kit::SettingsSnapshot::Capture()), std::vector<std::string>{})
        << "the frame rate is given back";
    EXPECT_EQ(ArcManager::Instance.get(), nullptr);
}

TEST_F(DartsTest, SwipesThatDoNotCountThrowNothing) {
    const Vector3 rest = Aim();
    // Starting at or above the line: the end of the arc does not move either.
    Flick({560, 1000}, ScreenFor(0, 2.5f));
    EXPECT_EQ(Dart(), nullptr);
    EXPECT_EQ(Aim(), rest);
    // Held 0.35 s or longer, however far it went.
    Flick(kLow, ScreenFor(0, 1), 24);
    EXPECT_EQ(Dart(), nullptr);
    // Too little rise: 0.2 or less above the start.
    const float startY = gm->WorldPoint(kLow).y;
    const Vector2 flat = GameWorld::ScreenOf(Vector3{0, startY + 0.19f, ArcManager::kDepth});
    Flick(kLow, {flat.x, flat.y}, 6);
    EXPECT_EQ(Dart(), nullptr);
    // A good flick, then another while the first is in the air.
    Flick(kLow, ScreenFor(0, 1));
    DartPath* first = Dart();
    ASSERT_NE(first, nullptr);
    Flick(kLow, ScreenFor(1, 1), 4);
    EXPECT_EQ(Dart(), first) << "no throw while a dart flies";
    EXPECT_EQ(gm->ObjPool->childCount(), 1);
}

TEST_F(DartsTest, ADartThatMissesEverythingStopsAtTheArcsEndAndTheNextThrowTakesIt) {
    // The end of the arc well short of the wall: the dart runs out of points in mid-air.
    gm->Point3->transform()->SetPosition({0, 1, 6});
    Flick({560, 300}, {560, 1100});
    gm->Point3->transform()->SetPosition({0, 1, 6});
    DartPath* d = Dart();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(w.RunUntil([&] { return !d->_shoot; }, 90));
    EXPECT_TRUE(gm->_canShoot);
    const Vector3 stopped = d->transform()->position();
    EXPECT_LT(stopped.z, 6.3f);
    w.RunFor(1.f);
    EXPECT_EQ(d->transform()->position(), stopped) << "it hangs where it stopped";
    Flick(kLow, ScreenFor(0, 1));
    EXPECT_NE(Dart(), d);
    w.Frame();
    EXPECT_EQ(gm->ObjPool->childCount(), 1);
}

TEST_F(DartsTest, WithoutSwishSoundsADartStillFliesAndTheLogSaysWhy) {
    gm->SwishSound.clear();
    Flick(kLow, ScreenFor(0, 1));
    ASSERT_NE(Dart(), nullptr);
    EXPECT_TRUE(w.log().Contains("no swish sounds"));
    EXPECT_TRUE(w.RunUntil([&] { return !Dart()->_shoot; }, 90));
}

class DartsPictureTest : public DartsTest {
protected:
    DartsPictureTest() : DartsTest({.drawOnlyScreenshots = true}) {}
};

TEST_F(DartsPictureTest, TheBoardOnItsWallWithADartInItAndTheArc) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    Flick(kLow, ScreenFor(0.45f, 0.55f));
    DartPath* d = Dart();
    ASSERT_TRUE(w.RunUntil([&] { return !d->_shoot; }, 90));
    // A new aim while the dart still sticks, so the arc shows over the scene.
    w.Press(kLow);
    w.RunFrames(2);
    w.Move(ScreenFor(-0.8f, 2.f));
    w.RunFrames(2);
    auto shot = w.Screenshot("darts_board.png");
    using kit::testing::AroundWorld;
    using kit::testing::RegionIs;
    const Vector3 board{0, 1, 9};
    // A black segment straight below the bull, the outer black ring, the wall.
    EXPECT_TRUE(
        RegionIs(*shot, {"a black segment", AroundWorld(board + Vector3{0, -0.4f, -0.01f}, 4), art::kBlack, 0.15f}));
    EXPECT_TRUE(RegionIs(*shot, {"the cream segment beside it", AroundWorld(board + Vector3{0.13f, -0.4f, -0.01f}, 3),
                                 art::kCream, 0.25f}));
    EXPECT_TRUE(RegionIs(*shot, {"the green wall", AroundWorld({-2.f, -2.f, 9.3f}, 10), art::kWall, 0.15f}));
    EXPECT_TRUE(kit::testing::Differ(*shot, AroundWorld(PointOf(d) + Vector3{0, 0, -0.35f}, 3),
                                     AroundWorld(PointOf(d) + Vector3{0.3f, 0, -0.35f}, 3), 0.05f))
        << "the dart stands out of the board";
    w.RunFor(0.4f);  // held too long to throw
    w.Release(ScreenFor(-0.8f, 2.f));
    ASSERT_EQ(Dart(), d);

    // Back in the hand, ready for the next throw.
    w.RunFor(0.6f);
    auto hand = w.Screenshot("darts_hand.png");
    const Vector3 flights = d->transform()->TransformPoint({0, 0, -0.27f});
    EXPECT_TRUE(RegionIs(*hand, {"the red flights in the hand", AroundWorld(flights, 30),
                                 engine::Color(0.85f, 0.12f, 0.16f), 0.25f, 0.3f}));
}

}  // namespace
}  // namespace games::darts
