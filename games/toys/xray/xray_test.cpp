#include "games/toys/xray/xray.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "games/common/game_test.h"


namespace games::xray {
namespace {

class XrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(toy.EnterFromTile("X-Ray Scanner"), nullptr);
        gm = GameManager_Xray::Instance.get();
        screens = UIScreenManager::Instance.get();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(screens, nullptr);
    }
    engine::Vector2 DeviceOnScreen() { return kit::testing::GameWorld::ScreenOf(screens->device->transform()->position()); }
    // Presses on the device and drags it by a world-space amount in steps.
    void Drag(engine::Vector3 by, int steps = 8) {
        auto start = DeviceOnScreen();
        auto end = kit::testing::GameWorld::ScreenOf(screens->device->transform()->position() + by);
        toy.input().PointerDown(0, start);
        toy.Frame();
        for (int i = 1; i <= steps; ++i) {
            toy.input().PointerMove(0, start + (end - start) * (static_cast<float>(i) / steps));
            toy.Frame();
        }
    }
    void Release() {
        toy.input().PointerUp(0, DeviceOnScreen());
        toy.Frame();
    }
    int VisibleBones(int character) {
        int n = 0;
        for (auto& b : gm->Characters[character]->GetComponent<XrayBody>()->bones) n += b->activeSelf() ? 1 : 0;
        return n;
    }

    kit::testing::GameWorld toy;
    GameManager_Xray* gm = nullptr;
    UIScreenManager* screens = nullptr;
};

TEST_F(XrayTest, EntryShowsTheFirstCharacterAndItsStartScreen) {
    EXPECT_TRUE(gm->Characters[0]->activeSelf());
    EXPECT_FALSE(gm->Characters[1]->activeSelf());
    EXPECT_TRUE(gm->selectedBtns[0]->activeSelf());
    EXPECT_TRUE(screens->startScreen[0]->activeSelf());
    EXPECT_FALSE(screens->device->activeSelf());
}

TEST_F(XrayTest, DraggingTheScannerUpShowsBonesAndCompletesAtTheTop) {
    engine::LogCapture log;
    toy.TapRect(screens->startScreen[0]->transform());
    EXPECT_TRUE(log.Contains("Scanning Started"));
    ASSERT_TRUE(screens->device->activeSelf());
    EXPECT_FALSE(screens->startScreen[0]->activeSelf());
    EXPECT_EQ(screens->device->transform()->position(), engine::Vector3(0, 1, 0));
    EXPECT_TRUE(gm->scan->isPlaying());
    toy.Frame();
    EXPECT_GT(VisibleBones(0), 0);  // the ribs and spine under the window

    Drag({0, 5.0f, 0});  // to 6.0: still scanning
    EXPECT_TRUE(screens->device->activeSelf());
    EXPECT_NEAR(screens->device->transform()->position().y, 6.0f, 0.05f);
    EXPECT_GT(VisibleBones(0), 0);

    // The scan completes at the first drag frame that reaches 6.3.
    auto end = kit::testing::GameWorld::ScreenOf({0, 6.5f, 0});
    toy.input().PointerMove(0, end);
    toy.Frame();
    EXPECT_FALSE(screens->device->activeSelf());
    EXPECT_TRUE(screens->continueScreen[0]->activeSelf());
    EXPECT_FALSE(gm->scan->isPlaying());
    EXPECT_TRUE(gm->finish->isPlaying());
    EXPECT_EQ(VisibleBones(0), 0);
    Release();

    toy.TapRect(screens->continueScreen[0]->transform());
    EXPECT_TRUE(screens->device->activeSelf());
    EXPECT_FALSE(screens->continueScreen[0]->activeSelf());
}

TEST_F(XrayTest, ScannerStaysWithinItsBounds) {
    screens->StartScanning(0);
    toy.Frame();
    Drag({20, -30, 0});
    auto p = screens->device->transform()->position();
    auto* drag = screens->device->GetComponent<DeviceController>();
    EXPECT_NEAR(p.x, drag->objectBounds.center.x + drag->objectBounds.extents.x, 1e-3f);
    EXPECT_NEAR(p.y, drag->objectBounds.center.y - drag->objectBounds.extents.y, 1e-3f);
}

TEST_F(XrayTest, ChoosingACharacterResetsTheScan) {
    engine::PlayerPrefs::SetInt("Xray4", 1);
    ASSERT_TRUE(shell::RewardHooks::Run("Xray4"));
    screens->StartScanning(0);
    toy.Frame();
    toy.TapRect(screens->xraybuttons[4].get());
    EXPECT_EQ(gm->selectedChr, 4);
    EXPECT_FALSE(screens->device->activeSelf());
    EXPECT_FALSE(gm->scan->isPlaying());
    for (int i = 0; i < static_cast<int>(gm->Characters.size()); ++i) {
        EXPECT_EQ(gm->Characters[i]->activeSelf(), i == 4);
        EXPECT_EQ(screens->startScreen[i]->activeSelf(), i == 4);
    }
}

TEST_F(XrayTest, HeadlessScreenshot) {
    if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    screens->StartScanning(0);
    screens->device->transform()->SetPosition({0, 2.6f, 0});
    EXPECT_TRUE(toy.Screenshot("xray_scanner.png"));
    engine::GraphicsContext::Shutdown();
}

}  // namespace
}  // namespace games::xray
