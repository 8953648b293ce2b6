#pragma once
// The screens of a game with its own menus (main menu, level selection, play, pop-ups), as a
// stack of panels: the top one is active and those under it are switched off, except under an
// overlay, which leaves the screen below it showing. Back (the Escape key, which is the phone's
// back button, or a button that calls Back) pops the top screen; at the root the owner decides
// (an exit panel, leaving the game), and without an owner Back does nothing there.
//
//   void MainMenuManager::Awake() {  // screens, exitPanel, mainMenu: Refs the template set
//       screens->onBackAtRoot = [this](kit::ScreenStack& s) { s.Push(exitPanel, kit::ScreenStack::kOverlay); };
//       screens->ShowRoot(mainMenu);
//   }
//   void MainMenuManager::LevelsBtn() { screens->Push(levelSelection); }  // the menu is switched off
//   void MainMenuManager::BackBtn() { screens->Back(); }
#include <functional>
#include <vector>

#include "engine/core/core.h"

namespace games::kit {

class ScreenStack : public engine::Behaviour {
public:
    static constexpr bool kOverlay = true;

    bool backKey = true;                             // Escape pops, once per press
    std::function<void(ScreenStack&)> onBackAtRoot;  // what Back does with one screen left
    engine::Event<engine::GameObject*> shown;        // the top screen, after every change

    // Shows the screen on top; a screen already on the stack is refused (logged).
    void Push(engine::GameObject* screen, bool overlay = false);
    // Switches the top screen off and shows the one below; false (and nothing changes) at the root.
    bool Pop();
    // The top screen gives way to another at the same depth.
    void Replace(engine::GameObject* screen);
    // One screen alone: every other screen of the stack is switched off.
    void ShowRoot(engine::GameObject* screen);
    // Pops, or asks the owner at the root.
    void Back();

    engine::GameObject* Top() const;
    int Depth() const;
    bool Contains(const engine::GameObject* screen) const;

    void Update() override;

private:
    struct Entry {
        engine::Ref<engine::GameObject> screen{};
        bool overlay = false;
    };

    // Switches on what should show (the top first), then off what is covered or left.
    void Apply(std::vector<engine::GameObject*> left = {});
    void DropDestroyed();

    std::vector<Entry> entries_;
};

}  // namespace games::kit
