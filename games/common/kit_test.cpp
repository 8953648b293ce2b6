// The kit on its own: one registration call reaches every place a game used to touch by hand, the
// builders place rects where they say, and the pixel checks tell a right frame from a wrong one.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/assets/painter.h"
#include "engine/net/reachability.h"
#include "engine/prefs/prefs.h"
#include "engine/render/device.h"
#include "engine/testing/world.h"
#include "engine/ui/ui.h"
#include "games/common/registration.h"
#include "games/common/testing/game_world.h"
#include "games/common/testing/pixel_check.h"
#include "platform/ad_overlay.h"
#include "shell/dynamic_games.h"

namespace games::kit {
namespace {

using engine::Color;

TEST(GameKit, OneRegistrationCallFillsTheRecordTheHooksTheLocksAndTheUnlockAllList) {
    engine::testing::World world;
    shell::GameRegistry::Clear();
    shell::RewardHooks::Clear();
    static const LockTable kTable{"lamp", "lampUnlock", 2, 2, 2, 0};
    int rewards = 0;
    RegisterGame({.name = "Tap Lamp",
                  .build = [](engine::TemplateBuilder& b) { return b.Object("TapLamp"); },
                  .icon =
                      [](engine::Painter& p) {
                          p.Circle({128, 128}, 60, engine::Paint::Solid(Color::red));
                      },
                  .homeCategory = shell::MiniGameData::Category::Satisfy,
                  .locks = {.table = kTable, .rewards = {2, 4}},
                  .onReward = [&rewards] { ++rewards; },
                  .rewards = {{"lampGift", [&rewards] { rewards += 10; }}}},
                 "toys");

    const shell::GameRegistration* reg = shell::GameRegistry::Find("Tap Lamp");
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->data.prefab, "TapLamp");  // the name without its spaces
    EXPECT_EQ(reg->data.folder, "toys");
    EXPECT_EQ(reg->data.IamInCategory, shell::MiniGameData::Category::Satisfy);
    EXPECT_TRUE(reg->drawIcon);
    EXPECT_TRUE(engine::Assets::HasTemplate("TapLamp"));
    EXPECT_EQ(DynamicControl::DynamicGames::AllUnlockKeys(), std::vector<std::string>{"lampUnlock"});
    ASSERT_NE(FindLockedGame("Tap Lamp"), nullptr);
    for (const char* type : {"lamp2", "lamp3", "lamp4"}) EXPECT_TRUE(shell::RewardHooks::Run(type)) << type;
    EXPECT_FALSE(shell::RewardHooks::Has("lamp1"));
    EXPECT_FALSE(shell::RewardHooks::Has("lamp5"));
    EXPECT_TRUE(shell::RewardHooks::Run("lampGift"));
    EXPECT_EQ(rewards, 13);

    // The icon is framed as a tile: its corners are cut round.
    engine::Painter p(256, 256);
    reg->drawIcon(p);
    EXPECT_LT(p.Pixel(0, 0).a, 0.05f);
    EXPECT_GT(p.Pixel(128, 128).r, 0.9f);
    shell::GameRegistry::Clear();
    shell::RewardHooks::Clear();
}

TEST(GameKit, AGameWithoutANameOrTemplateIsRefusedWithALogLine) {
    engine::LogCapture log;
    shell::GameRegistry::Clear();
    RegisterGame({.name = "Nameless"}, "toys");
    EXPECT_EQ(shell::GameRegistry::Find("Nameless"), nullptr);
    EXPECT_TRUE(log.Contains("[GameKit]"));
}

TEST(PixelCheck, ARegionOfTheRightColourPassesAndAWrongOrBlankFrameFails) {
    engine::Painter p(200, 100, Color(0.1f, 0.1f, 0.1f, 1));
    p.RoundedRect({50, 50}, {30, 30}, 4, engine::Paint::Solid(Color(0.9f, 0.2f, 0.25f)));
    auto shot = p.ToTexture();
    using testing::Region;
    EXPECT_TRUE(testing::RegionIs(*shot, {"the red square", engine::Rect(35, 35, 30, 30), Color(0.9f, 0.2f, 0.25f)}));
    EXPECT_FALSE(
        testing::RegionIs(*shot, {"red where it is dark", engine::Rect(140, 35, 30, 30), Color(0.9f, 0.2f, 0.25f)}));
    EXPECT_TRUE(testing::NotBlank(*shot));
    EXPECT_TRUE(testing::Differ(*shot, engine::Rect(35, 35, 30, 30), engine::Rect(140, 35, 30, 30)));
    engine::Painter blank(64, 64, Color(0, 0, 0, 1));
    EXPECT_FALSE(testing::NotBlank(*blank.ToTexture()));
}

// A picture test that draws only its screenshots: the launch and the frames before and after a
// screenshot draw nothing, the screenshot's own frame is drawn whole.
TEST(AppWorld, DrawingOnlyScreenshotsStillDrawsTheScreenshot) {
    if (!testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    testing::GameWorld w({.width = 270, .height = 480, .drawOnlyScreenshots = true});
    ASSERT_TRUE(w.AtHome()) << w.failure();
    engine::render::Device& device = engine::render::CurrentDevice();
    EXPECT_EQ(device.drawCalls(), 0) << "the launch drew its frames";
    w.RunFrames(3);
    EXPECT_EQ(device.drawCalls(), 0) << "a frame was drawn";
    auto shot = w.Screenshot("kit_home_undrawn_frames.png");
    ASSERT_TRUE(shot);
    EXPECT_GT(device.drawCalls(), 0);
    EXPECT_TRUE(testing::NotBlank(*shot));
    device.ResetCounters();
    w.RunFrames(2);
    EXPECT_EQ(device.drawCalls(), 0) << "a frame after the screenshot was drawn";
}

engine::GameObject* AdLoadingPanel() {
    for (auto* go : engine::World::Current()->objects())
        if (go->name == "AdLoadingPanel") return go;
    return nullptr;
}

TEST(AppWorld, ARewardedRequestShowsItsLoadingOverlayUntilTheAdIsUp) {
    testing::GameWorld w;
    ASSERT_TRUE(w.AtHome()) << w.failure();
    bool rewarded = false;
    shell::RequestRewarded("balloon3", [&] { rewarded = true; });
    w.Frame();
    engine::GameObject* panel = AdLoadingPanel();
    ASSERT_NE(panel, nullptr) << "the app's world has no rewarded loading overlay";
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(panel->GetComponentInChildren<engine::Text>()->text, shell::LocalizeText("Ad is Loading ..."));
    engine::GameObject* top = w.TopmostObjectAt({540, 960});
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top == panel || top->transform()->IsChildOf(panel->transform())) << "the overlay covers the screen";
    ASSERT_TRUE(w.RunUntil([] { return platform::AdOverlayModel::Get().showing(); }, 600)) << "no rewarded ad came";
    ASSERT_TRUE(w.WatchAdsToTheEnd());
    EXPECT_TRUE(rewarded);
    w.RunFor(5.f);
    EXPECT_FALSE(panel->activeInHierarchy());
}

TEST(AppWorld, OfflineTheRewardedOverlaySaysSoForTwoSeconds) {
    testing::GameWorld w;
    ASSERT_TRUE(w.AtHome()) << w.failure();
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    bool failed = false;
    shell::RequestRewarded("balloon3", {}, {}, [&] { failed = true; });
    w.Frame();
    engine::GameObject* panel = AdLoadingPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(panel->GetComponentInChildren<engine::Text>()->text, shell::LocalizeText("CheckInternet"));
    EXPECT_TRUE(failed);
    w.RunFor(2.2f);
    EXPECT_FALSE(panel->activeInHierarchy());
    engine::Reachability::SetOverride(std::nullopt);
}

}  // namespace
}  // namespace games::kit
