// The car wash on the fixed clock: a dirty car sprayed with foam and then rinsed, each pass ended by
// the controller's test, the gun change between them, the finished car and the next one; the
// stored car index, the painting's counts and how the car looks dirty and washed.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/paint/paint.h"
#include "engine/render/camera.h"
#include "games/common/testing/game_test.h"
#include "games/food/cake/car_side.h"
#include "games/food/cake/controller.h"
#include "games/food/cake/wash_spray.h"

namespace games::cake {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;
using newGames::carPaintingScript;
using newGames::MouseClickInstantiate;

class CarWashTest : public ::testing::Test {
protected:
    explicit CarWashTest(int w = 1080, int h = 1920) : w({.width = w, .height = h}) {}

    MouseClickInstantiate* Enter() {
        tree = w.EnterFromTile("Car Wash");
        EXPECT_NE(tree, nullptr) << w.failure();
        w.RunFrames(1);
        return MouseClickInstantiate::instance.get();
    }
    static MouseClickInstantiate* C() { return MouseClickInstantiate::instance.get(); }
    static carPaintingScript* Side() { return carPaintingScript::instance.get(); }
    static float Fill() { return Side()->fillAmountImage->fillAmount; }

    // Sprays with a held finger, the spray landing 170 px above it, sweeping slowly up and down the
    // turning car's near side, one frame per step.
    int Spray(const std::function<bool()>& done, int maxFrames = 60 * 60) {
        bool down = false;
        int f = 0;
        for (; f < maxFrames && !done(); ++f) {
            const float y = 8.5f + 4.5f * std::sin(f * 0.012f);
            const float x = 6.f * std::sin(f * 0.031f);
            Vector2 p = GameWorld::ScreenOf(Vector3(x, y, -4.f)) - Vector2(0, 170);
            if (!down)
                w.Press(p), down = true;
            else
                w.Move(p);
        }
        if (down) w.Release(GameWorld::ScreenOf(Vector3(0, 8, -4)));
        w.RunFrames(2);
        return f;
    }
    float WashLayerAlpha() {
        auto* layer = Side()->car->GetComponent<engine::PaintableTexture>();
        return layer->paintTexture()->Coverage();
    }

    GameWorld w;
    GameObject* tree = nullptr;
};

TEST_F(CarWashTest, ADirtyCarWashedWithFoamThenWaterAndTheNextCarComes) {
    ASSERT_NE(Enter(), nullptr);
    ASSERT_NE(Side(), nullptr);
    EXPECT_EQ(Side()->selectedCarIndex, 0) << "a first run washes car 0";
    ASSERT_TRUE(Side()->car);
    EXPECT_EQ(Side()->car->name, "Car0(Clone)");
    EXPECT_EQ(Side()->carComponents.size(), 2u);
    EXPECT_EQ(C()->totalColliders, 16);
    const float dirt = WashLayerAlpha();
    EXPECT_GT(dirt, 0.3f) << "the car starts dirty";

    // The soap pass: foam over the dirt; the bar fills from the check colliders and the paint hits.
    Spray([] { return Side()->waterBtn->activeSelf(); });
    ASSERT_TRUE(Side()->waterBtn->activeSelf())
        << "fill " << Fill() << ", paint hits " << C()->soapCount << ", colliders " << C()->collidedCount;
    EXPECT_GT(C()->soapCount, 1000);
    EXPECT_EQ(C()->collidedCount, 0) << "reset when the pass completed";
    EXPECT_EQ(C()->triesCounter, 0);
    w.RunFor(0.5f);
    EXPECT_NEAR(Fill(), 1.f, 0.011f) << "the bar animates to full";
    const float foamed = WashLayerAlpha();

    // The gun change: the controller pauses, the washer turns blue, the water pass starts at 0.
    w.TapRect(Side()->waterBtn->GetComponent<engine::RectTransform>());
    w.RunFrames(2);
    EXPECT_FALSE(Side()->waterBtn->activeSelf());
    EXPECT_FALSE(C()->enabled());
    ASSERT_TRUE(w.RunUntil([] { return C()->triesCounter == 1; }, 60 * 3));
    EXPECT_TRUE(C()->enabled());
    EXPECT_TRUE(C()->remover->enabled());
    EXPECT_FLOAT_EQ(Fill(), 0.f);
    EXPECT_EQ(C()->soapCount, 0);
    EXPECT_EQ(Side()->carComponents[0]->sharedMaterials()[0], Side()->carShinyTexture[0]);
    for (const auto& check : Side()->carPaintColliders) EXPECT_TRUE(check->activeSelf());

    // The water pass rinses foam and dirt away; the finished car loses its dirt layer.
    Spray([] { return !C()->enabled(); });
    ASSERT_FALSE(C()->enabled()) << "fill " << Fill() << ", paint hits " << C()->soapCount;
    EXPECT_LT(WashLayerAlpha(), foamed * 0.8f) << "the rinse washed foam and dirt off";
    EXPECT_EQ(Side()->carComponents[0]->sharedMaterials().size(), 1u);
    EXPECT_FALSE(Side()->fillingBarObject->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("carToBePaintedIndex"), 1);

    // 15 s of game time later the next car is on the ramp.
    engine::Ref<GameObject> old(tree);
    ASSERT_TRUE(w.RunUntil([&] { return !old; }, 60 * 5));
    w.RunFrames(2);
    ASSERT_NE(Side(), nullptr);
    EXPECT_EQ(Side()->car->name, "Car1(Clone)");
    EXPECT_EQ(shell::CurrentGame()->name, "CarWash(Clone)");
    ASSERT_TRUE(w.PressHome());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(CarWashTest, AStoredCarIndexOutsideTheCarsIsClamped) {
    struct Case {
        int stored;
        const char* car;
    };
    for (Case k : {Case{7, "Car3(Clone)"}, Case{-2, "Car0(Clone)"}, Case{2, "Car2(Clone)"}}) {
        engine::PlayerPrefs::SetInt("carToBePaintedIndex", k.stored);
        ASSERT_NE(Enter(), nullptr);
        ASSERT_TRUE(Side()->car);
        EXPECT_EQ(Side()->car->name, k.car) << "stored " << k.stored;
        ASSERT_TRUE(w.PressHome());
    }
}

TEST_F(CarWashTest, EachPaintedFrameCountsOnceAndAMissStopsTheSpray) {
    ASSERT_NE(Enter(), nullptr);
    w.RunFor(1.5f);
    const Vector2 onCar = GameWorld::ScreenOf(Vector3(0, 8, -4)) - Vector2(0, 170);
    w.Press(onCar);
    w.RunFrames(1);
    const int before = C()->soapCount;
    const float fillBefore = Fill();
    w.RunFrames(30);
    EXPECT_EQ(C()->soapCount, before + 30) << "one paint hit per painting frame";
    EXPECT_GE(Fill(), fillBefore + 30 * Daubry_Paintable::kFillPerPaintHit - 1e-4f);
    EXPECT_TRUE(C()->soapParticles->isPlaying());
    // Off the car: the painter finds nothing and the spray stops at once.
    w.Move({60, 1500});
    w.RunFrames(1);
    EXPECT_FALSE(C()->soapParticles->isPlaying());
    const int off = C()->soapCount;
    w.RunFrames(10);
    EXPECT_EQ(C()->soapCount, off);
    w.Release({60, 1500});
    w.RunFrames(2);
    EXPECT_FALSE(C()->soapParticles1->isPlaying());
}

class CarWashScreenshot : public CarWashTest {
protected:
    CarWashScreenshot() : CarWashTest(540, 960) {}
};

TEST_F(CarWashScreenshot, ADirtyCarAndTheSameCarWashed) {
    ASSERT_NE(Enter(), nullptr);
    const Vector3 side(0, 6.5f, -8.5f);  // the car's near door, where it faces the camera
    // Played without drawing; the context comes for the pictures.
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    auto dirty = w.Screenshot("carwash_dirty.png");
    ASSERT_TRUE(dirty);
    using kit::testing::AroundWorld;
    using kit::testing::RegionIs;
    EXPECT_TRUE(RegionIs(
        *dirty, {"brown dirt on the car", AroundWorld(side, 8), engine::Color(0.45f, 0.34f, 0.22f), 0.2f, 0.35f}));
}

TEST_F(CarWashScreenshot, AWashedCarShinesInItsOwnColour) {
    ASSERT_NE(Enter(), nullptr);
    Spray([] { return Side()->waterBtn->activeSelf(); });
    w.TapRect(Side()->waterBtn->GetComponent<engine::RectTransform>());
    ASSERT_TRUE(w.RunUntil([] { return C()->triesCounter == 1; }, 60 * 3));
    Spray([] { return !C()->enabled(); });
    ASSERT_FALSE(C()->enabled());
    w.RunFor(0.5f);
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    auto washed = w.Screenshot("carwash_washed.png");
    ASSERT_TRUE(washed);
    using kit::testing::AroundWorld;
    using kit::testing::RegionIs;
    const Vector3 side(0, 6.5f, -8.5f);
    EXPECT_TRUE(
        RegionIs(*washed, {"clean red paint", AroundWorld(side, 8), engine::Color(0.8f, 0.15f, 0.15f), 0.22f, 0.5f}));
}

// Side-on on a small portrait screen the whole car is in view: both ends inside the screen, the
// bay's grey on either side of it.
TEST_F(CarWashScreenshot, SideOnTheWholeCarFitsTheScreen) {
    ASSERT_NE(Enter(), nullptr);
    w.RunFrames(2);
    // The ramp turns once in 25 s: the car starts side-on, and is side-on again half a turn later.
    auto ends = [&](float& left, float& right, float& middle) {
        const engine::Bounds b = Side()->car->GetComponent<engine::Renderer>()->bounds();
        left = 1e9f, right = -1e9f;
        for (int k = 0; k < 8; ++k) {
            const Vector3 c(k & 1 ? b.max().x : b.min().x, k & 2 ? b.max().y : b.min().y,
                            k & 4 ? b.max().z : b.min().z);
            const float x = GameWorld::ScreenOf(c).x;
            left = std::min(left, x), right = std::max(right, x);
        }
        middle = GameWorld::ScreenOf(b.center).y;
    };
    float left, right, middle;
    ends(left, right, middle);
    EXPECT_GE(left, 0.f) << "the car's one end is cut off";
    EXPECT_LE(right, 540.f) << "the car's other end is cut off";
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    auto shot = w.Screenshot("carwash_side_on.png");
    ASSERT_TRUE(shot);
    using kit::testing::MeanColour;
    for (float x : {0.f, 532.f}) {
        const engine::Color c = MeanColour(*shot, engine::Rect(x, middle - 20, 8, 40));
        const float saturation = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
        EXPECT_LT(saturation, 0.15f) << "the car's paint or dirt at the screen's edge x=" << x << ": " << c.r << " "
                                     << c.g << " " << c.b;
    }
}

}  // namespace
}  // namespace games::cake
