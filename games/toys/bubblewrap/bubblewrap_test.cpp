// Bubble wrap on the fixed clock: a slide bursts each bubble once, the count, the refill at 132
// bursts, and how the sheet looks.
#include "games/toys/bubblewrap/bubblewrap.h"

#include <gtest/gtest.h>

#include "games/common/testing/game_test.h"

namespace games::bubblewrap {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

class BubbleWrapTest : public ::testing::Test {
protected:
    explicit BubbleWrapTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}) {}
    void Enter() {
        tree = toy.EnterFromTile("Bubble Wrap");
        ASSERT_NE(tree, nullptr) << toy.failure();
        toy.RunFrames(1);
        sheet = tree->GetComponentInChildren<BubbleWrapParent>();
        bubbles = tree->GetComponentsInChildren<BubbleWrap>();
        count = toy.Find("Count")->GetComponent<engine::Text>();
    }
    int Burst() {
        int n = 0;
        for (auto* b : bubbles) n += b->burst();
        return n;
    }
    Vector2 At(int i) { return kit::testing::GameWorld::ScreenOf(bubbles[i]->transform()->position()); }

    kit::testing::GameWorld toy;
    GameObject* tree = nullptr;
    BubbleWrapParent* sheet = nullptr;
    std::vector<BubbleWrap*> bubbles;
    engine::Text* count = nullptr;
};

TEST_F(BubbleWrapTest, ASlideBurstsEachBubbleOnceAndCounts) {
    Enter();
    ASSERT_EQ(bubbles.size(), 132u);
    // Along the bottom row and back: the way back finds only burst bubbles.
    toy.Press(At(0));
    for (int i = 1; i < 11; ++i) toy.Move(At(i));
    for (int i = 9; i >= 0; --i) toy.Move(At(i));
    toy.Release(At(0));
    EXPECT_EQ(Burst(), 11);
    EXPECT_EQ(count->text, "11");
    EXPECT_EQ(sheet->resetcounter, 11);
    EXPECT_EQ(bubbles[3]->renderer->sprite(), bubbles[3]->explodedBubble);
}

TEST_F(BubbleWrapTest, The132ndBurstRefillsTheSheetAndTheCountGoesOn) {
    Enter();
    for (int i = 0; i < 131; ++i) bubbles[i]->Pop();
    EXPECT_EQ(Burst(), 131);
    EXPECT_EQ(count->text, "131");
    bubbles[131]->Pop();
    EXPECT_EQ(Burst(), 0) << "the sheet is whole again at once";
    EXPECT_EQ(sheet->resetcounter, 0);
    EXPECT_EQ(count->text, "132");
    EXPECT_EQ(bubbles[5]->renderer->sprite(), bubbles[5]->bubble);
    toy.Tap(At(5));
    EXPECT_EQ(count->text, "133");
    // A counter that is not a number is logged and counts from 0.
    count->text = "lots";
    bubbles[7]->Pop();
    EXPECT_EQ(count->text, "1");
}

class BubbleWrapScreenshot : public BubbleWrapTest {
protected:
    BubbleWrapScreenshot() : BubbleWrapTest(360, 640) {}
    void SetUp() override {
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    }
};

TEST_F(BubbleWrapScreenshot, ClearBubblesOnBlueWrapAndABurstRow) {
    Enter();
    toy.Press(At(66));
    for (int i = 67; i < 77; ++i) toy.Move(At(i));
    toy.Release(At(76));
    toy.RunFrames(2);
    auto shot = toy.Screenshot("bubblewrap.png");
    ASSERT_TRUE(shot);
    using kit::testing::AroundScreen;
    // The bright highlight of a whole bubble, and the flatter look of a burst one beside the sheet's blue.
    Vector2 whole = At(30), burst = At(70);
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"a whole bubble", AroundScreen(whole, 6), Color(0.85f, 0.9f, 0.98f), 0.16f, 0.6f}));
    EXPECT_TRUE(kit::testing::Differ(*shot, AroundScreen(whole + Vector2(-4, 5), 4),
                                     AroundScreen(burst + Vector2(-4, 5), 4), 0.05f));
    EXPECT_TRUE(kit::testing::NotBlank(*shot));
}

}  // namespace
}  // namespace games::bubblewrap
