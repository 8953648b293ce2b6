/*
 * Plays the game in a simulated world, entered from its home tile as a player would. The fixture
 * keeps the two managers and offers helpers that press, drag and release the scanner; the tests
 * then read the state of objects, sounds and bones after whole frames have run. Drag leaves the
 * finger down, so a test can carry on with the same gesture until it calls Release. The last test
 * renders a picture and compares colours, which is how the clipping of the bones is checked.
 */
#include "games/toys/xray/xray.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "games/common/testing/game_test.h"

namespace games::xray {
namespace {

class XrayTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use gm and screens
    // without checking them for null.
    void SetUp() override {
        ASSERT_NE(toy.EnterFromTile("X-Ray Scanner"), nullptr);
        gm = GameManager_Xray::Instance.get();
        screens = UIScreenManager::Instance.get();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(screens, nullptr);
    }
    engine::Vector2 DeviceOnScreen() {
        return kit::testing::GameWorld::ScreenOf(screens->device->transform()->position());
    }
    // Presses on the device and drags it by a world-space amount in steps.
    void Drag(engine::Vector3 by, int steps = 8) {
        // Both ends are worked out before the press, because the device moves during the drag and
        // a later reading would shift the path. The press lands on the device's origin, which its
        // collider covers.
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
        // Counts bones that are switched on, even if the window's edge cuts off most of one;
        // clipping does not alter activeSelf.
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
    // Has to exist before the tap, or the message logged by the tap would be missed.
    engine::LogCapture log;
    toy.TapRect(screens->startScreen[0]->transform());
    EXPECT_TRUE(log.Contains("Scanning Started"));
    ASSERT_TRUE(screens->device->activeSelf());
    EXPECT_FALSE(screens->startScreen[0]->activeSelf());
    EXPECT_EQ(screens->device->transform()->position(), engine::Vector3(0, 1, 0));
    EXPECT_TRUE(gm->scan->isPlaying());
    // Bones are built inactive, so a frame has to pass with the scanner out before any can be
    // showing. At y = 1 the window spans -0.05 to 2.05 and takes in the boy's two lower ribs, at
    // 1.54 and 0.89.
    toy.Frame();
    EXPECT_GT(VisibleBones(0), 0);  // the ribs and spine under the window

    Drag({0, 5.0f, 0});  // to 6.0: still scanning
    EXPECT_TRUE(screens->device->activeSelf());
    EXPECT_NEAR(screens->device->transform()->position().y, 6.0f, 0.05f);
    // At y = 6 the window starts at 4.95, and the boy's skull reaches up to about 5.14, so its top
    // is still in view.
    EXPECT_GT(VisibleBones(0), 0);

    // The scan completes at the first drag frame that reaches 6.3.
    auto end = kit::testing::GameWorld::ScreenOf({0, 6.5f, 0});
    // Continues the drag that is still held. The scanner was gripped at its origin, so a pointer
    // at 6.5 takes it past 6.3.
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
    // The target is far outside on both axes, so one drag tests the right and the lower limit. It
    // goes down because going up would complete the scan at 6.3 and hide the scanner.
    Drag({20, -30, 0});
    auto p = screens->device->transform()->position();
    auto* drag = screens->device->GetComponent<DeviceController>();
    EXPECT_NEAR(p.x, drag->objectBounds.center.x + drag->objectBounds.extents.x, 1e-3f);
    EXPECT_NEAR(p.y, drag->objectBounds.center.y - drag->objectBounds.extents.y, 1e-3f);
}

TEST_F(XrayTest, ChoosingACharacterResetsTheScan) {
    // Character 4 starts locked. The stored flag is set first and the reward hook is then run,
    // standing in for a watched ad, so that the tap below selects the character instead of asking
    // for an unlock.
    engine::PlayerPrefs::SetInt("Xray4", 1);
    ASSERT_TRUE(shell::RewardHooks::Run("Xray4"));
    // Sets a scan going first, so that the checks for a hidden scanner and a silent hum prove that
    // something was reset.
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

TEST_F(XrayTest, CharactersDifferInShapeNotOnlyInColour) {
    // The outline of each character's body (its parts' bounds, bones left out) is its own.
    std::vector<engine::Bounds> outlines;
    for (auto& character : gm->Characters) {
        auto* body = character->GetComponent<XrayBody>();
        // The first part replaces the box instead of growing it; otherwise the default box would
        // count as part of the outline.
        bool first = true;
        engine::Bounds b;
        // The true argument includes inactive objects, which matters because the characters other
        // than the selected one are switched off.
        for (auto* r : character->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            bool bone = false;
            for (auto& bn : body->bones)
                bone = bone || r->gameObject() == bn.get() || r->transform()->IsChildOf(bn->transform());
            if (bone) continue;
            if (first)
                b = r->bounds(), first = false;
            else
                b.Encapsulate(r->bounds());
        }
        outlines.push_back(b);
    }
    // Compares each pair once, 36 for nine characters. A difference above 0.15 in either width or
    // height is enough: the boy is about 4.6 wide at the hands and the girl about 4.1.
    for (size_t a = 0; a < outlines.size(); ++a)
        for (size_t c = a + 1; c < outlines.size(); ++c) {
            engine::Vector3 d = outlines[a].size() - outlines[c].size();
            EXPECT_GT(std::max(std::fabs(d.x), std::fabs(d.y)), 0.15f)
                << gm->Characters[a]->name << " and " << gm->Characters[c]->name;
        }
}

TEST_F(XrayTest, SecondManagersDestroyThemselvesAndKeepTheFirst) {
    engine::Ref<engine::GameObject> characters = engine::GameObject::Create("SecondCharacterManager");
    characters->AddComponent<GameManager_Xray>();
    engine::Ref<engine::GameObject> ui = engine::GameObject::Create("SecondScreenManager");
    ui->AddComponent<UIScreenManager>();
    // The references turn false once their objects are really gone, so a frame is run before they
    // are checked.
    toy.Frame();
    EXPECT_EQ(GameManager_Xray::Instance.get(), gm);
    EXPECT_EQ(UIScreenManager::Instance.get(), screens);
    EXPECT_FALSE(characters);
    EXPECT_FALSE(ui);
}

TEST_F(XrayTest, Screenshot) {
    if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    screens->StartScanning(0);
    const engine::Vector3 at{0, 2.6f, 0};
    // Places the scanner directly, with no drag. Its window then spans 1.55 to 3.65 in height,
    // which includes the boy's top rib at 2.85.
    screens->device->transform()->SetPosition(at);
    toy.Frame();
    auto shot = toy.Screenshot("xray_scanner.png");
    ASSERT_TRUE(shot);
    using kit::testing::AroundWorld;
    using kit::testing::RegionIs;
    auto* body = gm->Characters[0]->GetComponent<XrayBody>();
    engine::GameObject* rib = nullptr;
    for (auto& b : body->bones)
        if (b->name == "Rib0") rib = b.get();
    ASSERT_NE(rib, nullptr);
    // Inside the window: a white rib on the dark glass; outside it: the boy's blue shirt and no bone.
    EXPECT_TRUE(RegionIs(
        *shot, {"a rib in the window", AroundWorld(rib->transform()->position() + engine::Vector3(0.6f, 0, 0), 4),
                engine::Color(0.93f, 0.97f, 1.f), 0.12f, 0.8f}));
    // This point, at (1.1, 1.85), is inside the window but between the second and third ribs, so
    // plain glass is expected there.
    EXPECT_TRUE(RegionIs(*shot, {"the window's glass", AroundWorld(at + engine::Vector3(1.1f, -0.75f, 0), 5),
                                 engine::Color(0.05f, 0.25f, 0.22f), 0.12f, 0.8f}));
    engine::GameObject* torso = toy.Find("Torso");
    ASSERT_NE(torso, nullptr);
    // The boy's torso is centred at 1.6, so this is (0.8, 1.1): below the frame, which ends at
    // 1.25, and beside the handle, which is 0.45 wide on each side.
    const engine::Vector3 belly = torso->transform()->position() + engine::Vector3(0.8f, -0.5f, 0);
    EXPECT_TRUE(RegionIs(*shot, {"the shirt below the window, with no bone on it", AroundWorld(belly, 5),
                                 engine::Color(0.25f, 0.55f, 0.95f), 0.15f, 0.8f}));
    EXPECT_TRUE(kit::testing::NotBlank(*shot));
}

}  // namespace
}  // namespace games::xray
