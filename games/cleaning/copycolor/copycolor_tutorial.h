#pragma once
// Copy the colours: the pointing hand. In the first levels it guides colour by colour (palette
// button, then an area of that colour, again and again until the colour is filled); in later levels
// it shows itself after three wrong taps in a row. It only shows: it never taps anything itself.
#include <vector>

#include "engine/core/core.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "games/cleaning/copycolor/copycolor_level.h"

namespace games::copycolor {

class CopyColorManager;
class CopyColorUIButton;
class CopyColorUIManager;

class CopyTheColorTutorialManager : public engine::Behaviour {
public:
    // ---- designer settings
    engine::Ref<CopyColorManager> colorManager;
    engine::Ref<engine::RectTransform> tutorialHand;
    float handFadeDuration = 0.35f;
    float stepAdvanceDelayAfterFill = 0.45f;
    int guidedTutorialLevelCount = 3;
    int wrongThresholdForHint = 3;

    // ---- state
    engine::Ref<engine::CanvasGroup> handCanvasGroup;
    bool tutorialActive = false;
    bool performingDemo = false;
    std::vector<int> remainingColors;
    int expectedColorIndex = -1;
    int wrongAttemptCount = 0;
    engine::Sequence loopSequence;
    bool IsTutorialActive() const { return tutorialActive; }
    bool IsPerformingDemo() const { return performingDemo; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- told by the game
    void OnLevelStart();
    void StartTutorial();
    void OnColorSelected(int index);
    void OnWrongAttempt(int count);
    void OnRegionColorFilledCorrectly(int index);
    void OnLevelComplete();

    void StopTutorial();
    void ResetTutorial();
    void EndTutorial();
    void ShowNextColorTutorial();
    void StartContinuousLoopForColor(int colorIndex);
    void PlayHandTapAnimation();
    void PlayCorrectiveDemoThenResume();
    void HandleExpectedColorFilled(int colorIndex);
    void RefreshRemainingColors();
    void KillActiveSequences();
    CopyColorUIButton* GetColorButton(int colorIndex) const;
    engine::Vector3 GetRegionAnchoredPosition(engine::Vector2 uv) const;
    void OnRegionTapped(engine::Vector2) {}
    void OnColorSelectedEventHandler(int index, Color32 color);

    static void ShuffleList(std::vector<int>& list);

private:
    bool Unfinished(int index) const;
    void ShowHand(bool visible);
    engine::Tween FadeHand(float alpha, float seconds);
    // Calls fn after that many seconds of real time, while this tutorial lives.
    void AfterRealtime(float seconds, std::function<void()> fn);
    int subscription_ = 0;
    int epoch_ = 0;                                    // counts level starts
    mutable engine::Ref<CopyColorUIManager> palette_;  // found in the scene on first need
    engine::Sequence doneSequence_;
    engine::Ref<CopyColorManager> subscribedTo_;
};

}  // namespace games::copycolor
