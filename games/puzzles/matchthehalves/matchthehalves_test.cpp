// Match The Halves played on the fixed clock, entered from its tile in the app's world.
#include "games/puzzles/matchthehalves/matchthehalves.h"

#include "games/common/testing/game_test.h"

namespace games::matchthehalves {
namespace {

using engine::Vector2;
using kit::testing::GameWorld;

// Each test starts in the first level with its halves ready to drag. The manager and level
// pointers are borrowed from the running game: the manager's Instance is empty once PressHome has
// left it, so neither pointer may be used after that.
class MatchTheHalvesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(w.EnterFromTile("Match The Halves"), nullptr) << w.failure();
        gm = MatchHalvesGameManager::Instance.get();
        ASSERT_NE(gm, nullptr);
        lm = gm->levelManager.get();
        WaitForHalves();
    }
    void WaitForHalves() {
        ASSERT_TRUE(w.RunUntil(
            [this] {
                // An empty list has to count as not ready. Without this check both loops would run
                // zero times and the wait would end before any half had appeared.
                if (lm->topParts.empty()) return false;
                for (auto* list : {&lm->topParts, &lm->bottomParts})
                    for (auto& p : *list)
                        if (!p->draggingEnabled) return false;
                return true;
            },
            600))
            << "the halves pop in and become draggable";
    }
    // Returns null when no bottom half in play has the ID. Callers pass the result straight to At,
    // which dereferences it, so it must be looked up while the pair is still unmatched.
    DraggablePart* Bottom(int vehicleID) const {
        for (auto& p : lm->bottomParts)
            if (p->VehicleID == vehicleID) return p.get();
        return nullptr;
    }
    static Vector2 At(const DraggablePart* part) { return GameWorld::ScreenOf(part->RectTransform.get()); }
    // Both positions are read before the drag starts, so the target is where the other half stood
    // at that moment.
    void DragOnto(DraggablePart* from, Vector2 to) { w.Drag(At(from), to, 20); }

    GameWorld w;
    MatchHalvesGameManager* gm = nullptr;
    MatchTheHalvesLevelManager* lm = nullptr;
};

// The ids start out ascending, so sorting the shuffled list must give them back exactly. A lost or
// doubled id fails the comparison. The order itself is not tested, and for n = 1 there is only
// one.
TEST(MatchTheHalvesRulesTest, AShuffleKeepsEveryIdOnce) {
    for (int n : {1, 2, 4, 7}) {
        std::vector<int> ids(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) ids[static_cast<size_t>(i)] = i;
        std::vector<int> shuffled = MatchTheHalvesLevelManager::ShuffleList(ids);
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, ids);
    }
}

TEST_F(MatchTheHalvesTest, AHalfDroppedOnTheWrongHalfGoesBackAndOnItsPartnerMergesIntoTheVehicle) {
    ASSERT_EQ(lm->topParts.size(), 2u);
    // The halves sit in centred slots a pitch apart.
    const float p = lm->Pitch();
    EXPECT_NEAR(lm->topParts[0]->DummyParent->GetComponent<engine::RectTransform>()->anchoredPosition().x, -p / 2,
                0.01f);
    DraggablePart* top = lm->topParts[0].get();
    // The first level has two vehicles with the IDs 0 and 1, so 1 - id names the other one.
    DraggablePart* wrong = Bottom(1 - top->VehicleID);
    const Vector2 home = top->RectTransform->anchoredPosition();
    DragOnto(top, At(wrong));
    EXPECT_FALSE(top->matched);
    // Gives the half time to travel back before its position is compared with where it began.
    w.RunFor(0.4f);
    EXPECT_NEAR((top->RectTransform->anchoredPosition() - home).magnitude(), 0.f, 0.5f) << "back to its slot";
    EXPECT_EQ(gm->TutorialManager()->wrongAttemptCounter, 1);
    // Onto its partner: both halves go and the whole vehicle pops up in the row of pictures.
    const size_t idleTop = gm->poolManager->topPool.size(), idleBottom = gm->poolManager->bottomPool.size();
    DragOnto(top, At(Bottom(top->VehicleID)));
    EXPECT_TRUE(top->matched);
    EXPECT_EQ(lm->topParts.size(), 1u);
    EXPECT_EQ(lm->matchedCount, 1);
    w.RunFor(0.5f);
    EXPECT_EQ(gm->poolManager->topPool.size(), idleTop + 1) << "the matched halves' holders go back to the pool";
    EXPECT_EQ(gm->poolManager->bottomPool.size(), idleBottom + 1);
    ASSERT_EQ(lm->completedImages.size(), 1u);
    // The part is still read after its match. Its holder has gone back to the pool, as checked
    // above, and its VehicleID still picks the vehicle from the level's list.
    EXPECT_EQ(lm->completedImages[0]->GetComponent<engine::Image>()->sprite,
              lm->levels[0].vehicles[static_cast<size_t>(top->VehicleID)].fullSprite);
    // The bottom half dragged up onto its top half works the same.
    DraggablePart* lastBottom = lm->bottomParts[0].get();
    DraggablePart* lastTop = lm->topParts[0].get();
    DragOnto(lastBottom, At(lastTop));
    EXPECT_EQ(lm->matchedCount, 2);
    // The finished level flies out and the next one comes in.
    EXPECT_TRUE(w.RunUntil([this] { return gm->confettiPrefab->isPlaying(); }, 300)) << "confetti for the level";
    // The level number changes before the new halves can be dragged, so the test waits for the
    // number first and then for the halves.
    ASSERT_TRUE(w.RunUntil([this] { return gm->CurrentLevel == 1; }, 600));
    WaitForHalves();
    EXPECT_EQ(lm->topParts.size(), 3u);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(MatchTheHalvesTest, OnlyARealOverlapWithThePartnerCountsAsAHit) {
    DraggablePart* top = lm->topParts[0].get();
    DraggablePart* partner = Bottom(top->VehicleID);
    const Vector2 at = partner->RectTransform->anchoredPosition();
    const float width = top->RectTransform->rect().width;
    struct Case {
        Vector2 offset;
        bool hit;
    };
    // A half is as wide as `width` and 90 high. Shifted by exactly its width it only touches its
    // partner, which is no hit, while one unit less is. The offset (width - 1, 89) leaves an
    // overlap of 1 by 1 in the corner and still counts. At (0, 300) the halves line up sideways
    // but are too far apart in height.
    for (const Case& c : {Case{{width, 0}, false}, Case{{width - 1.f, 0}, true}, Case{{0, 0}, true},
                          Case{{-width, 0}, false}, Case{{width - 1.f, 89.f}, true}, Case{{0, 300}, false}}) {
        top->RectTransform->SetAnchoredPosition(at + c.offset);
        EXPECT_EQ(top->CheckOverlap(), c.hit) << c.offset.x << ", " << c.offset.y;
    }
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(MatchTheHalvesTest, TheHandGlidesFromATopHalfToItsBottomHalfUntilThatPairIsMatched) {
    MatchTheHalvesTutorialManager* t = gm->TutorialManager();
    ASSERT_TRUE(w.RunUntil([t] { return t->tutorialActive && t->currentHandInstance; }, 120));
    DraggablePart* top = lm->topParts[0].get();
    EXPECT_EQ(t->currentTutorialVehicle, top->VehicleID) << "the leftmost top half is shown first";
    engine::GameObject* hand = t->currentHandInstance.get();
    // A short wait first, so that the starting height is taken while the hand is still at the top
    // half. The 1.1 seconds after it cover the glide down.
    w.RunFor(0.35f);
    const float startY = hand->transform()->position().y;
    EXPECT_NEAR(hand->transform()->position().x, top->transform()->position().x, 1.f);
    w.RunFor(1.1f);
    EXPECT_LT(hand->transform()->position().y, startY) << "it glides down to the bottom half";
    EXPECT_NEAR(hand->transform()->position().x, Bottom(top->VehicleID)->transform()->position().x, 30.f);
    DragOnto(top, At(Bottom(top->VehicleID)));
    w.RunFrames(3);
    // The ID is optional, so it is checked before it is read. The fatal assertion stops the test
    // here if no pair is being shown.
    ASSERT_TRUE(t->currentTutorialVehicle.has_value());
    EXPECT_NE(*t->currentTutorialVehicle, top->VehicleID) << "the next pair follows";
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_FALSE(MatchHalvesGameManager::Instance);
}

TEST_F(MatchTheHalvesTest, EveryLevelIsWinnableAndTheCycleStartsAgain) {
    const int levels = static_cast<int>(lm->levels.size());
    ASSERT_GE(levels, 8);
    // Runs one round more than there are levels. With eight levels the last round has level = 8
    // and 8 % 8 = 0, so the first level is played a second time to prove the wrap.
    for (int level = 0; level <= levels; ++level) {
        EXPECT_EQ(gm->CurrentLevel, level % levels);
        EXPECT_EQ(lm->topParts.size(), lm->levels[static_cast<size_t>(level % levels)].vehicles.size());
        // A matched half leaves the list, so the first entry is a new one each time and the loop
        // ends when the level is cleared. If a drop does not match, the assertion below leaves the
        // test, which keeps this from running for ever.
        while (!lm->topParts.empty()) {
            DraggablePart* top = lm->topParts[0].get();
            DragOnto(top, At(Bottom(top->VehicleID)));
            ASSERT_TRUE(top->matched) << "level " << level;
            w.RunFor(0.4f);
        }
        if (level == levels) break;
        ASSERT_TRUE(w.RunUntil([this, level, levels] { return gm->CurrentLevel == (level + 1) % levels; }, 600));
        WaitForHalves();
    }
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(MatchTheHalvesTest, TheHalvesShowTheirVehiclesOverTheSky) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    DraggablePart* top = lm->topParts[0].get();
    DragOnto(top, At(Bottom(top->VehicleID)));
    w.RunFor(0.6f);
    auto shot = w.Screenshot("matchthehalves.png");
    // The expected colour is about the middle of the backdrop's sky gradient, between (0.55, 0.8,
    // 1) and (0.85, 0.95, 1). Changing those two colours means changing this one.
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"the sky", kit::testing::AroundScreen({540, 1500}, 10), engine::Color(0.7f, 0.88f, 1.f), 0.12f}));
    const Vector2 picture = GameWorld::ScreenOf(lm->completedImages[0]->GetComponent<engine::RectTransform>());
    const float share =
        kit::testing::ShareOf(*shot, kit::testing::AroundScreen(picture, 60), engine::Color(0.7f, 0.88f, 1.f), 0.1f);
    EXPECT_LT(share, 0.8f) << "the whole vehicle stands in the row of pictures";
}

}  // namespace
}  // namespace games::matchthehalves
