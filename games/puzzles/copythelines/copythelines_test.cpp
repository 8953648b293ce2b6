// Copy The Lines played on the fixed clock, entered from its tile in the app's world: the demo, a
// figure copied right and wrong, the pencil, the pools, and the next figure.
#include "games/puzzles/copythelines/copythelines.h"

#include <algorithm>

#include "games/common/pooled_sounds.h"
#include "games/common/testing/game_test.h"

namespace games::copythelines {
namespace {

using engine::Vector2;
using kit::testing::GameWorld;

bool PlayReady(ConnectTheDotsManager* gm) {
    return gm->playArea->gameObject()->activeSelf() && gm->currentLevel &&
           gm->spawnedDots.size() == gm->currentLevel->dotPositions.size() && gm->pencilGroup->alpha() >= 1.f;
}

// The game entered, its first demo watched, the play board in with its dots.
ConnectTheDotsManager* EnterAndPlay(GameWorld& w) {
    if (!w.EnterFromTile("Copy The Lines")) return nullptr;
    auto* gm = ConnectTheDotsManager::instance.get();
    if (!gm || !w.RunUntil([gm] { return PlayReady(gm); }, 60 * 20)) return nullptr;
    return gm;
}

Vector2 DotOnScreen(ConnectTheDotsManager* gm, int i) {
    return GameWorld::ScreenOf(gm->spawnedDots[static_cast<size_t>(i)]->transform());
}

// A finger moved to a point over a few frames, as a drag reports it.
void MoveTo(GameWorld& w, Vector2 from, Vector2 to, int frames = 8) {
    for (int f = 1; f <= frames; ++f) w.Move(from + (to - from) * (static_cast<float>(f) / frames));
}

TEST(CopyTheLinesTest, TheDemoDrawsTheFigureWithTheHandThenThePlayBoardSlidesIn) {
    GameWorld w;
    ASSERT_NE(w.EnterFromTile("Copy The Lines"), nullptr) << w.failure();
    auto* gm = ConnectTheDotsManager::instance.get();
    ASSERT_NE(gm, nullptr);
    EXPECT_FALSE(gm->playArea->gameObject()->activeSelf());
    const auto& level = *gm->currentLevel;
    // The first level waits 0.75 s longer before its first line.
    w.RunFor(1.1f + 0.25f + 0.7f);
    EXPECT_TRUE(gm->drawnTutorialLines.empty());
    EXPECT_TRUE(gm->handImage->gameObject()->activeSelf() == false);
    ASSERT_TRUE(w.RunUntil([gm] { return gm->handImage->gameObject()->activeSelf(); }, 30));
    ASSERT_TRUE(w.RunUntil([&] { return gm->drawnTutorialLines.size() == level.validConnections.size(); }, 60 * 5));
    w.RunFor(0.6f);
    // Each demo line stops short of its dots by 0.4 of a dot on either side, and the hand ends on the last.
    const LinePair last = level.validConnections.back();
    auto demoDot = [gm](int i) {
        return engine::RectTransform::Of(gm->spawnedTutorialDots[static_cast<size_t>(i)].get())->anchoredPosition();
    };
    const float d = (demoDot(last.endDotIndex) - demoDot(last.startDotIndex)).magnitude();
    EXPECT_NEAR(engine::RectTransform::Of(gm->drawnTutorialLines.back().get())->sizeDelta().x, d - 0.8f * gm->dotSize,
                0.5f);
    EXPECT_LT((gm->handImage->anchoredPosition() - demoDot(last.endDotIndex)).magnitude(), gm->dotSize * 0.41f);
    ASSERT_TRUE(w.RunUntil([gm] { return PlayReady(gm); }, 60 * 5));
    EXPECT_FALSE(gm->handImage->gameObject()->activeSelf());
    EXPECT_LT((gm->playArea->anchoredPosition() - gm->playAreaDefaultAnchoredPos).magnitude(), 1.f);
    EXPECT_LT((gm->tutorialArea->anchoredPosition() - gm->tutorialDefaultAnchoredPos).magnitude(), 1.f);
    EXPECT_TRUE(w.Errors().empty());
}

TEST(CopyTheLinesTest, OneStrokeOverTheDotsInOrderCopiesTheFigureAndTheNextOneFollows) {
    GameWorld w;
    auto* gm = EnterAndPlay(w);
    ASSERT_NE(gm, nullptr) << w.failure();
    ASSERT_EQ(gm->currentLevelIndex, 0);  // the tick: 0-1, 1-2
    w.Press(DotOnScreen(gm, 0));
    EXPECT_TRUE(gm->isDrawing);
    MoveTo(w, DotOnScreen(gm, 0), DotOnScreen(gm, 1));
    EXPECT_EQ(gm->completedConnections, (std::set<std::string>{"0-1"}));
    EXPECT_EQ(gm->lastSelectedDot, 1) << "the stroke goes on from the dot it joined";
    MoveTo(w, DotOnScreen(gm, 1), DotOnScreen(gm, 2));
    EXPECT_EQ(gm->completedConnections.size(), 2u);
    EXPECT_EQ(gm->drawnLines.size(), 2u);
    EXPECT_EQ(w.log().Count("Level Complete!"), 1);
    w.Release(DotOnScreen(gm, 2));
    EXPECT_FALSE(gm->isDrawing);
    w.Frame();
    EXPECT_TRUE(gm->confettiBurst->isPlaying());

    // Four seconds on, the next figure's demo begins; the last figure is followed by the first.
    w.RunFor(4.1f);
    EXPECT_EQ(gm->currentLevelIndex, 1);
    EXPECT_EQ(gm->currentLevel, &gm->levels[1]);
    EXPECT_FALSE(gm->playArea->gameObject()->activeSelf());
    EXPECT_TRUE(gm->completedConnections.empty());
    EXPECT_TRUE(gm->drawnLines.empty());
    gm->currentLevelIndex = static_cast<int>(gm->levels.size()) - 1;
    gm->OnLevelComplete();
    w.RunFor(4.1f);
    EXPECT_EQ(gm->currentLevelIndex, 0);
    EXPECT_TRUE(w.Errors().empty());
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_EQ(kit::ConnectTheDotsAudioPoolManager::instance.get(), nullptr);
}

TEST(CopyTheLinesTest, WrongDotsAndARepeatedConnectionDrawNothing) {
    GameWorld w;
    auto* gm = EnterAndPlay(w);
    ASSERT_NE(gm, nullptr) << w.failure();
    // 0 to 2 is not a line of the tick: nothing is drawn, a wrong clip plays, at most every 0.5 s.
    w.Press(DotOnScreen(gm, 0));
    MoveTo(w, DotOnScreen(gm, 0), DotOnScreen(gm, 2));
    EXPECT_TRUE(gm->completedConnections.empty());
    const float firstWrong = gm->lastWrongSoundTime;
    EXPECT_GT(firstWrong, 0.f);
    for (int i = 0; i < 10; ++i) w.Move(DotOnScreen(gm, 2) + Vector2(i % 2 ? 3.f : -3.f, 0));
    EXPECT_FLOAT_EQ(gm->lastWrongSoundTime, firstWrong) << "no second clip within the cooldown";
    w.RunFor(0.5f);
    w.Move(DotOnScreen(gm, 2) + Vector2(2, 0));
    EXPECT_GT(gm->lastWrongSoundTime, firstWrong);
    w.Release(DotOnScreen(gm, 2));
    EXPECT_TRUE(gm->completedConnections.empty());
    EXPECT_TRUE(gm->drawnLines.empty());

    // 0 to 1, then 1 to 0 again: the second is the same connection and is refused.
    w.Press(DotOnScreen(gm, 0));
    MoveTo(w, DotOnScreen(gm, 0), DotOnScreen(gm, 1));
    w.Release(DotOnScreen(gm, 1));
    w.Press(DotOnScreen(gm, 1));
    MoveTo(w, DotOnScreen(gm, 1), DotOnScreen(gm, 0));
    w.Release(DotOnScreen(gm, 0));
    EXPECT_EQ(gm->completedConnections.size(), 1u);
    EXPECT_EQ(gm->drawnLines.size(), 1u);

    // Off the board the rubber band turns pink and the pencil goes home; back on, white again.
    w.Press(DotOnScreen(gm, 1));
    w.RunFor(0.3f);
    const Vector2 off = GameWorld::ScreenOf(gm->playArea.get()) + Vector2(0, 700);
    MoveTo(w, DotOnScreen(gm, 1), off);
    EXPECT_EQ(gm->currentLine->color, engine::Color(1, 0.7f, 0.7f, 1));
    EXPECT_FALSE(gm->isPencilActive);
    w.RunFor(0.4f);
    EXPECT_LT((gm->pencil->anchoredPosition() - gm->pencilStartPos).magnitude(), 1.f);
    MoveTo(w, off, DotOnScreen(gm, 1) + Vector2(60, 0), 4);
    EXPECT_EQ(gm->currentLine->color, engine::Color::white);
    EXPECT_TRUE(gm->isPencilActive);
    // Pressing another dot with the stroke still open ends it first, adding nothing.
    gm->StartDrawing(2, engine::RectTransform::Of(gm->spawnedDots[2].get()));
    EXPECT_EQ(gm->lastSelectedDot, 2);
    EXPECT_EQ(gm->completedConnections.size(), 1u);
    gm->EndDrawing(nullptr);
    w.Release(off);
    EXPECT_EQ(gm->completedConnections.size(), 1u);

    // A release right on a dot the stroke may join still joins it, and the last line completes the tick.
    w.Press(DotOnScreen(gm, 1));
    w.Release(DotOnScreen(gm, 2));
    EXPECT_EQ(gm->completedConnections.size(), 2u);
    EXPECT_EQ(w.log().Count("Level Complete!"), 1);
}

TEST(CopyTheLinesTest, PooledDotsAndLinesAreReusedAndNeverQueuedTwice) {
    GameWorld w;
    auto* gm = EnterAndPlay(w);
    ASSERT_NE(gm, nullptr) << w.failure();
    const size_t free = gm->dotPool.size();
    engine::GameObject* dot = gm->spawnedDots[0].get();
    gm->ReturnDotToPool(dot, gm->dotPool);
    gm->ReturnDotToPool(dot, gm->dotPool);
    EXPECT_EQ(gm->dotPool.size(), free + 1);
    EXPECT_EQ(std::count(gm->dotPool.begin(), gm->dotPool.end(), engine::Ref<engine::GameObject>(dot)), 1);
    // A dry pool makes one more under the asked parent.
    gm->dotPool.clear();
    engine::GameObject* made = gm->GetPooledDot(gm->dotPool, gm->dotsParent.get());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->activeSelf());
    EXPECT_EQ(made->transform()->parent(), gm->dotsParent->transform());
    // A dot outside the board is drawn where the whole dot still fits.
    const Vector2 clamped = gm->ClampLocalPointToContainer({5000, -5000});
    const engine::Rect r = gm->dotsParent->rect();
    EXPECT_FLOAT_EQ(clamped.x, r.width / 2 - gm->dotSize / 2);
    EXPECT_FLOAT_EQ(clamped.y, -r.height / 2 + gm->dotSize / 2);
}

TEST(CopyTheLinesTest, FromTheFourthLevelOnTheDemoDrawsWithoutTheHand) {
    GameWorld w;
    auto* gm = EnterAndPlay(w);
    ASSERT_NE(gm, nullptr) << w.failure();
    gm->currentLevelIndex = 2;
    gm->OnLevelComplete();
    w.RunFor(4.1f);
    ASSERT_EQ(gm->currentLevelIndex, 3);
    bool handSeen = false;
    w.RunUntil(
        [&] {
            handSeen = handSeen || gm->handImage->gameObject()->activeSelf();
            return PlayReady(gm);
        },
        60 * 20);
    EXPECT_FALSE(handSeen);
    EXPECT_EQ(gm->drawnTutorialLines.size(), gm->levels[3].validConnections.size());
}

TEST(CopyTheLinesTest, TheDemoBoardAboveThePlayBoardWithAStrokeUnderThePencil) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    GameWorld w;
    auto* gm = EnterAndPlay(w);
    ASSERT_NE(gm, nullptr) << w.failure();
    w.Press(DotOnScreen(gm, 0));
    w.RunFor(0.3f);  // the pencil comes to the pressed dot
    MoveTo(w, DotOnScreen(gm, 0), DotOnScreen(gm, 1));
    const Vector2 finger = (DotOnScreen(gm, 1) + DotOnScreen(gm, 2)) * 0.5f;
    MoveTo(w, DotOnScreen(gm, 1), finger, 6);
    w.RunFrames(2);
    const Vector2 nib = engine::RectTransformUtility::WorldToScreenPoint(nullptr, gm->pencil->position());
    EXPECT_LT((nib - finger).magnitude(), 40.f) << "the pencil's point at the finger";
    auto shot = w.Screenshot("copythelines_drawing.png");
    using kit::testing::AroundScreen;
    using kit::testing::AroundUI;
    const Vector2 lineMiddle = (DotOnScreen(gm, 0) + DotOnScreen(gm, 1)) * 0.5f;
    EXPECT_TRUE(kit::testing::RegionsAre(
        *shot, {
                   {"a drawn chalk line", AroundScreen(lineMiddle, 3), engine::Color(1, 1, 1)},
                   {"a dot", AroundScreen(DotOnScreen(gm, 2), 6), engine::Color(0.98f, 0.58f, 0.22f)},
               }));
    const engine::Color demo = kit::testing::MeanColour(*shot, AroundUI(gm->tutorialArea.get(), 20));
    EXPECT_GT(demo.g, demo.r + 0.1f) << "the green demo board";
    const Vector2 emptyPlay = GameWorld::ScreenOf(gm->playArea.get()) + Vector2(-300, -250);
    const engine::Color play = kit::testing::MeanColour(*shot, AroundScreen(emptyPlay, 10));
    EXPECT_GT(play.b, play.r + 0.1f) << "the slate play board";
    w.Release(DotOnScreen(gm, 1));
}

}  // namespace
}  // namespace games::copythelines
