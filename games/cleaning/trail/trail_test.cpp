// Spiral painting played on the fixed clock: the trail under a scripted finger, its 0.7 s linger,
// the style cycle from the random start, the painting sound's fades, and the sky before and after.
#include "games/cleaning/trail/trail.h"

#include <cmath>

#include <gtest/gtest.h>

#include "games/common/testing/game_test.h"

namespace games::trail {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

class SpiralPaintingTest : public ::testing::Test {
protected:
    SpiralFollow* Enter() {
        tree = w.EnterFromTile("Spiral Painting");
        EXPECT_NE(tree, nullptr) << w.failure();
        w.RunFrames(1);
        return tree ? tree->GetComponent<SpiralFollow>() : nullptr;
    }
    // A finger drawing a spiral around the middle of the sky, one point a frame.
    void DrawSpiral(int frames, float turns = 2.f) {
        for (int k = 0; k < frames; ++k) {
            float t = static_cast<float>(k) / frames;
            float a = t * turns * 2.f * engine::Mathf::PI;
            Vector2 at(540.f + std::cos(a) * 320.f * t, 1000.f + std::sin(a) * 320.f * t);
            if (k == 0)
                w.Press(at);
            else
                w.Move(at);
        }
    }

    GameWorld w;
    GameObject* tree = nullptr;
};

TEST_F(SpiralPaintingTest, TheTrailFollowsTheFingerAndLingersForSevenTenthsOfASecond) {
    SpiralFollow* f = Enter();
    ASSERT_NE(f, nullptr);
    GameObject* trail = f->MyParticles.get();
    ASSERT_EQ(trail, f->p1.get());  // the template's style before any change
    EXPECT_FALSE(trail->activeSelf());
    EXPECT_TRUE(f->Hand->activeSelf());

    DrawSpiral(90);
    EXPECT_FALSE(f->Hand->activeSelf());
    EXPECT_TRUE(trail->activeSelf());
    EXPECT_TRUE(f->_showing);
    // The trail sits under the finger, and particles lie along the whole way (the fast parts too).
    Vector2 last = GameWorld::ScreenOf(trail->transform()->position());
    EXPECT_NEAR(last.x, 540.f + std::cos(2.f * 2.f * engine::Mathf::PI * 89.f / 90.f) * 320.f * 89.f / 90.f, 2.f);
    auto* ps = trail->GetComponent<engine::ParticleSystem>();
    EXPECT_GT(ps->particleCount(), 120);

    w.Release({700, 1000});
    w.RunFor(0.6f);
    EXPECT_TRUE(trail->activeSelf());
    EXPECT_FALSE(f->_showing);
    w.RunFor(0.15f);
    EXPECT_FALSE(trail->activeSelf());

    // Touching again within 0.7 s of a release keeps the trail without a gap.
    DrawSpiral(20);
    w.Release({540, 1000});
    w.RunFor(0.4f);
    DrawSpiral(30);
    w.RunFor(0.5f);
    EXPECT_TRUE(trail->activeSelf());
    w.Release({540, 1000});
    w.RunFor(0.8f);
    EXPECT_FALSE(trail->activeSelf());
    EXPECT_TRUE(w.Errors().empty());
}

TEST_F(SpiralPaintingTest, TheStyleButtonCyclesOnFromTheRandomStart) {
    SpiralFollow* f = Enter();
    ASSERT_NE(f, nullptr);
    EXPECT_GE(f->i, 0);
    EXPECT_LT(f->i, SpiralFollow::kStyles);
    engine::Button* button = w.Find("btnChange")->GetComponent<engine::Button>();
    // With start index k the first change gives p(k + 2), or p1 when k is 7.
    for (int k = 0; k < SpiralFollow::kStyles; ++k) {
        SCOPED_TRACE(k);
        f->i = k;
        w.TapRect(button);
        w.RunFrames(2);
        EXPECT_EQ(f->i, k == 7 ? 0 : k + 1);
        EXPECT_EQ(f->MyParticles.get(), f->Style(k == 7 ? 0 : k + 1));
    }
    // The new style shows with the next touch; the old one is switched off.
    f->i = 2;
    w.TapRect(button);
    w.RunFor(1.f);
    GameObject* now = f->MyParticles.get();
    EXPECT_EQ(now, f->p4.get());
    DrawSpiral(30);
    EXPECT_TRUE(now->activeSelf());
    for (int k = 0; k < SpiralFollow::kStyles; ++k)
        if (f->Style(k) != now) {
            EXPECT_FALSE(f->Style(k)->activeSelf()) << k;
        }
}

TEST_F(SpiralPaintingTest, TheSoundFadesInWhileTheFingerMovesAndOutWhenItRests) {
    SpiralFollow* f = Enter();
    ASSERT_NE(f, nullptr);
    engine::AudioSource* sound = f->PaintSound.get();
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->volume, 0.f);
    DrawSpiral(30);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(f->_isPaintingSoundPlaying);
    EXPECT_FLOAT_EQ(sound->volume, f->targetVolume);
    // A resting finger: faded out within 0.2 s and stopped.
    w.RunFrames(14);
    EXPECT_FALSE(f->_isPaintingSoundPlaying);
    EXPECT_FLOAT_EQ(sound->volume, 0.f);
    EXPECT_FALSE(sound->isPlaying());
    // Moving again fades it back in.
    for (int k = 0; k < 14; ++k) w.Move({300.f + 10.f * k, 700.f});
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(f->_isPaintingSoundPlaying);
    EXPECT_FLOAT_EQ(sound->volume, f->targetVolume);
    w.Release({320, 720});
    w.RunFor(0.3f);
    EXPECT_FLOAT_EQ(sound->volume, 0.f);
}

TEST_F(SpiralPaintingTest, SkyBeforeAndAGlowingSpiralAfter) {
    if (!GameWorld::CanRender()) GTEST_SKIP();
    using namespace kit::testing;
    SpiralFollow* f = Enter();
    ASSERT_NE(f, nullptr);
    auto before = w.Screenshot("spiral_painting_before.png");
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(NotBlank(*before));
    // A dark sky, the hint hand over it.
    EXPECT_TRUE(RegionIs(
        *before, {"the night sky", AroundScreen({200, 1500}, 40), engine::Color(0.05f, 0.03f, 0.15f), 0.12f, 0.7f}));
    EXPECT_TRUE(RegionIs(
        *before, {"the hint hand's skin",
                  AroundScreen(GameWorld::ScreenOf(f->Hand->transform()->position() + Vector3(0.1f, -1.6f, 0)), 14),
                  engine::Color(0.98f, 0.83f, 0.71f), 0.15f, 0.5f}));
    DrawSpiral(120, 2.f);
    auto after = w.Screenshot("spiral_painting_after.png");
    ASSERT_NE(after, nullptr);
    // Bright glow along the spiral where the dark sky was.
    float t = 0.6f, a = t * 2.f * 2.f * engine::Mathf::PI;
    Vector2 on(540.f + std::cos(a) * 320.f * t, 1000.f + std::sin(a) * 320.f * t);
    engine::Color glow = MeanColour(*after, AroundScreen(on, 8));
    EXPECT_GT(glow.r + glow.g + glow.b, 1.2f) << glow.r << " " << glow.g << " " << glow.b;
    EXPECT_TRUE(Differ(*after, AroundScreen(on, 8), AroundScreen({200, 1500}, 8), 0.3f));
}

}  // namespace
}  // namespace games::trail
