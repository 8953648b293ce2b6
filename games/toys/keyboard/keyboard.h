#pragma once
// Typing keyboard: a 3D mechanical keyboard whose keys click, sink and bounce when tapped, and a
// small screen that shows what is typed with a caret, shift, caps lock and an eleven-line page that
// empties itself when it is full. Landscape while open, with the banner hidden.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/ui/text.h"

namespace games::keyboard {

class KeyboardManager : public engine::Behaviour {
public:
    static constexpr const char* kCaret = "|";

    std::string userInput = kCaret;
    engine::Ref<engine::Text> displayText;
    engine::Ref<engine::AudioSource> keyClick;
    bool lastCharacter = true;
    bool isCapsLocked = false;
    bool isShiftActive = false;
    std::map<std::string, std::string> shiftCharacterMap;
    // Designer-set: the lights on the caps lock and shift keys (may be absent).
    engine::Ref<engine::GameObject> capsLight;
    std::vector<engine::Ref<engine::GameObject>> shiftLights;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ButtonClicked(const std::string& button);
    void ToggleCapsLock() { isCapsLocked = !isCapsLocked; }
    void ToggleShift() { isShiftActive = !isShiftActive; }
    void HandleCharacterInput(const std::string& key);
    void HandleSpace();
    void HandleEnter();
    void HandleTab();
    void RemoveLastCharacter();
    void UpdateDisplayText();
    int CountLines() const;
    void btnUselessClicked();
    void PlayKeyClickSound();

    // The 46 pairs of the shifted keys.
    static std::map<std::string, std::string> DefaultShiftMap();

private:
    void ClearPlaceholder();
    void TakeScreen();
    void RestoreScreen();
    bool started_ = false;
    bool screenTaken_ = false;
};

// On every key: its press on the collider reports the key's name and starts its click animation.
class ButtonsManager : public engine::Behaviour {
public:
    std::string keyObject;
    std::function<void(const std::string&)> KeyboardClicked;  // wired in the tree to ButtonClicked
    engine::Ref<engine::Animator> anim;

    void OnMouseDown() override;
    void PlayKeyAnimation();
};

// A 3D push button: a primary press whose ray from the main camera first hits it pushes it in for
// 0.1 s with a tap sound.
class ButtonController : public engine::Behaviour {
public:
    engine::Vector3 originalPosition;
    engine::Ref<engine::AudioSource> buttonsTap;
    engine::Vector3 push{0, 0, 0.5f};
    float pushSeconds = 0.1f;

    void Start() override;
    void Update() override;

private:
    engine::Routine PushIn();
};

}  // namespace games::keyboard
