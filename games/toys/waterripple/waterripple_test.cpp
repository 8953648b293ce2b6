// The water ripple played on the fixed clock: a ripple begins where the finger lifts, the pulse
// comes when it lands, three slots reused in turn, frame-counted lifetimes, the parameters the
// effect reads, the mask that keeps the rocks still, and the settings given back on leaving.
#include "games/toys/waterripple/waterripple.h"

#include <gtest/gtest.h>

#include "engine/render/quality.h"
#include "games/common/testing/game_test.h"

namespace games::waterripple {

namespace {

using engine::Vector2;
using engine::Vector4;

// Enter has to come before anything that reads tree_. It reports a failed entry itself and returns
// null, so each test asserts on the pointer before using it.
class WaterRippleTest : public ::testing::Test {
protected:
    // Taps are given in pixels of this screen, while ripples store fractions of it, so the
    // expected values below are pixels divided by 1080 or 1920.
    explicit WaterRippleTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}) {}
    ScreenClickRipple* Enter() {
        tree_ = toy.EnterFromTile("Water Ripple");
        EXPECT_NE(tree_, nullptr) << toy.failure();
        return tree_ ? tree_->GetComponentInChildren<ScreenClickRipple>() : nullptr;
    }
    // Progress below 1 means a running ripple; an idle slot rests at 1 or more.
    static bool Live(const RippleClick& r) { return r.Progress < 1; }

    kit::testing::GameWorld toy;
    engine::GameObject* tree_ = nullptr;
};

TEST_F(WaterRippleTest, TheRippleStartsWhereTheFingerLiftsAndThePulseComesWhenItLands) {
    ScreenClickRipple* r = Enter();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->Hand->activeSelf()) << "the hint shows until the first ripple";
    for (const RippleClick& slot : r->m_RippleClick) {
        EXPECT_FALSE(Live(slot));
        EXPECT_FLOAT_EQ(slot.MouseX, 0.5f);
    }
    // The opposite value is stored first, so reading 0 afterwards proves that the press wrote it.
    engine::PlayerPrefs::SetInt("GlimmoraVibration", 1);
    // Emptied so that a pulse found in the log can only come from the press that follows.
    toy.ClearLog();
    toy.Press({270, 480});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GlimmoraVibration", -1), 0) << "the toggle is off: a pulse";
    EXPECT_TRUE(toy.log().Contains("Vib"));
    // The finger travels from (0.25, 0.25) to (0.3, 0.5) of the screen. A ripple that wrongly
    // began at the landing point would fail the position checks further down.
    toy.Move({324, 960});
    toy.RunFrames(5);
    for (const RippleClick& slot : r->m_RippleClick) EXPECT_FALSE(Live(slot)) << "no ripple while the finger is down";
    EXPECT_TRUE(r->Hand->activeSelf());

    toy.Release({324, 960});
    const RippleClick& first = r->m_RippleClick[0];
    EXPECT_TRUE(Live(first));
    EXPECT_NEAR(first.MouseX, 0.3f, 1e-4f);
    EXPECT_NEAR(first.MouseY, 0.5f, 1e-4f);
    EXPECT_NEAR(first.Progress, 0.01f, 1e-5f) << "aged in the frame it began";
    // The index already points at the slot the next ripple will take.
    EXPECT_EQ(r->m_CurrentRippleClick, 1);
    EXPECT_FALSE(r->Hand->activeSelf());
    EXPECT_TRUE(r->tapSound->isPlaying());
    EXPECT_NE(std::find(r->Clips.begin(), r->Clips.end(), r->tapSound->clip), r->Clips.end());
}

TEST_F(WaterRippleTest, FourQuickTapsReuseTheFirstSlotAndEveryRippleAgesByTheFrame) {
    ScreenClickRipple* r = Enter();
    ASSERT_NE(r, nullptr);
    const Vector2 taps[] = {{100, 200}, {500, 900}, {900, 1500}, {700, 300}};
    // The slots are used in the order 0, 1, 2, 0, which leaves the index at 1.
    for (Vector2 t : taps) toy.Tap(t);
    EXPECT_EQ(r->m_CurrentRippleClick, 1);
    EXPECT_NEAR(r->m_RippleClick[0].MouseX, 700 / 1080.f, 1e-4f) << "the fourth ripple took the first one's slot";
    EXPECT_NEAR(r->m_RippleClick[1].MouseX, 500 / 1080.f, 1e-4f);
    EXPECT_NEAR(r->m_RippleClick[2].MouseY, 1500 / 1920.f, 1e-4f);
    // 0.01 a frame whatever the frame's length: slow frames spread ripples no faster.
    const float before = r->m_RippleClick[0].Progress;
    // Thirty frames now last 1.5 seconds instead of 0.5, yet the progress must still grow by 30 *
    // 0.01 = 0.3.
    toy.world().frameSeconds = 1 / 20.f;
    toy.RunFrames(30);
    toy.world().frameSeconds = 1 / 60.f;
    EXPECT_NEAR(r->m_RippleClick[0].Progress - before, 0.3f, 1e-4f);
    // With the 30 slow frames this makes 110 since the last tap, more than the 100 that a ripple
    // lasts.
    toy.RunFrames(80);
    for (const RippleClick& slot : r->m_RippleClick) EXPECT_FALSE(Live(slot)) << "a ripple lives 100 frames";
}

TEST_F(WaterRippleTest, EachStyleGetsItsParametersAndTheWavesStrengthDiesAway) {
    ScreenClickRipple* r = Enter();
    ASSERT_NE(r, nullptr);
    // Taps until one draws a ripple of the second style, which is the one with a strength.
    for (int i = 0; i < 40 && r->m_RippleType != ERippleType::Ripple2; ++i) toy.Tap({540, 960});
    ASSERT_EQ(r->m_RippleType, ERippleType::Ripple2);
    // The index is one past the latest ripple, and adding 2 modulo 3 steps back by one without
    // going negative: 0 gives 2, and 1 gives 0.
    const int slot = (r->m_CurrentRippleClick + 2) % 3;
    const RippleClick& s = r->m_RippleClick[slot];
    // The tap's own frame has already taken one decay off, and the nine frames that follow make it
    // ten.
    EXPECT_NEAR(s.Strength, r->m_Ripple2.StrengthInit - r->m_Ripple2.StrengthDecay, 1e-6f);
    toy.RunFrames(9);
    EXPECT_NEAR(s.Strength, r->m_Ripple2.StrengthInit - 10 * r->m_Ripple2.StrengthDecay, 1e-6f);
    const char* names[] = {"_Ripple1", "_Ripple2", "_Ripple3"};
    const Vector4 v = r->m_Mat[1]->GetVector(names[slot]);
    EXPECT_FLOAT_EQ(v.z, s.Progress);
    EXPECT_FLOAT_EQ(v.w, s.Strength);
    EXPECT_FLOAT_EQ(r->m_Mat[0]->GetVector(names[slot]).w, 0) << "the ring style has no strength";
    // The packet shader reads the first ripple's progress from this separate value, so it has to
    // match slot 0 whichever slot was tapped last.
    EXPECT_FLOAT_EQ(r->m_Mat[2]->GetFloat("_CurWaveDis"), r->m_RippleClick[0].Progress);
    EXPECT_FLOAT_EQ(r->m_Mat[0]->GetFloat("_Gap"), 0.1f);
    EXPECT_FLOAT_EQ(r->m_Mat[1]->GetFloat("_Frequence"), 24);
    EXPECT_FLOAT_EQ(r->m_Mat[2]->GetFloat("_WaveWidth"), 0.3f);
    toy.RunFrames(200);
    // An exact comparison is meant here: the strength has to be held at zero, not merely end up
    // near it.
    EXPECT_EQ(s.Strength, 0) << "never below nothing";
    // The mask is on in this pond: every style reads it.
    for (auto& m : r->m_Mat) {
        EXPECT_TRUE(m->IsKeywordEnabled("SR_MASK"));
        EXPECT_EQ(m->GetTexture("_MaskTex"), r->m_RTRippleMask);
    }
    // Switching the mask off in a running toy must reach all three materials within one frame.
    r->m_EnableMaskObjects = false;
    toy.Frame();
    for (auto& m : r->m_Mat) EXPECT_FALSE(m->IsKeywordEnabled("SR_MASK"));
}

TEST_F(WaterRippleTest, WithTheToggleOnATapWritesOneAndGivesNoPulse) {
    ScreenClickRipple* r = Enter();
    ASSERT_NE(r, nullptr);
    r->_vibrate->SetIsOn(true);
    toy.ClearLog();
    toy.Tap({540, 700});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GlimmoraVibration"), 1);
    EXPECT_FALSE(toy.log().Contains("Vib"));
    EXPECT_TRUE(Live(r->m_RippleClick[0])) << "the ripple comes all the same";
}

TEST_F(WaterRippleTest, AntiAliasingMirrorsTheRippleAndLeavingGivesBackTimeScaleAndAntiAliasing) {
    // Both values differ from the 1 and 8 that the toy sets, so finding them again after leaving
    // shows that they were restored and not just left alone.
    engine::Time::SetTimeScale(0.5f);
    engine::QualitySettings::antiAliasing = 2;
    // The flag is changed in the template, before Enter, so the toy already starts with it.
    toy.EditTemplate("Water Ripple", [](engine::GameObject* root) {
        root->GetComponentInChildren<ScreenClickRipple>(true)->m_AntiAliasing = true;
    });
    ScreenClickRipple* r = Enter();
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    toy.Tap({540, 480});
    EXPECT_EQ(engine::QualitySettings::antiAliasing, 8);
    EXPECT_NEAR(r->m_RippleClick[0].MouseY, 0.75f, 1e-4f) << "1 - 480 / 1920";
    ASSERT_TRUE(toy.PressHome()) << toy.failure();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_EQ(engine::QualitySettings::antiAliasing, 2);
    // These settings are global and outlive the test, so they are put back for the tests after it.
    engine::Time::SetTimeScale(1);
    engine::QualitySettings::antiAliasing = 0;
}

class WaterRippleScreenshot : public WaterRippleTest {
protected:
    WaterRippleScreenshot() : WaterRippleTest(540, 960) {}
    void SetUp() override {
        // Skipping during set-up keeps the test body from running at all on a machine that cannot
        // draw.
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    }
};

TEST_F(WaterRippleScreenshot, ARippleBendsTheWaterAroundItButNotTheRocks) {
    ScreenClickRipple* r = Enter();
    ASSERT_NE(r, nullptr);
    // Fish are stilled so that only the ripple changes the picture.
    for (auto* koi : tree_->GetComponentsInChildren<KoiSwim>()) koi->SetEnabled(false);
    toy.RunFor(1.5f);  // the banner settles in
    auto calm = toy.Screenshot("water_calm.png");
    ASSERT_TRUE(calm);
    // A drop beside the rock on the right bank.
    const Vector2 drop{370, 580};
    // At 50 pixels per unit the rock's centre is at (520, 610), so the drop lands about 153 pixels
    // from it.
    toy.Tap(drop);
    toy.RunFrames(12);
    auto rippled = toy.Screenshot("water_ripple.png");
    ASSERT_TRUE(rippled);
    using kit::testing::AroundScreen;
    EXPECT_TRUE(kit::testing::NotBlank(*rippled));
    // The pond's deep teal water fills the middle.
    EXPECT_TRUE(kit::testing::RegionIs(
        *calm, {"the pond", AroundScreen({200, 400}, 20), engine::Color(0.2f, 0.38f, 0.38f), 0.2f, 0.6f}));
    // Gives the share of pixels in an area whose most changed channel moved by more than 0.04,
    // about 10 steps of 255, so tiny differences do not count. An empty area gives 0 instead of
    // dividing by zero.
    const auto changed = [&](engine::Rect area) {
        int n = 0, all = 0;
        for (int y = static_cast<int>(area.y); y < area.yMax(); ++y)
            for (int x = static_cast<int>(area.x); x < area.xMax(); ++x, ++all) {
                engine::Color a = calm->GetPixel(x, y), b = rippled->GetPixel(x, y);
                if (std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}) > 0.04f) ++n;
            }
        return all ? static_cast<float>(n) / all : 0.f;
    };
    // This check gives the next two their meaning: if no ripple were drawn, a still rock and calm
    // far water would prove nothing.
    EXPECT_GT(changed(AroundScreen(drop, 90)), 0.25f) << "the water around the drop moved";
    const engine::Vector2 rock = kit::testing::GameWorld::ScreenOf(engine::Vector3(5.0f, 2.6f, 0));
    // The sample is moved 20 pixels, or 0.4 units, from the rock's centre towards the drop, to the
    // side that the wave meets first.
    EXPECT_LT(changed(AroundScreen(rock + Vector2(-20, 0), 14)), 0.05f) << "the masked rock held still";
    // This spot is about 284 pixels from the drop, well beyond where the ripple has come in these
    // few frames.
    EXPECT_LT(changed(AroundScreen({150, 760}, 20)), 0.02f) << "far water is calm";
}

}  // namespace
}  // namespace games::waterripple
