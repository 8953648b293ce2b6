/*
 * Turns key presses into calculator state held as text, and judges the outcome against the current
 * exercise. Start wires the buttons below its object and loads the first exercise; each click then
 * reaches OnButtonPressed, which picks a handler from the button's object name. The handlers share
 * the entry being typed, the stored first operand, the pending operation and a flag saying that
 * the next digit begins a new entry. CalculateResult consumes these, and when an exercise is
 * loaded it shows the verdict and blocks the keys until a delayed LoadNewTask resets everything.
 */
#include "games/toys/calculator/calculator.h"

#include <cmath>
#include <limits>

#include "engine/core/format.h"
#include "engine/tween/tween.h"
#include "games/common/haptics.h"

namespace games::calculator {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// Prefix and suffix have to match the names the template gives the key faces, and the full names
// compared in OnButtonPressed.
constexpr const char* kPrefix = "Actual ";
constexpr const char* kSuffix = " Button";

// "Actual 7 Button" becomes "7" and "Actual + Button" becomes "+", the form that SetOperation
// stores and Compute compares.
std::string KeyCore(const std::string& name) {
    return engine::fmt::Replace(engine::fmt::Replace(name, kPrefix, ""), kSuffix, "");
}

// Tweens are looked up by target object, so a colour tween tied to a text and a scale tween tied
// to its transform need separate calls.
void StopAndFinish(const engine::Object* target) {
    if (target) engine::TweenManager::Kill(target, true);
}

}  // namespace

void Calculator::Start() {
    RegisterButtons();
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) audioSource = gameObject()->AddComponent<engine::AudioSource>();
    audioSource->playOnAwake = false;
    if (taskTextRect) ApplyTaskLayout(false);
    LoadNewTask();
}

void Calculator::RegisterButtons() {
    for (engine::Button* button : gameObject()->GetComponentsInChildren<engine::Button>(true)) {
        const std::string name = button->gameObject()->name;
        // Two buttons with one name share a map entry, where the last one found stays, but both
        // still get their handlers.
        buttons[name] = button;
        // Existing handlers are dropped first, so registering again does not make one tap count
        // twice.
        button->onClick.RemoveAllListeners();
        auto* trigger = button->GetComponent<engine::EventTrigger>();
        if (!trigger) trigger = button->gameObject()->AddComponent<engine::EventTrigger>();
        trigger->triggers.clear();
        engine::Ref<Calculator> self = Self<Calculator>();
        // The parent is scaled rather than the button, so in the template's tree the key's shadow
        // and face sink together.
        engine::Ref<engine::Transform> parent = button->transform()->parent();
        trigger->AddListener(engine::EventTriggerType::PointerClick, [self, name](engine::BaseEventData*) {
            if (self) self->OnButtonPressed(name);
        });
        trigger->AddListener(engine::EventTriggerType::PointerDown, [parent](engine::BaseEventData*) {
            if (!parent) return;
            // A quick tap releases the key before the 0.1 s press tween ends; without this, two
            // tweens would drive the same scale.
            StopAndFinish(parent.get());
            engine::DO::Scale(parent.get(), 0.9f, 0.1f);
        });
        trigger->AddListener(engine::EventTriggerType::PointerUp, [parent](engine::BaseEventData*) {
            if (!parent) return;
            StopAndFinish(parent.get());
            engine::DO::Scale(parent.get(), 1.f, 0.1f);
        });
    }
}

void Calculator::OnButtonPressed(const std::string& btnName) {
    // Keys are dropped here, before buzz and sound, while feedback is up; otherwise typing would
    // change an entry that LoadNewTask is about to wipe.
    if (isShowingResult) return;
    kit::Buzz(kit::Haptic::MediumImpact);
    // Any accepted key wakes the display after OFF. OFF itself passes here too and hides the
    // display again in its own branch.
    if (displayText) displayText->gameObject()->SetActive(true);

    const std::string key = KeyCore(btnName);
    int digit = 0;
    if (btnName == "Actual . Button") {
        PlaySound(buttonClickClip);
        AddDecimal();
    } else if (btnName == "Actual + Button" || btnName == "Actual - Button" || btnName == "Actual X Button" ||
               btnName == "Actual / Button" || btnName == "Actual % Button") {
        PlaySound(operatorClip);
        SetOperation(key);
    } else if (btnName == "Actual = Button") {
        PlaySound(operatorClip);
        CalculateResult();
    } else if (btnName == "Actual C Button") {
        PlaySound(specialClip);
        Clear();
    } else if (btnName == "Actual OFF Button") {
        PlaySound(specialClip);
        if (displayText) displayText->gameObject()->SetActive(false);
        Clear();
    } else if (engine::fmt::TryParseInt(key, digit)) {
        PlaySound(buttonClickClip);
        NumberPressed(key);
    }
}

void Calculator::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip && audioSource) audioSource->PlayOneShot(clip);
}

void Calculator::NumberPressed(const std::string& number) {
    // The flag is handled before the length check, so a full 12-character first operand does not
    // block the second one.
    if (resetOnNextInput) {
        currentInput.clear();
        resetOnNextInput = false;
    }
    if (static_cast<int>(currentInput.size()) >= maxInputLength) return;
    // A lone zero is replaced, so 0 0 7 gives "7", while "0." is kept and grows to "0.5".
    if (currentInput == "0")
        currentInput = number;
    else
        currentInput += number;
    UpdateDisplay();
    UpdateCalculationPreview();
}

void Calculator::AddDecimal() {
    if (resetOnNextInput) {
        currentInput = "0";
        resetOnNextInput = false;
    }
    if (static_cast<int>(currentInput.size()) >= maxInputLength) return;
    if (currentInput.find('.') != std::string::npos) return;
    currentInput += ".";
    UpdateDisplay();
}

// The entry stays in place as the default second operand: 5 + = computes 5 + 5. A pending
// operation is not evaluated, so 5 + 3 - 2 = stores 3 over 5 and gives 1.
void Calculator::SetOperation(const std::string& op) {
    storedInput = currentInput;
    operation = op;
    resetOnNextInput = true;
    UpdateCalculationPreview();
}

float Calculator::Compute(float a, const std::string& op, float b) {
    if (op == "+") return a + b;
    if (op == "-") return a - b;
    if (op == "X") return a * b;
    // The remainder takes the sign of a, and a zero b gives NaN, unlike the division below.
    if (op == "%") return std::fmod(a, b);
    if (op == "/") return b == 0.f ? 0.f : a / b;
    return 0.f;
}

// Uses the same Compute as the = key, so an exercise and its typed solution round alike. Parts
// must be separated by single blanks: "12 X 3" splits into "12", "X" and "3". A wrong number of
// parts gives 0 without a log line.
float Calculator::TaskAnswer(const std::string& task) {
    const std::vector<std::string> parts = engine::fmt::Split(task, ' ');
    if (parts.size() != 3) return 0.f;
    float a = 0.f, b = 0.f;
    if (!engine::fmt::TryParseFloat(parts[0], a) || !engine::fmt::TryParseFloat(parts[2], b)) {
        engine::Log::Warning("[Calculator] Exercise \"" + task + "\" has an operand that is not a number");
        return 0.f;
    }
    return Compute(a, parts[1], b);
}

bool Calculator::Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude: for 5 it is 0.000005, so 5.00001 does
    // not match. The tiny floor matters for two zeros, since 0 < 0 would be false. NaN matches
    // nothing.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.f);
}

void Calculator::CalculateResult() {
    if (storedInput.empty() || operation.empty()) return;
    float a = 0.f, b = 0.f;
    // Entries are read with the invariant rules the display writes them with, whatever the device language.
    if (!engine::fmt::TryParseFloat(storedInput, a)) return ShowError(storedInput);
    if (!engine::fmt::TryParseFloat(currentInput, b)) return ShowError(currentInput);
    const float result = Compute(a, operation, b);

    // The result becomes the entry, so an operator pressed next takes it as first operand: 8 X 2 =
    // + 1 = gives 17.
    currentInput = engine::fmt::Float(result);
    storedInput.clear();
    operation.clear();
    UpdateDisplay();
    if (calculationText) calculationText->text = currentInput;
    resetOnNextInput = true;

    // Without an exercise or a feedback picture the keys stay live and no new exercise is
    // scheduled.
    if (currentTask.empty() || !feedbackImage) return;

    // LoadNewTask is what clears this again, so every path from here has to reach the Invoke at
    // the end.
    isShowingResult = true;
    if (taskText) {
        StopAndFinish(taskText.get());
        StopAndFinish(taskText->transform());
        taskText->color = Color::white;
        taskText->transform()->SetLocalScale(Vector3::one);
    }
    StopAndFinish(feedbackImage->transform());
    feedbackImage->transform()->SetLocalScale(Vector3::one);

    // The outcome alone is compared, not the keys: 1 + 4 also solves "2 + 3".
    const bool right = Approximately(currentTaskAnswer, result);
    feedbackImage->sprite = right ? tickSprite : crossSprite;
    if (taskText) taskText->color = right ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
    PlaySound(right ? correctAnswerClip : wrongAnswerClip);

    feedbackImage->gameObject()->SetActive(true);
    if (taskText) {
        engine::Ref<engine::Text> line = taskText;
        // The verdict colour holds for 0.5 s and fades to white over another 0.5 s, ending before
        // the next exercise arrives at 1.5 s.
        engine::DO::To<Color>([line] { return line ? line->color : Color::white; },
                              [line](Color c) {
                                  if (line) line->color = c;
                              },
                              Color::white, 0.5f)
            .SetDelay(0.5f)
            .SetTarget(taskText.get());
    }
    engine::DO::PunchScale(feedbackImage->transform(), Vector3{0.3f, 0.3f, 0.3f}, 0.5f, 10, 1.f);
    if (taskTextRect) ApplyTaskLayout(true);

    // Cancelling first keeps at most one load pending; a second one would skip an exercise.
    CancelInvoke("LoadNewTask");
    Invoke("LoadNewTask", 1.5f, [this] { LoadNewTask(); });
}

// The message is written straight to the display while the entry is "0", so a digit typed next
// starts afresh and an operator works on 0. The exercise stays loaded.
void Calculator::ShowError(const std::string& badEntry) {
    engine::Log::Warning("[Calculator] Cannot read \"" + badEntry + "\" as a number; showing " + errorText);
    currentInput = "0";
    storedInput.clear();
    operation.clear();
    resetOnNextInput = true;
    if (displayText) displayText->text = errorText;
    if (calculationText) calculationText->text.clear();
}

void Calculator::Clear() {
    currentInput = "0";
    storedInput.clear();
    operation.clear();
    resetOnNextInput = false;
    UpdateDisplay();
    if (calculationText) calculationText->text.clear();
}

void Calculator::UpdateDisplay() {
    if (!displayText) return;
    // The cut affects the shown text alone; currentInput keeps its full length for the next
    // calculation.
    displayText->text = static_cast<int>(currentInput.size()) > maxInputLength
                            ? currentInput.substr(0, static_cast<size_t>(maxInputLength))
                            : currentInput;
}

// Follows the entry through "5", "5 +" and "5 + 3"; the reset flag tells that the second operand
// has not been started.
void Calculator::UpdateCalculationPreview() {
    if (!calculationText) return;
    if (storedInput.empty() || operation.empty())
        calculationText->text = currentInput;
    else if (resetOnNextInput)
        calculationText->text = storedInput + " " + operation;
    else
        calculationText->text = storedInput + " " + operation + " " + currentInput;
}

void Calculator::LoadNewTask() {
    if (tasks.empty()) return;
    // The index starts at -1, so the first call takes exercise 0; with 39 exercises, 38 is
    // followed by 0.
    currentTaskIndex = currentTaskIndex + 1 >= static_cast<int>(tasks.size()) ? 0 : currentTaskIndex + 1;
    currentTask = tasks[static_cast<size_t>(currentTaskIndex)];
    currentTaskAnswer = TaskAnswer(currentTask);
    if (taskText) taskText->text = currentTask + " = " + engine::fmt::Float(currentTaskAnswer);
    if (feedbackImage) {
        feedbackImage->sprite = nullptr;
        feedbackImage->gameObject()->SetActive(false);
    }
    if (taskTextRect) ApplyTaskLayout(false);

    currentInput = "0";
    storedInput.clear();
    operation.clear();
    resetOnNextInput = false;
    UpdateDisplay();
    if (calculationText) calculationText->text.clear();
    isShowingResult = false;
}

void Calculator::ApplyTaskLayout(bool compact) {
    if (!taskTextRect) return;
    if (compact)
        taskTextRect->SetAnchorsPositionAndSize(compactAnchorMin, compactAnchorMax, compactAnchoredPos,
                                                compactSizeDelta);
    else
        taskTextRect->SetAnchorsPositionAndSize(defaultAnchorMin, defaultAnchorMax, defaultAnchoredPos,
                                                defaultSizeDelta);
}

}  // namespace games::calculator
