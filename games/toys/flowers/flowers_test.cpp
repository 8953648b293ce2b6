/*
 * Plays the flower toy in a simulated game world: it enters from the home tile, taps at projected
 * screen positions and checks falling, counting, sound, regrowth, the choice of flower and the
 * rendered colours. The fixture keeps a raw pointer to the manager, while objects expected to
 * disappear during a test are held in a Ref, which reads as null once they are gone.
 */
#include "games/toys/flowers/flowers.h"

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "games/common/testing/game_test.h"

namespace games::flowers {
namespace {

class FlowersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(toy.EnterFromTile("Flower Petals"), nullptr);
        gm = GameManager_Flower::Instance.get();
        ASSERT_NE(gm, nullptr);
        // Longer than the default growSeconds of 0.6, so positions are read from a flower at rest.
        toy.RunFor(0.7f);  // the flower has grown in
    }
    FlowerManager* Flower() {
        return gm->instantiatedPrefab ? gm->instantiatedPrefab->GetComponent<FlowerManager>() : nullptr;
    }
    std::vector<PetalsManager*> Petals() { return gm->instantiatedPrefab->GetComponentsInChildren<PetalsManager>(); }
    void TapPetal(PetalsManager* p) {
        // Out along the petal, clear of the flower's centre.
        auto c = p->transform()->position();
        auto centre = gm->instantiatedPrefab->transform()->position();
        // A daisy petal's centre is 1.265 from the middle in template units, so the tap lands at
        // about 1.77: beyond the heart's 1.09 and short of the tip at 2.74.
        toy.Tap(kit::testing::GameWorld::ScreenOf(centre + (c - centre) * 1.4f));
    }

    kit::testing::GameWorld toy;
    GameManager_Flower* gm = nullptr;
};

TEST_F(FlowersTest, TappedPetalFallsAndIsRemovedTenUnitsDown) {
    auto* flower = Flower();
    ASSERT_NE(flower, nullptr);
    auto petals = Petals();
    ASSERT_EQ(static_cast<int>(petals.size()), flower->petalTotalNumber);
    engine::Ref<PetalsManager> petal = petals[0];
    const float startY = petal->transform()->position().y;
    TapPetal(petal.get());
    ASSERT_TRUE(petal->falling());
    EXPECT_EQ(flower->count, 1);
    EXPECT_FLOAT_EQ(petal->fallSpeed, 4);
    EXPECT_FALSE(petals[1]->falling());
    EXPECT_TRUE(flower->petalPopSound->isPlaying());
    toy.RunFor(2.4f);  // 9.6 units
    ASSERT_NE(petal.get(), nullptr);
    EXPECT_LT(petal->transform()->position().y, startY - 9);
    // In total 2.7 seconds at 4 units a second, or 10.8 units, which is past the removal distance
    // of ten.
    toy.RunFor(0.3f);
    EXPECT_EQ(petal.get(), nullptr);
    EXPECT_EQ(Flower(), flower);
}

TEST_F(FlowersTest, ATapOnThePetalsCentreTakesThatPetal) {
    auto petals = Petals();
    ASSERT_FALSE(petals.empty());
    for (size_t i = 0; i < petals.size(); ++i) {
        SCOPED_TRACE(i);
        toy.Tap(kit::testing::GameWorld::ScreenOf(petals[i]->transform()->position()));
        EXPECT_TRUE(petals[i]->falling());
        // Petals before i are already falling from their own taps, so the check covers the later
        // ones.
        for (size_t j = i + 1; j < petals.size(); ++j) EXPECT_FALSE(petals[j]->falling()) << "petal " << j << " fell";
    }
}

TEST_F(FlowersTest, FlowerGrowsBackWhenTheLastPetalHasFallen) {
    engine::Ref<FlowerManager> flower = Flower();
    auto petals = Petals();
    for (auto* p : petals) TapPetal(p);
    EXPECT_EQ(flower->count, flower->petalTotalNumber);
    // Ten units at 4 a second take 2.5 seconds, so even the petal tapped last has finished by now.
    toy.RunFor(2.8f);
    toy.Frame();
    EXPECT_EQ(flower.get(), nullptr);  // the old flower and its leftover petals went together
    ASSERT_NE(Flower(), nullptr);
    EXPECT_EQ(Flower()->count, 0);
    EXPECT_EQ(static_cast<int>(Petals().size()), Flower()->petalTotalNumber);
}

TEST_F(FlowersTest, ChoosingAFlowerReplacesTheCurrentOne) {
    // The second flower starts locked; its saved key is set and the reward hook run before its
    // button is expected to respond.
    engine::PlayerPrefs::SetInt("flower1", 1);
    ASSERT_TRUE(shell::RewardHooks::Run("flower1"));
    ASSERT_TRUE(gm->flowerbuttons[1]->interactable());
    engine::Ref<engine::GameObject> before = gm->instantiatedPrefab;
    toy.TapRect(gm->flowerbuttons[1].get());
    EXPECT_EQ(gm->flowerSelected, 1);
    EXPECT_EQ(before.get(), nullptr);
    ASSERT_NE(Flower(), nullptr);
    // Seven is the petal count of the second row in the flower table.
    EXPECT_EQ(Flower()->petalTotalNumber, 7);
}

TEST_F(FlowersTest, AWhiteDaisyWithAYellowHeartUnderTheSky) {
    if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    auto shot = toy.Screenshot("flower_petals.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    auto centre = gm->instantiatedPrefab->transform()->position();
    EXPECT_TRUE(
        RegionIs(*shot, {"the flower's yellow heart", AroundWorld(centre, 12), engine::Color(1.f, 0.82f, 0.2f)}));
    for (PetalsManager* petal : Petals()) {
        // Halfway out along each petal, clear of the heart.
        auto at = centre + (petal->transform()->position() - centre) * 1.5f;
        // Daisy petals alternate between shades 0.92 and 1.0, and 0.95 lies between the two.
        EXPECT_TRUE(RegionIs(*shot, {"a white petal", AroundWorld(at, 6), engine::Color(0.95f, 0.95f, 0.95f), 0.1f}));
    }
    EXPECT_TRUE(RegionIs(*shot, {"the sky", AroundScreen({60, 1100}, 20), engine::Color(0.72f, 0.9f, 0.98f)}));
    EXPECT_TRUE(NotBlank(*shot));
}

}  // namespace
}  // namespace games::flowers
