// The fruit blender on the fixed clock: fruit dropped by a held finger from the two spawn points,
// the grind after fifteen with the juice coloured after the fruit dropped most often, the held
// blend, the pour, the straw and the celebration, and the fresh copy that follows; what stays
// behind when the game is left and what a look at the full jug shows.
#include "games/food/blender/blender.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/lighting.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "games/common/testing/game_test.h"
#include "games/food/blender/blender_art.h"

namespace games::blender {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// Screen y grows upward: 70 percent of the default height of 1920 is 1344, so 700 lies under that
// line and 1500 over it. A fixture with another screen size needs points of its own.
const Vector2 kLow{540.f, 700.f};    // in the lower 70 percent of the screen, clear of the buttons
const Vector2 kHigh{540.f, 1500.f};  // in the upper 30 percent

// googletest builds a new fixture, and so a new world, for each test. The helpers reach the
// running game through FruitSpawner::instance, so they work once Enter has succeeded and follow
// the game when a restart replaces the copy.
class BlenderTest : public ::testing::Test {
protected:
    explicit BlenderTest(int width = 1080, int height = 1920, bool drawOnlyScreenshots = false)
        : w({.width = width, .height = height, .drawOnlyScreenshots = drawOnlyScreenshots}) {}

    // Uses EXPECT because a function that returns a value cannot hold an ASSERT; the caller stops
    // the test itself with ASSERT_NE on the result.
    FruitSpawner* Enter() {
        tree = w.EnterFromTile("Fruit Blender");
        EXPECT_NE(tree, nullptr) << w.failure();
        w.RunFrames(2);
        return S();
    }
    // Read anew at each use: a raw pointer held over the restart after the celebration would name
    // the destroyed copy.
    static FruitSpawner* S() { return FruitSpawner::instance.get(); }
    static GameObject* Item(int i) { return S()->GameItems[i].get(); }
    static engine::Animator* AnimatorOf(int i) { return Item(i)->GetComponent<engine::Animator>(); }
    static float Bar() { return Item(kProgressBar)->GetComponent<engine::Image>()->fillAmount; }
    static std::vector<GameObject*> LiveFruit() { return GameObject::FindGameObjectsWithTag("Fruit"); }
    // The extra frame after the release lets the game see the finger lifted before the caller
    // checks its state.
    void Hold(Vector2 at, int frames) {
        w.Press(at);
        w.RunFrames(frames);
        w.Release(at);
        w.RunFrames(1);
    }
    // The buttons are found by number, so the art constant passed in must match the digit in the
    // object's name; Index then holds the same number.
    void Choose(int fruit) { w.TapRect(w.Find("Fruit" + std::to_string(fruit))->GetComponent<engine::Button>()); }
    // Leaves the finger down, since blending runs while the control is held; ReleaseBlend ends the
    // hold.
    void PressBlend() { w.Press(GameWorld::ScreenOf(Item(kBlendControl)->GetComponent<engine::RectTransform>())); }
    void ReleaseBlend() { w.Release(GameWorld::ScreenOf(Item(kBlendControl)->GetComponent<engine::RectTransform>())); }
    // Drops fruit with a held finger until count fruit have fallen, then lifts it.
    void DropUntil(int count) {
        // With a drop at once and another after each 0.2 s, fifteen fruit take about 14 x 0.2 =
        // 2.8 s. The result of RunUntil is ignored, so at the limit of 600 frames the finger is
        // lifted with fewer fruit and the caller's checks have to show it.
        w.Press(kLow);
        w.RunUntil([&] { return S()->count >= count; }, 60 * 10);
        w.Release(kLow);
        w.RunFrames(1);
    }
    // Grinds and holds the blend control until the bar is full.
    void GrindAndBlend() {
        // Needs fifteen fruit and a lifted finger first, because that opens the grind button. A
        // failed ASSERT in here leaves just this helper; the calling test goes on.
        w.TapRect(Item(kGrindButton)->GetComponent<engine::Button>());
        ASSERT_TRUE(w.RunUntil([] { return Item(kBlendControl)->activeSelf(); }, 90))
            << "the blend control comes a second after grinding";
        // The finger is still down when the helper returns, so the caller has to call
        // ReleaseBlend.
        PressBlend();
        ASSERT_TRUE(w.RunUntil([] { return S()->StopBlending; }, 60 * 8)) << "bar " << Bar();
    }

    GameWorld w;
    GameObject* tree = nullptr;
};

// Plays one complete round in order, since one stage opens the next. The waits that later steps
// depend on are ASSERTs, so the test stops there rather than tapping a control that is not shown.
TEST_F(BlenderTest, FifteenFruitsGroundBlendedPouredAndAFreshCopyStarts) {
    ASSERT_NE(Enter(), nullptr);
    // A Ref and not a raw pointer, because this copy is destroyed before the test ends and the Ref
    // must then read as empty.
    engine::Ref<FruitSpawner> first(S());
    Choose(art::kStrawberry);
    EXPECT_EQ(S()->Index, art::kStrawberry);
    EXPECT_TRUE(S()->Images[art::kStrawberry]->activeSelf());
    EXPECT_FALSE(S()->Images[art::kApple]->activeSelf());

    // A press drops one at once, then one every 0.2 s, alternately from the two spawn points.
    w.Press(kLow);
    w.Frame();
    EXPECT_EQ(S()->count, 1) << "the first fruit drops in the frame of the press";
    // pos names the spawn point of the next drop and flips with a drop: 1 after the first fruit, 0
    // again after the second.
    EXPECT_EQ(S()->pos, 1);
    // Just past the 0.2 s interval, so the second fruit is due and the third is not.
    w.RunFor(0.21f);
    EXPECT_EQ(S()->count, 2);
    w.RunUntil([] { return S()->count >= 15; }, 60 * 5);
    // Lifted at fifteen, before the next drop is due; a finger held on would carry the count up to
    // twenty.
    w.Release(kLow);
    w.RunFrames(1);
    EXPECT_EQ(S()->count, 15);
    EXPECT_EQ(S()->countstawberry, 15);
    EXPECT_TRUE(S()->FruitDone);
    auto* grind = Item(kGrindButton)->GetComponent<engine::Button>();
    EXPECT_TRUE(grind->interactable()) << "grinding opens at fifteen";
    EXPECT_TRUE(Item(kGrindHint)->activeSelf());
    // While dropping is open a press drops a fruit in its first frame, so a count still at fifteen
    // after thirty frames shows that it has closed.
    Hold(kLow, 30);
    EXPECT_EQ(S()->count, 15) << "a release after fifteen stops the drops for good";
    w.RunFor(2.f);
    EXPECT_EQ(LiveFruit().size(), 15u) << "every fruit is in the jug";

    // The checks up to ReleaseBlend run with the finger still on the control, so they show what
    // the full bar does by itself, not what a release does.
    GrindAndBlend();
    EXPECT_FALSE(Item(kGrindButton)->activeSelf());
    EXPECT_TRUE(Item(kLid)->activeSelf());
    EXPECT_FALSE(Item(kDropHint)->activeSelf());
    EXPECT_EQ(Bar(), 1.f);
    // Compares the material objects, not their colours, so the art function has to hand out the
    // same object for the same fruit on repeated calls.
    EXPECT_EQ(Item(kJugJuice)->GetComponent<engine::MeshRenderer>()->sharedMaterial(), art::JugJuice(art::kStrawberry));
    EXPECT_EQ(Item(kGlassJuice)->GetComponent<engine::MeshRenderer>()->sharedMaterial(),
              art::GlassJuice(art::kStrawberry));
    EXPECT_FALSE(Item(kBlendControl)->activeSelf()) << "a full bar takes the control away";
    EXPECT_FALSE(Item(kFloor)->activeSelf());
    ReleaseBlend();
    w.RunFor(1.75f);
    EXPECT_FALSE(Item(kMotor)->GetComponent<engine::AudioSource>()->isPlaying())
        << "the motor fades out 1.5 s after the bar is full";
    EXPECT_TRUE(w.RunUntil([] { return LiveFruit().empty(); }, 150)) << "the whole fruit drops away once it is blended";

    ASSERT_TRUE(w.RunUntil([] { return Item(kPourButton)->activeSelf(); }, 120))
        << "the pour button after the end of blending";
    w.TapRect(Item(kPourButton)->GetComponent<engine::Button>());
    EXPECT_FALSE(Item(kPourButton)->activeSelf());
    w.RunFor(0.55f);
    EXPECT_TRUE(Item(kStream)->activeSelf());
    ASSERT_TRUE(w.RunUntil([] { return S()->EnableStraw; }, 60 * 5)) << "the glass fills";
    EXPECT_FALSE(Item(kStream)->activeSelf());
    EXPECT_TRUE(AnimatorOf(kJug)->GetBool("Complete"));
    w.RunFor(1.05f);
    EXPECT_TRUE(Item(kStraw)->activeSelf());
    w.RunFor(1.55f);
    // The celebration is found by position, as the camera's first child; a child put before it
    // would make this check look at the wrong object.
    GameObject* party = engine::Camera::main()->transform()->GetChild(0)->gameObject();
    EXPECT_TRUE(party->activeSelf()) << "the celebration";
    EXPECT_TRUE(engine::Camera::main()->GetComponent<engine::Animator>()->GetBool("EndGame"));

    w.RunFor(2.1f);
    ASSERT_NE(S(), nullptr);
    EXPECT_FALSE(first) << "the old copy is gone";
    EXPECT_NE(S(), first.get());
    EXPECT_EQ(S()->count, 0);
    EXPECT_EQ(S()->transform()->parent(), tree->transform()) << "the fresh copy is made in the host";
    // The host has to hold the new copy in place of the destroyed one, so that leaving after a
    // restart can clear it away.
    EXPECT_EQ(shell::instantiateGame::instance->previousObj.get(), S()->gameObject());
    EXPECT_FALSE(Item(kLid)->activeSelf());
    DropUntil(2);
    EXPECT_EQ(S()->count, 2) << "the fresh copy drops fruit again";
    ASSERT_TRUE(w.PressHome());
    w.RunFrames(2);
    EXPECT_TRUE(engine::FindObjectsOfType<FruitSpawner>(true).empty()) << "leaving takes the fresh copy along";
    // googletest evaluates the streamed text when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

TEST_F(BlenderTest, WhereAndHowLongAFingerDropsFruit) {
    ASSERT_NE(Enter(), nullptr);
    Hold(kHigh, 60);
    EXPECT_EQ(S()->count, 0) << "a press in the top 30 percent drops nothing";

    // Choosing another fruit during a hold stops the drops until the next press.
    w.Press(kLow);
    // Drops fall at 0 and 0.2 s, so a quarter of a second gives two.
    w.RunFor(0.25f);
    const int before = S()->count;
    EXPECT_EQ(before, 2);
    // Called directly, as the simulated finger is already holding the drop area.
    S()->BananaSpawn();
    w.RunFor(0.5f);
    EXPECT_EQ(S()->count, before);
    w.Release(kLow);
    w.RunFrames(1);

    // A release before fifteen and a new press go on counting; a held finger stops at twenty.
    w.Press(kLow);
    // Eighteen more fruit reach twenty: the first at once and 17 x 0.2 = 3.4 s for the rest,
    // inside the five seconds. Passing fifteen does not stop a finger that stays down.
    w.RunFor(5.f);
    w.Release(kLow);
    EXPECT_EQ(S()->count, S()->targetcount);
    EXPECT_EQ(S()->countapple, 2);
    EXPECT_EQ(S()->countbanana, 18);
    EXPECT_FALSE(S()->SpawnFruits);
    EXPECT_EQ(S()->pos, 0);
    EXPECT_TRUE(w.Errors().empty()) << "twenty fruit end on the first spawn point: no error";
}

TEST_F(BlenderTest, TheVibrationSwitchDecidesEveryPulseAndItsPreference) {
    ASSERT_NE(Enter(), nullptr);
    auto* sim = dynamic_cast<platform::SimHaptics*>(&platform::Services::Get().haptics());
    ASSERT_NE(sim, nullptr);
    // The switch is inverted: on stores 1 and silences the pulses. Vibration is on in the last
    // pass because the pulses checked after the loop need it.
    for (bool switchedOff : {true, false}) {
        S()->_vibrate->SetIsOn(switchedOff);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(shell::VibrationSetting::kKey), switchedOff ? 1 : 0);
        const size_t pulses = sim->pulses.size();
        // One frame of pressing drops exactly one fruit, which makes the expected number of pulses
        // exact.
        Hold(kLow, 1);
        EXPECT_EQ(sim->pulses.size(), pulses + (switchedOff ? 0 : 1)) << "a drop pulses only with vibration on";
        EXPECT_EQ(engine::PlayerPrefs::GetInt(shell::VibrationSetting::kKey), switchedOff ? 1 : 0);
    }
    // Cleared so that the Vib line found below comes from StartRotation and not from the drops
    // before it.
    w.ClearLog();
    S()->StartRotation();
    EXPECT_TRUE(
        std::any_of(w.log().lines().begin(), w.log().lines().end(), [](const auto& l) { return l.text == "Vib"; }));
    ASSERT_FALSE(sim->pulses.empty());
    EXPECT_EQ(sim->pulses.back().preset, platform::HapticPreset::MediumImpact);
    S()->CompleteParticles();
    EXPECT_EQ(sim->pulses.back().preset, platform::HapticPreset::Success) << "the celebration's pulse";
}

// The limit reached on the second spawn point logs its line; twenty always ends on the first.
TEST_F(BlenderTest, ALimitReachedOnTheSecondSpawnPointIsLogged) {
    ASSERT_NE(Enter(), nullptr);
    // An odd limit ends with pos at 1, as it goes 1, 0, 1 over three drops. The usual twenty ends
    // at 0, where nothing is logged.
    S()->targetcount = 3;
    Hold(kLow, 40);
    EXPECT_EQ(S()->count, 3);
    EXPECT_FALSE(S()->SpawnFruits);
    const auto errors = w.Errors();
    ASSERT_EQ(errors.size(), 1u);
    // The words are matched exactly, spaces and capitals included, but may stand anywhere in the
    // line, so text the log puts in front does no harm.
    EXPECT_NE(errors[0].find("pos : else : SpawnFruits   : False"), std::string::npos);
}

TEST_F(BlenderTest, TheJuiceIsTheFruitDroppedMostOftenTheEarlierOnATie) {
    ASSERT_NE(Enter(), nullptr);
    struct Case {
        int apple, banana, strawberry, pear, juice;
    };
    // The columns follow the order that settles ties. In 1, 5, 2, 5 banana and pear share the top
    // count and banana wins; with nothing dropped the four tie at 0 and apple comes out.
    const Case cases[] = {{0, 0, 0, 0, art::kApple},
                          {1, 5, 2, 5, art::kBanana},
                          {4, 4, 4, 4, art::kApple},
                          {0, 3, 7, 7, art::kStrawberry},
                          {2, 1, 0, 9, art::kPear}};
    for (const Case& c : cases) {
        S()->countapple = c.apple, S()->countbanana = c.banana, S()->countstawberry = c.strawberry,
        S()->countpear = c.pear;
        EXPECT_EQ(S()->JuiceFruit(), c.juice) << c.apple << " " << c.banana << " " << c.strawberry << " " << c.pear;
    }
}

TEST_F(BlenderTest, ReleasingTheBlendControlPausesTheBarTheMotorAndTheBlade) {
    ASSERT_NE(Enter(), nullptr);
    DropUntil(15);
    w.TapRect(Item(kGrindButton)->GetComponent<engine::Button>());
    w.RunFor(1.1f);
    PressBlend();
    w.RunFor(1.f);
    const float held = Bar();
    EXPECT_GT(held, 0.15f);
    EXPECT_TRUE(Item(kMotor)->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_TRUE(Item(kBlade)->GetComponent<ConstantRotation>()->enabled());
    ReleaseBlend();
    w.RunFor(1.f);
    // Exact equality, since a released bar has to stand still, not just slow down.
    EXPECT_EQ(Bar(), held);
    EXPECT_FALSE(Item(kMotor)->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_FALSE(Item(kBlade)->GetComponent<ConstantRotation>()->enabled());
    EXPECT_TRUE(Item(kGrindHint)->activeSelf()) << "after a release the hint shows while the swirl stands";
    // Forces do not move kinematic bodies, so the pieces hang where the swirl left them instead of
    // falling.
    for (int holder : {kPiecesA, kPiecesB})
        for (int c = 0; c < Item(holder)->transform()->childCount(); ++c)
            EXPECT_TRUE(
                Item(holder)->transform()->GetChild(c)->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic());
    PressBlend();
    w.RunFor(0.5f);
    EXPECT_GT(Bar(), held) << "pressing again resumes";
    ReleaseBlend();
}

// Fruit that the jug takes off its spawn point stays inside the game: none is left when the game
// is left half-way, and a restart's fresh copy starts with none.
TEST_F(BlenderTest, FruitInTheJugBelongsToTheGameAndGoesWithIt) {
    // Counted before entering, so bodies that belong to the rest of the world do not disturb the
    // comparison at the end.
    const size_t bodies = engine::FindObjectsOfType<engine::Rigidbody>(true).size();
    ASSERT_NE(Enter(), nullptr);
    DropUntil(8);
    w.RunFor(1.5f);
    const auto fruit = LiveFruit();
    ASSERT_EQ(fruit.size(), 8u);
    for (GameObject* f : fruit) {
        // Fruit moved outside this root would not be destroyed together with the game's tree.
        ASSERT_EQ(f->transform()->root(), tree->transform()) << "kept inside the game";
        // rfind with position 0 gives 0 exactly when the name begins with Spawn, so this says that
        // the parent is not a spawn point.
        EXPECT_NE(f->transform()->parent()->gameObject()->name.rfind("Spawn", 0), 0u)
            << "but taken off its spawn point";
    }
    ASSERT_TRUE(w.PressHome());
    w.RunFrames(3);
    EXPECT_TRUE(LiveFruit().empty());
    EXPECT_EQ(engine::FindObjectsOfType<engine::Rigidbody>(true).size(), bodies)
        << "no fruit, hidden or not, outlives the game";
    EXPECT_TRUE(engine::FindObjectsOfType<FruitSpawner>(true).empty());
}

// The host warms up a throw-away copy beside the working one; each copy's own yoghurt loses its
// rigid body, so none falls through the jug.
TEST_F(BlenderTest, TheWorkingCopysOwnYoghurtStaysPut) {
    ASSERT_NE(Enter(), nullptr);
    GameObject* masla = w.Find("Masla");
    ASSERT_NE(masla, nullptr);
    EXPECT_EQ(masla->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(S()->cube.get(), masla);
    const Vector3 at = masla->transform()->position();
    w.RunFor(1.f);
    EXPECT_EQ(masla->transform()->position(), at);
}

TEST_F(BlenderTest, LeavingPutsTheAntiAliasingAndTheSceneLightBack) {
    // These settings are global and outlive the game, so they are read before entering and
    // compared after leaving.
    const int aa = engine::QualitySettings::antiAliasing;
    const engine::Color equator = engine::RenderSettings::ambientEquatorColor;
    const engine::Color sky = engine::RenderSettings::ambientSkyColor;
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(engine::RenderSettings::ambientEquatorColor, engine::Color::white);
    DropUntil(4);
    ASSERT_TRUE(w.PressHome());
    // No frame runs between leaving and these checks: the values have to be back when PressHome
    // returns.
    EXPECT_EQ(engine::QualitySettings::antiAliasing, aa);
    EXPECT_EQ(engine::RenderSettings::ambientEquatorColor, equator);
    EXPECT_EQ(engine::RenderSettings::ambientSkyColor, sky);
}

class BlenderScreenshot : public BlenderTest {
protected:
    BlenderScreenshot() : BlenderTest(1080, 1920, true) {}
};

TEST_F(BlenderScreenshot, AFullJugOfStrawberryJuice) {
    if (!GameWorld::CanRender()) GTEST_SKIP();
    ASSERT_NE(Enter(), nullptr);
    auto empty = w.Screenshot("blender_empty.png");
    Choose(art::kStrawberry);
    DropUntil(15);
    w.RunFor(1.5f);
    auto fruit = w.Screenshot("blender_fruit.png");
    GrindAndBlend();
    w.RunFrames(2);
    auto full = w.Screenshot("blender_full.png");
    ReleaseBlend();
    ASSERT_TRUE(empty && fruit && full);
    using namespace kit::testing;
    const GameObject* jug = Item(kJugJuice);
    // The same spot is sampled in the empty and the full picture, so what differs there is the
    // juice and not the place.
    const Vector3 middle = jug->transform()->position() + Vector3(-0.6f, 1.8f, -0.6f);
    EXPECT_TRUE(NotBlank(*full));
    EXPECT_TRUE(RegionIs(*full, {"strawberry juice filling the jug", AroundWorld(middle, 50),
                                 art::JuiceColour(art::kStrawberry), 0.2f, 0.6f}));
    EXPECT_TRUE(RegionIs(
        *fruit, {"red strawberries in the jug", AroundWorld(jug->transform()->position() + Vector3(0, 0.8f, -0.4f), 40),
                 engine::Color(0.8f, 0.15f, 0.18f), 0.25f, 0.3f}));
    const engine::Color before = MeanColour(*empty, AroundWorld(middle, 50));
    const engine::Color after = MeanColour(*full, AroundWorld(middle, 50));
    EXPECT_GT(before.g - after.g, 0.3f) << "the empty jug shows the pale wall through its glass";

    // Poured: the glass beside the blender full of the same juice, with its straw.
    ASSERT_TRUE(w.RunUntil([] { return Item(kPourButton)->activeSelf(); }, 240));
    w.TapRect(Item(kPourButton)->GetComponent<engine::Button>());
    w.RunFor(1.5f);
    auto pouring = w.Screenshot("blender_pouring.png");
    ASSERT_TRUE(w.RunUntil([] { return Item(kStraw)->activeSelf(); }, 60 * 6));
    w.RunFrames(20);
    auto served = w.Screenshot("blender_glass.png");
    ASSERT_TRUE(pouring && served);
    const Vector3 glass = Item(kGlassJuice)->transform()->position() + Vector3(-0.25f, 0.9f, -0.65f);
    EXPECT_TRUE(RegionIs(*served, {"strawberry juice in the glass", AroundWorld(glass, 25),
                                   engine::Color(0.95f, 0.3f, 0.42f), 0.2f, 0.6f}));
}

// On a small portrait screen with the banner up, the blend control's "Hold to blend" stands clear of
// the banner, where it can be read.
class BlenderSmallScreen : public BlenderTest {
protected:
    BlenderSmallScreen() : BlenderTest(540, 960) {}
};

TEST_F(BlenderSmallScreen, TheHoldToBlendLabelShowsAboveTheBanner) {
    ASSERT_NE(Enter(), nullptr);
    Choose(art::kStrawberry);
    // kLow halved, as this screen is half the default size; the drop area ends at 70 percent of
    // 960, which is 672.
    const Vector2 low{270.f, 350.f};
    // Pressed by hand instead of through DropUntil, whose point at y 700 lies above that 672 and
    // would drop nothing.
    w.Press(low);
    ASSERT_TRUE(w.RunUntil([&] { return S()->count >= 15; }, 60 * 10));
    w.Release(low);
    w.RunFor(1.5f);
    w.TapRect(Item(kGrindButton)->GetComponent<engine::Button>());
    ASSERT_TRUE(w.RunUntil([] { return Item(kBlendControl)->activeSelf(); }, 90));
    // With BannerTop still at 0 the comparison below would prove nothing, so the test waits for
    // the banner first.
    ASSERT_TRUE(w.RunUntil([] { return GameWorld::BannerTop() > 0; }, 60 * 5)) << "no banner came";
    w.RunFor(0.5f);
    engine::Transform* text = Item(kBlendControl)->transform()->Find("Text");
    ASSERT_NE(text, nullptr);
    Vector3 c[4];
    text->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    // Corner 0 is the lower left and corner 2 the upper right. This check stands before the skip,
    // so the label's place is tested even where nothing can be rendered.
    EXPECT_GE(c[0].y, GameWorld::BannerTop()) << "the label's bottom is under the banner";
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    auto shot = w.Screenshot("blender_hold_to_blend.png");
    ASSERT_TRUE(shot);
    const engine::Rect label(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
    EXPECT_GT(kit::testing::ShareOf(*shot, label, engine::Color(0.25f, 0.35f, 0.5f), 0.12f), 0.04f)
        << "the label's letters do not show";
}

}  // namespace
}  // namespace games::blender
