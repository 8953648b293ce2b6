// The settings keeper: a game's change of an engine-wide setting lasts while its tree is on and is
// given back when the tree goes, however it goes, once, even when trees hand the setting on.
#include "games/common/settings.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/quality.h"
#include "engine/testing/world.h"

namespace games::kit {
namespace {

using engine::GameObject;

// The constructor gives three settings fixed starting values, so the tests can expect literals
// such as -1 for the frame rate, and then records every starting value in before. Tests make their
// changes through a tree and compare the engine with that record.
class SettingsKeeper : public ::testing::Test {
protected:
    SettingsKeeper() {
        engine::Application::SetTargetFrameRate(-1);
        engine::QualitySettings::vSyncCount = 1;
        engine::Input::SetMultiTouchEnabled(false);
        // Captured last, after the three assignments: taken earlier, the record could hold other
        // values, and Changed() would report differences that no tree made.
        before = SettingsSnapshot::Capture();
    }
    // A game's tree: a root with a behaviour deep inside it.
    GameObject* Tree(const char* name) {
        GameObject* root = GameObject::Create(name);
        GameObject* child = GameObject::Create("Inner", root->transform());
        // The deepest object is returned, not the root, so settings are asked for from inside the
        // tree; tests climb with transform()->root() to destroy or switch off the whole of it.
        return GameObject::Create("Deeper", child->transform());
    }
    std::vector<std::string> Changed() { return before.Differences(SettingsSnapshot::Capture()); }

    engine::testing::World world;
    SettingsSnapshot before;
};

TEST_F(SettingsKeeper, EverySettingComesBackWhenTheTreeIsDestroyed) {
    GameObject* inner = Tree("Game");
    // Each value has to differ from the starting one, or it would be missing from the count below.
    // That is why some are negated from before and the sleep timeout picks whichever of -2 and -1
    // is not in force.
    Settings(inner)
        .FrameRate(120)
        .VSync(0)
        .AntiAliasing(8)
        .TimeScale(0.5f)
        .FixedStep(0.01f)
        .MultiTouch(true)
        .SimulateMouseWithTouches(!before.simulateMouseWithTouches)
        .Orientation(engine::ScreenOrientation::LandscapeLeft)
        .SleepTimeout(before.sleepTimeout == -1 ? -2 : -1)  // the app's world already keeps the screen on
        .Gravity2D({0, -30})
        .Gravity3D({1, -5, 0})
        .QueriesStartInColliders2D(!before.queriesStartInColliders2D)
        .IgnoreLayerCollision2D(8, 9)
        .IgnoreLayerCollision3D(10, 3)
        .AmbientMode(engine::AmbientMode::Flat)
        .AmbientSky(engine::Color::red)
        .AmbientEquator(engine::Color::green)
        .AmbientGround(engine::Color::blue)
        .AmbientIntensity(0.3f)
        .FogColour(engine::Color::white)
        .MasterVolume(0.25f);
    // There are 21 calls; 19 change one entry each and the two layer pairs change two each, so 19
    // + 4 = 23.
    EXPECT_EQ(Changed().size(), 23u) << "each setting changed, the two layer pairs in both of their rows: "
                                     << ::testing::PrintToString(Changed());
    EXPECT_EQ(engine::Application::targetFrameRate(), 120);
    // Set as (8, 9) and asked as (9, 8): the pair has to hold in both orders.
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(9, 8));

    engine::DestroyImmediate(inner->transform()->root()->gameObject());
    EXPECT_EQ(Changed(), std::vector<std::string>{});
}

TEST_F(SettingsKeeper, TheFirstValueIsKeptThroughRepeatedChanges) {
    GameObject* inner = Tree("Game");
    Settings(inner).FrameRate(90);
    // A second Settings on the same object must not take 90 as the value to give back; the first
    // change found -1, and that is what returns.
    Settings(inner).FrameRate(30).FrameRate(60);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    engine::DestroyImmediate(inner->transform()->root()->gameObject());
    EXPECT_EQ(engine::Application::targetFrameRate(), -1);
}

TEST_F(SettingsKeeper, ASwitchedOffTreeGivesItsSettingsBackAndTakesThemAgainWhenSwitchedOn) {
    GameObject* inner = Tree("Game");
    GameObject* root = inner->transform()->root()->gameObject();
    Settings(inner).MultiTouch(true).VSync(0);
    root->SetActive(false);  // as the shell switches a game off while it leaves
    EXPECT_EQ(Changed(), std::vector<std::string>{});
    root->SetActive(true);
    // Nothing asked again after the switch-off, so the tree itself must have remembered true and
    // 0.
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(engine::QualitySettings::vSyncCount, 0);
    engine::DestroyImmediate(root);
    EXPECT_EQ(Changed(), std::vector<std::string>{});
}

TEST_F(SettingsKeeper, ARestartHandsTheSettingToTheNewTreeAndTheLastOneGivesItBack) {
    GameObject* oldTree = Tree("Game");
    // Two settings are held here but only the frame rate is asked for again below, so the old
    // tree's end must keep one and give back the other.
    Settings(oldTree).FrameRate(120).Gravity2D({0, -20});
    // The new tree is made while the old one still stands, and changes the same setting again.
    GameObject* newTree = Tree("Game(Clone)");
    // The engine is already at 120, so this call changes no value, yet it has to count as a hold.
    // What this tree found, 120, must not become the value given back at the end.
    Settings(newTree).FrameRate(120);
    engine::Destroy(oldTree->transform()->root()->gameObject());
    world.Frame();
    EXPECT_EQ(engine::Application::targetFrameRate(), 120) << "still held by the new tree";
    EXPECT_EQ(engine::Physics2D::gravity().y, before.gravity2D.y) << "only the old tree held the gravity";
    engine::Destroy(newTree->transform()->root()->gameObject());
    world.Frame();
    EXPECT_EQ(Changed(), std::vector<std::string>{});
}

TEST_F(SettingsKeeper, ATreeMadeInactiveTakesItsSettingsWhenItIsFirstSwitchedOn) {
    GameObject* root = GameObject::Create("Game");
    // Switched off before any setting is asked for, so the request for 45 has to wait and the
    // frame rate stays at -1 until the root is on.
    root->SetActive(false);
    Settings(root).FrameRate(45);
    EXPECT_EQ(engine::Application::targetFrameRate(), -1);
    root->SetActive(true);
    EXPECT_EQ(engine::Application::targetFrameRate(), 45);
    engine::DestroyImmediate(root);
    EXPECT_EQ(engine::Application::targetFrameRate(), -1);
}

TEST_F(SettingsKeeper, ACopyOfATreeHoldsNothingUntilItChangesSomethingItself) {
    GameObject* inner = Tree("Game");
    GameObject* root = inner->transform()->root()->gameObject();
    Settings(inner).AntiAliasing(4);
    // Copied while the original holds the setting, so whatever the copy takes over from the
    // original must not count as a hold of its own.
    GameObject* copy = engine::Instantiate(root);
    engine::DestroyImmediate(root);
    EXPECT_EQ(engine::QualitySettings::antiAliasing, before.antiAliasing) << "the copy never asked for it";
    engine::DestroyImmediate(copy);
    EXPECT_EQ(Changed(), std::vector<std::string>{});
}

}  // namespace
}  // namespace games::kit
