// Looper played on the fixed clock, entered from its tile in the app's world.
#include "games/puzzles/looper/looper.h"

#include <string>
#include <vector>

#include "games/common/testing/game_test.h"
#include "games/puzzles/looper/looper_art.h"

namespace games::looper {
namespace {

using engine::GameObject;
using kit::testing::GameWorld;

LooperGameScript* Manager() { return LooperGameScript::instance.get(); }

// Keeps only these levels (positions in the game's list), in this order, in the game's template.
void KeepLevels(GameWorld& w, std::vector<int> keep) {
    ASSERT_TRUE(w.EditTemplate("Looper", [keep](GameObject* root) {
        auto* gm = root->GetComponent<LooperGameScript>();
        std::vector<LooperGameScript::Levels> levels;
        for (int i : keep) levels.push_back(gm->myLevels[static_cast<size_t>(i)]);
        gm->myLevels = levels;
    }));
}

// Sets a kept level's pieces to these quarter turns in the template.
void SetTurns(GameWorld& w, int kept, std::vector<int> turns) {
    ASSERT_TRUE(w.EditTemplate("Looper", [kept, turns](GameObject* root) {
        auto& level = root->GetComponent<LooperGameScript>()->myLevels[static_cast<size_t>(kept)];
        for (size_t i = 0; i < turns.size(); ++i)
            level.colliders[i]->transform()->SetLocalEulerAngles({0, 0, 90.f * turns[i]});
    }));
}

engine::Button* ButtonOf(const LooperGameScript::Levels& level, size_t piece) {
    return level.colliders[piece]->gameObject()->GetComponent<engine::Button>();
}

// Taps every piece as often as the rules' solution asks, a piece's next tap once its lock is off.
void SolveByTaps(GameWorld& w, const LooperGameScript::Levels& level, const std::vector<std::string_view>& text) {
    std::string problem;
    const auto design = ReadLevel(text, problem);
    ASSERT_TRUE(design) << problem;
    const auto solution = Solve(*design);
    ASSERT_TRUE(solution);
    std::vector<int> taps;
    for (size_t i = 0; i < design->pieces.size(); ++i) {
        int k = 0;
        while (Arms(design->pieces[i].kind, design->pieces[i].turns + k) !=
               Arms(design->pieces[i].kind, (*solution)[i]))
            ++k;
        taps.push_back(k);
    }
    for (int round = 1; round <= 3; ++round) {
        for (size_t i = 0; i < taps.size(); ++i)
            if (taps[i] >= round) w.TapRect(ButtonOf(level, i));
        w.RunFor(0.2f);
    }
}

TEST(LooperTest, ALevelIsSolvedByTapsAndATapOnTheScreenBringsTheNext) {
    GameWorld w;
    KeepLevels(w, {26, 0});
    ASSERT_NE(w.EnterFromTile("Looper"), nullptr) << w.failure();
    auto* gm = Manager();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->index, 0);
    w.RunFor(0.8f);  // grown in, background faded in
    const int background = gm->BGindex;
    const auto& level = gm->myLevels[0];
    EXPECT_TRUE(level.levelNumber->activeSelf());
    const engine::Vector3 grown = level.colliders[0]->transform()->localScale();
    EXPECT_FLOAT_EQ(grown.x, 1.f);
    EXPECT_EQ(PieceDrawing(level.colliders[0]->gameObject())->color, gm->tileColors[static_cast<size_t>(background)]);

    // A tap turns a piece a quarter turn anticlockwise in under a tenth of a second.
    const float before = level.colliders[0]->transform()->localEulerAngles().z;
    w.TapRect(ButtonOf(level, 0));
    w.RunFor(0.1f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(before + 90.f, level.colliders[0]->transform()->localEulerAngles().z), 0,
                0.5f);
    w.RunFor(0.3f);
    // Undo it with three more taps, then play the solution.
    for (int i = 0; i < 3; ++i) {
        w.TapRect(ButtonOf(level, 0));
        w.RunFor(0.2f);
    }
    EXPECT_FALSE(gm->isSolved());
    SolveByTaps(w, level, LevelTexts()[26]);
    ASSERT_TRUE(gm->isSolved());
    for (const auto& p : level.colliders) EXPECT_FALSE(p->isCollided);
    EXPECT_FALSE(ButtonOf(level, 0)->enabled()) << "a solved level takes no taps";

    // A press in the first half second after the solve does nothing; the sign grows in after it.
    EXPECT_FALSE(gm->isLevelCompleted);
    w.Tap({540, 300});
    w.RunFor(0.5f);
    ASSERT_TRUE(gm->isLevelCompleted);
    EXPECT_EQ(gm->index, 0);
    w.RunFor(0.5f);
    EXPECT_NEAR(gm->tapToNext->transform()->localScale().x, 0.35f, 0.01f);
    EXPECT_NEAR(PieceGlow(level.colliders[0]->gameObject())->transform()->localScale().x, 1.f, 0.01f);

    w.Tap({540, 300});
    EXPECT_FALSE(gm->isLevelCompleted);
    w.RunFor(1.f);
    EXPECT_EQ(gm->index, 1);
    EXPECT_EQ(gm->BGindex, (background + 1) % static_cast<int>(gm->BGs.size()));
    EXPECT_FALSE(level.levelNumber->activeSelf());
    EXPECT_FALSE(level.board->activeSelf());
    EXPECT_TRUE(gm->myLevels[1].board->activeSelf());
    // The level left is back at its designed turns for the next time round.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(level.colliders[0]->transform()->localEulerAngles().z, 90.f * 3), 0, 0.5f);
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_TRUE(w.Errors().empty());
}

TEST(LooperTest, APieceStillTurningIsJudgedWhereItStops) {
    GameWorld w;
    KeepLevels(w, {1});         // end, straight, end in a row
    SetTurns(w, 0, {0, 1, 1});  // the left end points at the upright straight; the right end points up
    ASSERT_NE(w.EnterFromTile("Looper"), nullptr) << w.failure();
    auto* gm = Manager();
    w.RunFor(0.8f);
    const auto& level = gm->myLevels[0];
    // The right end turns to point at the straight's hub (free); the straight then starts to lie down
    // into both ends' arms. The check of the first tap runs while the straight is half way round.
    w.TapRect(ButtonOf(level, 2));
    w.RunFor(0.1f);
    w.TapRect(ButtonOf(level, 1));
    w.RunFor(0.5f);
    EXPECT_FALSE(gm->isSolved());
    EXPECT_TRUE(level.colliders[1]->isCollided);
    // Straight up again, and the level is free.
    w.TapRect(ButtonOf(level, 1));
    w.RunFor(0.3f);
    EXPECT_TRUE(gm->isSolved());
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(LooperTest, ChecksCloseTogetherSolveTheLevelOnceAndOneTapChangesItOnce) {
    GameWorld w;
    KeepLevels(w, {0, 1, 2});
    SetTurns(w, 0, {0, 2});  // two ends facing each other
    ASSERT_NE(w.EnterFromTile("Looper"), nullptr) << w.failure();
    auto* gm = Manager();
    w.RunFor(0.8f);
    const auto& level = gm->myLevels[0];
    w.ClearLog();
    // Both ends turn away within a few frames: both checks find the level free.
    w.TapRect(ButtonOf(level, 0));
    w.TapRect(ButtonOf(level, 1));
    ASSERT_TRUE(w.RunUntil([gm] { return gm->isLevelCompleted; }, 120));
    w.Tap({540, 300});
    w.RunFor(0.3f);
    EXPECT_FALSE(gm->isLevelCompleted) << "the second check's flag came back after the tap";
    w.RunFor(1.f);
    EXPECT_EQ(gm->index, 1);
    EXPECT_EQ(w.log().Count("[LooperGameScript] Level 1 solved."), 1);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(LooperTest, TheHintShowsOnTheFirstLevelEverAndGoesWithTheFirstTap) {
    GameWorld w;
    engine::PlayerPrefs::DeleteKey(kInitialKey);
    ASSERT_NE(w.EnterFromTile("Looper"), nullptr) << w.failure();
    auto* gm = Manager();
    EXPECT_FALSE(gm->tutorialText->activeSelf()) << "shown once the background is in";
    w.RunFor(0.8f);
    EXPECT_TRUE(gm->tutorialText->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kInitialKey), 1);
    w.TapRect(ButtonOf(gm->myLevels[static_cast<size_t>(gm->index)], 0));
    EXPECT_FALSE(gm->tutorialText->activeSelf());
    ASSERT_TRUE(w.PressHome()) << w.failure();

    ASSERT_NE(w.EnterFromTile("Looper"), nullptr) << w.failure();
    w.RunFor(1.f);
    EXPECT_FALSE(Manager()->tutorialText->activeSelf());
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(LooperTest, SolvedPiecesGlowInTheLevelColourOnItsBackground) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    GameWorld w;
    KeepLevels(w, {13});
    ASSERT_NE(w.EnterFromTile("Looper"), nullptr) << w.failure();
    auto* gm = Manager();
    w.RunFor(0.8f);
    const auto& level = gm->myLevels[0];
    auto playing = w.Screenshot("looper_playing.png");
    SolveByTaps(w, level, LevelTexts()[13]);
    ASSERT_TRUE(gm->isSolved());
    w.RunFor(1.f);
    auto shot = w.Screenshot("looper_solved.png");
    const engine::Color tint = gm->tileColors[static_cast<size_t>(gm->BGindex)];
    const art::BackgroundColours bg = art::BackgroundColoursOf(gm->BGindex);
    for (const auto& p : level.colliders)
        EXPECT_TRUE(
            kit::testing::RegionIs(*shot, {"a lit piece's hub", kit::testing::AroundUI(p.get(), 6), tint, 0.2f}));
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the background", kit::testing::AroundScreen({540, 1560}, 20),
                                               engine::Color::Lerp(bg.top, bg.bottom, 0.2f), 0.12f}));
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"the sign asking for a tap", kit::testing::AroundScreen({230, 490}, 10), engine::Color::white, 0.1f}));
    // Unlit, the same hubs are darker than lit.
    const engine::Rect hub = kit::testing::AroundUI(level.colliders[0].get(), 6);
    EXPECT_LT(kit::testing::MeanColour(*playing, hub).maxColorComponent(),
              kit::testing::MeanColour(*shot, hub).maxColorComponent());
}

}  // namespace
}  // namespace games::looper
