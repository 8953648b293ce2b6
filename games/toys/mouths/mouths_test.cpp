/*
 * Plays the game through a simulated world and checks the teeth, the bite, the choice of animal
 * and the drawn faces. Each test enters the game anew through SetUp and takes the manager from
 * GameManager_tooth::Instance. The trap is random, so the tests read num from the ToothManager
 * instead of assuming a value. Timed effects are reached by running the world forward, not by
 * waiting.
 */
#include "games/toys/mouths/mouths.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "games/common/testing/game_test.h"

namespace games::mouths {
namespace {

class MouthsTest : public ::testing::Test {
protected:
    // The name has to equal the one given to PLENIVO_GAME. The ASSERTs stop a test here, before it
    // can use a null manager.
    void SetUp() override {
        ASSERT_NE(toy.EnterFromTile("Biting Mouths"), nullptr);
        gm = GameManager_tooth::Instance.get();
        ASSERT_NE(gm, nullptr);
    }
    // Looks on the animal object itself, which is where BuildAnimal puts the ToothManager.
    ToothManager* Mouth(int animal) { return gm->Animals[animal]->GetComponent<ToothManager>(); }
    // Taps the tooth's place on the screen, so the button and its callback are tested along with
    // PressTooth.
    void TapTooth(ToothManager* m, int i) { toy.TapRect(m->animalTeeth[i]->transform()); }

    kit::testing::GameWorld toy;
    GameManager_tooth* gm = nullptr;
};

TEST_F(MouthsTest, PressingSafeTeethPushesThemInUntilTheTrapBites) {
    auto* m = Mouth(0);
    // Two safe teeth and the trap are needed for the steps below.
    ASSERT_GE(m->animalTeeth.size(), 3u);
    // Read before the bite, since Reopen draws a new number. With trap 1 the loop taps teeth 0 and
    // 2; with trap 0 it taps 1 and 2.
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

    // The flash lasts 0.2 seconds and the shut mouth 1 second. After 0.25 only the flash is over;
    // another 0.8 makes 1.05, when the mouth is open again.
    toy.RunFor(0.25f);
    EXPECT_FALSE(gm->click->activeSelf());
    EXPECT_FALSE(m->isMouthOpen);
    toy.RunFor(0.8f);
    EXPECT_TRUE(m->isMouthOpen);
    EXPECT_TRUE(m->animalMouthOpen->activeSelf());
    for (auto& t : m->animalTeeth) EXPECT_TRUE(t->activeSelf());
    // The new trap may happen to equal the old one, so only its range is checked.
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
    // Moves the trap off the tooth about to be pressed, so that PressTooth gets past its trap test
    // and reaches the one for a shut mouth. With eight teeth and num 5, other is 6 and num becomes
    // 7; with num 7 they become 0 and 1.
    const int other = (m->num + 1) % static_cast<int>(m->animalTeeth.size());
    m->num = (other + 1) % static_cast<int>(m->animalTeeth.size());
    m->PressTooth(other);
    EXPECT_FALSE(m->pressedAnimalTeeth[other]->activeSelf());
}

TEST_F(MouthsTest, ChoosingAnAnimalShowsItAndItsHighlight) {
    // The flag is "false" without a manifest: every animal is locked; a reward opens one.
    EXPECT_TRUE(kit::IsLocked(GameManager_tooth::kLocks, gm->toothbuttons[2].get()));
    // Plays the part of an earned reward for index 2, the shark: the stored value first, then the
    // hook under the same key.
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

TEST_F(MouthsTest, ScreenshotsOfTheFourAnimalsShowTheirOwnFaces) {
    if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    using kit::testing::AroundScreen;
    using kit::testing::RegionIs;
    // Where each face shows its own colour: the lion's mane, the frog's eye bumps, the shark's pale
    // belly below the mouth, the crocodile's snout between its eyes.
    struct Look {
        const char* file;
        engine::Vector2 at;
        engine::Color colour;
    } looks[] = {
        {"biting_mouths_lion.png", {140, 1000}, engine::Color(0.62f, 0.3f, 0.1f)},
        {"biting_mouths_frog.png", {923, 1182}, engine::Color(0.5f, 0.8f, 0.4f)},
        {"biting_mouths_shark.png", {540, 1485}, engine::Color(0.58f, 0.7f, 0.82f)},
        {"biting_mouths_croc.png", {540, 1234}, engine::Color(0.55f, 0.7f, 0.43f)},
    };
    std::vector<std::shared_ptr<engine::Texture2D>> shots;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(looks[i].file);
        // Called directly, because a tap on the button of a locked animal would not choose it.
        gm->OnClickGameBtns(i);
        toy.RunFor(0.5f);
        auto shot = toy.Screenshot(looks[i].file);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(RegionIs(*shot, {looks[i].file, AroundScreen(looks[i].at, 8), looks[i].colour, 0.15f, 0.7f}));
        // The open mouth and its teeth.
        EXPECT_TRUE(RegionIs(*shot, {"the dark of the open mouth", AroundScreen({380, 890}, 6),
                                     engine::Color(0.22f, 0.04f, 0.08f), 0.1f, 0.8f}));
        // Pushed in index order, so the comparison below can take shots[0] as the lion.
        shots.push_back(shot);
    }
    // Where the lion has its mane the other animals do not: four faces, not one recoloured.
    const engine::Color mane = kit::testing::MeanColour(*shots[0], AroundScreen({140, 1000}, 8));
    for (int a = 1; a < 4; ++a) {
        engine::Color c = kit::testing::MeanColour(*shots[a], AroundScreen({140, 1000}, 8));
        // The largest difference of the three channels counts, so one clearly different channel is
        // enough: 0.05, 0.2 and 0.1 pass on the 0.2.
        EXPECT_GT(std::max({std::fabs(c.r - mane.r), std::fabs(c.g - mane.g), std::fabs(c.b - mane.b)}), 0.15f)
            << looks[a].file;
    }
}

}  // namespace
}  // namespace games::mouths
