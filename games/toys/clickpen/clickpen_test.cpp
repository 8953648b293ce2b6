// The click pen played on the fixed clock: a tap on the pen clicks it up (no ink) and down (ink again,
// with its click and burst), a finger dragging over the paper leads the pen and leaves a line where
// it writes, the lean holds, and the strokes on the paper stay bounded.
#include "games/toys/clickpen/clickpen.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "games/common/testing/game_test.h"

namespace games::clickpen {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class ClickPenTest : public ::testing::Test {
protected:
    explicit ClickPenTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}), world_(&toy.world()) {}
    void SetUp() override {
        tree_ = toy.EnterFromTile("Click Pen");
        ASSERT_NE(tree_, nullptr) << toy.failure();
        pen_ = tree_->GetComponentInChildren<touchonoffpen>();
        ASSERT_NE(pen_, nullptr);
        world_->Frame();
    }
    static Vector2 ScreenOf(Vector3 world) { return kit::testing::GameWorld::ScreenOf(world); }
    void TapPen() { toy.Tap(ScreenOf(pen_->transform()->position() + pen_->transform()->up() * 2.5f)); }
    // A finger down on the paper below the pen, then led along a path of paper points.
    void Write(std::initializer_list<Vector3> path) {
        Vector3 lead = pen_->GetComponent<PenFollow>()->tipAboveFinger;
        auto it = path.begin();
        toy.Press(ScreenOf(*it - lead));
        for (++it; it != path.end(); ++it) {
            Vector3 from = pen_->transform()->position(), to = *it;
            for (int k = 1; k <= 10; ++k) toy.Move(ScreenOf(Vector3::Lerp(from, to, k / 10.f) - lead));
        }
        toy.Release(ScreenOf(*(path.end() - 1) - lead));
    }
    int InkPoints() const {
        int n = 0;
        for (auto* s : pen_->Strokes()) n += s->positionCount();
        return n;
    }

    kit::testing::GameWorld toy;
    engine::testing::World* world_;
    GameObject* tree_ = nullptr;
    touchonoffpen* pen_ = nullptr;
};

TEST_F(ClickPenTest, ATapClicksThePenUpAndDownWithItsSoundAndBurst) {
    EXPECT_TRUE(pen_->anim->GetBool("down"));
    EXPECT_TRUE(pen_->writing());
    TapPen();
    EXPECT_TRUE(pen_->anim->GetBool("up"));
    EXPECT_FALSE(pen_->anim->GetBool("down"));
    EXPECT_FALSE(pen_->writing());
    EXPECT_TRUE(pen_->adsourc->isPlaying());
    world_->RunFor(0.3f);
    // The refill is drawn in while up.
    EXPECT_GT(toy.Find("Refill")->transform()->localPosition().y, 0.2f);
    TapPen();
    EXPECT_TRUE(pen_->anim->GetBool("down"));
    EXPECT_TRUE(pen_->writing());
    EXPECT_TRUE(pen_->particle->activeSelf());
    EXPECT_TRUE(pen_->particle->GetComponent<engine::ParticleSystem>()->isPlaying());
    world_->RunFor(0.3f);
    EXPECT_LT(toy.Find("Refill")->transform()->localPosition().y, 0.05f);
    // Two taps from "up" leave it up, with no ink coming.
    TapPen();
    TapPen();
    TapPen();
    EXPECT_TRUE(pen_->anim->GetBool("up"));
    EXPECT_FALSE(pen_->writing());
}

TEST_F(ClickPenTest, AWritingPenLeavesALineWhereItGoesAndARetractedOneNone) {
    Write({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}});
    ASSERT_TRUE(pen_->writing());
    int written = InkPoints();
    EXPECT_GT(written, 15);  // a point a frame as the pen moves
    EXPECT_NEAR(pen_->transform()->position().x, 2.f, 0.05f);
    EXPECT_NEAR(pen_->transform()->position().z, 2.f, 0.05f);
    // The line runs along the path, a new one from where the pen was set down.
    engine::TrailRenderer* line = pen_->tr.get();
    bool nearCorner = false;
    for (int i = 0; i < line->positionCount(); ++i)
        nearCorner |= (line->GetPosition(i) - pen_->nib->position()).magnitude() > 1.f &&
                      std::fabs(line->GetPosition(i).x - 2.f) < 0.1f && std::fabs(line->GetPosition(i).z + 2.f) < 0.1f;
    EXPECT_TRUE(nearCorner);
    TapPen();
    Write({{1, 0, 1}, {-2, 0, 1}, {-2, 0, 3}});
    EXPECT_EQ(InkPoints(), written);
}

TEST_F(ClickPenTest, ThePenKeepsItsLean) {
    auto* lean = pen_->GetComponent<Penmovement>();
    pen_->transform()->SetLocalEulerAngles({0, 0, 40});
    world_->Frame();
    Vector3 e = pen_->transform()->localEulerAngles();
    EXPECT_NEAR(engine::Mathf::DeltaAngle(e.x, -lean->rotationY), 0.f, 0.01f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(e.y, lean->rotationX), 0.f, 0.01f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(e.z, 0.f), 0.f, 0.01f);
}

TEST_F(ClickPenTest, StrokesOnThePaperStayBoundedAndFadeAway) {
    for (int i = 0; i < pen_->maxStrokes + 6; ++i)
        Write({{-1.f + 0.1f * (i % 10), 0, -3}, {1, 0, -3.f + 0.2f * (i % 10)}});
    EXPECT_LE(static_cast<int>(pen_->Strokes().size()), pen_->maxStrokes);
    world_->RunFor(31.f);
    EXPECT_LE(pen_->Strokes().size(), 1u);  // only the pen's own, still open
}

class ClickPenScreenshot : public ClickPenTest {
protected:
    ClickPenScreenshot() : ClickPenTest(360, 640) {}
    void SetUp() override {
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
        ClickPenTest::SetUp();
    }
};

TEST_F(ClickPenScreenshot, BlueInkOnLinedPaper) {
    Write({{-2.5f, 0, -1}, {1.5f, 0, -1}});
    world_->Frame();
    auto shot = toy.Screenshot("click_pen.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    // Along the line, every few pixels some are ink blue.
    int inky = 0;
    for (float x = -2.f; x <= 1.f; x += 0.25f) {
        Vector2 at = GameWorld::ScreenOf({x, 0.04f, -1});
        bool found = false;
        for (int dy = -3; dy <= 3 && !found; ++dy)
            for (int dx = -2; dx <= 2 && !found; ++dx) {
                engine::Color c = shot->GetPixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                found = c.b > c.r + 0.3f && c.r < 0.4f;
            }
        inky += found;
    }
    EXPECT_GE(inky, 11) << "the written line should show in blue";
    EXPECT_TRUE(RegionIs(
        *shot, {"the paper", AroundWorld({-1.5f, 0, 2.3f}, 4), engine::Color(0.9f, 0.91f, 0.92f), 0.12f, 0.6f}));
    EXPECT_TRUE(RegionIs(
        *shot, {"the pen's blue barrel", AroundWorld(pen_->transform()->position() + pen_->transform()->up() * 2.f, 2),
                engine::Color(0.15f, 0.3f, 0.75f), 0.2f, 0.5f}));
}

// The pen standing where it starts leaves no ink there once it is led away to write elsewhere.
TEST_F(ClickPenScreenshot, NoInkDotStaysWhereThePenFirstStood) {
    world_->RunFor(0.5f);
    const Vector3 start = pen_->nib->position();
    const Vector3 dotOnPaper{start.x, 0.04f, start.z};
    Write({{-2.6f, 0, -2.6f}, {-1.0f, 0, -2.6f}});
    world_->RunFor(0.3f);
    ASSERT_GT((pen_->nib->position() - start).magnitude(), 2.f)
        << "the pen has left its first place " << start.x << "," << start.z << " now " << pen_->nib->position().x << ","
        << pen_->nib->position().z;
    auto shot = toy.Screenshot("click_pen_start.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    int inky = 0;
    const Vector2 at = GameWorld::ScreenOf(dotOnPaper);
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx) {
            engine::Color c = shot->GetPixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
            inky += c.b > c.r + 0.3f && c.r < 0.4f;
        }
    EXPECT_EQ(inky, 0) << "an ink dot where the pen first stood";
    // The line written shows.
    const Vector2 line = GameWorld::ScreenOf({-1.8f, 0.04f, -2.6f});
    int lineInk = 0;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            engine::Color c = shot->GetPixel(static_cast<int>(line.x) + dx, static_cast<int>(line.y) + dy);
            lineInk += c.b > c.r + 0.3f && c.r < 0.4f;
        }
    EXPECT_GT(lineInk, 0);
}

}  // namespace
}  // namespace games::clickpen
