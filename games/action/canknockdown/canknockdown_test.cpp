// Can knock-down played on the fixed clock, entered from its tile in the app's world.
#include "games/action/canknockdown/canknockdown.h"

#include "engine/prefs/prefs.h"
#include "engine/render/lighting.h"
#include "engine/render/quality.h"
#include "games/common/settings.h"
#include "games/common/testing/game_test.h"

namespace games::canknockdown {
namespace {

using engine::GameObject;
using engine::Vector3;
using kit::testing::GameWorld;

TEST(CanKnockDownRulesTest, StoredLevelsOutsideTheLevelsFallBackToTheFirst) {
    // 11 is the last valid index and 12 the first beyond it. The final case has no levels at all,
    // where even an ordinary index has to give 0.
    struct Case {
        int stored, levels, played;
    } cases[] = {{0, 12, 0}, {11, 12, 11}, {12, 12, 0}, {-3, 12, 0}, {999, 12, 0}, {5, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(ClampLevel(c.stored, c.levels), c.played) << c.stored;
    EXPECT_GE(Layouts().size(), 12u);
    for (const Layout& l : Layouts()) EXPECT_FALSE(l.empty());
}

// Enters the game from its tile with a chosen level stored. If entering fails, gm and ui stay
// null, which is why the tests check gm before they use it.
struct Game {
    GameWorld w;
    GameManager_canKnockDown* gm = nullptr;
    UIManager_canKnockDown* ui = nullptr;
    kit::SettingsSnapshot atHome;  // the engine-wide settings as the home had them before entering
    explicit Game(int level = 0, const GameWorld::Options& options = {}) : w(options) {
        // The level must be stored before entering, because the game takes its starting level from
        // there. The snapshot on the next line likewise has to come first, or it would record the
        // game's own settings.
        engine::PlayerPrefs::SetInt(kLevelKey, level);
        atHome = kit::SettingsSnapshot::Capture();
        if (!w.EnterFromTile("Can Knock Down")) return;
        w.Frame();
        gm = GameManager_canKnockDown::instance();
        ui = UIManager_canKnockDown::instance();
    }
    // Looks the level up afresh on every call, since a cleared level is replaced by another copy.
    // The pointers are good only while that copy lives; between levels the list may be empty.
    std::vector<Can*> Standing() const {
        std::vector<Can*> out;
        if (!gm->myCurrentLevel) return out;
        for (auto* c : gm->myCurrentLevel->GetComponentsInChildren<Can>())
            if (!c->hasFallen) out.push_back(c);
        return out;
    }
    // Throws at a point: the finger goes down over it and lets go (the throw falls 0.6 short on the
    // way, so aim that much above).
    void ThrowAt(Vector3 at) { w.Tap(GameWorld::ScreenOf(at + Vector3{0, 0.6f, 0})); }
};

TEST(CanKnockDownTest, AThrowKnocksCansOffAndEveryLevelCanBeCleared) {
    // Each level gets a world of its own, so nothing left from one can help clear the next.
    for (int level = 0; level < static_cast<int>(Layouts().size()); ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        Game g(level);
        ASSERT_NE(g.gm, nullptr) << g.w.failure();
        ASSERT_EQ(g.gm->currentLevel, level);
        ASSERT_NE(g.gm->ball.get(), nullptr);
        int throws = 0;
        while (g.gm->levelsCompleted == 0 && throws < 25) {
            auto standing = g.Standing();
            // After the last can falls the next level takes a moment, and so may the next ball.
            // Waiting here does not use up one of the 25 throws.
            if (standing.empty() || !g.gm->ball) {
                g.w.RunFor(0.3f);
                continue;
            }
            // The lowest standing can nearest the middle.
            Can* aim = standing.front();
            // The 0.1 margin means only a clearly lower can replaces the choice. Rows are 0.8
            // apart, so a can one row down wins, while among cans of one row the first listed
            // stays.
            for (Can* c : standing)
                if (c->transform()->position().y < aim->transform()->position().y - 0.1f) aim = c;
            g.ThrowAt(aim->transform()->position());
            ++throws;
            g.w.RunFor(0.8f);
        }
        ASSERT_TRUE(g.w.RunUntil([&] { return g.gm->levelsCompleted == 1; }, 60 * 4)) << "never cleared";
        // Expected to be 2 whichever level was played: the label counts the levels of this visit
        // from 1 and does not show the stored index.
        EXPECT_EQ(g.gm->levelNo->text, "2");
        EXPECT_GT(g.ui->score, 0);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(kLevelKey, -1), g.gm->currentLevel);
        EXPECT_TRUE(g.w.Errors().empty());
    }
}

TEST(CanKnockDownTest, AMissBringsTheNextBallAndTheIconsCountDown) {
    Game g;
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    // Kept only to compare addresses later; the object itself may be gone by then and must not be
    // used.
    GameObject* first = g.gm->ball.get();
    // High over the stall: it touches no can.
    g.w.Tap(GameWorld::ScreenOf({3, 3.5f, 0}));
    // The throw empties the field at once, so a null ball means that none is ready yet.
    EXPECT_EQ(g.gm->ball.get(), nullptr);
    EXPECT_EQ(g.gm->totalBalls, 4);
    // With the count down from 5 to 4, index 4 is the first icon to turn; index 3 must still be
    // full.
    EXPECT_EQ(g.ui->allBallsImg[4]->sprite, g.ui->disabledBallImg);
    EXPECT_EQ(g.ui->allBallsImg[3]->sprite, g.ui->enabledBallImg);
    EXPECT_EQ(engine::Physics::gravity(), Vector3(0, -80, 0));
    // The limit of five seconds leaves room for the ball's own timeOut of three, the slowest way
    // for a miss to end.
    ASSERT_TRUE(g.w.RunUntil([&] { return g.gm->ball.get() != nullptr; }, 60 * 5)) << "no ball after a miss";
    EXPECT_NE(g.gm->ball.get(), first);
    g.w.Frame();
    EXPECT_EQ(g.w.Find("Ball(Clone)"), g.gm->ball.get());  // the missed ball is gone
    // Five throws, then more: only the icons and a log line.
    for (int i = 0; i < 5; ++i) {
        // A tap throws only when a ball is ready, so each round waits for one first.
        ASSERT_TRUE(g.w.RunUntil([&] { return g.gm->ball.get() != nullptr; }, 60 * 5));
        g.w.Tap(GameWorld::ScreenOf({3, 3.5f, 0}));
    }
    EXPECT_TRUE(g.w.log().Contains("GameOver"));
    // Running out of balls does not end play: another ball still comes after the log line.
    EXPECT_TRUE(g.w.RunUntil([&] { return g.gm->ball.get() != nullptr; }, 60 * 5));
}

TEST(CanKnockDownTest, ABombCanBlastsItsNeighboursAway) {
    Game g(4);  // the first bomb level
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    Can* bomb = nullptr;
    for (Can* c : g.Standing())
        if (c->isBombCan) bomb = c;
    ASSERT_NE(bomb, nullptr);
    g.ThrowAt(bomb->transform()->position());
    // The can drops its bomb flag when it goes off, so the flag turning false marks the blast.
    ASSERT_TRUE(g.w.RunUntil([&] { return !bomb->isBombCan; }, 60));
    EXPECT_NE(g.w.Find("Blast(Clone)"), nullptr);
    // The flash hangs under the manager and not under the level's copy, so replacing the level
    // cannot take it away early.
    EXPECT_EQ(g.w.Find("Blast(Clone)")->transform()->parent()->gameObject()->name, "GameManager");
    EXPECT_TRUE(g.gm->blastSound->isPlaying());
    // No second throw is made: the one hit and its blast have to clear the whole level.
    ASSERT_TRUE(g.w.RunUntil([&] { return g.gm->levelsCompleted == 1; }, 60 * 5)) << "the blast left cans standing";
}

TEST(CanKnockDownTest, TheFirstEntryShowsTheTutorialUntilTheFirstThrow) {
    Game g;
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    // The mark is already stored while the tutorial is still on show, so leaving before the first
    // throw would not bring it back.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kInitialKey, 0), 1);
    EXPECT_TRUE(g.gm->tutorial->activeSelf());
    g.w.Tap(GameWorld::ScreenOf({0, 1, 0}));
    EXPECT_FALSE(g.gm->tutorial->activeSelf());
    ASSERT_TRUE(g.w.PressHome()) << g.w.failure();
    ASSERT_NE(g.w.EnterFromTile("Can Knock Down"), nullptr) << g.w.failure();
    g.w.Frame();
    // g.gm belongs to the visit that has ended, so the manager is fetched again.
    EXPECT_FALSE(GameManager_canKnockDown::instance()->tutorial->activeSelf());
}

TEST(CanKnockDownTest, AStoredLevelOutOfRangePlaysTheFirstAndTheLastLevelIsFollowed) {
    Game g(57);
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    EXPECT_EQ(g.gm->currentLevel, 0);
    EXPECT_EQ(g.gm->myCurrentLevel->transform()->childCount(), static_cast<int>(Layouts()[0].size()));
    // The last level done, a random level follows and is stored.
    g.gm->currentLevel = static_cast<int>(Layouts().size()) - 1;
    for (Can* c : g.Standing()) c->hasFallen = true;
    g.gm->GroupFallenCheck();
    g.gm->GroupFallenCheck();  // a second can landing meanwhile changes nothing
    g.w.RunFor(0.3f);
    EXPECT_TRUE(g.ui->blackFG->activeSelf());
    ASSERT_TRUE(g.w.RunUntil([&] { return g.gm->levelsCompleted == 1; }, 120));
    // A second counted clear would make this 3.
    EXPECT_EQ(g.gm->levelNo->text, "2");
    EXPECT_GE(g.gm->currentLevel, 0);
    EXPECT_LT(g.gm->currentLevel, static_cast<int>(Layouts().size()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kLevelKey, -1), g.gm->currentLevel);
    // The random pick may be the first level again, and then a copy named Level1 is rightly there.
    EXPECT_EQ(g.w.Find("Level1(Clone)") == nullptr || g.gm->currentLevel == 0, true);  // the old copy is gone
    g.w.RunFor(1.5f);
    EXPECT_FALSE(g.ui->blackFG->activeSelf());
}

TEST(CanKnockDownTest, TheExitLeavesForHomeAndGivesTheSettingsBack) {
    Game g;
    const kit::SettingsSnapshot& before = g.atHome;
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    g.w.Tap(GameWorld::ScreenOf({3, 3.5f, 0}));
    EXPECT_EQ(engine::QualitySettings::antiAliasing, 4);
    g.ui->B_Exit();
    g.w.RunFor(0.5f);
    EXPECT_TRUE(g.w.AtHome());
    // Gravity and the quality settings are engine-wide, so without this restoring the home and
    // other games would inherit a pull of -80.
    EXPECT_EQ(engine::Physics::gravity(), before.gravity3D);
    EXPECT_EQ(engine::QualitySettings::antiAliasing, before.antiAliasing);
    EXPECT_EQ(engine::RenderSettings::ambientGroundColor, before.ambientGround);
}

TEST(CanKnockDownTest, TheBallFliesAtTheCansOnTheFairgroundStall) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    Game g(0, {.drawOnlyScreenshots = true});
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    auto standing = g.Standing();
    ASSERT_FALSE(standing.empty());
    const Vector3 can = standing.front()->transform()->position();
    g.ThrowAt(can);
    // Short enough that the ball is still on its way and the first can has not moved from the
    // place noted above.
    g.w.RunFor(0.05f);
    auto shot = g.w.Screenshot("canknockdown_throw.png");
    // Looks 0.2 below the can's middle: the white band covers only 0.08 to either side of it on a
    // can 0.8 high, so this spot is plain label.
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"a blue can", kit::testing::AroundWorld(can + Vector3{0, -0.2f, 0}, 5),
                                               engine::Color(0.2f, 0.55f, 0.95f), 0.25f, 0.4f}));
    // The curtain's folds average a brightness of 0.8, giving about (0.44, 0.06, 0.12). The
    // tolerance of 0.2 takes in the lighter and darker folds.
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the red curtain", kit::testing::AroundWorld({-2.5f, 2.5f, 4}, 20),
                                               engine::Color(0.42f, 0.06f, 0.11f), 0.2f}));
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the ball icons", kit::testing::AroundUI(g.ui->allBallsImg[0].get(), 10),
                                               engine::Color(0.98f, 0.85f, 0.3f), 0.2f, 0.5f}));
}

}  // namespace
}  // namespace games::canknockdown
