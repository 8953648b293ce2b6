// Wall paint played on the fixed clock: a wall rolled in rows to its Next threshold, the turn and the
// next wall, the 97 % edge and the touch it waits for, the roller's clamp, the rolling sound, the
// birds that cross and go, and the wall before and after.
#include "games/cleaning/wallroller/wallroller.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "games/cleaning/wallroller/wallroller_art.h"
#include "games/common/designer_behaviours.h"
#include "games/common/testing/game_test.h"

namespace games::WallPaint {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

class WallPaintTest : public ::testing::Test {
protected:
    GameGenerator* Enter() {
        tree = w.EnterFromTile("Wall Paint");
        EXPECT_NE(tree, nullptr) << w.failure();
        w.RunFrames(1);
        gen = GameGenerator::Instance.get();
        return gen;
    }
    Manager* Wall() const { return gen->paintWall1.get(); }
    engine::ScratchCard* Card() const { return Wall()->scrachCardManager.get(); }
    Vector3 RollerAt() const { return gen->Rollar->transform()->position(); }
    // Erases a share of the old surface directly, texel by texel from the bottom row up.
    void EraseShare(double share) {
        engine::PaintTexture& t = *Card()->layer()->paintTexture();
        long total = static_cast<long>(t.width()) * t.height(), n = std::lround(share * static_cast<double>(total));
        for (long k = 0; k < n; ++k)
            t.SetTexel(static_cast<int>(k % t.width()), static_cast<int>(k / t.width()), engine::Color32(0, 0, 0, 0));
        t.MarkDirty(0, 0, t.width() - 1, t.height() - 1);
    }
    // The texel of the old surface under a world point.
    uint8_t AlphaAt(Vector3 world) const {
        engine::PaintTexture& t = *Card()->layer()->paintTexture();
        Vector3 local = world - Card()->transform()->position();
        Vector2 texel = t.UVToTexel({local.x / art::kWallWidth + 0.5f, local.y / art::kWallHeight + 0.5f});
        return t.GetTexel(static_cast<int>(std::lround(texel.x)), static_cast<int>(std::lround(texel.y))).a;
    }
    // Grabs the roller and rolls it in rows over the whole wall (a little past its edges), until
    // done() or the wall is covered; the finger stays down.
    void RollRows(const std::function<bool()>& done = [] { return false; }) {
        w.Press(GameWorld::ScreenOf(RollerAt()));
        Vector3 centre = Card()->transform()->position();
        int row = 0;
        for (float y = centre.y - art::kWallHeight * 0.5f + 0.1f;
             y <= centre.y + art::kWallHeight * 0.5f + 0.1f && !done(); y += 0.45f, ++row) {
            for (int k = 0; k <= 16 && !done(); ++k) {
                float x = -1.85f + 3.7f * k / 16.f;
                w.Move(GameWorld::ScreenOf(Vector3(row % 2 ? -x : x, y, 0)));
            }
        }
    }

    GameWorld w;
    GameObject* tree = nullptr;
    GameGenerator* gen = nullptr;
};

TEST_F(WallPaintTest, AWallRolledToItsThresholdShowsNextAndTheNextWallTurnsIn) {
    int rateBefore = engine::Application::targetFrameRate();
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(engine::Application::targetFrameRate(), GameGenerator::kTargetFrameRate);
    ASSERT_NE(Wall(), nullptr);
    EXPECT_GE(gen->colourIndex, 0);
    EXPECT_EQ(Wall()->PaintedWall->color, gen->colorsList[static_cast<size_t>(gen->colourIndex)]);
    EXPECT_EQ(gen->RollarImg->sprite(), gen->RollarSprite[static_cast<size_t>(gen->colourIndex)]);
    EXPECT_GE(gen->birdGentime, 1.f);
    EXPECT_LE(gen->birdGentime, 4.f);
    w.RunFor(0.2f);
    EXPECT_EQ(gen->currentGame->transform()->localPosition(), Vector3(0, -0.94f, 0));
    EXPECT_FALSE(gen->NextButton->activeSelf());

    RollRows([&] { return gen->NextButton->activeSelf(); });
    ASSERT_TRUE(gen->NextButton->activeSelf()) << "progress " << Card()->progress();
    EXPECT_TRUE(Wall()->completed);
    EXPECT_GE(Card()->progress(), 0.97f);
    w.Release(GameWorld::ScreenOf(RollerAt()));
    EXPECT_FALSE(Card()->inputEnabled);

    GameObject* first = gen->currentGame.get();
    Manager* firstWall = Wall();
    w.TapRect(gen->NextButton->GetComponent<engine::Button>());
    EXPECT_FALSE(gen->NextButton->activeSelf());
    EXPECT_TRUE(first->GetComponent<CheckComplete>()->rotate);
    w.RunFor(0.3f);
    EXPECT_EQ(gen->currentGame.get(), first);
    w.RunFor(0.05f);
    ASSERT_NE(gen->currentGame.get(), first) << "the next wall comes 0.325 s after Next";
    EXPECT_NE(Wall(), firstWall);
    EXPECT_FALSE(Wall()->completed);
    EXPECT_LT(Card()->progress(), 0.01f);
    EXPECT_EQ(gen->Rollar->transform()->localPosition(), Vector3(0, 0, -1.5f));
    engine::Ref<GameObject> old = first;
    w.RunFor(0.2f);
    EXPECT_FALSE(old) << "the finished wall is gone 0.15 s later";
    EXPECT_EQ(gen->currentGame->transform()->localPosition(), Vector3(0, -0.94f, 0));
    EXPECT_TRUE(w.Errors().empty());

    ASSERT_TRUE(w.PressHome());
    EXPECT_EQ(engine::Application::targetFrameRate(), rateBefore);
}

TEST_F(WallPaintTest, NextComesAtNinetySevenPercentOnceAndOnlyWhileTheFingerIsDown) {
    ASSERT_NE(Enter(), nullptr);
    w.RunFor(0.2f);
    EraseShare(0.969);
    w.Press(GameWorld::ScreenOf(RollerAt()));
    w.RunFor(0.3f);
    EXPECT_NEAR(Card()->progress(), 0.969f, 1e-4f);
    EXPECT_FALSE(gen->NextButton->activeSelf()) << "96.9 % is not done";
    w.Release(GameWorld::ScreenOf(RollerAt()));
    // Reached while no finger is down: seen at the next touch.
    EraseShare(0.9705);
    w.RunFor(0.5f);
    EXPECT_FALSE(gen->NextButton->activeSelf());
    w.Press(GameWorld::ScreenOf(RollerAt()));
    w.RunFor(0.2f);
    EXPECT_TRUE(gen->NextButton->activeSelf());
    // Once: hidden again, it stays hidden for this wall.
    gen->NextButton->SetActive(false);
    w.RunFor(0.3f);
    EXPECT_FALSE(gen->NextButton->activeSelf());
    w.Release(GameWorld::ScreenOf(RollerAt()));
}

TEST_F(WallPaintTest, TheRollerStopsAtItsEdgesWhileTheFingerStillRollsBeyond) {
    ASSERT_NE(Enter(), nullptr);
    w.RunFor(0.2f);
    w.Press(GameWorld::ScreenOf(RollerAt()));
    // Far right and up, past the roller's edges but still on the wall.
    Vector3 finger(1.58f, 2.3f, 0);
    for (int k = 0; k < 40; ++k) w.Move(GameWorld::ScreenOf(Vector3::Lerp(RollerAt(), finger, 0.2f + 0.02f * k)));
    for (int k = 0; k < 10; ++k) w.Move(GameWorld::ScreenOf(finger) + Vector2(k % 2, 0));
    EXPECT_FLOAT_EQ(RollerAt().x, DragDrop::kMaxX);
    EXPECT_FLOAT_EQ(RollerAt().y, DragDrop::kMaxY);
    EXPECT_EQ(AlphaAt(finger), 0) << "the wall under the finger is rolled";
    // And to the bottom left corner.
    Vector3 low(-2.f, -3.f, 0);
    for (int k = 0; k < 40; ++k) w.Move(GameWorld::ScreenOf(Vector3::Lerp(finger, low, (k + 1) / 40.f)));
    EXPECT_FLOAT_EQ(RollerAt().x, DragDrop::kMinX);
    EXPECT_FLOAT_EQ(RollerAt().y, DragDrop::kMinY);
    w.Release(GameWorld::ScreenOf(low));
}

TEST_F(WallPaintTest, TheRollingSoundFollowsTheFingersSpeed) {
    ASSERT_NE(Enter(), nullptr);
    w.RunFor(0.2f);
    auto* drag = gen->Rollar->GetComponent<DragDrop>();
    engine::AudioSource* sound = drag->_sound.get();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_FLOAT_EQ(sound->volume, 0.f);
    Vector2 at = GameWorld::ScreenOf(RollerAt());
    w.Press(at);
    for (int k = 0; k < 20; ++k) w.Move(at + Vector2(0, 8.f * k));
    EXPECT_NEAR(sound->volume, DragDrop::kSoundVolume, 0.01f);
    // A finger sliding 0.05 pixels a frame or less fades it out.
    Vector2 slow = at + Vector2(0, 8.f * 19);
    for (int k = 0; k < 20; ++k) w.Move(slow + Vector2(0, 0.04f * k));
    EXPECT_LT(sound->volume, 0.01f);
    for (int k = 0; k < 6; ++k) w.Move(slow + Vector2(10.f * k, 0));
    EXPECT_GT(sound->volume, 0.2f);
    w.Release(slow);
    EXPECT_FLOAT_EQ(sound->volume, 0.f);
}

TEST_F(WallPaintTest, BirdsCrossTheSkyAndAreDestroyedOnceTheyLeaveIt) {
    ASSERT_NE(Enter(), nullptr);
    auto birdsAlive = [&] {
        int n = 0;
        for (const auto& b : gen->birds) n += b ? 1 : 0;
        return n;
    };
    auto cloneCount = [&] {
        int n = 0;
        for (auto* t : tree->GetComponentsInChildren<engine::Transform>(true))
            n += t->gameObject()->name == "Bird(Clone)" ? 1 : 0;
        return n;
    };
    w.RunFor(6.f);
    EXPECT_GE(cloneCount(), 1);
    GameObject* first = gen->birds.front().get();
    ASSERT_NE(first, nullptr);
    Vector3 p = first->transform()->localPosition();
    EXPECT_GE(p.y, 3.f);
    EXPECT_LE(p.y, 4.f);
    float s = first->transform()->localScale().x;
    EXPECT_GE(s, 0.1f);
    EXPECT_LE(s, 0.16f);
    float speed = first->GetComponent<shell::NewGamesAutoMove>()->speed.x;
    EXPECT_GE(speed, 0.5f);
    EXPECT_LE(speed, 1.f);
    engine::Ref<GameObject> watched = first;
    // A bird at its slowest needs 14 s to cross; every bird is gone within 15 s of leaving.
    w.RunFor(16.f);
    EXPECT_FALSE(watched);
    int peak = 0;
    for (int k = 0; k < 12; ++k) {
        w.RunFor(10.f);
        peak = std::max(peak, cloneCount());
        for (const auto& b : gen->birds)
            if (b) {
                EXPECT_LE(b->transform()->localPosition().x, GameGenerator::kBirdEndX + 0.05f);
            }
    }
    // Two minutes of birds, never more on screen than a crossing's worth.
    EXPECT_LE(peak, 15);
    EXPECT_EQ(cloneCount(), birdsAlive());
}

TEST_F(WallPaintTest, TheOldWallBeforeAndAFreshBandAfter) {
    if (!GameWorld::CanRender()) GTEST_SKIP();
    using namespace kit::testing;
    ASSERT_NE(Enter(), nullptr);
    w.RunFor(0.3f);
    Vector3 centre = Card()->transform()->position();
    Vector3 band = centre + Vector3(0, 1.2f, 0);
    auto before = w.Screenshot("wall_paint_before.png");
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(NotBlank(*before));
    engine::Color old = MeanColour(*before, AroundWorld(band, 12));
    engine::Color fresh = gen->colorsList[static_cast<size_t>(gen->colourIndex)];
    // A band rolled across the top of the wall.
    w.Press(GameWorld::ScreenOf(RollerAt()));
    for (int k = 0; k <= 30; ++k) w.Move(GameWorld::ScreenOf(Vector3(-1.8f + 3.6f * (k % 16) / 15.f, band.y, 0)));
    w.Release(GameWorld::ScreenOf(band));
    w.RunFrames(2);
    auto after = w.Screenshot("wall_paint_after.png");
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(RegionIs(*after, {"the fresh colour in the rolled band", AroundWorld(band + Vector3(-0.6f, 0, 0), 10),
                                  fresh, 0.12f, 0.7f}));
    EXPECT_TRUE(Differ(*after, AroundWorld(band + Vector3(-0.6f, 0, 0), 10),
                       AroundWorld(centre + Vector3(-1.f, 0.2f, 0), 10), 0.08f));
    EXPECT_FALSE(
        RegionIs(*before, {"the old wall is not yet the fresh colour", AroundWorld(band, 12), fresh, 0.12f, 0.7f}));
    (void)old;
}

}  // namespace
}  // namespace games::WallPaint
