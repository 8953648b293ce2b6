#include "games/toys/mouths/mouths.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "games/common/game_test.h"


namespace games::mouths {
namespace {

class MouthsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(toy.EnterFromTile("Biting Mouths"), nullptr);
        gm = GameManager_tooth::Instance.get();
        ASSERT_NE(gm, nullptr);
    }
    ToothManager* Mouth(int animal) { return gm->Animals[animal]->GetComponent<ToothManager>(); }
    void TapTooth(ToothManager* m, int i) { toy.TapRect(m->animalTeeth[i]->transform()); }

    kit::testing::GameWorld toy;
    GameManager_tooth* gm = nullptr;
};

TEST_F(MouthsTest, PressingSafeTeethPushesThemInUntilTheTrapBites) {
    auto* m = Mouth(0);
    ASSERT_GE(m->animalTeeth.size(), 3u);
    const int trap = m->num;
    int pressed = 0;
    for (int i = 0; i < static_cast<int>(m->animalTeeth.size()); ++i) {
        if (i == trap) continue;
        TapTooth(m, i);
        EXPECT_FALSE(m->animalTeeth[i]->activeSelf());
        EXPECT_TRUE(m->pressedAnimalTeeth[i]->activeSelf());
        ++pressed;
        if (pressed == 2) break;
    }
    EXPECT_TRUE(m->isMouthOpen);
    EXPECT_TRUE(gm->press->isPlaying());

    engine::LogCapture log;
    TapTooth(m, trap);
    EXPECT_FALSE(m->isMouthOpen);
    EXPECT_TRUE(log.Contains("Tooth pressed at  " + std::to_string(trap)));
    EXPECT_FALSE(m->animalMouthOpen->activeSelf());
    EXPECT_TRUE(gm->click->activeSelf());
    for (size_t i = 0; i < m->animalTeeth.size(); ++i) {
        EXPECT_FALSE(m->animalTeeth[i]->activeSelf());
        EXPECT_FALSE(m->pressedAnimalTeeth[i]->activeSelf());
    }
    auto* haptics = platform::Services::Get().simHaptics();
    EXPECT_FALSE(haptics->pulses.empty());

    toy.RunFor(0.25f);
    EXPECT_FALSE(gm->click->activeSelf());
    EXPECT_FALSE(m->isMouthOpen);
    toy.RunFor(0.8f);
    EXPECT_TRUE(m->isMouthOpen);
    EXPECT_TRUE(m->animalMouthOpen->activeSelf());
    for (auto& t : m->animalTeeth) EXPECT_TRUE(t->activeSelf());
    EXPECT_GE(m->num, 0);
    EXPECT_LT(m->num, static_cast<int>(m->animalTeeth.size()));
}

TEST_F(MouthsTest, TrapToothPressedFirstBitesAtOnce) {
    auto* m = Mouth(0);
    TapTooth(m, m->num);
    EXPECT_FALSE(m->isMouthOpen);
    EXPECT_TRUE(gm->bite->isPlaying());
    EXPECT_TRUE(gm->fail->isPlaying());
}

TEST_F(MouthsTest, TeethOfAClosedMouthDoNothing) {
    auto* m = Mouth(0);
    m->Bite();
    const int other = (m->num + 1) % static_cast<int>(m->animalTeeth.size());
    m->num = (other + 1) % static_cast<int>(m->animalTeeth.size());
    m->PressTooth(other);
    EXPECT_FALSE(m->pressedAnimalTeeth[other]->activeSelf());
}

TEST_F(MouthsTest, ChoosingAnAnimalShowsItAndItsHighlight) {
    // The flag is "false" without a manifest: every animal is locked; a reward opens one.
    EXPECT_TRUE(kit::IsLocked(GameManager_tooth::kLocks, gm->toothbuttons[2].get()));
    engine::PlayerPrefs::SetInt("tooth2", 1);
    ASSERT_TRUE(shell::RewardHooks::Run("tooth2"));
    EXPECT_FALSE(kit::IsLocked(GameManager_tooth::kLocks, gm->toothbuttons[2].get()));
    EXPECT_TRUE(gm->toothbuttons[2]->interactable());

    toy.TapRect(gm->toothbuttons[2].get());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(gm->Animals[i]->activeSelf(), i == 2);
        EXPECT_EQ(gm->selectedBtns[i]->activeSelf(), i == 2);
    }
    // A locked animal's marker asks for an ad and changes nothing.
    toy.TapRect(kit::Marker(GameManager_tooth::kLocks, gm->toothbuttons[3].get())->transform());
    EXPECT_FALSE(gm->Animals[3]->activeSelf());
}

TEST_F(MouthsTest, HeadlessScreenshot) {
    if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    EXPECT_TRUE(toy.Screenshot("biting_mouths.png"));
    engine::GraphicsContext::Shutdown();
}

}  // namespace
}  // namespace games::mouths
