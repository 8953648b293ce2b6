/*
 * Moves a pointing hand between a palette button and an area of the same colour, as a guide
 * through unfinished colours or as a hint after wrong taps. StartTutorial waits briefly, then
 * ShowNextColorTutorial takes a colour from remainingColors and StartContinuousLoopForColor
 * repeats the gesture until something kills it. A correct fill reported by the game leads through
 * HandleExpectedColorFilled to the next colour, and an empty list ends the tutorial.
 * tutorialActive and performingDemo gate these steps, so they must be set before the next step is
 * called or scheduled. OnLevelStart must come before StartTutorial on a new level, because it
 * clears this state and makes older delayed calls void.
 */
#include "games/cleaning/copycolor/copycolor_tutorial.h"

#include <algorithm>
#include <random>

#include "engine/core/format.h"
#include "games/cleaning/copycolor/copycolor.h"
#include "games/cleaning/copycolor/copycolor_palette.h"

namespace games::copycolor {

using engine::Log;
using engine::Vector3;
using engine::fmt::Format;

void CopyTheColorTutorialManager::Awake() {
    auto* hand = tutorialHand.get();
    if (!hand) {
        Log::Warning("[TutorialManager] tutorialHand not assigned.");
        return;
    }
    hand->gameObject()->SetActive(false);
    // The fades work on this group's alpha, so one is added when the hand has none. With no hand
    // assigned, this point is not reached and handCanvasGroup stays empty.
    handCanvasGroup = hand->gameObject()->GetComponent<engine::CanvasGroup>();
    if (!handCanvasGroup) handCanvasGroup = hand->gameObject()->AddComponent<engine::CanvasGroup>();
}

void CopyTheColorTutorialManager::OnEnable() {
    if (auto* manager = colorManager.get()) {
        // The handler holds a Ref to this component and looks it up at each event, so an event
        // arriving after the component is gone does nothing.
        subscription_ =
            manager->OnColorSelectedEvent.Add([self = Self<CopyTheColorTutorialManager>()](int i, Color32 c) {
                if (auto* s = self.get()) s->OnColorSelectedEventHandler(i, c);
            });
        subscribedTo_ = manager;
    }
}

void CopyTheColorTutorialManager::OnDisable() {
    // Unsubscribes from the manager that was actually subscribed to, even if colorManager has been
    // pointed at another one since OnEnable.
    if (auto* manager = subscribedTo_.get()) manager->OnColorSelectedEvent.Remove(subscription_);
    subscription_ = 0;
    subscribedTo_ = nullptr;
}

// The tap animation and the hand fades are not linked to this object, so they are killed here by
// their targets.
void CopyTheColorTutorialManager::OnDestroy() { KillActiveSequences(); }

// fn may capture a plain this, as the callers here do, because it runs only after the Ref has
// resolved and the epoch matches. A call scheduled in epoch 4 is dropped once OnLevelStart has
// made it 5. Stopping or ending the tutorial does not cancel a pending call; the guard in
// ShowNextColorTutorial turns it away instead.
void CopyTheColorTutorialManager::AfterRealtime(float seconds, std::function<void()> fn) {
    // Calls made for one level never land in the next.
    const int epoch = epoch_;
    engine::DO::DelayedCall(seconds, [self = Self<CopyTheColorTutorialManager>(), epoch, fn = std::move(fn)] {
        auto* s = self.get();
        if (s && s->epoch_ == epoch) fn();
    }).SetLink(gameObject());
}

// Without a manager this answers false, so callers find nothing left to teach and wind down.
bool CopyTheColorTutorialManager::Unfinished(int index) const {
    auto* manager = colorManager.get();
    return manager && !manager->IsColorCompleted(index, 0.25f);
}

void CopyTheColorTutorialManager::ShowHand(bool visible) {
    if (auto* hand = tutorialHand.get()) hand->gameObject()->SetActive(visible);
}

// Fades from the group's current alpha and returns the tween, so callers can append it to a
// sequence or attach OnComplete. Its target is the group, which is how KillActiveSequences finds a
// fade that no member holds.
engine::Tween CopyTheColorTutorialManager::FadeHand(float alpha, float seconds) {
    engine::Ref<engine::CanvasGroup> group = handCanvasGroup;
    return engine::DO::To<float>([group] { return group ? group->alpha() : 0.f; },
                                 [group](float a) {
                                     if (auto* g = group.get()) g->SetAlpha(a);
                                 },
                                 alpha, seconds)
        .SetTarget(group.get());
}

// ---------------------------------------------------------------- told by the game

void CopyTheColorTutorialManager::OnLevelStart() {
    Log::Info("[TutorialManager] OnLevelStart: Resetting all values and stopping any active tutorial.");
    // Comes first so that delayed calls from the previous level are already void while the state
    // is reset.
    ++epoch_;
    KillActiveSequences();
    tutorialActive = false;
    performingDemo = false;
    expectedColorIndex = -1;
    wrongAttemptCount = 0;
    // Emptying the list makes the refresh below take its shuffle branch, which gives the level a
    // new order instead of carrying over the old one.
    remainingColors.clear();
    if (auto* group = handCanvasGroup.get()) {
        engine::TweenManager::Kill(group);
        group->SetAlpha(0.f);
    }
    ShowHand(false);
    RefreshRemainingColors();
}

// Brings the list in line with the manager while keeping the order already drawn. With {2, 0, 1}
// in the list and 0 now finished, the result is {2, 1}. An empty list is filled with the
// unfinished colours in random order.
void CopyTheColorTutorialManager::RefreshRemainingColors() {
    auto* manager = colorManager.get();
    if (!manager || manager->GetPalette().empty()) {
        remainingColors = {};
        return;
    }
    std::vector<int> unfinished;
    for (int i = 0; i < static_cast<int>(manager->palette.size()); ++i)
        if (Unfinished(i)) unfinished.push_back(i);
    if (!remainingColors.empty()) {
        std::vector<int> next;
        for (int c : remainingColors)
            if (std::find(unfinished.begin(), unfinished.end(), c) != unfinished.end()) next.push_back(c);
        // Unfinished colours missing from the list go to the end, which is where
        // ShowNextColorTutorial picks. A colour that was popped but not finished is therefore the
        // next one chosen: {2, 0} with 1 still open becomes {2, 0, 1}.
        for (int c : unfinished)
            if (std::find(next.begin(), next.end(), c) == next.end()) next.push_back(c);
        remainingColors = std::move(next);
    } else {
        ShuffleList(unfinished);
        remainingColors = std::move(unfinished);
    }
    Log::Info(Format("[TutorialManager] RefreshRemainingColors -> {0} remaining colors.",
                     static_cast<int>(remainingColors.size())));
}

void CopyTheColorTutorialManager::ShuffleList(std::vector<int>& list) {
    std::mt19937 random{std::random_device{}()};
    // Fisher-Yates from the back: slot n - 1 receives a random element from the first n, itself
    // included. Lists of zero or one element skip the loop, so n - 1 never wraps below zero.
    for (size_t n = list.size(); n >= 2; --n) {
        size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(random);
        std::swap(list[k], list[n - 1]);
    }
}

void CopyTheColorTutorialManager::StartTutorial() {
    auto* manager = colorManager.get();
    if (!manager || !tutorialHand) {
        Log::Warning("[TutorialManager] StartTutorial aborted: missing references.");
        return;
    }
    // Level indices count from zero, so the default of 3 guides levels 0, 1 and 2.
    if (manager->currentLevelIndex >= guidedTutorialLevelCount) {
        Log::Info("[TutorialManager] Level >= guidedTutorialLevelCount, tutorial skipped.");
        return;
    }
    if (manager->GetPalette().empty()) {
        Log::Warning("[TutorialManager] Palette empty - cannot start tutorial.");
        return;
    }
    if (tutorialActive) {
        Log::Info("[TutorialManager] Tutorial already active, StartTutorial ignored.");
        return;
    }
    if (performingDemo) {
        Log::Info("[TutorialManager] Performing demo, StartTutorial ignored.");
        return;
    }
    RefreshRemainingColors();
    if (remainingColors.empty()) {
        Log::Info("[TutorialManager] No incomplete colors found \xE2\x80\x94 skipping tutorial.");
        EndTutorial();
        return;
    }
    tutorialActive = true;
    performingDemo = false;
    expectedColorIndex = -1;
    wrongAttemptCount = 0;
    // Covers a hand that was assigned after Awake had returned early.
    if (!handCanvasGroup) handCanvasGroup = tutorialHand->gameObject()->AddComponent<engine::CanvasGroup>();
    ShowHand(true);
    // The hand object is active but fully transparent until the loop's first fade, so it does not
    // flash at its old position.
    handCanvasGroup->SetAlpha(0.f);
    Log::Info("[TutorialManager] Tutorial started (hand visible but awaiting per-color fade).");
    // The loop needs a representative point for the colour, so the start waits for that cache. It
    // is checked once: the first step comes after 0.5 s, or after 0.8 s if the cache was not
    // ready, and the second call does not ask again.
    AfterRealtime(0.5f, [this] {
        auto* game = colorManager.get();
        if (game && game->HasRepresentativeRegionCacheReady()) {
            ShowNextColorTutorial();
            return;
        }
        Log::Info("[TutorialManager] Cache not ready yet, delaying tutorial start again.");
        AfterRealtime(0.3f, [this] { ShowNextColorTutorial(); });
    });
}

void CopyTheColorTutorialManager::ShowNextColorTutorial() {
    // Delayed calls can arrive after the tutorial has stopped, during the pause after a fill or
    // while the component is disabled; all three are turned away here.
    if (!tutorialActive || performingDemo || !isActiveAndEnabled()) {
        Log::Info("[TutorialManager] ShowNextColorTutorial aborted: inactive/demo/disabled.");
        return;
    }
    RefreshRemainingColors();
    if (remainingColors.empty()) {
        Log::Info("[TutorialManager] No remaining colors; ending tutorial.");
        EndTutorial();
        return;
    }
    while (!remainingColors.empty()) {
        int candidate = remainingColors.back();
        // The colour being taught leaves the list and lives on in expectedColorIndex. If it is
        // still unfinished, the next refresh puts it back.
        remainingColors.pop_back();
        if (candidate < 0) break;
        if (Unfinished(candidate)) {
            expectedColorIndex = candidate;
            Log::Info(Format("[TutorialManager] Preparing tutorial for color index {0}", candidate));
            StartContinuousLoopForColor(candidate);
            return;
        }
        Log::Info(Format("[TutorialManager] Skipping already-completed color {0}", candidate));
    }
    Log::Info("[TutorialManager] No incomplete candidate found after filtering. Ending tutorial.");
    EndTutorial();
}

CopyColorUIButton* CopyTheColorTutorialManager::GetColorButton(int colorIndex) const {
    // Looked up on first use and again whenever the cached Ref is empty. The result can be null,
    // and callers must handle that.
    if (!palette_) palette_ = engine::FindObjectOfType<CopyColorUIManager>();
    auto* ui = palette_.get();
    if (!ui || colorIndex < 0 || colorIndex >= static_cast<int>(ui->colorButtons.size())) return nullptr;
    return ui->colorButtons[colorIndex].get();
}

Vector3 CopyTheColorTutorialManager::GetRegionAnchoredPosition(engine::Vector2 uv) const {
    auto* manager = colorManager.get();
    if (!manager || !manager->outlineImage) return Vector3::zero;
    auto* rect = manager->outlineImage->rectTransform();
    const engine::Rect r = rect->rect();
    // Maps uv from 0..1 onto the image's local rect, then into world space. With xMin -200 and
    // width 400, uv.x 0.25 gives local x -100.
    return rect->TransformPoint({r.xMin() + uv.x * r.width, r.yMin() + uv.y * r.height, 0});
}

void CopyTheColorTutorialManager::StartContinuousLoopForColor(int c) {
    // Tested before the state guard, so a colour finished in the meantime moves on to the next
    // pick instead of starting a loop.
    if (c >= 0 && !Unfinished(c)) {
        AfterRealtime(0.05f, [this] { ShowNextColorTutorial(); });
        return;
    }
    if (!tutorialActive || performingDemo || c < 0) return;
    KillActiveSequences();
    CopyColorUIButton* button = GetColorButton(c);
    if (!button) {
        // No button yet: the retry usually lands on the same colour, because the refresh puts it
        // back at the end of the list.
        AfterRealtime(0.2f, [this] { ShowNextColorTutorial(); });
        return;
    }
    auto* hand = tutorialHand.get();
    if (!hand) return;
    // Both positions are read once and reused by every pass, so a layout change during the loop is
    // not followed.
    const Vector3 buttonPosition = button->transform()->position();
    const Vector3 areaPosition =
        GetRegionAnchoredPosition(colorManager ? colorManager->GetRepresentativeUVForColorIndex(c) : engine::Vector2{});
    hand->SetPosition(buttonPosition);
    if (auto* group = handCanvasGroup.get()) group->SetAlpha(0.f);
    hand->SetLocalScale(Vector3::one);
    engine::Ref<engine::RectTransform> handRef = hand;
    // Jumps are made while the hand is faded out, so it seems to vanish at one place and appear at
    // the other.
    auto moveTo = [handRef](Vector3 p) {
        return [handRef, p] {
            if (auto* h = handRef.get()) h->SetPosition(p);
        };
    };
    auto tap = [self = Self<CopyTheColorTutorialManager>()] {
        if (auto* s = self.get()) s->PlayHandTapAnimation();
    };
    // One pass lasts 3.0 s, with taps at 0.6 s on the button and 1.8 s on the area. A tap takes
    // 0.25 s and so ends within the 0.4 s and 0.6 s waits that follow. The last jump puts the hand
    // back on the button for the next pass, and the loop runs until it is killed.
    loopSequence = engine::DO::NewSequence()
                       .Append(FadeHand(1.f, 0.3f))
                       .AppendInterval(0.3f)
                       .AppendCallback(tap)
                       .AppendInterval(0.4f)
                       .Append(FadeHand(0.f, 0.2f))
                       .AppendCallback(moveTo(areaPosition))
                       .AppendInterval(0.1f)
                       .Append(FadeHand(1.f, 0.3f))
                       .AppendInterval(0.2f)
                       .AppendCallback(tap)
                       .AppendInterval(0.6f)
                       .Append(FadeHand(0.f, 0.3f))
                       .AppendCallback(moveTo(buttonPosition))
                       .AppendInterval(0.3f)
                       .SetLoops(-1, engine::LoopType::Restart)
                       .SetLink(gameObject());
    Log::Info(Format("[TutorialManager] Started simple tutorial for color {0}", c));
}

// Runs as its own sequence beside the loop, with the hand as target so that KillActiveSequences
// can reach it.
void CopyTheColorTutorialManager::PlayHandTapAnimation() {
    auto* hand = tutorialHand.get();
    if (!hand) return;
    engine::DO::NewSequence()
        .Append(engine::DO::Scale(hand, 1.3f, 0.15f).SetEase(engine::Ease::OutSine))
        .Append(engine::DO::Scale(hand, 1.f, 0.1f).SetEase(engine::Ease::InSine))
        .SetTarget(hand);
}

// Selecting a colour does not advance anything; the tutorial moves on when a fill is reported.
void CopyTheColorTutorialManager::OnColorSelected(int index) {
    Log::Info(Format("[TutorialManager] OnColorSelected called with color index {0}", index));
}

void CopyTheColorTutorialManager::OnColorSelectedEventHandler(int index, Color32) {
    Log::Info(Format("[TutorialManager] OnColorSelectedEventHandler index={0}", index));
}

void CopyTheColorTutorialManager::OnRegionColorFilledCorrectly(int i) {
    auto it = std::find(remainingColors.begin(), remainingColors.end(), i);
    if (it != remainingColors.end()) {
        remainingColors.erase(it);
        Log::Info(
            Format("[TutorialManager] Removed color {0} from remainingColors because it was filled externally.", i));
    }
    // Also true when both are -1, which the i >= 0 test below sorts out.
    if (i == expectedColorIndex) {
        if (!tutorialActive || performingDemo) {
            Log::Info("[TutorialManager] OnRegionColorFilledCorrectly ignored: inactive/demo/disabled.");
            return;
        }
        if (i >= 0) {
            Log::Info(Format("[TutorialManager] Correct region filled for color {0}. Advancing to next color...", i));
            // Set before the closing sequence starts: with the expected index at -1, a second fill
            // during the pause takes the other branch and cannot advance the tutorial twice.
            tutorialActive = false;
            performingDemo = true;
            expectedColorIndex = -1;
            HandleExpectedColorFilled(i);
            return;
        }
        Log::Info(Format("[TutorialManager] OnRegionColorFilledCorrectly ignored: unexpected color {0} (expected {1}).",
                         i, expectedColorIndex));
        return;
    }
    Log::Info(
        Format("[TutorialManager] Color {0} filled but expected {1}. Not advancing tutorial.", i, expectedColorIndex));
    RefreshRemainingColors();
    if (remainingColors.empty()) EndTutorial();
}

// Fades the hand out, waits, then picks up the next colour. With the default settings that step
// comes about 0.35 + 0.2 + 0.45 = 1.0 s after the fill.
void CopyTheColorTutorialManager::HandleExpectedColorFilled(int c) {
    Log::Info(Format("[TutorialManager] HandleExpectedColorFilled: color {0}", c));
    KillActiveSequences();
    engine::Ref<CopyTheColorTutorialManager> self = this;
    const int epoch = epoch_;
    doneSequence_ =
        engine::DO::NewSequence()
            .Append(FadeHand(0.f, handFadeDuration).SetEase(engine::Ease::InOutSine))
            .AppendInterval(0.2f)
            .AppendCallback([self, c, epoch] {
                auto* s = self.get();
                if (!s || s->epoch_ != epoch) return;
                auto at = std::find(s->remainingColors.begin(), s->remainingColors.end(), c);
                if (at != s->remainingColors.end()) s->remainingColors.erase(at);
                // If the colour still counts as unfinished, this puts it back in the list and it
                // can be taught again.
                s->RefreshRemainingColors();
                if (s->remainingColors.empty()) {
                    Log::Info("[TutorialManager] All colors complete or tutorial disabled, ending tutorial.");
                    s->EndTutorial();
                    return;
                }
                Log::Info("[TutorialManager] Advancing tutorial to next color...");
                s->expectedColorIndex = -1;
                // Both flags must be restored before the delayed call fires, or
                // ShowNextColorTutorial would abort.
                s->tutorialActive = true;
                s->performingDemo = false;
                s->AfterRealtime(s->stepAdvanceDelayAfterFill, [s] { s->ShowNextColorTutorial(); });
            })
            .SetUnscaled(true)
            .SetLink(gameObject());
}

void CopyTheColorTutorialManager::OnWrongAttempt(int count) {
    if (performingDemo) return;
    wrongAttemptCount = count;
    Log::Info(Format("[TutorialManager] OnWrongAttempt count={0}", count));
    auto* manager = colorManager.get();
    // Guided levels already show the gesture, so hints begin at index guidedTutorialLevelCount.
    if (manager && manager->currentLevelIndex < guidedTutorialLevelCount) {
        Log::Info("[TutorialManager] Wrong attempt ignored \xE2\x80\x94 guided level (no corrective demo).");
        return;
    }
    if (wrongAttemptCount < wrongThresholdForHint) return;
    wrongAttemptCount = 0;
    if (!tutorialActive) {
        Log::Info(
            "[TutorialManager] Tutorial inactive but wrong attempts reached \xE2\x80\x94 forcing corrective demo.");
        tutorialActive = true;
    }
    performingDemo = false;
    KillActiveSequences();
    // Clears the expected colour and the list, so the demo that follows chooses its colour from
    // the palette.
    ResetTutorial();
    PlayCorrectiveDemoThenResume();
}

void CopyTheColorTutorialManager::PlayCorrectiveDemoThenResume() {
    if (performingDemo) return;
    performingDemo = true;
    KillActiveSequences();
    int colour = -1;
    // Preference order: the colour being taught, then the list from its back as in
    // ShowNextColorTutorial, then the lowest unfinished palette index.
    if (expectedColorIndex >= 0 && Unfinished(expectedColorIndex)) colour = expectedColorIndex;
    if (colour < 0)
        for (auto it = remainingColors.rbegin(); it != remainingColors.rend(); ++it)
            if (*it >= 0 && Unfinished(*it)) {
                colour = *it;
                break;
            }
    if (colour < 0)
        if (auto* manager = colorManager.get())
            for (int i = 0; i < static_cast<int>(manager->GetPalette().size()); ++i)
                if (Unfinished(i)) {
                    colour = i;
                    break;
                }
    if (colour < 0) {
        Log::Info("[TutorialManager] No incomplete color to demo; aborting corrective demo.");
        performingDemo = false;
        return;
    }
    CopyColorUIButton* button = GetColorButton(colour);
    if (auto* hand = tutorialHand.get()) {
        ShowHand(true);
        hand->SetPosition(button ? button->transform()->position() : Vector3::zero);
    }
    if (auto* group = handCanvasGroup.get()) group->SetAlpha(0.f);
    Log::Info(Format("[TutorialManager] Playing corrective demo for color index {0}", colour));
    // StartContinuousLoopForColor returns at once while performingDemo is set or tutorialActive is
    // not, so both change before the call.
    performingDemo = false;
    // Also removes the fade begun by ResetTutorial, whose OnComplete would hide the hand again.
    KillActiveSequences();
    if (auto* hand = tutorialHand.get()) hand->SetLocalScale(Vector3::one);
    expectedColorIndex = colour;
    tutorialActive = true;
    StartContinuousLoopForColor(colour);
}

// ---------------------------------------------------------------- stopping

void CopyTheColorTutorialManager::KillActiveSequences() {
    loopSequence.Kill();
    loopSequence = {};
    doneSequence_.Kill();
    doneSequence_ = {};
    if (auto* hand = tutorialHand.get()) {
        // Stops a tap in progress, which could leave the hand anywhere between scale 1 and 1.3;
        // hence the reset to one.
        engine::TweenManager::Kill(hand);
        hand->SetLocalScale(Vector3::one);
    }
    if (auto* group = handCanvasGroup.get()) engine::TweenManager::Kill(group);
}

void CopyTheColorTutorialManager::StopTutorial() {
    tutorialActive = false;
    performingDemo = false;
    expectedColorIndex = -1;
    remainingColors.clear();
    KillActiveSequences();
    if (handCanvasGroup) {
        engine::Ref<engine::RectTransform> hand = tutorialHand;
        // Must start after KillActiveSequences, which kills tweens on this group. The hand is
        // deactivated only when the fade completes.
        FadeHand(0.f, handFadeDuration).OnComplete([hand] {
            if (auto* h = hand.get()) h->gameObject()->SetActive(false);
        });
    }
    Log::Info("[TutorialManager] Tutorial stopped.");
}

void CopyTheColorTutorialManager::EndTutorial() {
    tutorialActive = false;
    performingDemo = false;
    expectedColorIndex = -1;
    remainingColors.clear();
    KillActiveSequences();
    if (handCanvasGroup) {
        engine::Ref<engine::RectTransform> hand = tutorialHand;
        FadeHand(0.f, handFadeDuration).OnComplete([hand] {
            if (auto* h = hand.get()) h->gameObject()->SetActive(false);
        });
    } else {
        // With no group there is nothing to fade, so the hand is hidden at once.
        ShowHand(false);
    }
    Log::Info("[TutorialManager] Tutorial ended.");
}

void CopyTheColorTutorialManager::ResetTutorial() {
    StopTutorial();
    wrongAttemptCount = 0;
    Log::Info("[TutorialManager] Tutorial reset.");
}

void CopyTheColorTutorialManager::OnLevelComplete() {
    Log::Info("[TutorialManager] OnLevelComplete: Stopping and clearing tutorial state.");
    StopTutorial();
    // Kills the fade StopTutorial has just begun, because here the hand is made transparent and
    // hidden immediately.
    KillActiveSequences();
    performingDemo = false;
    expectedColorIndex = -1;
    wrongAttemptCount = 0;
    remainingColors.clear();
    if (auto* group = handCanvasGroup.get()) group->SetAlpha(0.f);
    ShowHand(false);
}

}  // namespace games::copycolor
