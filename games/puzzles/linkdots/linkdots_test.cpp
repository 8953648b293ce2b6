// Link The Dots played on the fixed clock, entered from its tile in the app's world.
#include "games/puzzles/linkdots/linkdots.h"

#include <cmath>
#include <functional>

#include "games/common/testing/game_test.h"
#include "games/puzzles/linkdots/linkdots_art.h"
#include "games/puzzles/linkdots/linkdots_solver.h"

namespace games::CTemplate {
namespace {

using engine::Color;
using engine::PlayerPrefs;
using engine::Vector2;
using kit::testing::GameWorld;

// A 4 by 3 board (dots numbered column by column, 3 to a column) with two paths, red from 0 and blue
// from 11, a multi dot at 4, a portal between 2 and 9 and a disabled dot at 6.
//   row 2:  2P  5   8   11b
//   row 1:  1   4M  7   10
//   row 0:  0r  3   6D  9P
constexpr const char* kSpecialBoard =
    "Level\n"
    "Dots:[4,3]\n"
    "YAxis:[False]\n"
    "GradientColors:[0.200, 0.200, 0.400, 1.000|0.050, 0.050, 0.100, 1.000]\n"
    "Connectors:[0,11]\n"
    "Multi:[4]\n"
    "Disabled:[6]\n"
    "Removed:[]\n"
    "Colors:[1.000, 0.000, 0.000, 1.000|0.000, 0.000, 1.000, 1.000]\n"
    "Portals:[(2, 9)]\n"
    "BGIndex:[2]\n";

class LinkTheDotsTest : public ::testing::Test {
protected:
    GameManager* Enter(const std::function<void(LevelManager&)>& edit = {}) {
        if (edit)
            w.EditTemplate("Link The Dots",
                           [&](engine::GameObject* root) { edit(*root->GetComponent<LevelManager>()); });
        tree = w.EnterFromTile("Link The Dots");
        EXPECT_NE(tree, nullptr) << w.failure();
        if (!tree) return nullptr;
        w.RunFrames(2);
        gm = GameManager::instance.get();
        return gm;
    }
    GameManager* EnterWithText(std::string text) {
        return Enter([text](LevelManager& store) { store.m_LevelFile = text; });
    }
    Vector2 ScreenOfDot(int index) const {
        return GameWorld::ScreenOf(gm->DotAt(index)->GetDotObject()->GetComponent<engine::RectTransform>());
    }
    // Presses a dot, moves the finger a little to start the drag, then onto each dot in turn.
    void DragThrough(int from, const std::vector<int>& dots) {
        const Vector2 start = ScreenOfDot(from);
        w.Press(start);
        w.Move(start + Vector2(6, 6));
        w.Move(start + Vector2(12, 0));
        for (int d : dots) w.Move(ScreenOfDot(d));
        w.Release(dots.empty() ? start : ScreenOfDot(dots.back()));
        w.RunFrames(1);
    }
    void SolveByDrags() {
        const auto solution = SolveLevel(gm->m_Levels[static_cast<size_t>(gm->m_CurLevel)]);
        ASSERT_TRUE(solution.has_value()) << "level " << gm->m_CurLevel + 1;
        const Level& level = gm->m_Levels[static_cast<size_t>(gm->m_CurLevel)];
        for (size_t p = 0; p < solution->size(); ++p)
            if (!(*solution)[p].empty()) DragThrough(level.connectorsXY[p], (*solution)[p]);
    }
    Connector& Path(size_t k) const { return *gm->m_Connectors[k]; }
    int Head(size_t k) const {
        for (size_t d = 0; d < gm->m_Dots.size(); ++d)
            if (gm->m_Dots[d].get() == Path(k).m_ConnectorDot) return static_cast<int>(d);
        return -1;
    }

    GameWorld w;
    engine::GameObject* tree = nullptr;
    GameManager* gm = nullptr;
};

TEST_F(LinkTheDotsTest, TheFirstLevelSolvedByDragsShowsTheNoteAndOnePressMovesOneLevelOn) {
    ASSERT_NE(Enter(), nullptr);
    ASSERT_GE(gm->m_Levels.size(), 20u);
    EXPECT_EQ(gm->m_CurLevel, 0);
    EXPECT_EQ(gm->m_LevelText->text, shell::LocalizeText("Level") + " : 1");
    EXPECT_FALSE(gm->nextLevelBtn->activeSelf());
    SolveByDrags();
    EXPECT_TRUE(gm->allLinked);
    EXPECT_EQ(gm->completions, 1);
    EXPECT_TRUE(gm->completeSound->isPlaying());
    EXPECT_TRUE(gm->nextLevelBtn->activeSelf());
    w.RunFor(0.6f);
    EXPECT_NEAR(gm->tapToNext->transform()->localScale().x, 0.07f, 1e-4f);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel", -1), -1) << "nothing stored before the next level";
    // Two presses inside the delay move one level on.
    w.TapRect(gm->nextLevelBtn->GetComponent<engine::RectTransform>());
    w.RunFor(0.3f);
    gm->GoToNextLevelWithDelay();
    w.RunFor(1.2f);
    EXPECT_EQ(gm->m_CurLevel, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 1);
    EXPECT_FALSE(gm->nextLevelBtn->activeSelf());
    EXPECT_EQ(gm->tapToNext->transform()->localScale(), engine::Vector3::zero);
    EXPECT_FALSE(gm->IsConnectionCompleted()) << "a fresh board";
    EXPECT_EQ(gm->m_LevelText->text, shell::LocalizeText("Level") + " : 2");
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(LinkTheDotsTest, AStoredLevelOutsideTheTextStartsAgainAtTheFirstAndIsStoredSo) {
    struct Case {
        const char* what;
        std::function<void()> store;
    };
    const std::vector<Case> cases = {
        {"past the last", [] { PlayerPrefs::SetInt("currentLevel", 500); }},
        {"negative", [] { PlayerPrefs::SetInt("currentLevel", -2); }},
        {"not a number", [] { PlayerPrefs::SetString("currentLevel", "three"); }},
    };
    for (const Case& c : cases) {
        c.store();
        ASSERT_NE(Enter(), nullptr) << c.what;
        EXPECT_EQ(gm->m_CurLevel, 0) << c.what;
        EXPECT_EQ(PlayerPrefs::GetInt("currentLevel", -1), 0) << c.what;
        EXPECT_EQ(gm->m_Dots.size(), 9u) << c.what << ": the first level's board";
        ASSERT_TRUE(w.PressHome()) << w.failure();
    }
}

TEST_F(LinkTheDotsTest, AfterTheLastLevelARandomOneFollowsAndIsStored) {
    PlayerPrefs::SetInt("currentLevel", 23);
    ASSERT_NE(Enter(), nullptr);
    ASSERT_EQ(gm->m_CurLevel, 23);
    SolveByDrags();  // the largest board, with every special dot
    ASSERT_TRUE(gm->allLinked);
    w.TapRect(gm->nextLevelBtn->GetComponent<engine::RectTransform>());
    w.RunFor(1.2f);
    EXPECT_GE(gm->m_CurLevel, 0);
    EXPECT_LT(gm->m_CurLevel, 24);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), gm->m_CurLevel);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(LinkTheDotsTest, ASolvedLevelLeftAndEnteredAgainShowsUnsolved) {
    PlayerPrefs::SetInt("currentLevel", 3);  // a board with a removed dot
    ASSERT_NE(Enter(), nullptr);
    ASSERT_FALSE(gm->m_Levels[3].removedDotsXY.empty());
    SolveByDrags();
    ASSERT_TRUE(gm->allLinked) << "the hidden dot counts as covered";
    EXPECT_FALSE(gm->DotAt(gm->m_Levels[3].removedDotsXY[0])->GetDotObject()->activeSelf());
    ASSERT_TRUE(w.PressHome()) << w.failure();
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(gm->m_CurLevel, 3);
    EXPECT_FALSE(gm->IsConnectionCompleted());
    EXPECT_FALSE(gm->nextLevelBtn->activeSelf());
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(LinkTheDotsTest, DotsStandOnTheirGridAndThePitchFitsTheCanvas) {
    ASSERT_NE(EnterWithText(kSpecialBoard), nullptr);
    const float r = gm->m_CurRadiusXY;
    EXPECT_NEAR(r, 0.95f * 1080.f / 7.f, 0.01f);
    // Column i, row j at r (i + 0.5) - r cols / 2, r (j + 0.5) - r rows / 2.
    EXPECT_NEAR(gm->DotAt(0)->localPosition().x, -1.5f * r, 0.01f);
    EXPECT_NEAR(gm->DotAt(0)->localPosition().y, -r, 0.01f);
    EXPECT_NEAR(gm->DotAt(5)->localPosition().x, -0.5f * r, 0.01f) << "dot 5 is column 1";
    EXPECT_NEAR(gm->DotAt(5)->localPosition().y, r, 0.01f) << "dot 5 is row 2";
    EXPECT_TRUE(gm->BGs[2]->enabled());
    EXPECT_FALSE(gm->BGs[0]->enabled());
    const float before = r;
    gm->m_MaxRadiusXY = 150;
    gm->m_DotsXY = 6;
    gm->SetRadius();
    EXPECT_EQ(gm->m_CurRadiusXY, 150.f);
    gm->m_MaxRadiusXY = 200;
    gm->SetRadius();
    EXPECT_NEAR(gm->m_CurRadiusXY, 171.f, 0.01f);
    gm->m_CurRadiusXY = before;
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(LinkTheDotsTest, PathsStepCutBackCrossMultiDotsAndJumpThroughPortals) {
    ASSERT_NE(EnterWithText(kSpecialBoard), nullptr);
    Dot* multi = gm->DotAt(4);
    // A drag that stays near the head, or jumps more than one and a half pitches, moves nothing.
    const Vector2 start = ScreenOfDot(0), up = ScreenOfDot(1);
    w.Press(start);
    w.Move(start + (up - start) * 0.5f);
    w.Move(start + (up - start) * 1.7f);
    w.Release(start);
    EXPECT_EQ(Head(0), 0);
    // Red cannot step onto the disabled dot 6.
    DragThrough(0, {3, 6});
    EXPECT_EQ(Head(0), 3);
    // On to 4 (multi, first pass: still a ring) and 5; straight back onto 4 cuts back there.
    DragThrough(3, {4});
    EXPECT_EQ(Head(0), 4);
    EXPECT_EQ(multi->GetDotObject()->transform()->GetChild(0)->GetChild(3)->GetComponent<engine::Image>()->sprite,
              art::HexaRing());
    EXPECT_FALSE(multi->isLinked());
    DragThrough(4, {5, 4});
    EXPECT_EQ(Head(0), 4) << "back onto the dot it came from: one step back";
    EXPECT_FALSE(gm->DotAt(5)->isLinked());
    DragThrough(4, {7, 10});
    EXPECT_EQ(Head(0), 10);
    DragThrough(10, {11});
    EXPECT_EQ(Head(0), 10) << "another path's head";
    DragThrough(10, {9});
    EXPECT_EQ(Head(0), 2) << "through the portal at 9 the head stands on its partner";
    EXPECT_TRUE(gm->DotAt(9)->isLinked());
    EXPECT_FALSE(gm->DotAt(9)->Lines[0]->activeSelf()) << "no line is drawn between portal dots";
    // A press on the entry portal cuts the path back to the dot before it.
    w.Tap(ScreenOfDot(9));
    EXPECT_EQ(Head(0), 10);
    EXPECT_FALSE(gm->DotAt(2)->isLinked());
    // A press inside the path cuts it back there; the next press on that dot drags it on.
    w.Tap(ScreenOfDot(3));
    EXPECT_EQ(Head(0), 3);
    EXPECT_FALSE(multi->isLinked());
    EXPECT_FALSE(gm->DotAt(7)->isLinked());
    DragThrough(3, {4});
    EXPECT_EQ(Head(0), 4);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(LinkTheDotsTest, AMultiDotTakesItsFullFaceAtTheSecondPassAndIsCoveredOnlyWhenLeft) {
    ASSERT_NE(EnterWithText(kSpecialBoard), nullptr);
    Dot* multi = gm->DotAt(4);
    // Blue takes 11 -> 8 -> 5 -> 2: dot 2 (a portal) carries blue to 9.
    DragThrough(11, {8, 5, 2});
    EXPECT_EQ(Head(1), 9);
    DragThrough(9, {10, 7, 4});
    EXPECT_EQ(Head(1), 4);
    DragThrough(4, {1});
    EXPECT_EQ(multi->m_CurIndex, 1);
    EXPECT_FALSE(multi->isLinked());
    // Red enters it second: the full face shows, but a path that ends on it leaves it uncovered.
    DragThrough(0, {3, 4});
    auto* face = multi->GetDotObject()->transform()->GetChild(0)->GetChild(3)->GetComponent<engine::Image>();
    EXPECT_EQ(face->sprite, art::Hexa());
    EXPECT_FALSE(multi->isLinked()) << "a path that ends on it leaves it uncovered";
    EXPECT_FALSE(gm->allLinked);
    EXPECT_FALSE(gm->IsConnectionCompleted()) << "red is stuck on it: every neighbour is taken";
    // Cutting blue, the first pass, back to 7 leaves red's pass, whose head is still on the dot: no
    // line stands out of it yet.
    w.Tap(ScreenOfDot(7));
    EXPECT_EQ(Head(1), 7);
    EXPECT_EQ(multi->m_CurIndex, 1);
    EXPECT_EQ(multi->m_CurrentColors[0], Color(1, 0, 0, 1));
    EXPECT_FALSE(multi->Lines[0]->activeSelf());
    EXPECT_FALSE(multi->Lines[1]->activeSelf());
    ASSERT_TRUE(w.PressHome()) << w.failure();

    // Red passes the multi dot first, blue second and leaves it: covered. Cutting red back to 3 takes
    // red's pass out; blue's moves into the first slot and keeps its line.
    ASSERT_NE(EnterWithText(kSpecialBoard), nullptr);
    multi = gm->DotAt(4);
    DragThrough(0, {3, 4, 5});
    DragThrough(11, {10, 7, 4, 1});
    EXPECT_EQ(Head(1), 1);
    EXPECT_TRUE(multi->isLinked());
    EXPECT_FALSE(multi->Multi->activeSelf()) << "the multi mark goes once both passes are through";
    w.Tap(ScreenOfDot(3));
    EXPECT_EQ(Head(0), 3);
    EXPECT_EQ(Head(1), 1) << "blue keeps its path";
    EXPECT_EQ(multi->m_CurIndex, 1);
    EXPECT_EQ(multi->m_CurrentColors[0], Color(0, 0, 1, 1));
    EXPECT_EQ(multi->m_CurrentLinkedDots[0].get(), gm->DotAt(1)->GetDotObject());
    EXPECT_FALSE(multi->Lines[0]->activeSelf());
    EXPECT_TRUE(multi->Lines[1]->activeSelf()) << "blue's line stays";
    EXPECT_FALSE(multi->isLinked());
    EXPECT_FALSE(gm->DotAt(5)->isLinked());
    EXPECT_EQ(w.Errors().size(), 0u);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(LinkTheDotsTest, ALevelTextThatCannotBeReadShowsNoBoardAndLogsWhy) {
    ASSERT_NE(EnterWithText("Level\nDots:[3,3]\nGradientColors:[1, 0, 0|0, 0, 0, 1]\n"), nullptr);
    EXPECT_TRUE(gm->m_Dots.empty());
    EXPECT_TRUE(gm->m_Levels.empty());
    EXPECT_TRUE(w.log().Contains("the level text cannot be read"));
    w.Tap(GameWorld::ScreenOf(gm->m_GridOverlay->GetComponent<engine::RectTransform>()));
    ASSERT_TRUE(w.PressHome()) << w.failure();
    // A level the board cannot hold (a dot past the board) is logged and can be skipped.
    w.ClearLog();
    ASSERT_NE(EnterWithText("Level\nDots:[2,2]\nConnectors:[7]\nColors:[1.000, 0.000, 0.000, 1.000]\nLevel\n"
                            "Dots:[2,1]\nConnectors:[0]\nColors:[1.000, 0.000, 0.000, 1.000]\n"),
              nullptr);
    EXPECT_TRUE(gm->m_Dots.empty());
    EXPECT_TRUE(w.log().Contains("cannot be shown"));
    EXPECT_TRUE(gm->nextLevelBtn->activeSelf());
    w.TapRect(gm->nextLevelBtn->GetComponent<engine::RectTransform>());
    w.RunFor(1.2f);
    EXPECT_EQ(gm->m_CurLevel, 1);
    EXPECT_EQ(gm->m_Dots.size(), 2u);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(LinkTheDotsTest, TheBoardShowsHexagonDotsPathsAndSpecialDotsOnItsBackground) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    ASSERT_NE(EnterWithText(kSpecialBoard), nullptr);
    DragThrough(0, {3, 4, 7});
    w.RunFor(1.2f);  // the lines lengthen
    auto shot = w.Screenshot("linkdots.png");
    using kit::testing::AroundScreen;
    using kit::testing::RegionIs;
    EXPECT_TRUE(RegionIs(*shot, {"red's start", AroundScreen(ScreenOfDot(0), 10), Color(0.9f, 0.1f, 0.1f), 0.25f}));
    EXPECT_TRUE(RegionIs(*shot, {"red's head", AroundScreen(ScreenOfDot(7), 10), Color(0.9f, 0.1f, 0.1f), 0.25f}));
    EXPECT_TRUE(RegionIs(*shot, {"the white ring of a dot no path has reached",
                                 AroundScreen(ScreenOfDot(1) + Vector2(0, 44), 3), Color(0.95f, 0.95f, 0.95f), 0.15f}));
    EXPECT_TRUE(RegionIs(*shot, {"blue's start", AroundScreen(ScreenOfDot(11), 10), Color(0.1f, 0.1f, 0.9f), 0.25f}));
    EXPECT_TRUE(
        RegionIs(*shot, {"the red line between 3 and 4", AroundScreen((ScreenOfDot(3) + ScreenOfDot(4)) * 0.5f, 3),
                         Color(0.9f, 0.05f, 0.05f), 0.25f}));
    EXPECT_TRUE(RegionIs(
        *shot, {"the violet swirl of a portal", AroundScreen(ScreenOfDot(9), 8), Color(0.35f, 0.15f, 0.7f), 0.3f}));
    const Color ground = kit::testing::MeanColour(*shot, AroundScreen(Vector2(540, 1500), 30));
    EXPECT_LT(ground.r + ground.g + ground.b, 1.2f) << "the deep background";
    ASSERT_TRUE(w.PressHome()) << w.failure();

    // The largest board solved: every dot coloured, the sockets gone, the note over the board.
    PlayerPrefs::SetInt("currentLevel", 23);
    ASSERT_NE(EnterWithText(std::string(ShippedLevelText())), nullptr);
    ASSERT_EQ(gm->m_CurLevel, 23);
    SolveByDrags();
    ASSERT_TRUE(gm->allLinked);
    w.RunFor(0.6f);
    auto solved = w.Screenshot("linkdots_solved.png");
    EXPECT_TRUE(RegionIs(
        *solved,
        {"the note's golden plate",
         AroundScreen(GameWorld::ScreenOf(gm->tapToNext->GetComponent<engine::RectTransform>()) + Vector2(-300, 0), 6),
         Color(0.98f, 0.75f, 0.3f), 0.2f}));
    // A path start clear of the note keeps its path's colour.
    const Level& level = gm->m_Levels[23];
    size_t k = 0;
    while (k + 1 < level.connectorsXY.size() && std::fabs(ScreenOfDot(level.connectorsXY[k]).y - 960.f) < 300.f) ++k;
    EXPECT_TRUE(RegionIs(*solved, {"a path's start", AroundScreen(ScreenOfDot(level.connectorsXY[k]), 6),
                                   level.colorsXY[k] * 0.9f, 0.25f}));
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

}  // namespace
}  // namespace games::CTemplate
