// Luck Finder played on the fixed clock, entered from its tile in the app's world.
#include "games/puzzles/luckfinder/luckfinder.h"

#include "games/common/ink_ball.h"
#include "games/common/testing/game_test.h"
#include "games/puzzles/luckfinder/luckfinder_art.h"

namespace games::luckfinder {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using kit::InkBallService;
using kit::testing::GameWorld;

// Looks at direct children only and reads the child's own flag, not whether its parents are
// active. A missing child also gives false, so a misspelt name looks like a hidden one.
bool Shows(const GameObject* marker, const char* child) {
    for (int i = 0; i < marker->transform()->childCount(); ++i) {
        const GameObject* c = marker->transform()->GetChild(i)->gameObject();
        if (c->name == child) return c->activeSelf();
    }
    return false;
}

// Plays the game through taps as a player would. Each level is a new copy of the game, so gm is
// fetched again by WaitForLevel and an older pointer must not be kept across Next.
class LuckFinderTest : public ::testing::Test {
protected:
    // The level index and the points are static and outlive a test, so they are reset on both
    // sides; otherwise a series broken off in one test would go on in the next.
    void SetUp() override { InkBallService::ResetForTests(); }
    void TearDown() override { InkBallService::ResetForTests(); }
    void Enter() {
        ASSERT_NE(w.EnterFromTile("Luck Finder"), nullptr) << w.failure();
        WaitForLevel();
    }
    // Waits for the copy of the level in play to deal its cards.
    void WaitForLevel() {
        // Cards that take taps are the sign that the deal is over. ins can be null while one copy
        // replaces another, so it is read anew on each check.
        ASSERT_TRUE(w.RunUntil(
            [this] {
                gm = LuckFinderScript::ins.get();
                return gm && gm->objectImage1->GetComponent<engine::Button>()->interactable();
            },
            600))
            << "the cards are dealt";
    }
    // The hidden card's tag names the matching card. If it is "luckFinderImage1", Card(true) gives
    // the first card and Card(false) the second; otherwise the two swap.
    GameObject* Card(bool right) const {
        const bool firstIsRight = gm->resultingImage->gameObject()->tag() == "luckFinderImage1";
        return (firstIsRight == right ? gm->objectImage1 : gm->objectImage2)->gameObject();
    }
    void Choose(bool right) {
        w.TapRect(Card(right)->GetComponent<engine::RectTransform>());
        // The tenth guess leads to the result screen instead of the prompt, so either one ends the
        // wait.
        ASSERT_TRUE(
            w.RunUntil([this] { return gm->tapToNextLevel->activeSelf() || gm->resultScreen->activeSelf(); }, 400));
    }
    void Next() {
        w.TapRect(gm->tapToNextLevel->GetComponent<engine::RectTransform>());
        // Gives the tap time to replace the copy, so that WaitForLevel doesn't look at the old
        // one.
        w.RunFrames(2);
        WaitForLevel();
    }

    GameWorld w;
    LuckFinderScript* gm = nullptr;
};

TEST_F(LuckFinderTest, ASeriesOfTenLevelsCountsThePointsAndEndsOnTheResultScreen) {
    Enter();
    // Right, wrong, right, ...: six right guesses out of ten.
    const bool guesses[] = {true, false, true, true, false, true, false, true, false, true};
    for (int level = 0; level < 10; ++level) {
        EXPECT_EQ(InkBallService::luckFinderLevelIndex, level);
        EXPECT_TRUE(Shows(gm->LevelNumbers[static_cast<size_t>(level)].get(), "levelMark"));
        // The copy in play didn't see the earlier levels, so their ticks and crosses must come
        // from state kept outside it.
        for (int before = 0; before < level; ++before)
            EXPECT_TRUE(Shows(gm->LevelNumbers[static_cast<size_t>(before)].get(),
                              guesses[before] ? "levelPassedImage" : "levelFailedImage"))
                << "level " << level << " shows level " << before;
        EXPECT_EQ(gm->objectImage1->sprite, gm->levelImages[static_cast<size_t>(2 * level)]);
        EXPECT_EQ(gm->objectImage2->sprite, gm->levelImages[static_cast<size_t>(2 * level + 1)]);
        Choose(guesses[level]);
        // The stored pair moves on by two after a wrong guess as well as a right one: level 0
        // stores 2 and level 9 stores 20.
        EXPECT_EQ(PlayerPrefs::GetInt(LuckFinderScript::kLevelKey), 2 * level + 2);
        if (level < 9) Next();
    }
    ASSERT_TRUE(gm->resultScreen->activeSelf());
    EXPECT_EQ(gm->scoreText->text, "6/10");
    EXPECT_EQ(gm->percentageText->text, "60 % Luck Today");
    // Six points select entry 6, since entry 0 is the ending for no points; entry 5 stands in for
    // an index that is off by one.
    EXPECT_TRUE(gm->endingTexts[6]->activeSelf());
    EXPECT_FALSE(gm->endingTexts[5]->activeSelf());
    // Showing the result also ends the series: points, level index and marker flags are back at
    // zero before the player leaves.
    EXPECT_EQ(InkBallService::correctPoints, 0);
    EXPECT_EQ(InkBallService::luckFinderLevelIndex, 0);
    for (auto& m : gm->LevelNumbers) EXPECT_EQ(PlayerPrefs::GetInt(LuckFinderScript::MarkerKey(m.get())), 0);
    // The result screen's home button leaves for the catalogue.
    w.TapRect(gm->resultScreen->transform()->GetChild(0)->Find("HomeButton")->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(w.RunUntil([this] { return w.AtHome(); }, 300));
}

TEST_F(LuckFinderTest, ATimeOutFailsTheLevelKeepsThePictureAndOnTheLastLevelPlaysItAgain) {
    Enter();
    w.RunFor(4.5f);
    EXPECT_LE(gm->Countdown(), 5);
    EXPECT_TRUE(gm->clockSound->isPlaying()) << "the clock ticks in the last seconds";
    EXPECT_LT(gm->timerFillAmountImage->fillAmount, 0.6f);
    ASSERT_TRUE(w.RunUntil([this] { return gm->tapToNextLevel->activeSelf(); }, 600));
    EXPECT_FALSE(gm->clockSound->isPlaying());
    EXPECT_TRUE(Shows(gm->LevelNumbers[0].get(), "levelFailedImage"));
    // A time-out moves the level on but not the pictures, unlike a guess, which moves both.
    EXPECT_EQ(InkBallService::luckFinderLevelIndex, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(LuckFinderScript::kLevelKey), 0) << "a time-out keeps the picture pair";
    Next();
    EXPECT_EQ(gm->objectImage1->sprite, gm->levelImages[0]);
    // On the last level a time-out keeps the index: the level is played again, with no result yet.
    InkBallService::luckFinderLevelIndex = 9;
    Next();
    ASSERT_TRUE(w.RunUntil([this] { return gm->tapToNextLevel->activeSelf(); }, 800));
    EXPECT_EQ(InkBallService::luckFinderLevelIndex, 9);
    EXPECT_FALSE(gm->resultScreen->activeSelf());
    Next();
    Choose(true);
    EXPECT_TRUE(gm->resultScreen->activeSelf());
    // The time-outs added no points, so the single right guess is the whole score.
    EXPECT_EQ(gm->scoreText->text, "1/10");
    EXPECT_EQ(gm->percentageText->text, "10 % Luck Today");
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(LuckFinderTest, ANewSeriesClearsOldPassedFlagsAndABadStoredPairStartsAtTheFirst) {
    // A right guess in an earlier series that was never finished.
    Enter();
    Choose(true);
    const std::string firstKey = LuckFinderScript::MarkerKey(gm->LevelNumbers[0].get());
    EXPECT_EQ(PlayerPrefs::GetInt(firstKey), 1);
    ASSERT_TRUE(w.PressHome()) << w.failure();
    // A new run of the app begins the series again at level 0.
    InkBallService::ResetForTests();
    // 3 is in range but odd, 24 is even but one past the last picture, 99 is odd and too large,
    // and -2 is even but negative. Between them they test parity and both bounds.
    for (int bad : {3, art::kPictures, 99, -2}) {
        PlayerPrefs::SetInt(LuckFinderScript::kLevelKey, bad);
        Enter();
        EXPECT_EQ(gm->pictureIndex, 0) << bad;
        EXPECT_EQ(gm->objectImage1->sprite, gm->levelImages[0]) << bad;
        EXPECT_EQ(PlayerPrefs::GetInt(firstKey), 0) << "the old flag is cleared";
        // Skips ahead to level index 1 without a guess, so the next copy has to draw level 0's
        // marker from its cleared flag; an old flag would show a tick here.
        InkBallService::luckFinderLevelIndex = 1;
        gm->tapToContinueBtn();
        w.RunFrames(2);
        WaitForLevel();
        EXPECT_TRUE(Shows(gm->LevelNumbers[0].get(), "levelFailedImage")) << "level 1 does not show as passed";
        ASSERT_TRUE(w.PressHome()) << w.failure();
        // Back to level index 0, because the flags are expected to be cleared on entering a new
        // series.
        InkBallService::ResetForTests();
    }
    // 22 is the last valid start, as the pair is 22 and 23.
    EXPECT_EQ(LuckFinderScript::PairFor(22, 24), 22);
    EXPECT_EQ(LuckFinderScript::PairFor(24, 24), 0);
    EXPECT_EQ(LuckFinderScript::PairFor(5, 24), 0);
}

TEST(LuckFinderRulesTest, TheLuckReadsThePointsTimesTen) {
    EXPECT_EQ(LuckFinderScript::LuckText(0), "0 % Luck Today");
    EXPECT_EQ(LuckFinderScript::LuckText(7), "70 % Luck Today");
    EXPECT_EQ(LuckFinderScript::LuckText(10), "100 % Luck Today");
}

TEST_F(LuckFinderTest, TheDealtCardsShowTheirPicturesOverTheClosedHiddenWindow) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    Enter();
    // Long enough for the upper shutters to open, yet well before the time-out that would reveal
    // the hidden card.
    w.RunFor(1.2f);
    auto shot = w.Screenshot("luckfinder.png");
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"card 1's white face",
                kit::testing::AroundScreen(GameWorld::ScreenOf(gm->objectImage1.get()) + engine::Vector2(0, 110), 6),
                engine::Color(0.97f, 0.96f, 0.94f), 0.08f, 0.4f}));
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"the hidden card's steel shutter", kit::testing::AroundUI(gm->resultingImage.get(), 20),
                engine::Color(0.68f, 0.71f, 0.77f), 0.18f, 0.6f}));
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot,
        {"the level in play's ring",
         kit::testing::AroundScreen(
             GameWorld::ScreenOf(gm->LevelNumbers[0]->GetComponent<engine::RectTransform>()) + engine::Vector2(0, 47),
             2),
         engine::Color(1.f, 0.8f, 0.2f), 0.2f, 0.5f}));
}

}  // namespace
}  // namespace games::luckfinder
