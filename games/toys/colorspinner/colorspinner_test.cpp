// The colour spinner played on the fixed clock: the hum's loudness and pitch follow the speed and
// fade out, the centre cap holds the spinner still under the finger, and the picker slid along the
// palette paints the spinner (and the ink-ball game's ball while that game's manager exists).
#include "games/toys/colorspinner/colorspinner.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics2d/physics2d.h"
#include "games/common/testing/game_test.h"

namespace games::colorspinner {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Opens the toy through its catalogue tile and finds the spinner in the new tree. The three frames
// run at the end let the components start and the picker meet the swatch it rests on, so each test
// begins with a colour already picked.
class ColorSpinnerTest : public ::testing::Test {
protected:
    // The size is a parameter only so that the screenshot fixture can ask for a smaller screen.
    explicit ColorSpinnerTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}), world_(&toy.world()) {}
    void SetUp() override {
        tree_ = toy.EnterFromTile("Color Spinner");
        ASSERT_NE(tree_, nullptr) << toy.failure();
        spin_ = tree_->GetComponentInChildren<FidgetSpinObject>();
        ASSERT_NE(spin_, nullptr);
        world_->RunFrames(3);
    }
    // Relies on the palette having no children but the swatches, added left to right, so that
    // index i here is colour i of the palette.
    std::vector<GameObject*> Swatches() const {
        std::vector<GameObject*> out;
        engine::Transform* palette = toy.Find("Palette")->transform();
        for (int i = 0; i < palette->childCount(); ++i) out.push_back(palette->GetChild(i)->gameObject());
        return out;
    }
    static Vector2 ScreenOf(const GameObject* go) {
        return kit::testing::GameWorld::ScreenOf(go->transform()->position());
    }
    Color Picked() const { return kit::_myColorPicker::instance->TheColorPicked; }

    // Has to stay declared before world_: members are initialised in declaration order, and world_
    // takes its address from toy.
    kit::testing::GameWorld toy;
    engine::testing::World* world_;
    GameObject* tree_ = nullptr;
    FidgetSpinObject* spin_ = nullptr;
};

TEST_F(ColorSpinnerTest, TheHumFollowsTheSpeedAndFadesOut) {
    engine::AudioSource* hum = spin_->_fidgetSound.get();
    spin_->_forceSpin = false;  // the speed holds still while it is measured
    struct Case {
        float degreesPerFrame, volume, pitch;
    };
    // The values lie on one line from silence at 1.5 degrees per frame to full at 20. For 10.75
    // that is 9.25 / 18.5 = 0.5 volume and a pitch of 1 + 0.5 / 2 = 1.25. The -40 shows that
    // direction does not matter and that speeds past 20 add nothing.
    for (Case c : {Case{20, 1, 1.5f}, Case{10.75f, 0.5f, 1.25f}, Case{-40, 1, 1.5f}, Case{5.2f, 0.2f, 1.1f}}) {
        SCOPED_TRACE(c.degreesPerFrame);
        spin_->glPrFltDeltaRotation = c.degreesPerFrame;
        // Long enough for the volume to settle: at 3 per second even a full swing takes a third of
        // a second.
        world_->RunFor(0.5f);
        EXPECT_TRUE(hum->isPlaying());
        EXPECT_NEAR(hum->volume, c.volume, 1e-3f);
        EXPECT_NEAR(hum->pitch, c.pitch, 1e-3f);
    }
    // Below the silent speed it fades at 3 per second and stops.
    spin_->glPrFltDeltaRotation = 20;
    world_->RunFor(0.5f);
    spin_->glPrFltDeltaRotation = 1.f;
    // A tenth of a second takes 0.3 off, leaving about 0.7; the tolerance allows for a frame more
    // or less.
    world_->RunFor(0.1f);
    EXPECT_NEAR(hum->volume, 1.f - 3.f * 0.1f, 0.06f);
    // Brings the fade to 0.35 s in total, just past the third of a second that going from 1 to 0
    // takes.
    world_->RunFor(0.25f);
    EXPECT_FALSE(hum->isPlaying());
    // The same speed limit at both ends keeps it silent.
    spin_->minSpinSoundSpeed = spin_->maxSpinSoundSpeed = 10.f;
    spin_->glPrFltDeltaRotation = 15.f;
    world_->RunFor(0.3f);
    EXPECT_FLOAT_EQ(spin_->targetVolume, 0.f);
}

// Leaves _forceSpin on, unlike the test above, so the speed drops by itself. A pitch under 1.5 at
// the end means it has fallen below the full-loudness speed.
TEST_F(ColorSpinnerTest, AFreeSpinHumsAndQuietensAsItSlows) {
    spin_->glPrFltDeltaRotation = 25.f;
    world_->RunFor(0.3f);
    EXPECT_TRUE(spin_->_fidgetSound->isPlaying());
    float loud = spin_->_fidgetSound->volume;
    world_->RunFor(3.f);
    EXPECT_LT(spin_->_fidgetSound->volume, loud);
    EXPECT_LT(spin_->_fidgetSound->pitch, 1.5f);
}

TEST_F(ColorSpinnerTest, TheCentreCapHoldsTheSpinnerOutOfTheFingersReach) {
    auto* cap = toy.Find("Cap");
    Vector3 c = spin_->transform()->position();
    toy.Press(ScreenOf(cap));
    EXPECT_FALSE(spin_->_rotating);
    // Moves along a circle of radius 0.3, well inside the cap's 0.5. The same path would turn the
    // spinner if the body received the drag.
    for (int i = 1; i <= 6; ++i)
        toy.Move(
            kit::testing::GameWorld::ScreenOf(c + Vector3(0.3f * std::sin(i * 0.4f), 0.3f * std::cos(i * 0.4f), 0)));
    EXPECT_FLOAT_EQ(spin_->glPrFltDeltaRotation, 0.f);
    toy.Release(ScreenOf(cap));
    EXPECT_TRUE(spin_->_rotating);
    // A drag on the body turns it.
    toy.Press(kit::testing::GameWorld::ScreenOf(c + Vector3(0, 2.5f, 0)));
    // The same distance from the centre, 30 degrees clockwise: 2.5 * sin 30 = 1.25 and 2.5 * cos
    // 30 = 2.165. One move should therefore give a turn of 30 in one frame.
    toy.Move(kit::testing::GameWorld::ScreenOf(c + Vector3(1.25f, 2.165f, 0)));
    EXPECT_NEAR(spin_->glPrFltDeltaRotation, 30.f, 0.5f);
    toy.Release(kit::testing::GameWorld::ScreenOf(c + Vector3(1.25f, 2.165f, 0)));
}

TEST_F(ColorSpinnerTest, ThePickerSlidAlongThePalettePaintsTheSpinner) {
    auto swatches = Swatches();
    ASSERT_EQ(swatches.size(), 8u);
    // It starts on the first colour.
    EXPECT_EQ(Picked(), swatches[0]->GetComponent<engine::SpriteRenderer>()->color);
    // A press alone brings the picker there, with no drag needed. The two frames after it give the
    // trigger contact time to be reported.
    toy.Press(ScreenOf(swatches[4]));
    world_->RunFrames(2);
    Color four = swatches[4]->GetComponent<engine::SpriteRenderer>()->color;
    EXPECT_EQ(Picked(), four);
    EXPECT_EQ(spin_->CSpinner->color, four);
    EXPECT_EQ(kit::_myColorPicker::instance->txtColor->color, four);
    // Ten steps of about 0.19 units, crossing swatch 5 on the way, so the last swatch met has to
    // replace the earlier ones.
    for (int i = 1; i <= 10; ++i) toy.Move(Vector2::Lerp(ScreenOf(swatches[4]), ScreenOf(swatches[6]), i / 10.f));
    toy.Release(ScreenOf(swatches[6]));
    world_->RunFrames(2);
    EXPECT_EQ(spin_->CSpinner->color, swatches[6]->GetComponent<engine::SpriteRenderer>()->color);
}

// The decoy differs from a swatch only in the case of its name. It has a trigger and a colour of
// its own, so a looser name check would change the picked colour and fail here.
TEST_F(ColorSpinnerTest, OnlyObjectsNamedExactlyColorArePicked) {
    auto* odd = GameObject::Create("color", tree_->transform());
    odd->transform()->SetPosition({0, -6.5f, 0});
    auto* sr = odd->AddComponent<engine::SpriteRenderer>();
    sr->color = Color(0.1f, 0.1f, 0.1f);
    auto* col = odd->AddComponent<engine::CircleCollider2D>();
    col->SetIsTrigger(true);
    Color before = Picked();
    // Set directly, past the slider's limits, because the decoy lies 2.8 units below the palette,
    // where no swatch can interfere.
    kit::_myColorPicker::instance->transform()->SetPosition({0, -6.5f, -0.2f});
    world_->RunFrames(3);
    EXPECT_EQ(Picked(), before);
}

TEST_F(ColorSpinnerTest, TheDesignButtonChangesTheBodyAndItsBearingsTogether) {
    auto* button = toy.Find("btnSpinner")->GetComponent<engine::Button>();
    // The spinner starts on design 0 and each tap goes one further. Comparing both sprites with
    // the same index catches lists that drift apart.
    for (int expected : {1, 2}) {
        toy.TapRect(button);
        EXPECT_EQ(spin_->CSpinner->sprite(), spin_->Spinners[expected]);
        EXPECT_EQ(spin_->bearings->sprite(), spin_->bearingDesigns[expected]);
    }
}

// A stand-in for the ink-ball game's manager with a ball material.
class FakeInkBallManager : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> ballMat = engine::Material::Create("Standard");
    void Awake() override {
        // The callback holds this, so it must not outlive the object; OnDestroy takes it back.
        kit::InkBallService::Register(this, [this] { return ballMat; });
    }
    void OnDestroy() override { kit::InkBallService::Unregister(this); }
};

TEST_F(ColorSpinnerTest, WhileTheInkBallManagerExistsThePickerPaintsItsBallToo) {
    EXPECT_EQ(kit::InkBallService::instance(), nullptr);
    auto* go = GameObject::Create("InkBallManager");
    auto* manager = go->AddComponent<FakeInkBallManager>();
    // Holds its own share of the material, so the colour can still be read after the manager is
    // destroyed.
    std::shared_ptr<engine::Material> mat = manager->ballMat;
    auto swatches = Swatches();
    toy.Tap(ScreenOf(swatches[2]));
    world_->RunFrames(2);
    EXPECT_EQ(mat->color(), swatches[2]->GetComponent<engine::SpriteRenderer>()->color);
    engine::Destroy(go);
    // Destroy takes effect with the frame, so one has to pass before OnDestroy has unregistered
    // the manager.
    world_->Frame();
    EXPECT_EQ(kit::InkBallService::instance(), nullptr);
    toy.Tap(ScreenOf(swatches[5]));
    world_->RunFrames(2);
    // The material keeps the earlier colour while the spinner takes the new one: without a manager
    // the picker goes on working and leaves the ball alone.
    EXPECT_EQ(mat->color(), swatches[2]->GetComponent<engine::SpriteRenderer>()->color);
    EXPECT_EQ(spin_->CSpinner->color, swatches[5]->GetComponent<engine::SpriteRenderer>()->color);
}

class ColorSpinnerScreenshot : public ColorSpinnerTest {
protected:
    // A third of the usual size in each direction, with the same 9:16 shape, so the layout is
    // unchanged.
    ColorSpinnerScreenshot() : ColorSpinnerTest(360, 640) {}
    void SetUp() override {
        // Checked before the base SetUp, so a machine that cannot render does not enter the toy at
        // all. GTEST_SKIP returns from here and the test body is not run.
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
        ColorSpinnerTest::SetUp();
    }
};

TEST_F(ColorSpinnerScreenshot, TheSpinnerTakesThePickedColour) {
    auto swatches = Swatches();
    toy.Tap(ScreenOf(swatches[5]));
    world_->RunFrames(3);
    auto shot = toy.Screenshot("color_spinner.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    Vector3 c = spin_->transform()->position();
    // The sampled spot is 0.3 * 7.2 + 0.85 = 3.01 above the centre, within the body's 3.6. Nothing
    // has turned the spinner, so the artwork is still upright.
    engine::Color body = MeanColour(*shot, AroundWorld(c + Vector3(0, 0.3f * 7.2f + 0.85f, 0), 2));
    // The picked swatch has 0.95 blue against 0.2 red; asking for a lead of only 0.25 leaves room
    // for the shading of the artwork.
    EXPECT_GT(body.b, body.r + 0.25f) << "the spinner should be blue like the picked swatch";
    // The cap has to stay grey and the first swatch red, which shows that the tint went to the
    // body alone.
    EXPECT_TRUE(RegionIs(*shot, {"the centre cap", AroundWorld(c, 3), engine::Color(0.82f, 0.83f, 0.87f), 0.2f, 0.6f}));
    EXPECT_TRUE(RegionIs(*shot, {"the palette's red", AroundWorld(swatches[0]->transform()->position(), 2),
                                 engine::Color(0.9f, 0.2f, 0.22f), 0.2f, 0.6f}));
}

}  // namespace
}  // namespace games::colorspinner
