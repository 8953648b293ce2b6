#pragma once
// A toy pocket calculator: chunky keys that sink and click, one pending operation, and a running list
// of exercises judged when the = key is pressed.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"

namespace games::calculator {

class Calculator : public engine::Behaviour {
public:
    engine::Ref<engine::Text> displayText;
    engine::Ref<engine::Text> calculationText;  // may be absent
    std::shared_ptr<engine::AudioClip> buttonClickClip, specialClip, operatorClip;
    std::shared_ptr<engine::AudioClip> correctAnswerClip, wrongAnswerClip;
    engine::Ref<engine::Text> taskText;        // may be absent
    engine::Ref<engine::Image> feedbackImage;  // may be absent
    std::shared_ptr<engine::Sprite> tickSprite, crossSprite;
    int maxInputLength = 12;
    engine::Ref<engine::RectTransform> taskTextRect;  // may be absent
    engine::Ref<engine::RectTransform> feedbackImageRect;
    engine::Ref<engine::AudioSource> audioSource;

    std::string currentInput = "0";
    std::string storedInput;
    std::string operation;
    bool resetOnNextInput = false;
    std::map<std::string, engine::Ref<engine::Button>> buttons;
    std::vector<std::string> tasks;
    std::string currentTask;
    float currentTaskAnswer = 0.f;
    int currentTaskIndex = -1;
    bool isShowingResult = false;

    engine::Vector2 defaultAnchorMin, defaultAnchorMax, defaultAnchoredPos, defaultSizeDelta;
    engine::Vector2 compactAnchorMin, compactAnchorMax, compactAnchoredPos, compactSizeDelta;

    // What the display shows when an entry cannot be read as a number.
    std::string errorText = "Error";

    void Start() override;

    void RegisterButtons();
    void OnButtonPressed(const std::string& btnName);
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    void NumberPressed(const std::string& number);
    void AddDecimal();
    void SetOperation(const std::string& op);
    void CalculateResult();
    void Clear();
    void UpdateDisplay();
    void UpdateCalculationPreview();
    void LoadNewTask();

    // a op b with "X" for the product and "%" for the float remainder; division by zero gives 0.
    static float Compute(float a, const std::string& op, float b);
    // The answer of an exercise "a op b"; 0 for any other shape or an operand that is not a number.
    static float TaskAnswer(const std::string& task);
    static bool Approximately(float a, float b);

private:
    void ShowError(const std::string& badEntry);
    void ApplyTaskLayout(bool compact);
};

// The calculator's template tree (root "Calculator").
engine::GameObject* BuildCalculator(engine::TemplateBuilder& b);

}  // namespace games::calculator
