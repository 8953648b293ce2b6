// The ink-ball game's shared fields: the newest manager wins, a destroyed one counts as absent (and
// so does its ball's material), an older manager's going leaves the newer one registered, and the
// luck finder's and the flags' fields stay for the run. The colour picker marks its flag when it runs.
#include "games/common/ink_ball.h"

#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "games/common/families/ball_colour.h"

namespace games::kit {
namespace {

// Registers in Awake and unregisters in OnDestroy, so creating and destroying its object drives
// the service. The callback captures this and reads ballMat at call time.
class Manager : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> ballMat = engine::Material::Create("Standard");
    void Awake() override {
        InkBallService::Register(this, [this] { return ballMat; });
    }
    void OnDestroy() override { InkBallService::Unregister(this); }
};

TEST(InkBallService, TheNewestLiveManagerAndItsBallMaterial) {
    engine::testing::World world;
    // The registration and the fields are static and outlive a World, so each test clears them
    // first.
    InkBallService::ResetForTests();
    EXPECT_EQ(InkBallService::instance(), nullptr);
    EXPECT_EQ(InkBallService::ballMat(), nullptr);

    auto* a = engine::GameObject::Create("A")->AddComponent<Manager>();
    EXPECT_EQ(InkBallService::instance(), a);
    EXPECT_EQ(InkBallService::ballMat(), a->ballMat);
    // No second Register is needed: the next call reads the emptied field.
    a->ballMat = nullptr;
    EXPECT_EQ(InkBallService::ballMat(), nullptr) << "no waiting ball";

    auto* b = engine::GameObject::Create("B")->AddComponent<Manager>();
    EXPECT_EQ(InkBallService::instance(), b) << "the newest wins";
    // By the end of the frame a's OnDestroy has called Unregister, which finds b as the holder and
    // changes nothing.
    engine::Destroy(a->gameObject());
    world.Frame();
    EXPECT_EQ(InkBallService::instance(), b) << "the older one's going leaves the newer";
    EXPECT_EQ(InkBallService::ballMat(), b->ballMat);
    // Now the holder itself goes, so the entry is emptied; a was replaced, not stacked, and does
    // not come back.
    engine::DestroyImmediate(b->gameObject());
    EXPECT_EQ(InkBallService::instance(), nullptr);
    EXPECT_EQ(InkBallService::ballMat(), nullptr);
}

TEST(InkBallService, AManagerDestroyedWithoutUnregisteringCountsAsAbsent) {
    engine::testing::World world;
    InkBallService::ResetForTests();
    auto* go = engine::GameObject::Create("Bare");
    // A plain Behaviour never unregisters, so the entry stays and only the dead reference can make
    // instance() null.
    auto* mgr = go->AddComponent<engine::Behaviour>();
    InkBallService::Register(mgr, [] { return engine::Material::Create("Standard"); });
    // Shows the callback yields a material while the manager lives, so the null below comes from
    // its destruction.
    ASSERT_NE(InkBallService::ballMat(), nullptr);
    engine::DestroyImmediate(go);
    EXPECT_EQ(InkBallService::instance(), nullptr);
    EXPECT_EQ(InkBallService::ballMat(), nullptr) << "a late reader never calls into a gone manager";
}

TEST(InkBallService, TheRunsFieldsStayUntilANewRunAndThePickerSetsItsFlag) {
    engine::testing::World world;
    InkBallService::ResetForTests();
    InkBallService::luckFinderLevelIndex = 4;
    InkBallService::correctPoints = 3;
    InkBallService::isCakeGamePlayed = true;
    {
        // A manager coming and going fills and clears the registration only; the fields set above
        // are separate statics.
        auto* go = engine::GameObject::Create("Game");
        go->AddComponent<Manager>();
        engine::DestroyImmediate(go);
    }
    EXPECT_EQ(InkBallService::luckFinderLevelIndex, 4);
    EXPECT_EQ(InkBallService::correctPoints, 3);
    EXPECT_TRUE(InkBallService::isCakeGamePlayed);

    EXPECT_FALSE(InkBallService::isPianoGame);
    engine::GameObject::Create("Picker")->AddComponent<_myColorPicker>();
    world.Frame();
    EXPECT_TRUE(InkBallService::isPianoGame) << "set when the picker first runs";

    // The fields checked below hold 4, 3, true and true at this point, so each check sees a real
    // change.
    InkBallService::ResetForTests();
    EXPECT_EQ(InkBallService::luckFinderLevelIndex, 0);
    EXPECT_EQ(InkBallService::correctPoints, 0);
    EXPECT_FALSE(InkBallService::isPianoGame);
    EXPECT_FALSE(InkBallService::isCakeGamePlayed);
}

}  // namespace
}  // namespace games::kit
