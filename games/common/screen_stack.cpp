/*
 * Keeps a stack of screen panels and switches them on or off as the stack changes. A change first
 * drops entries whose screen was destroyed, then edits entries_, then calls Apply, which works out
 * from the overlay flags what shows and tells the listeners of shown. Screens that leave the stack
 * are handed to Apply, since entries_ no longer knows them.
 */
#include "games/common/screen_stack.h"

#include <algorithm>
#include <utility>

#include "engine/input/input.h"

namespace games::kit {

using engine::GameObject;
using engine::Log;

void ScreenStack::Push(GameObject* screen, bool overlay) {
    DropDestroyed();
    if (!screen) {
        Log::Warning("[ScreenStack] no screen to push");
        return;
    }
    if (Contains(screen)) {
        Log::Warning("[ScreenStack] \"" + screen->name + "\" is already on the stack");
        return;
    }
    entries_.push_back({screen, overlay});
    Apply();
}

bool ScreenStack::Pop() {
    DropDestroyed();
    // Covers an empty stack too. The count is taken after destroyed screens are gone, so a menu
    // above a destroyed screen is already the root.
    if (entries_.size() <= 1) return false;
    GameObject* popped = entries_.back().screen.get();
    entries_.pop_back();
    Apply({popped});
    return true;
}

void ScreenStack::Replace(GameObject* screen) {
    DropDestroyed();
    if (entries_.empty()) {
        Push(screen);
        return;
    }
    if (!screen) {
        Log::Warning("[ScreenStack] no screen to show");
        return;
    }
    // Replacing the top screen with itself is a silent no-op; a screen lower down would end up on
    // the stack twice, so it is refused.
    if (Contains(screen)) {
        if (entries_.back().screen.get() != screen)
            Log::Warning("[ScreenStack] \"" + screen->name + "\" is already on the stack");
        return;
    }
    GameObject* replaced = entries_.back().screen.get();
    entries_.back() = {screen, false};
    Apply({replaced});
}

void ScreenStack::ShowRoot(GameObject* screen) {
    DropDestroyed();
    if (!screen) {
        Log::Warning("[ScreenStack] no screen to show");
        return;
    }
    // The new root may already be on the stack, so it is kept out of the screens to switch off.
    std::vector<GameObject*> left;
    for (const Entry& e : entries_)
        if (e.screen.get() != screen) left.push_back(e.screen.get());
    entries_.assign(1, {screen, false});
    Apply(std::move(left));
}

void ScreenStack::Back() {
    if (Pop()) return;
    if (onBackAtRoot) onBackAtRoot(*this);
}

GameObject* ScreenStack::Top() const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (GameObject* screen = it->screen.get()) return screen;
    return nullptr;
}

int ScreenStack::Depth() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return static_cast<bool>(e.screen); }));
}

bool ScreenStack::Contains(const GameObject* screen) const {
    return screen &&
           std::any_of(entries_.begin(), entries_.end(), [screen](const Entry& e) { return e.screen.get() == screen; });
}

void ScreenStack::Update() {
    if (backKey && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Back();
}

void ScreenStack::Apply(std::vector<GameObject*> left) {
    // A screen shows while nothing but overlays lies above it.
    size_t firstShown = entries_.size();
    // With menu, levels and an exit overlay, the walk passes index 2 and stops at 1, so levels and
    // exit show and menu is hidden. A stack of overlays alone shows in full.
    while (firstShown > 0) {
        --firstShown;
        if (!entries_[firstShown].overlay) break;
    }
    // Taken before any switch, since a screen's OnEnable may change the stack again.
    std::vector<GameObject*> show, hide;
    for (size_t i = entries_.size(); i-- > firstShown;) show.push_back(entries_[i].screen.get());
    for (size_t i = firstShown; i-- > 0;) hide.push_back(entries_[i].screen.get());
    for (GameObject* screen : left)
        if (screen && !Contains(screen)) hide.push_back(screen);
    // Switching one screen may run code that destroys another in these lists, so each is checked
    // just before its turn.
    for (GameObject* screen : show)
        if (engine::IsAlive(screen)) screen->SetActive(true);
    for (GameObject* screen : hide)
        if (engine::IsAlive(screen)) screen->SetActive(false);
    shown.Invoke(Top());
}

void ScreenStack::DropDestroyed() {
    const size_t before = entries_.size();
    std::erase_if(entries_, [](const Entry& e) { return !e.screen; });
    if (entries_.size() != before) Log::Warning("[ScreenStack] a screen on the stack was destroyed; it is left out");
}

}  // namespace games::kit
