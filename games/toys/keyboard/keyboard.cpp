/*
 * Turns key presses into text on a small screen and makes the pressed key sink. A press arrives by
 * two routes: ButtonsManager::OnMouseDown sends its object's name through KeyboardClicked to
 * KeyboardManager::ButtonClicked, while ButtonController::Update polls the mouse button and casts
 * a ray to see whether its own key was hit. The name picks a handler, and the handlers that edit
 * userInput finish with UpdateDisplayText. While lastCharacter is true, userInput holds no typed
 * text. The screenTaken_ flag pairs hiding the banner with showing it again.
 */
#include "games/toys/keyboard/keyboard.h"

#include <cctype>

#include "engine/input/input.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "games/common/haptics.h"
#include "games/common/settings.h"
#include "shell/game_api.h"

namespace games::keyboard {

using engine::Log;

// Gives 26 letters and 20 symbol pairs. The backquote has no entry, so shift leaves it as it is.
std::map<std::string, std::string> KeyboardManager::DefaultShiftMap() {
    std::map<std::string, std::string> m;
    for (char c = 'a'; c <= 'z'; ++c) m[std::string(1, c)] = std::string(1, static_cast<char>(c - 'a' + 'A'));
    const char* pairs[][2] = {{"1", "!"},  {"2", "@"}, {"3", "#"}, {"4", "$"}, {"5", "%"}, {"6", "^"}, {"7", "&"},
                              {"8", "*"},  {"9", "("}, {"0", ")"}, {"-", "_"}, {"=", "+"}, {"[", "{"}, {"]", "}"},
                              {"'", "\""}, {"/", "?"}, {";", ":"}, {".", ">"}, {",", "<"}, {"\\", "|"}};
    for (auto& p : pairs) m[p[0]] = p[1];
    return m;
}

void KeyboardManager::Awake() {
    if (shiftCharacterMap.empty()) shiftCharacterMap = DefaultShiftMap();
}

void KeyboardManager::TakeScreen() {
    // Start and OnEnable both lead here; the flag makes a repeated call do nothing.
    if (screenTaken_) return;
    shell::HideBanner();
    screenTaken_ = true;
    kit::Settings(this).Orientation(engine::ScreenOrientation::LandscapeLeft);
}

void KeyboardManager::Start() {
    started_ = true;
    TakeScreen();
    userInput = kCaret;
    if (displayText) displayText->text = kCaret;
    lastCharacter = true;
}

void KeyboardManager::Update() {
    // The shell asks for a banner again as its loading overlay goes, after the toy has started.
    if (screenTaken_) shell::HideBanner();
    if (capsLight && capsLight->activeSelf() != isCapsLocked) capsLight->SetActive(isCapsLocked);
    for (auto& light : shiftLights)
        if (light && light->activeSelf() != isShiftActive) light->SetActive(isShiftActive);
}

void KeyboardManager::RestoreScreen() {
    // OnDisable and OnDestroy may both run for one closing, and the flag lets only the first bring
    // the banner back.
    if (!screenTaken_) return;
    screenTaken_ = false;
    shell::ShowBanner();
}

void KeyboardManager::OnEnable() {
    // Before Start has run this does nothing, since Start takes the screen itself; later enables
    // take it again.
    if (started_) TakeScreen();
}

// The home comes back (behind any exit ad) with its banner; its orientation comes back with the tree.
void KeyboardManager::OnDisable() { RestoreScreen(); }

void KeyboardManager::OnDestroy() { RestoreScreen(); }

// A name that matches no special key is typed as it stands, so a new function key needs its own
// branch here.
void KeyboardManager::ButtonClicked(const std::string& button) {
    if (button == "Backspace")
        RemoveLastCharacter();
    else if (button == "CapsLock")
        ToggleCapsLock();
    else if (button == "Shift")
        ToggleShift();
    else if (button == "Enter")
        HandleEnter();
    else if (button == "Space")
        HandleSpace();
    else if (button == "Tab")
        HandleTab();
    else if (button == "useless")
        btnUselessClicked();
    else
        HandleCharacterInput(button);
    PlayKeyClickSound();
}

void KeyboardManager::ClearPlaceholder() {
    // Drops the start caret before the first real character, which would otherwise follow it as
    // "|a".
    if (!lastCharacter) return;
    userInput.clear();
    lastCharacter = false;
}

void KeyboardManager::HandleCharacterInput(const std::string& key) {
    ClearPlaceholder();
    std::string typed = key;
    // Shift is tested first and wins over caps lock: with both on, "a" gives "A" and a key missing
    // from the map stays unchanged.
    if (isShiftActive) {
        auto it = shiftCharacterMap.find(key);
        if (it != shiftCharacterMap.end()) typed = it->second;
    } else if (isCapsLocked) {
        for (char& c : typed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    userInput += typed;
    UpdateDisplayText();
}

void KeyboardManager::HandleSpace() {
    ClearPlaceholder();
    userInput += " ";
    UpdateDisplayText();
}

void KeyboardManager::HandleEnter() {
    if (lastCharacter) userInput.clear();
    userInput += "\n";
    lastCharacter = false;
    UpdateDisplayText();
}

void KeyboardManager::HandleTab() {
    ClearPlaceholder();
    userInput += "\t";
    UpdateDisplayText();
}

void KeyboardManager::RemoveLastCharacter() {
    if (userInput.empty()) return;
    // Covers the untouched "|" as well as a single typed character; both leave an empty page.
    if (userInput.size() == 1) {
        userInput.clear();
        lastCharacter = true;
    } else {
        userInput.pop_back();
    }
    UpdateDisplayText();
}

int KeyboardManager::CountLines() const {
    int lines = 1;
    for (char c : userInput) lines += c == '\n';
    return lines;
}

void KeyboardManager::UpdateDisplayText() {
    // Eleven breaks make twelve lines, so the break just typed is wiped with the rest. This comes
    // before the display check, so the limit holds without a display too.
    if (CountLines() >= 12) userInput.clear();  // a page holds eleven lines
    if (!displayText) return;
    // The screen has no tab stops: a tab shows as four spaces.
    std::string shown;
    // Only the shown copy is widened; userInput keeps one tab, which one backspace removes.
    for (char c : userInput) shown += c == '\t' ? std::string("    ") : std::string(1, c);
    displayText->text = shown + kCaret;
}

void KeyboardManager::btnUselessClicked() { Log::Info("useless btn clicked"); }

void KeyboardManager::PlayKeyClickSound() {
    kit::Buzz(kit::Burst::Light);
    if (keyClick) {
        keyClick->Stop();
        keyClick->Play();
    }
}

void ButtonsManager::OnMouseDown() {
    if (KeyboardClicked) KeyboardClicked(gameObject()->name);
    PlayKeyAnimation();
}

void ButtonsManager::PlayKeyAnimation() {
    if (anim) anim->SetTrigger("click");
}

void ButtonController::Start() { originalPosition = transform()->localPosition(); }

namespace {
// Every button asks the same question of a press; the first to ask in a frame casts the ray.
engine::GameObject* FirstHitOfThisPress() {
    static int64_t frame = -1;
    static const engine::World* world = nullptr;
    static engine::Ref<engine::GameObject> hitObject;
    const engine::World* w = engine::World::Current();
    // The world is compared as well as the frame number, so a hit found in one world is not reused
    // in another.
    if (frame == engine::Time::frameCount() && world == w) return hitObject.get();
    frame = engine::Time::frameCount();
    world = w;
    hitObject.reset();
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    engine::RaycastHit hit;
    const engine::Vector3 m = engine::Input::mousePosition();
    if (engine::Physics::Raycast(cam->ScreenPointToRay(engine::Vector2(m.x, m.y)), hit) && hit.collider)
        hitObject = hit.collider->gameObject();
    return hitObject.get();
}
}  // namespace

void ButtonController::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    if (FirstHitOfThisPress() != gameObject()) return;
    if (buttonsTap && buttonsTap->clip) buttonsTap->PlayOneShot(buttonsTap->clip);
    // Ends an earlier PushIn still waiting. If a key were pressed at 0 s and again at 0.05 s, the
    // first routine would otherwise lift it at 0.1 s, halfway through the second push.
    StopAllCoroutines();
    StartCoroutine(PushIn());
}

engine::Routine ButtonController::PushIn() {
    // Measured from the resting position, so repeated presses do not drive the key deeper.
    transform()->SetLocalPosition(originalPosition + push);
    co_await engine::WaitForSeconds(pushSeconds);
    transform()->SetLocalPosition(originalPosition);
}

}  // namespace games::keyboard
