// The screen stack on the fixed clock: the top screen shows, overlays leave the one below showing,
// and the back key walks back one screen per press, handing the root to its owner.
#include "games/common/screen_stack.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/testing/world.h"

namespace games::kit {
namespace {

using engine::GameObject;

class ScreenStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* root = GameObject::Create("Menus");
        stack = root->AddComponent<ScreenStack>();
        for (const char* name : {"MainMenu", "LevelSelect", "Gameplay", "ExitPanel"})
            screens.push_back(GameObject::Create(name, root->transform()));
        // As a template leaves them: built, switched off until the stack shows them.
        for (GameObject* s : screens) s->SetActive(false);
        world.Frame();
    }
    GameObject* Screen(int i) const { return screens[static_cast<size_t>(i)]; }
    std::vector<bool> Showing() const {
        std::vector<bool> out;
        for (GameObject* s : screens) out.push_back(s->activeSelf());
        return out;
    }
    void PressBack() {
        world.input().KeyDown(engine::KeyCode::Escape);
        world.Frame();
        world.input().KeyUp(engine::KeyCode::Escape);
        world.Frame();
    }

    engine::testing::World world;
    engine::LogCapture log;
    ScreenStack* stack = nullptr;
    std::vector<GameObject*> screens;
};

TEST_F(ScreenStackTest, TheTopScreenShowsAndOverlaysLeaveTheOneBelowShowing) {
    std::vector<std::string> heard;
    stack->shown.Add([&heard](GameObject* top) { heard.push_back(top->name); });
    stack->ShowRoot(Screen(0));
    stack->Push(Screen(1));
    EXPECT_EQ(Showing(), (std::vector<bool>{false, true, false, false}));
    stack->Push(Screen(3), ScreenStack::kOverlay);
    EXPECT_EQ(Showing(), (std::vector<bool>{false, true, false, true}));
    stack->Push(Screen(2));  // a full screen over an overlay covers both
    EXPECT_EQ(Showing(), (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(stack->Pop());
    EXPECT_EQ(Showing(), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(stack->Depth(), 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"MainMenu", "LevelSelect", "ExitPanel", "Gameplay", "ExitPanel"}));

    stack->Replace(Screen(2));  // the overlay gives way to a full screen at the same depth
    EXPECT_EQ(Showing(), (std::vector<bool>{false, false, true, false}));
    stack->ShowRoot(Screen(1));
    EXPECT_EQ(Showing(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(stack->Depth(), 1);
    EXPECT_FALSE(stack->Pop());
    EXPECT_EQ(Showing(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(ScreenStackTest, BackWalksBackOneScreenPerPressAndTheOwnerDecidesAtTheRoot) {
    int atRoot = 0;
    GameObject* exitPanel = Screen(3);
    stack->onBackAtRoot = [exitPanel, &atRoot](ScreenStack& s) {
        ++atRoot;
        s.Push(exitPanel, ScreenStack::kOverlay);  // over the menu
    };
    stack->ShowRoot(Screen(0));
    stack->Push(Screen(1));
    stack->Push(Screen(2));
    world.input().KeyDown(engine::KeyCode::Escape);
    world.RunFrames(10);  // held down: one press
    world.input().KeyUp(engine::KeyCode::Escape);
    world.Frame();
    EXPECT_EQ(stack->Top(), Screen(1));
    PressBack();
    EXPECT_EQ(Showing(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(atRoot, 0);
    PressBack();
    EXPECT_EQ(atRoot, 1);
    EXPECT_EQ(Showing(), (std::vector<bool>{true, false, false, true}));
    PressBack();  // a second press closes the exit panel again
    EXPECT_EQ(Showing(), (std::vector<bool>{true, false, false, false}));

    stack->backKey = false;
    stack->Push(Screen(1));
    PressBack();
    EXPECT_EQ(stack->Top(), Screen(1));
    stack->Back();  // the screen's own back button
    EXPECT_EQ(stack->Top(), Screen(0));
}

TEST_F(ScreenStackTest, ADoublePushIsRefusedAndADestroyedScreenIsLeftOut) {
    stack->ShowRoot(Screen(0));
    stack->Push(Screen(1));
    stack->Push(Screen(0));
    EXPECT_TRUE(log.Contains("[ScreenStack] \"MainMenu\" is already on the stack"));
    EXPECT_EQ(stack->Depth(), 2);
    EXPECT_EQ(Showing(), (std::vector<bool>{false, true, false, false}));

    stack->Push(Screen(2));
    engine::DestroyImmediate(Screen(1));
    screens.erase(screens.begin() + 1);
    EXPECT_TRUE(stack->Pop());
    EXPECT_EQ(stack->Top(), Screen(0));
    EXPECT_TRUE(Screen(0)->activeSelf());
    EXPECT_TRUE(log.Contains("[ScreenStack] a screen on the stack was destroyed"));
}

}  // namespace
}  // namespace games::kit
