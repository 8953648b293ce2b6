// Ring Colors played on the fixed clock, entered from its tile in the app's world.
#include "games/puzzles/ringcolors/ringcolors.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/render/renderer.h"
#include "games/common/testing/game_test.h"
#include "games/puzzles/ringcolors/ringcolors_art.h"

namespace games::RingColorMatch {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

TEST(RingColorsRulesTest, ATurnSnapsToTheNearestAllowedAngleWithoutWrappingRound) {
    struct Case {
        std::vector<float> allowed;
        float z, snapped;
    };
    const std::vector<Case> cases = {
        {{0, 270}, 355, 270},  // 0 is 5 degrees away round the turn, but the turn is not wrapped
        {{0, 60, 120, 180, 240, 300}, 31, 60},
        {{0, 60, 120, 180, 240, 300}, 30, 0},  // a tie keeps the earlier angle
        {{0, 60, 120, 180, 240, 300}, 359, 300},
        {{90}, 200, 90},
    };
    for (const Case& c : cases) EXPECT_EQ(RingRotator::SnapAngle(c.allowed, c.z), c.snapped) << c.z;
}

class RingColorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        frameRateBefore = engine::Application::targetFrameRate();
        ASSERT_NE(w.EnterFromTile("Ring Colors"), nullptr) << w.failure();
        cm = ColorManager::Instance.get();
        ASSERT_NE(cm, nullptr);
        w.RunFrames(60);  // the rings settle on their first turns
    }
    RingRotator* Handle(int ring) const { return cm->Controllers()[static_cast<size_t>(ring - 1)]; }
    engine::GameObject* Ring(int ring) const { return cm->Rings()[static_cast<size_t>(ring - 1)]; }
    float Turn(int ring) const { return Ring(ring)->transform()->eulerAngles().z; }
    // A point on a ring's band at an angle, on the screen.
    Vector2 OnRing(int ring, float degrees) const {
        const float a = degrees * engine::Mathf::Deg2Rad, r = art::MidRadius(ring);
        return GameWorld::ScreenOf(Ring(ring)->transform()->position() + Vector3(std::cos(a) * r, std::sin(a) * r, 0));
    }
    // Turns a ring by a finger dragged along its band through the given degrees.
    void TurnBy(int ring, float degrees, int frames = 24) {
        const float from = 210.f;  // on the lower left, clear of the pegs
        w.Press(OnRing(ring, from));
        for (int i = 1; i <= frames; ++i) w.Move(OnRing(ring, from + degrees * i / frames));
        w.Release(OnRing(ring, from + degrees));
        w.RunFrames(40);
    }
    // Turns every ring to stand as ring 1 does.
    void Align() {
        for (int ring = 2; ring <= 4; ++ring) {
            float d = Turn(1) - Turn(ring);
            if (d > 180.f) d -= 360.f;
            if (d < -180.f) d += 360.f;
            if (std::fabs(d) > 1.f) TurnBy(ring, d);
        }
    }
    bool Done() const { return cm->_completed && cm->NextButton->activeSelf(); }

    GameWorld w;
    ColorManager* cm = nullptr;
    int frameRateBefore = 0;
};

TEST_F(RingColorsTest, TurningTheRingsInLineShowsTheThemesEffectAndNextDealsANewPuzzle) {
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FALSE(cm->isPlaying);
    Align();
    EXPECT_TRUE(cm->isPlaying);
    for (int ring = 2; ring <= 4; ++ring) EXPECT_NEAR(Turn(ring), Turn(1), 0.01f) << "ring " << ring;
    ASSERT_TRUE(Done());
    EXPECT_TRUE(cm->CompleteFX->transform()->GetChild(cm->themeID)->gameObject()->activeSelf());
    // The colours match across the rings along any line from the centre.
    for (int ring = 1; ring <= 4; ++ring) {
        auto* seg = Ring(ring)->transform()->GetChild(0)->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(seg->color, cm->_theme[static_cast<size_t>(cm->themeID)].Color[0]);
        EXPECT_EQ(seg->sortingOrder, 1);
    }
    w.TapRect(cm->NextButton.get()->GetComponent<engine::RectTransform>());
    EXPECT_FALSE(cm->isPlaying);
    for (int i = 0; i < cm->CompleteFX->transform()->childCount(); ++i)
        EXPECT_FALSE(cm->CompleteFX->transform()->GetChild(i)->gameObject()->activeSelf());
    w.RunFor(0.15f);
    EXPECT_FALSE(cm->_completed);
    EXPECT_FALSE(cm->NextButton->activeSelf());
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_EQ(engine::Application::targetFrameRate(), frameRateBefore) << "the frame rate is given back";
}

TEST_F(RingColorsTest, AlignedRingsWaitForAPressAndForEveryFingerToLetGo) {
    // Random turns that agree are no solution until the player has touched a ring.
    for (int ring = 1; ring <= 4; ++ring) Handle(ring)->transform()->SetEulerAngles({0, 0, 120});
    w.RunFrames(60);
    for (int ring = 1; ring <= 4; ++ring) EXPECT_NEAR(Turn(ring), 120.f, 0.01f);
    EXPECT_FALSE(cm->_completed);
    // Held, the check waits; let go, it finds the rings in line.
    w.Press(OnRing(2, 210));
    w.RunFrames(30);
    EXPECT_TRUE(cm->isPlaying);
    EXPECT_TRUE(Handle(2)->canRotate);
    EXPECT_FALSE(Handle(1)->canRotate) << "the press falls on the ring under the finger";
    EXPECT_FALSE(cm->_completed);
    w.Release(OnRing(2, 210));
    w.RunFrames(2);
    EXPECT_TRUE(Done());
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(RingColorsTest, EdgesClickPastThePegsAndAMoveAfterTheSolutionWithdrawsIt) {
    for (int ring = 1; ring <= 4; ++ring) Handle(ring)->transform()->SetEulerAngles({0, 0, 0});
    w.RunFrames(60);
    auto* peg = w.Find("Peg3")->GetComponent<SoundPlayer>();
    ASSERT_NE(peg, nullptr);
    EXPECT_EQ(peg->clicks, 0) << "no clicks before the player turns a ring";
    TurnBy(3, 120.f);
    EXPECT_NEAR(Turn(3), 120.f, 0.01f);
    EXPECT_EQ(peg->clicks, 2) << "two segment edges passed the peg";
    EXPECT_EQ(w.Find("Peg1")->GetComponent<SoundPlayer>()->clicks, 0) << "the other rings stood still";
    TurnBy(3, -120.f);
    ASSERT_TRUE(Done());
    // Turning one ring on past a peg takes the solution back until the rings line up again.
    w.Press(OnRing(4, 210));
    for (int i = 1; i <= 20; ++i) w.Move(OnRing(4, 210 + 3.f * i));
    EXPECT_FALSE(cm->_completed);
    EXPECT_FALSE(cm->NextButton->activeSelf());
    w.Release(OnRing(4, 270));
    w.RunFrames(40);
    EXPECT_NEAR(Turn(4), 60.f, 0.01f);
    EXPECT_FALSE(cm->_completed);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(RingColorsTest, LinedUpRingsShowTheirThemeInSpokesUnderTheHalo) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    for (int ring = 1; ring <= 4; ++ring) Handle(ring)->transform()->SetEulerAngles({0, 0, 60});
    w.RunFrames(30);
    w.Tap(OnRing(1, 210));
    w.RunFrames(2);
    ASSERT_TRUE(Done());
    w.RunFor(0.3f);
    auto shot = w.Screenshot("ringcolors.png");
    const std::vector<Color>& theme = cm->_theme[static_cast<size_t>(cm->themeID)].Color;
    const float base = Turn(1);
    for (int ring = 1; ring <= 4; ++ring)
        for (int s = 0; s < 6; s += 2) {
            const Vector2 at = OnRing(ring, base + 30.f + 60.f * s);
            EXPECT_TRUE(kit::testing::RegionIs(
                *shot, {"ring " + std::to_string(ring) + " segment " + std::to_string(s),
                        kit::testing::AroundScreen(at, 5), theme[static_cast<size_t>(s)], 0.3f, 0.5f}));
        }
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"the night sky", kit::testing::AroundWorld({0, -8.f, 0}, 20), Color(0.06f, 0.07f, 0.18f), 0.08f}));
}

}  // namespace
}  // namespace games::RingColorMatch
