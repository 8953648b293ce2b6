// The older controller revision behind its restart host: the global settings it changes come back
// when the game is left, also half-way and after restarts; a one-shot sound stops none of its timed
// sequences; its icing, smoothing and item choices differ from the newer revision's.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics3d/physics3d.h"
#include "engine/render/quality.h"
#include "games/common/testing/game_test.h"
#include "games/food/cake/car_side.h"
#include "games/food/cake/controller.h"
#include "games/food/cake/templates.h"

namespace games::cake {
namespace {

using engine::GameObject;
using engine::QualitySettings;
using engine::Time;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

class ClassicTest : public ::testing::Test {
protected:
    // Enters the older game through the shell as a tile would: made from its template, switched on.
    GameObject* Enter(const char* host) {
        GameObject* prefab = engine::Assets::Template(host);
        EXPECT_NE(prefab, nullptr);
        GameObject* tree = engine::Instantiate(prefab, Vector3::zero, engine::Quaternion::identity);
        tree->SetActive(false);
        shell::GameLoopManager* loop = shell::GameLoopManager::ins.get();
        loop->currentGamePrefab = prefab;
        EXPECT_TRUE(loop->CheckInternetAndEnterGame(tree, "classic", true, false));
        EXPECT_TRUE(w.RunUntil([&] { return tree->activeInHierarchy() && !loop->switching(); }, 600));
        w.RunFrames(2);
        return tree;
    }
    static MouseClickInstantiate* C() { return MouseClickInstantiate::instance.get(); }
    int MediumPulses() {
        auto* sim = dynamic_cast<platform::SimHaptics*>(&platform::Services::Get().haptics());
        if (!sim) return 0;
        return static_cast<int>(
            std::count_if(sim->pulses.begin(), sim->pulses.end(), [](const platform::HapticPulse& p) {
                return !p.timed && p.preset == platform::HapticPreset::MediumImpact;
            }));
    }
    // Holds a finger that moves the icing ray a ball's width over the cake's top every frame.
    void HoldOnCake(int frames) {
        auto at = [](int i) {
            const float a = 0.55f * i;
            return GameWorld::ScreenOf(C()->currentcake->position() +
                                       Vector3(4.f * std::cos(a), 5.3f, 4.f * std::sin(a))) -
                   Vector2(0, 250);
        };
        w.Press(at(0));
        for (int i = 1; i < frames; ++i) w.Move(at(i));
        w.Release(at(frames));
    }

    GameWorld w;
};

TEST_F(ClassicTest, LeavingMidGameAndAfterRestartsPutsEveryGlobalSettingBack) {
    for (const char* host : {kCakeMakerClassic, kCarWashClassic}) {
        SCOPED_TRACE(host);
        QualitySettings::vSyncCount = 0;
        QualitySettings::antiAliasing = 0;
        engine::Physics::SetGravity({0, -9.81f, 0});
        const float fixedStep = Time::fixedDeltaTime();
        ASSERT_NE(Enter(host), nullptr);
        ASSERT_NE(C(), nullptr);
        EXPECT_FLOAT_EQ(Time::timeScale(), 5.f);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01666f);
        EXPECT_EQ(QualitySettings::vSyncCount, 1);
        EXPECT_EQ(QualitySettings::antiAliasing, 4);
        EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -4.905f);

        // Half-way through the game, after two restarts through the host.
        w.RunFor(1.6f);
        if (C()->currentcake) HoldOnCake(20);
        for (int restart = 0; restart < 2; ++restart) {
            engine::Ref<MouseClickInstantiate> before(C());
            C()->RestartLevel();
            w.RunFrames(3);
            EXPECT_FALSE(before) << "the host replaced the game";
            ASSERT_NE(C(), nullptr);
        }
        ASSERT_TRUE(w.PressHome()) << w.failure();
        w.RunFrames(3);
        EXPECT_EQ(C(), nullptr);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), fixedStep);
        EXPECT_EQ(QualitySettings::vSyncCount, 0);
        EXPECT_EQ(QualitySettings::antiAliasing, 0);
        EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -9.81f);
        EXPECT_EQ(GameObject::Find(std::string(host) + "(Clone)"), nullptr);
    }
}

TEST_F(ClassicTest, AOneShotSoundStopsNoneOfTheTimedSequences) {
    ASSERT_NE(Enter(kCakeMakerClassic), nullptr);
    w.RunFor(1.6f);
    // The 4 s decoration wait goes on while one-shots sound.
    C()->startDecoratingCake(nullptr);
    for (int f = 0; f < 50 && !C()->isDecorationStarted; ++f) {
        C()->actionSource()->Stop();
        C()->PlayGunOneShot();
        w.RunFrames(1);
    }
    EXPECT_TRUE(C()->isDecorationStarted) << "the decoration never started after a one-shot";

    // The completion's vibration loop keeps pulsing after one-shots.
    C()->restartLevelNow = true;
    w.RunFrames(3);
    const int pulses = MediumPulses();
    EXPECT_GT(pulses, 0);
    for (int f = 0; f < 12; ++f) {
        C()->actionSource()->Stop();
        C()->PlaySpatulaOneShot();
        w.RunFrames(1);
    }
    EXPECT_GE(MediumPulses(), pulses + 5) << "a pulse every 0.1 s of game time goes on";
}

TEST_F(ClassicTest, IcingInThePhysicsStepWithoutSpacingAndTheItemChoiceDisablesItsButton) {
    ASSERT_NE(Enter(kCakeMakerClassic), nullptr);
    w.RunFor(1.6f);
    ASSERT_FALSE(C()->EnableSkew);
    const float fill = C()->TouchImage->fillAmount;
    HoldOnCake(12);
    const size_t balls = C()->coloredSpheres.size();
    EXPECT_GE(balls, 11u) << "a ball in every physics step whose ray meets the bare cake";
    EXPECT_NEAR(C()->TouchImage->fillAmount - fill, 0.001f * balls, 1e-3f);

    // ChangeColor counts items from 1: the first is chosen and its button is no longer pressable.
    C()->ChangeColor(1);
    EXPECT_EQ(C()->PrefabPaste.get(), C()->itemMaterials[0].get());
    EXPECT_FALSE(C()->scrollItems->GetChild(0)->gameObject()->GetComponent<engine::Button>()->interactable());
    EXPECT_TRUE(C()->scrollItems->GetChild(1)->gameObject()->GetComponent<engine::Button>()->interactable());

    // With fewer than six balls left the smoothing completion runs as soon as the spatula shows.
    while (C()->coloredSpheres.size() > 5) {
        engine::Destroy(C()->coloredSpheres.back().get());
        C()->coloredSpheres.pop_back();
    }
    C()->EnableSpatula();
    w.RunFrames(2);
    EXPECT_TRUE(C()->levelCompletePanel->activeInHierarchy());
    EXPECT_TRUE(C()->currentcake->Find("Cake2")->gameObject()->activeInHierarchy());
    ASSERT_TRUE(w.PressHome());
}

TEST_F(ClassicTest, TheRestartHostMakesItsGameUnderItselfAndARestartOfAHiddenGameDoesNothing) {
    GameObject* host = Enter(kCakeMakerClassic);
    ASSERT_NE(host, nullptr);
    ASSERT_NE(ClickIntantiate::Instance.get(), nullptr);
    GameObject* game = ClickIntantiate::Instance->CurrentCake.get();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->transform()->parent(), host->transform());
    game->SetActive(false);
    C()->RestartLevel();
    w.RunFrames(2);
    EXPECT_EQ(ClickIntantiate::Instance->CurrentCake.get(), game);
    game->SetActive(true);
    ASSERT_TRUE(w.PressHome());
    EXPECT_EQ(ClickIntantiate::Instance.get(), nullptr);
}

}  // namespace
}  // namespace games::cake
