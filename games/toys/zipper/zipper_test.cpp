// The zipper played on the fixed clock: the counter starts at 1 half a second in, pulling the handle
// opens the teeth above it into a curved V with a click per tooth, past its point the zipper runs
// down by itself and a new one comes with the counter up, and leaving gives back the frame rate.
#include "games/toys/zipper/zipper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "games/common/testing/game_test.h"

namespace games::zipper {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace ZipperGame;

class ZipperTest : public ::testing::Test {
protected:
    explicit ZipperTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}), world_(&toy.world()) {}
    void SetUp() override {
        engine::Application::SetTargetFrameRate(90);
        tree_ = toy.EnterFromTile("Zipper");
        ASSERT_NE(tree_, nullptr) << toy.failure();
        m_ = tree_->GetComponent<ManagerNew>();
        ASSERT_NE(m_, nullptr);
    }
    HandleManager* Handle() const {
        return m_->currentGame ? m_->currentGame->GetComponentInChildren<HandleManager>() : nullptr;
    }
    static Vector2 ScreenOf(Vector3 world) { return kit::testing::GameWorld::ScreenOf(world); }
    float HandleY() const { return Handle()->transform()->position().y; }
    // Grabs the handle and pulls the finger to world height y in steps, leaving it down.
    void PullTo(float y, int frames = 30) {
        Vector3 grab = Handle()->transform()->position() + Vector3(0, -0.4f, 0);
        toy.Press(ScreenOf(grab));
        for (int i = 1; i <= frames; ++i) toy.Move(ScreenOf({0, grab.y + (y - grab.y) * i / frames, 0}));
    }
    template <class T>
    std::vector<T*> Teeth() const {
        return m_->currentGame->GetComponentsInChildren<T>();
    }

    kit::testing::GameWorld toy;
    engine::testing::World* world_;
    GameObject* tree_ = nullptr;
    ManagerNew* m_ = nullptr;
};

TEST_F(ZipperTest, TheCounterShowsOneHalfASecondIn) {
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_NE(m_->ScoreText->text, "1");
    world_->RunFor(0.4f);
    EXPECT_NE(m_->ScoreText->text, "1");
    world_->RunFor(0.15f);
    EXPECT_EQ(m_->ScoreText->text, "1");
    EXPECT_EQ(m_->ScoreText->GetComponent<engine::Animator>()->runtimeAnimatorController(), m_->ScoreBigger);
}

TEST_F(ZipperTest, PullingOpensTheTeethAboveTheHandleIntoACurvedV) {
    PullTo(0.5f);
    float h = HandleY();
    EXPECT_LT(h, 1.6f);
    EXPECT_GT(h, -1.7f);
    world_->Frame();
    int open = 0, closed = 0;
    for (auto* t : Teeth<ZipperPosLeft>()) {
        Vector3 p = t->transform()->position();
        if (p.y > h && -t->distance / t->offsetX < -0.1f) {
            ++open;
            EXPECT_NEAR(p.x, -t->distance / t->offsetX, 1e-4f);
            EXPECT_NEAR(t->Body->localPosition().y, -t->distance * t->distance / t->offsetY, 1e-4f);
        } else if (p.y < h) {
            ++closed;
            EXPECT_FLOAT_EQ(p.x, -0.1f);
            EXPECT_FLOAT_EQ(t->Body->localPosition().y, 0.f);
        }
    }
    for (auto* t : Teeth<ZipperPosRight>())
        if (t->transform()->position().y > h + 1.f) {
            EXPECT_GT(t->transform()->position().x, 0.1f);
        }
    EXPECT_GT(open, 5);
    EXPECT_GT(closed, 10);
    // The tapes run through the teeth.
    EXPECT_EQ(m_->currentGame->GetComponentInChildren<LineGenerator>()->Line1Generator->positionCount(), 44);
    toy.Release(ScreenOf({0, 0.5f, 0}));
}

TEST_F(ZipperTest, TheHandleFollowsTheFingerBothWaysButOnlyWhenGrabbed) {
    float start = HandleY();
    // A finger elsewhere does not move it.
    toy.Press(ScreenOf({1.8f, 2.f, 0}));
    for (int i = 1; i <= 10; ++i) toy.Move(ScreenOf({1.8f, 2.f - 0.3f * i, 0}));
    toy.Release(ScreenOf({1.8f, -1.f, 0}));
    EXPECT_FLOAT_EQ(HandleY(), start);
    PullTo(0.f);
    float low = HandleY();
    EXPECT_LT(low, 1.1f);
    // Back up with the same finger: once the finger is a unit past it, it comes up too.
    for (int i = 1; i <= 20; ++i) toy.Move(ScreenOf({0, 0.f + 0.12f * i, 0}));
    EXPECT_GT(HandleY(), low + 0.4f);
    EXPECT_NEAR(HandleY(), 2.4f - 1.f, 0.15f);
    toy.Release(ScreenOf({0, 2.4f, 0}));
    float rest = HandleY();
    world_->RunFor(0.5f);
    EXPECT_FLOAT_EQ(HandleY(), rest);
}

TEST_F(ZipperTest, ThePullTabSwingsToTheFingerAndHangsWhenLetGo) {
    PullTo(1.f);
    // Sideways only: the handle keeps its height, the tab turns to the finger.
    toy.Move(ScreenOf({1.5f, 1.f, 0}));
    float z = Handle()->HandleMain->localEulerAngles().z;
    Vector3 tab = Handle()->HandleMain->position();
    float expected = std::atan2(1.f - tab.y, 1.5f - tab.x) * engine::Mathf::Rad2Deg;
    EXPECT_NEAR(engine::Mathf::DeltaAngle(z, expected), 0.f, 0.5f);
    toy.Release(ScreenOf({1.5f, 1.f, 0}));
    world_->RunFor(0.5f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(Handle()->HandleMain->localEulerAngles().z, -90.f), 0.f, 0.01f);
}

TEST_F(ZipperTest, EachToothPassedClicksOnAlternateSourcesAndTheLastZips) {
    engine::Ref<ZipperSound> sound = Handle()->GetComponentInChildren<ZipperSound>();
    ASSERT_EQ(sound->sources.size(), 2u);
    Vector3 grab = Handle()->transform()->position() + Vector3(0, -0.4f, 0);
    toy.Press(ScreenOf(grab));
    std::vector<int> ids;
    for (int i = 1; i <= 200 && sound && Handle() && Handle()->canMove; ++i) {
        int before = sound->soundID;
        toy.Move(ScreenOf({0, grab.y - 0.05f * i, 0}));
        if (sound->soundID != before) {
            ids.push_back(sound->soundID);
            EXPECT_TRUE(sound->sources[sound->soundID]->isPlaying());
        }
    }
    ASSERT_TRUE(sound) << "the zipper was replaced while it was pulled";
    ASSERT_GE(ids.size(), 15u);
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_NE(ids[i], ids[i - 1]) << "two clicks in a row from one source";
    toy.Release(ScreenOf({0, -3.f, 0}));
    ASSERT_TRUE(world_->RunUntil([&] { return sound->sources[0]->clip == sound->closing; }, 60));
    EXPECT_TRUE(sound->sources[0]->isPlaying());
}

TEST_F(ZipperTest, PastItsPointItRunsDownByItselfAndANewZipperComesWithTheCounterUp) {
    world_->RunFor(0.6f);
    ASSERT_EQ(m_->ScoreText->text, "1");
    engine::Ref<GameObject> first(m_->currentGame.get());
    PullTo(-3.2f, 40);  // the handle trails a unit above the finger
    toy.Release(ScreenOf({0, -3.2f, 0}));
    HandleManager* h = Handle();
    EXPECT_FALSE(h->canMove);
    // It goes on alone; a finger on it now changes nothing.
    float y = HandleY();
    toy.Press(ScreenOf(h->transform()->position()));
    toy.Move(ScreenOf({0, 3.f, 0}));
    EXPECT_LT(HandleY(), y);
    toy.Release(ScreenOf({0, 3.f, 0}));
    ASSERT_TRUE(world_->RunUntil([&] { return m_->currentGame.get() != first.get(); }, 120));
    world_->Frame();
    EXPECT_FALSE(first);
    EXPECT_NEAR(HandleY(), 3.9f, 1e-4f);
    EXPECT_TRUE(Handle()->canMove);
    EXPECT_EQ(m_->ScoreText->text, "1");
    world_->RunFor(0.55f);
    EXPECT_EQ(m_->ScoreText->text, "2");
    // Its colours come from the designers' fabrics and tapes.
    auto* panel = m_->currentGame->GetComponentInChildren<FabricPanel>();
    EXPECT_NE(std::find(m_->TextureColors.begin(), m_->TextureColors.end(), panel->sprite()), m_->TextureColors.end());
    auto* tape = m_->currentGame->GetComponentInChildren<engine::LineRenderer>();
    EXPECT_NE(std::find(m_->lineMats.begin(), m_->lineMats.end(), tape->sharedMaterial()), m_->lineMats.end());
}

// The fault: the toy set the frame rate to 60 and left it so for every game after.
TEST_F(ZipperTest, LeavingGivesBackTheFrameRateAndMultiTouch) {
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FALSE(engine::Input::multiTouchEnabled());  // one finger pulls
    ASSERT_TRUE(toy.PressHome()) << toy.failure();
    EXPECT_EQ(engine::Application::targetFrameRate(), 90);
    EXPECT_FALSE(engine::Input::multiTouchEnabled());  // as the home screen keeps it
}

class ZipperScreenshot : public ZipperTest {
protected:
    ZipperScreenshot() : ZipperTest(360, 640) {}
    void SetUp() override {
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
        ZipperTest::SetUp();
    }
};

TEST_F(ZipperScreenshot, AnOpenZipperShowsTheShirtBetweenItsTeeth) {
    PullTo(-0.5f);
    auto shot = toy.Screenshot("zipper.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    engine::Color shirt = MeanColour(*shot, AroundWorld({0, 2.6f, 0}, 3));
    EXPECT_GT(shirt.r, 0.6f) << "the light shirt shows inside the V";
    engine::Color jacket = MeanColour(*shot, AroundWorld({-1.8f, 0.f, 0}, 6));
    EXPECT_GT(std::fabs(jacket.r - shirt.r) + std::fabs(jacket.g - shirt.g) + std::fabs(jacket.b - shirt.b), 0.4f)
        << "the jacket's fabric";
    engine::Color teeth = MeanColour(*shot, AroundWorld({0, -2.5f, 0}, 2));
    EXPECT_GT(teeth.r, teeth.b + 0.2f) << "brass teeth below the slider";
    toy.Release(ScreenOf({0, -0.5f, 0}));
}

// The counter keeps clear of the handle and its pull tab where a new zipper starts, at the top.
TEST_F(ZipperScreenshot, TheCounterIsNotUnderThePullTab) {
    world_->RunFor(0.7f);
    auto shot = toy.Screenshot("zipper_start.png");
    ASSERT_TRUE(shot);
    auto* counter = toy.Find("Counter");
    ASSERT_NE(counter, nullptr);
    engine::Vector3 c[4];
    engine::RectTransform::Of(counter)->GetWorldCorners(c);
    const engine::Rect pill(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
    for (const char* part : {"PullTab", "Handle"}) {
        SCOPED_TRACE(part);
        auto* go = m_->currentGame->transform()->Find(std::string(part) == "Handle" ? "Handle" : "Handle/PullTab");
        ASSERT_NE(go, nullptr);
        const engine::Bounds b = go->GetComponent<engine::SpriteRenderer>()->bounds();
        const Vector2 lo = ScreenOf(b.min()), hi = ScreenOf(b.max());
        EXPECT_FALSE(pill.Overlaps(engine::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y)));
        // Its silver shows over most of it.
        const engine::Rect inside(lo.x + 2, lo.y + 2, hi.x - lo.x - 4, hi.y - lo.y - 4);
        EXPECT_GT(kit::testing::ShareOf(*shot, inside, engine::Color(0.8f, 0.81f, 0.84f), 0.2f), 0.35f)
            << "the counter's dark pill covers it";
    }
    EXPECT_EQ(m_->ScoreText->text, "1");
}

}  // namespace
}  // namespace games::zipper
