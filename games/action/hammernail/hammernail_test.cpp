// Hammer and nails on the fixed clock, entered from its tile: three taps drive a nail in at falling
// pitch, the wall cracks under a stray blow, one swing strikes once, every designed level is cleared
// by tapping its nails and random levels follow, a long visit stays bounded in objects.
#include "games/action/hammernail/hammernail.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "games/action/hammernail/hammernail_art.h"
#include "games/common/testing/game_test.h"

namespace games::hammernail {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

class HammerNailTest : public ::testing::Test {
protected:
    explicit HammerNailTest(GameWorld::Options o = {}) : w(o) {}
    void SetUp() override {
        ASSERT_NE(w.EnterFromTile("Hammer Nail"), nullptr) << w.failure();
        gm = GameManager_Vessik::instance.get();
        ASSERT_NE(gm, nullptr);
        hammer = HammerController::instance.get();
        w.Frame();
    }
    GameObject* Shown() const { return gm->Levels[static_cast<size_t>(gm->currentLevel)].get(); }
    std::vector<NailController*> Nails() const { return Shown()->GetComponentsInChildren<NailController>(true); }
    Vector2 HeadOf(NailController* n) const { return GameWorld::ScreenOf(n->nail->TransformPoint({0, 0, -0.9f})); }
    // Taps a nail and waits out the swing.
    void Hit(NailController* n) {
        w.Tap(HeadOf(n));
        w.RunFor(0.45f);
    }
    // Sinks every nail of the shown level and waits for the next one.
    void Clear() {
        GameObject* was = Shown();
        for (NailController* n : Nails())
            for (int k = 0; k < 3 && !n->IsPunched(); ++k) Hit(n);
        ASSERT_TRUE(w.RunUntil([&] { return Shown() != was && Shown()->activeInHierarchy(); }, 120)) << was->name;
    }

    GameWorld w;
    GameManager_Vessik* gm = nullptr;
    HammerController* hammer = nullptr;
};

TEST_F(HammerNailTest, ThreeTapsDriveANailInAtFallingPitchAndTheNextLevelFollows) {
    EXPECT_EQ(gm->currentLevel, 0) << "the first level shown is the list's first";
    EXPECT_TRUE(gm->Levels[0]->activeSelf());
    EXPECT_EQ(gm->scoreText->text, "0");
    auto nails = Nails();
    ASSERT_EQ(nails.size(), 1u);
    NailController* nail = nails[0];
    const Vector3 start = nail->nail->localPosition();
    const float pitches[] = {1.f, 0.95f, 0.9f};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        w.Tap(HeadOf(nail));
        ASSERT_TRUE(w.RunUntil([&] { return nail->hitCount == k + 1; }, 30)) << "the swing strikes";
        EXPECT_FLOAT_EQ(gm->nailHit->pitch, pitches[k]);
        EXPECT_TRUE(gm->nailHit->isPlaying());
        EXPECT_NEAR((nail->nail->localPosition() - start).z, 0.3f * (k + 1), 1e-4f);
        w.RunFor(0.45f);
        EXPECT_EQ(nail->hitCount, k + 1) << "one swing strikes once";
    }
    EXPECT_TRUE(nail->IsPunched());
    EXPECT_EQ(gm->score, 1);
    EXPECT_EQ(gm->scoreText->text, "1");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("score"), 1);
    EXPECT_FALSE(nail->collider->enabled());
    // 0.7 s to the check, then the workshop view for 0.5 s, then the next level.
    ASSERT_TRUE(w.RunUntil([&] { return gm->bgCam->activeSelf(); }, 60));
    EXPECT_FALSE(gm->mainCam->activeSelf());
    ASSERT_TRUE(w.RunUntil([&] { return gm->currentLevel == 1; }, 60));
    EXPECT_TRUE(gm->mainCam->activeSelf());
    EXPECT_FALSE(gm->Levels[0]->activeSelf());
    EXPECT_TRUE(gm->Levels[1]->activeSelf());
    EXPECT_EQ(hammer->nailPunchCount, 0);
}

TEST_F(HammerNailTest, ABlowOnTheWallCracksItAndATapOnTheHammerSwingsInPlace) {
    const Vector3 bare{-1.8f, -2.4f, 0};
    w.Tap(GameWorld::ScreenOf(bare));
    ASSERT_TRUE(w.RunUntil([&] { return hammer->crack->activeSelf(); }, 30));
    EXPECT_NEAR(hammer->crack->transform()->position().x, bare.x, 0.05f);
    EXPECT_TRUE(gm->wallHit->isPlaying());
    EXPECT_FALSE(hammer->box->enabled()) << "one strike a swing";
    EXPECT_EQ(Nails()[0]->hitCount, 0);
    w.RunFor(0.5f);
    // A tap on the raised hammer's head leaves it where it is.
    const Vector3 pivot = hammer->transform()->parent()->position();
    w.Tap(GameWorld::ScreenOf(hammer->transform()->TransformPoint({0, 2, 0.05f})));
    w.Frame();
    EXPECT_TRUE(w.log().Contains("Child hit ray= Hammer"));
    EXPECT_LT((hammer->transform()->parent()->position() - pivot).magnitude(), 1e-4f);
}

TEST_F(HammerNailTest, EveryDesignedLevelIsWonAndRandomOnesFollowBounded) {
    const size_t designed = gm->Levels.size();
    ASSERT_GE(designed, 7u);
    ASSERT_GE(gm->randomLevels.size(), designed - 1);
    for (size_t k = 0; k < designed; ++k) {
        SCOPED_TRACE(k);
        Clear();
    }
    EXPECT_EQ(gm->score, 1 + 2 + 3 + 3 + 4 + 5 + 6) << "every nail of the designed levels";
    EXPECT_EQ(gm->currentLevel, static_cast<int>(designed) - 1) << "random levels take the last place";
    EXPECT_GE(gm->randomLevelIndex, 0);
    EXPECT_LE(gm->randomLevelIndex, static_cast<int>(designed) - 2);
    // Hammering random levels for a long while keeps one level in play, not all it has seen.
    const long before = GameWorld::Count().objects;
    std::set<int> drawn;
    for (int k = 0; k < 30; ++k) {
        Clear();
        drawn.insert(gm->randomLevelIndex);
    }
    EXPECT_EQ(drawn.size(), designed - 1) << "every template drawn, and each one won";
    EXPECT_LT(GameWorld::Count().objects, before + 60) << "replaced levels are gone";
    EXPECT_EQ(gm->transform()->Find("Levels")->childCount(), static_cast<int>(designed));
}

class HammerNailPictureTest : public HammerNailTest {
protected:
    HammerNailPictureTest() : HammerNailTest({.drawOnlyScreenshots = true}) {}
};

TEST_F(HammerNailPictureTest, TheBoardItsNailTheHammerAndACrack) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    Clear();  // the second level: two nails
    w.Tap(GameWorld::ScreenOf(Vector3{0, -1.4f, 0}));
    w.RunFor(0.5f);
    Hit(Nails()[0]);
    w.Tap(HeadOf(Nails()[1]));
    w.RunFrames(4);
    auto shot = w.Screenshot("hammernail.png");
    using kit::testing::AroundWorld;
    using kit::testing::RegionIs;
    EXPECT_TRUE(RegionIs(*shot, {"the plank wall", AroundWorld({-2.2f, -2.6f, 0}, 8), art::kWall, 0.25f, 0.4f}));
    EXPECT_TRUE(kit::testing::Differ(*shot, AroundWorld(hammer->crack->transform()->position(), 3),
                                     AroundWorld(hammer->crack->transform()->position() + Vector3{0.7f, 0, 0}, 3),
                                     0.1f))
        << "the crack shows on the board";
    EXPECT_TRUE(RegionIs(
        *shot, {"a nail's steel head", kit::testing::AroundScreen(HeadOf(Nails()[0]), 2), art::kSteel, 0.35f, 0.3f}));
}

}  // namespace
}  // namespace games::hammernail
