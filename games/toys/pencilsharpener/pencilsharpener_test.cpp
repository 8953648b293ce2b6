// The pencil sharpener played on the fixed clock: a clockwise circle of the finger around the
// sharpener shortens the pencil with sawdust, shavings and grinding, a counter-clockwise one does
// not, a used-up pencil slides away and a fresh one comes with the counter up, and the shavings stay
// bounded.
#include "games/toys/pencilsharpener/pencilsharpener.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/lighting.h"
#include "games/common/testing/game_test.h"

namespace games::pencilsharpener {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using PencilSharpener::RotateObj;

class PencilSharpenerTest : public ::testing::Test {
protected:
    explicit PencilSharpenerTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}), world_(&toy.world()) {}
    void SetUp() override {
        tree_ = toy.EnterFromTile("Pencil Sharpener");
        ASSERT_NE(tree_, nullptr) << toy.failure();
        s_ = tree_->GetComponentInChildren<RotateObj>();
        ASSERT_NE(s_, nullptr);
        world_->Frame();
    }
    Vector2 Centre() const { return kit::testing::GameWorld::ScreenOf(s_->transform()->position()); }
    Vector2 At(float degrees, float radius = 260.f) const {
        float a = degrees * engine::Mathf::Deg2Rad;
        return Centre() + Vector2(std::cos(a), std::sin(a)) * radius;
    }
    // The finger goes down at `from` (degrees counter-clockwise on the screen) and circles by `turn`
    // degrees (negative: clockwise) in steps of `step`, staying down.
    float Circle(float from, float turn, float step = 10.f) {
        toy.Press(At(from));
        float a = from;
        int steps = static_cast<int>(std::fabs(turn) / step);
        for (int k = 0; k < steps; ++k) {
            a += turn > 0 ? step : -step;
            toy.Move(At(a));
        }
        return a;
    }
    float Emission() const { return s_->ShavingParticles->emission.rateOverTime.constant; }

    kit::testing::GameWorld toy;
    engine::testing::World* world_;
    GameObject* tree_ = nullptr;
    RotateObj* s_ = nullptr;
};

TEST_F(PencilSharpenerTest, TurningClockwiseShortensThePencilWithSawdustShavingsAndGrinding) {
    EXPECT_EQ(s_->ScoreText->text, "0");
    EXPECT_FLOAT_EQ(s_->PencilLength(), 55.f);
    float end = Circle(90, -360);
    // 36 frames of steady turning: 15 length units a second once the pencil turns.
    EXPECT_NEAR(s_->PencilLength(), 55.f - 15.f / 60.f * 34.f, 0.6f);
    EXPECT_FLOAT_EQ(Emission(), 5.f);
    EXPECT_FALSE(s_->Shavings().empty());
    EXPECT_TRUE(s_->_sound->isPlaying());
    // The sharpener follows the finger; the pencil turns 1/1.75 as far.
    float h = s_->prevAngle;
    EXPECT_NEAR(s_->transform()->localEulerAngles().z, engine::Mathf::Repeat(h, 360.f), 0.01f);
    EXPECT_NEAR(s_->Pencil->transform()->localEulerAngles().z, engine::Mathf::Repeat(h / 1.75f, 360.f), 0.01f);
    toy.Release(At(end));
    EXPECT_FLOAT_EQ(Emission(), 0.f);
}

TEST_F(PencilSharpenerTest, TurningCounterClockwiseNeverShortensItAndStopsTheSawdust) {
    Circle(0, -90);
    EXPECT_FLOAT_EQ(Emission(), 5.f);
    toy.Release(At(-90));
    float L = s_->PencilLength();
    // Round and round the other way, across the line where the finger's angle wraps from 180 to -180.
    float end = Circle(0, 720);
    EXPECT_FLOAT_EQ(s_->PencilLength(), L);
    EXPECT_FLOAT_EQ(Emission(), 0.f);
    toy.Release(At(end));
}

TEST_F(PencilSharpenerTest, AFingerOffTheSharpenerStopsTheTurnUntilItComesBack) {
    float a = Circle(90, -60);
    float L = s_->PencilLength();
    engine::Vector3 turned = s_->transform()->localEulerAngles();
    toy.Move(At(a - 10, 2000.f));  // far off its area
    toy.Move(At(a - 40, 2000.f));
    EXPECT_FLOAT_EQ(s_->PencilLength(), L);
    EXPECT_EQ(s_->transform()->localEulerAngles(), turned);
    toy.Move(At(a - 50));
    // Back on it, the sharpener jumps to the finger's angle plus the press offset.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(turned.z, s_->transform()->localEulerAngles().z), -50.f, 0.5f);
    toy.Release(At(a - 50));
}

TEST_F(PencilSharpenerTest, AUsedUpPencilSlidesAwayTheCounterRisesAndAFreshOneComes) {
    for (int pencil = 1; pencil <= 2; ++pencil) {
        SCOPED_TRACE(pencil);
        float a = 90;
        toy.Press(At(a));
        while (!s_->resetGame) {
            a -= 10;
            toy.Move(At(a));
            ASSERT_GT(a, 90 - 360 * 6) << "the pencil never wore down";
        }
        EXPECT_LE(s_->PencilLength(), 20.f);
        EXPECT_FALSE(s_->startAnim->activeSelf());  // the hint went once it was below 40
        auto* follow = s_->PencilCam->GetComponent<PencilSharpener::CamFollow>();
        EXPECT_FALSE(follow->canFollow);
        // Turning on does nothing while the pencil slides away.
        float worn = s_->PencilLength();
        for (int k = 0; k < 5; ++k) toy.Move(At(a -= 10));
        toy.Release(At(a));
        EXPECT_FLOAT_EQ(s_->PencilLength(), worn);
        // It slides all the way back before the counter goes up.
        float furthest = 0;
        ASSERT_TRUE(world_->RunUntil(
            [&] {
                furthest = std::min(furthest, s_->Pencil->transform()->localPosition().z);
                return s_->ScoreText->text == std::to_string(pencil);
            },
            120));
        EXPECT_LE(furthest,
                  RotateObj::kDownPosition.z + RotateObj::kSlideSpeed / 60.f);  // it turns back in the frame it arrives
        EXPECT_FLOAT_EQ(s_->PencilLength(), 55.f);
        ASSERT_TRUE(world_->RunUntil([&] { return !s_->resetGame; }, 120));
        EXPECT_EQ(s_->Pencil->transform()->localPosition(), RotateObj::kUpPosition);
        EXPECT_TRUE(follow->canFollow);
    }
}

TEST_F(PencilSharpenerTest, GrindingHappensInItsPartsOfTheTurnAndIsNotCutOff) {
    struct Case {
        float a;
        bool grinds;
    };
    for (Case c :
         {Case{-100, true}, Case{-51, true}, Case{-51.9f, true}, Case{-50.5f, false}, Case{-50, false},
          Case{-31, false}, Case{-30.9f, true}, Case{0, true}, Case{30.9f, true}, Case{31, false}, Case{79, false},
          Case{80, true}, Case{125, false}, Case{170, true}, Case{171, false}, Case{-101, false}}) {
        EXPECT_EQ(RotateObj::GrindsAt(c.a), c.grinds) << c.a;
    }
    // While a clip plays no new one starts.
    Circle(20, -30);
    ASSERT_TRUE(s_->_sound->isPlaying());
    auto clip = s_->_sound->clip;
    float t = s_->_sound->time();
    toy.Move(At(-10));
    toy.Move(At(-20));
    EXPECT_EQ(s_->_sound->clip, clip);
    EXPECT_GT(s_->_sound->time(), t);
    toy.Release(At(-20));
}

TEST_F(PencilSharpenerTest, ShavingsFlyOffAndAreGoneAfterAWhileSoALongGrindStaysBounded) {
    float a = Circle(90, -200);
    auto first = s_->Shavings();
    ASSERT_FALSE(first.empty());
    engine::Ref<GameObject> one(first.front());
    Vector3 p0 = one->transform()->position();
    world_->RunFor(0.5f);
    EXPECT_GT(one->transform()->position().x, p0.x) << "a shaving is flung sideways out of the blade";
    for (int i = 0; i < 2000 && s_->Shavings().size() < static_cast<size_t>(s_->maxShavings); ++i) {
        a -= 10;
        toy.Move(At(a));
        ASSERT_LE(static_cast<int>(s_->Shavings().size()), s_->maxShavings);
    }
    toy.Release(At(a));
    world_->RunFor(s_->shavingLifetime + 0.2f);
    EXPECT_FALSE(one);
    EXPECT_TRUE(s_->Shavings().empty());
}

TEST_F(PencilSharpenerTest, LeavingPutsTheSceneLightingBack) {
    EXPECT_NE(engine::RenderSettings::sun.get(), nullptr);
    ASSERT_TRUE(toy.PressHome()) << toy.failure();
    EXPECT_EQ(engine::RenderSettings::sun.get(), nullptr);
}

class PencilSharpenerScreenshot : public PencilSharpenerTest {
protected:
    PencilSharpenerScreenshot() : PencilSharpenerTest(360, 640) {}
    void SetUp() override {
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
        PencilSharpenerTest::SetUp();
    }
};

TEST_F(PencilSharpenerScreenshot, AYellowPencilInARedSharpenerOnTheDesk) {
    s_->startAnim->SetActive(false);
    world_->Frame();
    auto shot = toy.Screenshot("pencil_sharpener.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    engine::Color body = MeanColour(*shot, AroundWorld({0, 0, -0.7f}, 4));
    EXPECT_GT(body.r, 0.6f);
    EXPECT_LT(body.g, 0.3f) << "the sharpener is red";
    engine::Color pencil = MeanColour(*shot, AroundWorld({0, 0.1f, 3.f}, 2));
    EXPECT_GT(pencil.r, 0.7f);
    EXPECT_GT(pencil.g, 0.5f);
    EXPECT_LT(pencil.b, 0.35f) << "the pencil is yellow";
    EXPECT_TRUE(NotBlank(*shot));
}

}  // namespace
}  // namespace games::pencilsharpener
