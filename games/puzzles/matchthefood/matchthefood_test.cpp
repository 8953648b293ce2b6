// Match The Food played on the fixed clock, entered from its tile in the app's world.
#include "games/puzzles/matchthefood/matchthefood.h"

#include <filesystem>
#include <set>

#include "games/common/pooled_sounds.h"
#include "games/common/spoken_clips.h"
#include "games/common/testing/game_test.h"
#include "games/puzzles/matchthefood/matchthefood_art.h"

namespace games::matchthefood {
namespace {

using engine::Vector2;
using kit::testing::GameWorld;

// The game entered and played through its loading cover and start-up until the options stand in
// their row.
MatchTheFoodManager* EnterAndLoad(GameWorld& w) {
    if (!w.EnterFromTile("Match The Food")) return nullptr;
    auto* gm = MatchTheFoodManager::ins.get();
    if (!gm) return nullptr;
    w.RunUntil([gm] { return gm->levelsLoaded() == 1; });
    w.RunFor(1.5f);
    return gm;
}

DraggableFood* Option(MatchTheFoodManager* gm, bool right, int skip = 0) {
    for (auto& f : gm->currentFoods)
        if (f && f->IsCorrect() == right && skip-- == 0) return f.get();
    return nullptr;
}

void DragToPlate(GameWorld& w, MatchTheFoodManager* gm, DraggableFood* food) {
    w.Drag(GameWorld::ScreenOf(food), GameWorld::ScreenOf(gm->plateArea.get()), 20);
}

TEST(MatchTheFoodTest, TheRightFoodFliesOntoThePlateWithConfettiAndTheNextLevelFollows) {
    GameWorld w;
    auto* gm = EnterAndLoad(w);
    ASSERT_NE(gm, nullptr) << w.failure();
    EXPECT_FALSE(w.Find("LoadingPanel")->activeSelf());
    ASSERT_EQ(gm->currentFoods.size(), gm->foodData->levels[0].foodOptions.size());
    EXPECT_EQ(gm->thoughtBubbleImage->sprite, gm->foodData->levels[0].targetFood);

    DraggableFood* right = Option(gm, true);
    ASSERT_NE(right, nullptr);
    DragToPlate(w, gm, right);
    EXPECT_TRUE(gm->levelSolved());
    EXPECT_FALSE(gm->tutorialActive);
    w.RunFor(0.3f);
    EXPECT_TRUE(gm->confettiEffect->isPlaying());
    EXPECT_LT((right->transform()->position() - gm->plateArea->transform()->position()).magnitude(), 1.f);
    EXPECT_FALSE(right->canDrag);

    // The name, the praise, then the loading cover and the whole start-up again before level 2.
    ASSERT_TRUE(w.RunUntil([gm] { return gm->currentLevel == 1; }, 60 * 5));
    EXPECT_TRUE(w.Find("LoadingPanel")->activeSelf());
    ASSERT_TRUE(w.RunUntil([gm] { return gm->levelsLoaded() == 2; }, 60 * 10));
    EXPECT_EQ(gm->thoughtBubbleImage->sprite, gm->foodData->levels[1].targetFood);

    // After the last level the first follows.
    gm->currentLevel = static_cast<int>(gm->foodData->levels.size()) - 1;
    gm->NextLevel();
    EXPECT_EQ(gm->currentLevel, 0);
    ASSERT_TRUE(w.RunUntil([gm] { return gm->levelsLoaded() == 3; }, 60 * 10));
    EXPECT_TRUE(w.Errors().empty());
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_EQ(kit::AudioPoolManager::instance.get(), nullptr);
}

TEST(MatchTheFoodTest, AWrongFoodIsRefusedAndGreyedAndTheSecondWrongDropShowsTheHand) {
    GameWorld w;
    auto* gm = EnterAndLoad(w);
    ASSERT_NE(gm, nullptr) << w.failure();
    gm->ResetTutorial();  // no scheduled hint in the way
    gm->tutorialActive = true;

    DraggableFood* wrong = Option(gm, false);
    const Vector2 home = GameWorld::ScreenOf(wrong);
    DragToPlate(w, gm, wrong);
    EXPECT_FALSE(gm->levelSolved());
    EXPECT_EQ(gm->wrongDropCount, 1);
    EXPECT_EQ(wrong->transform()->parent(), gm->foodParent->transform());
    EXPECT_LT((GameWorld::ScreenOf(wrong) - home).magnitude(), 2.f);
    w.RunFor(0.6f);
    EXPECT_FALSE(wrong->canDrag);
    EXPECT_FLOAT_EQ(wrong->foodImage->color.a, 0.5f);

    // A locked option does not move, yet released over the plate it still counts as a wrong drop.
    DragToPlate(w, gm, wrong);
    EXPECT_LT((GameWorld::ScreenOf(wrong) - home).magnitude(), 2.f);
    EXPECT_EQ(gm->wrongDropCount, 0);  // the second wrong drop showed the hand and restarted the count
    EXPECT_TRUE(gm->tutorialHand->gameObject()->activeSelf());

    // Released away from the plate, an option snaps back and can be dragged again once its shake ends.
    DraggableFood* other = Option(gm, false, 1);
    ASSERT_NE(other, nullptr);
    const Vector2 otherHome = GameWorld::ScreenOf(other);
    w.Drag(otherHome, otherHome + Vector2(0, -160), 20);
    EXPECT_LT((GameWorld::ScreenOf(other) - otherHome).magnitude(), 2.f);
    w.RunFor(0.6f);
    EXPECT_TRUE(other->canDrag);
    EXPECT_FLOAT_EQ(other->foodImage->color.a, 1.f);
    EXPECT_EQ(gm->currentLevel, 0);
}

TEST(MatchTheFoodTest, ALevelTakesItsRightDropOnceEvenIfTheFoodIsGrabbedInFlight) {
    GameWorld w;
    auto* gm = EnterAndLoad(w);
    ASSERT_NE(gm, nullptr) << w.failure();
    DraggableFood* right = Option(gm, true);
    DragToPlate(w, gm, right);
    ASSERT_TRUE(gm->levelSolved());
    // During its flight the food cannot be dragged again, and a second drop changes nothing.
    w.Frame();
    const Vector2 plate = GameWorld::ScreenOf(gm->plateArea.get());
    w.Drag(GameWorld::ScreenOf(right), plate + Vector2(10, 0), 4);
    gm->OnFoodDropped(right);
    ASSERT_TRUE(w.RunUntil([gm] { return gm->levelsLoaded() == 2; }, 60 * 15));
    w.RunFor(3.f);
    EXPECT_EQ(gm->currentLevel, 1);
}

TEST(MatchTheFoodTest, EveryLevelHasItsFoodAmongItsOptionsOnce) {
    GameWorld w;
    ASSERT_NE(w.EnterFromTile("Match The Food"), nullptr) << w.failure();
    auto* gm = MatchTheFoodManager::ins.get();
    const auto& levels = gm->foodData->levels;
    ASSERT_GE(levels.size(), 12u);
    std::set<const engine::Sprite*> foods;
    for (size_t i = 0; i < levels.size(); ++i) {
        const FoodLevel& level = levels[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        ASSERT_GE(level.correctIndex, 0);
        ASSERT_LT(level.correctIndex, static_cast<int>(level.foodOptions.size()));
        EXPECT_EQ(level.foodOptions[static_cast<size_t>(level.correctIndex)], level.targetFood);
        EXPECT_EQ(std::set(level.foodOptions.begin(), level.foodOptions.end()).size(), level.foodOptions.size());
        ASSERT_NE(level.correctFoodNameClip, nullptr);
        foods.insert(level.targetFood.get());
    }
    EXPECT_GE(foods.size(), 12u);
    // Every food's name is spoken at build time (a missing file would play a soft tone instead).
    for (int i = 0; i < art::kFoodCount; ++i) {
        const char* name = art::FoodName(static_cast<art::Food>(i));
        EXPECT_TRUE(std::filesystem::exists(kit::SpokenClipsFolder() / "matchthefood" / kit::SpokenClipFileName(name)))
            << name;
    }
}

TEST(MatchTheFoodTest, TheCatThinksOfTheFoodAboveThePlateAndTheRow) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    GameWorld w;
    auto* gm = EnterAndLoad(w);
    ASSERT_NE(gm, nullptr) << w.failure();
    using kit::testing::AroundUI;
    // The first level's hint: the hand on its way from the apple to the plate.
    gm->ResetTutorial();
    gm->tutorialActive = true;
    gm->ShowTutorial();
    w.RunFor(0.8f);
    auto shot = w.Screenshot("matchthefood_level.png");
    EXPECT_GT(
        kit::testing::ShareOf(*shot, AroundUI(gm->tutorialHand.get(), 20), engine::Color(1.f, 0.87f, 0.76f), 0.15f),
        0.2f)
        << "the hint hand's skin";
    const engine::Color fur(1, 0.66f, 0.3f);
    EXPECT_GT(kit::testing::ShareOf(*shot, AroundUI(gm->catImage.get(), 160), fur, 0.12f), 0.25f)
        << "the cat's orange fur";
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"the white plate", AroundUI(gm->plateArea.get(), 8), engine::Color(0.95f, 0.96f, 0.98f)}));
    // The apple the cat thinks of: red inside the bubble.
    const engine::Color apple = kit::testing::MeanColour(*shot, AroundUI(gm->thoughtBubbleImage.get(), 10));
    EXPECT_GT(apple.r, apple.g + 0.3f);
}

}  // namespace
}  // namespace games::matchthefood
