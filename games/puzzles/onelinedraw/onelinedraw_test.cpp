// One Line Draw played on the fixed clock with scripted drags, entered from its tile in the app's world.
#include "games/puzzles/onelinedraw/onelinedraw.h"

#include <string>
#include <vector>

#include "games/common/testing/game_test.h"

namespace games::onelinedraw {
namespace {

using kit::testing::GameWorld;

// Looked up on each call because every visit to the game has its own manager: a pointer taken
// before going home must not be used after coming back.
OneLineDrawGameManager* Manager() { return OneLineDrawGameManager::instance.get(); }

// Finds the point by the id in w, not by its position in the list. An unknown id gives the zero
// vector, so a mistyped id drags to a corner instead of failing.
engine::Vector2 ScreenOfPoint(const OneLineDraw::Level& level, int id) {
    for (const auto& p : level.Points)
        if (static_cast<int>(p.w) == id) return GameWorld::ScreenOf({p.x, p.y, 0});
    return {};
}

// Holds the finger down at the first point and slides it through the others, a few frames a leg.
void Stroke(GameWorld& w, const std::vector<int>& ids, bool lift = true) {
    const auto& level = Manager()->_level;
    // Needs at least one id, since the first is where the finger goes down.
    engine::Vector2 at = ScreenOfPoint(level, ids[0]);
    w.Press(at);
    w.Frame();
    for (size_t i = 1; i < ids.size(); ++i) {
        const engine::Vector2 to = ScreenOfPoint(level, ids[i]);
        // Six moves a leg, each followed by a frame, let the game see the finger on its way; the
        // sixth lands exactly on the target.
        for (int k = 1; k <= 6; ++k) {
            w.Move(at + (to - at) * (k / 6.f));
            w.Frame();
        }
        at = to;
    }
    // With lift false the finger stays down, so a test can look at the unfinished stroke. The
    // caller then has to release it.
    if (lift) {
        w.Release(at);
        w.Frame();
    }
}

// The stroke the level's edge list is in order of: the figure drawn whole.
std::vector<int> Solution(const OneLineDraw::Level& level) {
    // Works only for a level whose edges are listed as a trail: the first edge's start, then each
    // edge's end. The house's 8 edges give 9 ids.
    std::vector<int> ids{level.Edges[0].x};
    for (const auto& e : level.Edges) ids.push_back(e.y);
    return ids;
}

int FilledCount() {
    int n = 0;
    for (const auto& [key, edge] : Manager()->edges) n += edge->Filled;
    return n / 2;  // every edge is stored both ways
}

TEST(OneLineDrawTest, AFigureTracedWithoutLiftingWinsAndTheNextLevelIsKept) {
    GameWorld w;
    ASSERT_NE(w.EnterFromTile("One Line Draw"), nullptr) << w.failure();
    auto* gm = Manager();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->currentLevelIndex, 0);
    EXPECT_EQ(gm->levelLabel->text, "Level 1");
    // The triangle from its second point round, against the list's direction for the first edge.
    Stroke(w, {1, 0, 2, 1}, false);
    // All three edges are filled, stored as six entries, yet the win has to wait for the lift.
    EXPECT_EQ(FilledCount(), 3);
    EXPECT_FALSE(gm->hasGameFinished) << "won only when the finger is lifted";
    w.Release(ScreenOfPoint(gm->_level, 1));
    w.Frame();
    EXPECT_TRUE(gm->hasGameFinished);
    EXPECT_FALSE(gm->_highlight->enabled());
    // The win plays for about two seconds before the next level appears, so 2.1 seconds is just
    // past its end.
    w.RunFor(2.1f);
    EXPECT_EQ(gm->currentLevelIndex, 1);
    // The new index is already saved at this point, before the player leaves, which is why the
    // second visit below opens on Square.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kLevelKey), 1);
    EXPECT_EQ(gm->_level.name, "Square");
    EXPECT_EQ(FilledCount(), 0);
    EXPECT_FALSE(gm->hasGameFinished);
    ASSERT_TRUE(w.PressHome()) << w.failure();

    ASSERT_NE(w.EnterFromTile("One Line Draw"), nullptr) << w.failure();
    EXPECT_EQ(Manager()->currentLevelIndex, 1) << "the level survives between visits";
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_TRUE(w.Errors().empty());
}

TEST(OneLineDrawTest, DeadEndsDrawNothingAndALiftShortOfTheFigureWipesIt) {
    GameWorld w;
    // The level is set before the tile is opened, because the game takes its starting level from
    // the stored value as it is entered.
    engine::PlayerPrefs::SetInt(kLevelKey, 1);  // the square: 0 (0,0), 1 (2,0), 2 (2,2), 3 (0,2)
    ASSERT_NE(w.EnterFromTile("One Line Draw"), nullptr) << w.failure();
    auto* gm = Manager();
    auto* anim = gm->mainCamera->gameObject()->GetComponent<engine::Animation>();

    // A press on empty paper and a lift: nothing to wipe, no camera move.
    w.Tap(GameWorld::ScreenOf({0, 0.3f, 0}));
    w.Frame();
    EXPECT_FALSE(anim->IsPlaying("CameraAnim"));

    // Back over the drawn edge, then across to a point no undrawn edge joins: the stroke stays at 1.
    Stroke(w, {0, 1, 0, 1, 3}, false);
    // Only edge 0-1 counts. Going back over it adds nothing, and the square has no edge from 1 to
    // 3.
    EXPECT_EQ(FilledCount(), 1);
    EXPECT_EQ(gm->currentId, 1);
    // On from where it ended.
    Stroke(w, {3, 1, 2}, false);
    // The stroke was still at 1, so starting from 3 adds nothing and passing through 1 to 2 adds
    // one edge, two of the four.
    EXPECT_EQ(FilledCount(), 2);
    EXPECT_EQ(gm->currentId, 2);
    w.Release(ScreenOfPoint(gm->_level, 2));
    w.Frame();
    EXPECT_EQ(FilledCount(), 0);
    // An id of -1 means that no stroke is in progress; 0 would not do, as it is a real point.
    EXPECT_EQ(gm->currentId, -1);
    EXPECT_FALSE(gm->hasGameFinished);
    EXPECT_TRUE(anim->IsPlaying("CameraAnim"));
    EXPECT_FLOAT_EQ(anim->GetState("CameraAnim")->speed, 1.5f);
    // The 0.36 second shake at speed 1.5 takes 0.24 seconds, so half a second is well past its
    // end.
    w.RunFor(0.5f);
    EXPECT_NEAR(gm->mainCamera->transform()->localPosition().x, 0.f, 1e-3f) << "the shake ends where it began";
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(OneLineDrawTest, TheLastLevelWonStartsOverAtTheFirst) {
    GameWorld w;
    // Starts on the last figure, counted from the list so that the test still holds when figures
    // are added.
    engine::PlayerPrefs::SetInt(kLevelKey, static_cast<int>(Figures().size()) - 1);
    ASSERT_NE(w.EnterFromTile("One Line Draw"), nullptr) << w.failure();
    auto* gm = Manager();
    Stroke(w, Solution(gm->_level));
    ASSERT_TRUE(gm->hasGameFinished);
    w.RunFor(2.1f);
    EXPECT_EQ(gm->currentLevelIndex, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kLevelKey), 0);
    EXPECT_TRUE(w.log().Contains("All levels completed, restarting from the first level."));
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(OneLineDrawTest, AStoredLevelPastTheListIsClampedToIt) {
    const int count = static_cast<int>(Figures().size());
    // One value lies past the end and one below zero; they must open the last and the first level,
    // each with a message in the log. Each case gets a fresh world so that nothing carries over.
    for (const auto& [stored, played] : {std::pair{count + 7, count - 1}, std::pair{-3, 0}}) {
        GameWorld w;
        engine::PlayerPrefs::SetInt(kLevelKey, stored);
        ASSERT_NE(w.EnterFromTile("One Line Draw"), nullptr) << w.failure();
        EXPECT_EQ(Manager()->currentLevelIndex, played);
        EXPECT_EQ(Manager()->_level.name, Figures()[static_cast<size_t>(played)].name);
        EXPECT_TRUE(w.log().Contains("is not in the list of"));
        ASSERT_TRUE(w.PressHome()) << w.failure();
    }
}

TEST(OneLineDrawTest, ASkipDuringTheWinMovesOnOnceNotTwice) {
    GameWorld w;
    ASSERT_NE(w.EnterFromTile("One Line Draw"), nullptr) << w.failure();
    auto* gm = Manager();
    Stroke(w, Solution(gm->_level));
    ASSERT_TRUE(gm->hasGameFinished);
    // One second in, the win is still playing, so the skip arrives before the win's own move to
    // the next level.
    w.RunFor(1.f);
    ASSERT_TRUE(shell::RewardHooks::Run("SkipLevel"));
    EXPECT_EQ(gm->currentLevelIndex, 1);
    // Three seconds have now passed since the win, beyond the moment at which it would have
    // advanced. An index of 2 here would mean that both had moved the level on.
    w.RunFor(2.f);
    EXPECT_EQ(gm->currentLevelIndex, 1) << "the win's own last step must not skip the level just shown";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kLevelKey), 1);
    // The new level plays.
    Stroke(w, Solution(gm->_level));
    EXPECT_TRUE(gm->hasGameFinished);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(OneLineDrawTest, TheHintDrawsTheFigureInItsOrderThenWipesIt) {
    GameWorld w;
    engine::PlayerPrefs::SetInt(kLevelKey, 15);  // the house, 8 edges
    ASSERT_NE(w.EnterFromTile("One Line Draw"), nullptr) << w.failure();
    auto* gm = Manager();
    ASSERT_EQ(gm->_level.name, "House");

    ASSERT_TRUE(shell::RewardHooks::Run("ActivateHint"));
    EXPECT_TRUE(gm->ishintActive);
    // The reward handler has already cleared the flag, so no second hint is waiting.
    EXPECT_FALSE(gm->isHintRewarded);
    gm->ShowRewardedAd("Hint");
    EXPECT_TRUE(w.log().Contains("Unknown ad type: Hint")) << "a second hint is refused";
    // Tells whether edge i shows the hint colour by comparing the start of its gradient with the
    // template's. Edges are stored under both directions, so the listed one finds its entry.
    auto lit = [gm](int i) {
        const auto& e = gm->_level.Edges[static_cast<size_t>(i)];
        return gm->edges[{e.x, e.y}]->_line->colorGradient.Evaluate(0) == gm->_edgePrefab->_hintcolor.Evaluate(0);
    };
    // This comes to 1.15 seconds: a half-second lead, two steps of 0.3 and a small margin. The
    // first two edges must be lit and the fourth not yet; the third is left unchecked.
    w.RunFor(0.5f + 0.3f * 2 + 0.05f);
    EXPECT_TRUE(lit(0));
    EXPECT_TRUE(lit(1));
    EXPECT_FALSE(lit(3)) << "the edges light in the list's order";
    // Drawing is refused while the hint shows.
    Stroke(w, {gm->_level.Edges[5].x, gm->_level.Edges[5].y});
    EXPECT_EQ(FilledCount(), 0);
    // Eight steps of 0.3 and another 0.6 seconds take the hint past its last edge and the wipe
    // that follows.
    w.RunFor(0.3f * 8 + 0.6f);
    EXPECT_FALSE(gm->ishintActive);
    EXPECT_FALSE(lit(0)) << "wiped once shown";
    EXPECT_TRUE(w.log().Contains("Hint Finished"));
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

// The hint runs over several seconds, so a skip can replace the edges while it is under way. The
// old walk must stop with the old level, and must not leave drawing blocked.
TEST(OneLineDrawTest, ALevelRebuiltUnderTheHintEndsItAndDrawingResumes) {
    GameWorld w;
    engine::PlayerPrefs::SetInt(kLevelKey, 15);
    ASSERT_NE(w.EnterFromTile("One Line Draw"), nullptr) << w.failure();
    auto* gm = Manager();
    ASSERT_TRUE(shell::RewardHooks::Run("ActivateHint"));
    w.RunFor(1.f);
    ASSERT_TRUE(gm->ishintActive);
    ASSERT_TRUE(shell::RewardHooks::Run("SkipLevel"));
    EXPECT_FALSE(gm->ishintActive);
    // Longer than the rest of the old walk would have needed, so a walk still running would have
    // lit some of the new edges by now.
    w.RunFor(3.f);
    for (const auto& [key, edge] : gm->edges)
        EXPECT_EQ(edge->_line->colorGradient.Evaluate(0), gm->_edgePrefab->_startColor.Evaluate(0))
            << "the new level's edges are not lit by the old walk";
    Stroke(w, Solution(gm->_level));
    EXPECT_TRUE(gm->hasGameFinished);
    EXPECT_TRUE(w.Errors().empty());
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(OneLineDrawTest, HintAndSkipShowWhileARewardedAdIsReadyAndTheHintButtonPlaysIt) {
    GameWorld w;
    ASSERT_NE(w.EnterFromTile("One Line Draw"), nullptr) << w.failure();
    auto* gm = Manager();
    w.RunFor(1.f);
    // No ad may be ready yet, so this checks only that the buttons agree with the shell, not that
    // they are shown.
    EXPECT_EQ(gm->hintButton->activeSelf(), shell::IsRewardedLoaded());
    EXPECT_EQ(gm->SkipButton->activeSelf(), shell::IsRewardedLoaded());
    // Waits for an ad to load; the extra frame afterwards gives the game a chance to show its
    // buttons.
    ASSERT_TRUE(w.RunUntil([] { return shell::IsRewardedLoaded(); }, 60 * 20));
    w.Frame();
    ASSERT_TRUE(gm->hintButton->activeSelf());
    // A press on the button is no press on the figure below it.
    w.TapRect(gm->hintButton->GetComponent<engine::RectTransform>());
    EXPECT_EQ(gm->currentId, -1);
    // The hint starts only once the ad has been played through, so the wait has to carry the world
    // through the ad as well.
    ASSERT_TRUE(w.RunThroughAdsUntil([gm] { return gm->ishintActive; }, 60 * 40));
    EXPECT_TRUE(w.log().Contains("Showing rewarded ad of type: Hint"));
    ASSERT_TRUE(w.RunUntil([gm] { return !gm->ishintActive; }, 60 * 10));
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(OneLineDrawTest, AStrokeInProgressShowsDrawnAndUndrawnEdgesOnThePaper) {
    // The test reads pixels, so it is skipped where nothing can be rendered.
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    GameWorld w;
    engine::PlayerPrefs::SetInt(kLevelKey, 15);  // the house
    ASSERT_NE(w.EnterFromTile("One Line Draw"), nullptr) << w.failure();
    auto* gm = Manager();
    const auto& level = gm->_level;
    // Draws the floor, the right wall and the ceiling, 0 to 1 to 2 to 3, and keeps the finger down
    // because a lift would wipe them before the picture is taken.
    Stroke(w, {level.Edges[0].x, level.Edges[0].y, level.Edges[1].y, level.Edges[2].y}, false);
    auto shot = w.Screenshot("onelinedraw_stroke.png");
    // An edge's middle is sampled because beads cover its ends. In the house, edge 1 is the drawn
    // right wall and edge 6 the undrawn left slope of the roof.
    auto middle = [&](int edge) {
        const auto& e = level.Edges[static_cast<size_t>(edge)];
        return (ScreenOfPoint(level, e.x) + ScreenOfPoint(level, e.y)) * 0.5f;
    };
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"a drawn edge", kit::testing::AroundScreen(middle(1), 4),
                                               gm->_edgePrefab->_activeColor.Evaluate(0.5f), 0.2f}));
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"an undrawn edge", kit::testing::AroundScreen(middle(6), 4),
                                               gm->_edgePrefab->_startColor.Evaluate(0.5f), 0.15f}));
    // Point 4 is the tip of the roof, which the stroke has not reached. The expected shade lies
    // between the bead's white centre and its greyer edge.
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"a point's bead", kit::testing::AroundScreen(ScreenOfPoint(level, 4), 6),
                                               engine::Color(0.93f, 0.93f, 0.96f), 0.12f}));
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"the paper", kit::testing::AroundScreen({540, 1500}, 20), engine::Color(0.97f, 0.92f, 0.88f), 0.08f}));
    // Ends the press before going home, so the finger is not still down when the home button is
    // used.
    w.Release(ScreenOfPoint(level, level.Edges[2].y));
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

}  // namespace
}  // namespace games::onelinedraw
