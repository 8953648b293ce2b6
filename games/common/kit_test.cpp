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
#include "games/common/game_canvas.h"
#include "games/common/registration.h"
#include "games/common/testing/game_world.h"
#include "games/common/testing/pixel_check.h"
#include "platform/ad_overlay.h"
#include "shell/dynamic_games.h"

namespace games::kit {
namespace {

using engine::Color;

// The counter tells which callbacks ran: the shared reward callback adds 1 and the one named
// "lampGift" adds 10, so a single total shows both how often and by which route rewards came in.
TEST(GameKit, OneRegistrationCallFillsTheRecordTheHooksTheLocksAndTheUnlockAllList) {
    engine::testing::World world;
    // The registry and the hooks are reached through static calls and are not tied to the world
    // above, so they are emptied before the test registers its own game.
    shell::GameRegistry::Clear();
    shell::RewardHooks::Clear();
    static const LockTable kTable{"lamp", "lampUnlock", 2, 2, 2, 0};
    int rewards = 0;
    RegisterGame({.name = "Tap Lamp",
                  .build = [](engine::TemplateBuilder& b) { return b.Object("TapLamp"); },
                  .icon =
                      [](engine::Painter& p) {
                          // The circle spans 68 to 188 on both axes of the 256-pixel painter used
                          // below, so the middle pixel is red and the corner pixel lies out of its
                          // reach.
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
    // The comparison is with the whole list, so a second entry for the same game would fail it as
    // surely as a missing one.
    EXPECT_EQ(DynamicControl::DynamicGames::AllUnlockKeys(), std::vector<std::string>{"lampUnlock"});
    ASSERT_NE(FindLockedGame("Tap Lamp"), nullptr);
    // The reward range {2, 4} takes in both ends, which gives lamp2, lamp3 and lamp4; the
    // neighbours lamp1 and lamp5 must have no hook.
    for (const char* type : {"lamp2", "lamp3", "lamp4"}) EXPECT_TRUE(shell::RewardHooks::Run(type)) << type;
    EXPECT_FALSE(shell::RewardHooks::Has("lamp1"));
    EXPECT_FALSE(shell::RewardHooks::Has("lamp5"));
    EXPECT_TRUE(shell::RewardHooks::Run("lampGift"));
    // Three runs of the shared callback give 3 and the one "lampGift" run adds 10, which makes 13.
    EXPECT_EQ(rewards, 13);

    // The icon is framed as a tile: its corners are cut round.
    engine::Painter p(256, 256);
    reg->drawIcon(p);
    EXPECT_LT(p.Pixel(0, 0).a, 0.05f);
    EXPECT_GT(p.Pixel(128, 128).r, 0.9f);
    shell::GameRegistry::Clear();
    // The hooks hold a reference to the local counter, so they have to go before the test returns.
    shell::RewardHooks::Clear();
}

// The name is given here and the build function is left out, so the missing template alone must
// keep the game out of the registry.
TEST(GameKit, AGameWithoutANameOrTemplateIsRefusedWithALogLine) {
    // The capture has to exist before the registration, or the refusal's log line would be written
    // with nobody listening.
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
    // The region runs from 35 to 65 on both axes and is centred on the square's middle at (50,
    // 50).
    EXPECT_TRUE(testing::RegionIs(*shot, {"the red square", engine::Rect(35, 35, 30, 30), Color(0.9f, 0.2f, 0.25f)}));
    // The same colour is asked for where only the dark background is, x 140 to 170, so a check
    // that ignored the position would be caught.
    EXPECT_FALSE(
        testing::RegionIs(*shot, {"red where it is dark", engine::Rect(140, 35, 30, 30), Color(0.9f, 0.2f, 0.25f)}));
    EXPECT_TRUE(testing::NotBlank(*shot));
    EXPECT_TRUE(testing::Differ(*shot, engine::Rect(35, 35, 30, 30), engine::Rect(140, 35, 30, 30)));
    // The blank picture is opaque black, so a check that looked only for opaque pixels would
    // wrongly let it pass.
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
    // The screenshot has raised the draw count, so it is set back to zero before the later frames
    // are measured.
    device.ResetCounters();
    w.RunFrames(2);
    EXPECT_EQ(device.drawCalls(), 0) << "a frame after the screenshot was drawn";
}

// Finds the panel by name among the current world's objects and returns the first match, or null.
// The world is dereferenced without a check, so call this only while a GameWorld is alive.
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
    // The request is followed by one frame before the panel is looked up, so the overlay has to be
    // up by the end of that frame.
    w.Frame();
    engine::GameObject* panel = AdLoadingPanel();
    ASSERT_NE(panel, nullptr) << "the app's world has no rewarded loading overlay";
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(panel->GetComponentInChildren<engine::Text>()->text, shell::LocalizeText("Ad is Loading ..."));
    engine::GameObject* top = w.TopmostObjectAt({540, 960});
    ASSERT_NE(top, nullptr);
    // The hit may land on the panel or on something inside it; either way nothing outside the
    // panel lies in front at that point.
    EXPECT_TRUE(top == panel || top->transform()->IsChildOf(panel->transform())) << "the overlay covers the screen";
    // The wait has a limit, so an ad that never comes fails the test and does not hang it.
    ASSERT_TRUE(w.RunUntil([] { return platform::AdOverlayModel::Get().showing(); }, 600)) << "no rewarded ad came";
    ASSERT_TRUE(w.WatchAdsToTheEnd());
    EXPECT_TRUE(rewarded);
    w.RunFor(5.f);
    // The pointer found before the ad is read again here, so this check relies on the panel being
    // switched off and kept, not destroyed.
    EXPECT_FALSE(panel->activeInHierarchy());
}

TEST(AppWorld, OfflineTheRewardedOverlaySaysSoForTwoSeconds) {
    testing::GameWorld w;
    ASSERT_TRUE(w.AtHome()) << w.failure();
    // The network is taken away only once the home screen is up, so the launch itself is not part
    // of the offline case.
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    bool failed = false;
    // The failure callback is the fourth argument; the reward callback and the one after it are
    // left empty.
    shell::RequestRewarded("balloon3", {}, {}, [&] { failed = true; });
    w.Frame();
    engine::GameObject* panel = AdLoadingPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(panel->GetComponentInChildren<engine::Text>()->text, shell::LocalizeText("CheckInternet"));
    // The failure is reported while the message is still on screen, so a caller need not wait for
    // the overlay to close.
    EXPECT_TRUE(failed);
    // The margin of 0.2 seconds over the two-second message keeps the check from falling on the
    // exact moment the panel closes.
    w.RunFor(2.2f);
    EXPECT_FALSE(panel->activeInHierarchy());
    // The override is set by a static call and is not tied to this world, so it is lifted again
    // for the tests that follow.
    engine::Reachability::SetOverride(std::nullopt);
}

// The next-game button's name reads on a white backdrop (a dark pill behind it), and the longest
// catalogue names fit on it, inside the screen; with no name the pill goes.
TEST(NextGameButton, ItsNameSitsOnAPillThatReadsOnAnyBackdropAndFitsLongNames) {
    if (!testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    testing::GameWorld w({.width = 540, .height = 960});
    ASSERT_TRUE(w.AtHome()) << w.failure();
    auto* root = engine::GameObject::Create("NextNameProbe");
    GameCanvas ui = AddGameCanvas(root, {.sortingOrder = 50});
    // White letters on a white fill would be invisible, so any letters found below are readable
    // only because of the pill.
    engine::ui::MakeImage(ui.rect, "White", engine::ui::Fill(), nullptr, Color::white, false);
    auto* name = ui.next->GetComponentInChildren<engine::Text>(true);
    auto* back = ui.next->transform()->Find("NextGameNameBack");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(back, nullptr);
    for (const std::string longName : {"Satisfying Videos", "Recharge Yourself"}) {
        SCOPED_TRACE(longName);
        w.RunFrames(3);
        name->text = longName;
        name->SetAllDirty();
        // The new text needs frames to pass through layout before the pill's corners are measured
        // and the picture is taken.
        w.RunFrames(2);
        // Both names are 17 characters long, so the length alone would make the second picture
        // overwrite the first; the first three letters keep them apart as 17Sat and 17Rec.
        auto shot = w.Screenshot("next_name_" + std::to_string(longName.size()) + longName.substr(0, 3) + ".png");
        ASSERT_TRUE(shot);
        engine::Vector3 c[4];
        engine::RectTransform::Of(back)->GetWorldCorners(c);
        // Corners 0 and 2 are diagonal opposites, so their difference gives the width and height.
        // The result is used directly as pixel positions in the 540 by 960 screenshot.
        const engine::Rect pill(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
        EXPECT_LE(pill.xMax(), 540 - 4) << "the pill stays inside the screen";
        // The pill's ends are dark, its middle carries the white letters, and nothing spills past it.
        EXPECT_TRUE(testing::RegionIs(
            *shot,
            {"the pill's left end", {pill.x + 3, pill.center().y - 3, 4, 6}, Color(0.43f, 0.44f, 0.47f), 0.12f, 0.8f}));
        // The area is drawn in by 14 pixels at each end and 6 at top and bottom, so white backdrop
        // around the pill's ends is not counted as letters.
        EXPECT_GT(
            testing::ShareOf(*shot, {pill.x + 14, pill.y + 6, pill.width - 28, pill.height - 12}, Color::white, 0.15f),
            0.1f)
            << "no letters on the pill";
        // The strip starts 1 pixel past the pill and ends at the screen edge. With the pill ending
        // at 536 or earlier, it is at least 3 pixels wide.
        EXPECT_TRUE(testing::RegionIs(*shot, {"right of the pill",
                                              {pill.xMax() + 1, pill.y, 540 - pill.xMax() - 1, pill.height},
                                              Color::white,
                                              0.05f,
                                              0.98f}));
        // One line that fits inside the pill's padding.
        EXPECT_EQ(name->layout().lineCount(), 1);
        EXPECT_FALSE(name->layout().truncated());
    }
    name->text.clear();
    w.RunFrames(2);
    // Only the image is switched off; the object stays, so the pointer taken before the loop can
    // still be read.
    EXPECT_FALSE(back->GetComponent<engine::Image>()->enabled()) << "no pill without a name";
    engine::GameObject::Destroy(root);
    w.Frame();
}

}  // namespace
}  // namespace games::kit
