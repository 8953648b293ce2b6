/*
 * Runs a slush game from a random order to the last sip. The order book opens by itself, and the
 * end of that animation sets IsGameStart, for which the game's and the machines' Update wait. A
 * press on a machine's handle hands its colour to the game, lowers the machine's level and calls
 * the glass over, while FillStep eases the glass towards targetFillAmount. Once it is full,
 * SetGameComplete compares the poured colours with the order; a right one leads through StartLerp
 * to drinking, and the last sip to ResetGame, which cancels the turn's delayed steps before it
 * sets up the next.
 */
#include "games/food/slush/slush.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "games/common/haptics.h"

namespace games::slush {

using engine::Color;
using engine::GameObject;
using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

const char* FlavorName(SlushFlavor flavor) {
    switch (flavor) {
        case SlushFlavor::Avocado:
            return "Avocado";
        case SlushFlavor::Blueberry:
            return "Blueberry";
        case SlushFlavor::Banana:
            return "Banana";
        case SlushFlavor::Strawberry:
            return "Strawberry";
        case SlushFlavor::Orange:
            return "Orange";
        case SlushFlavor::ConcordGrape:
            return "ConcordGrape";
    }
    // Reached only by a value outside the listed flavours, so the log lines always have something
    // to print.
    return "?";
}

namespace {

void MediumPulse() { kit::Buzz(kit::Haptic::MediumImpact); }

// The collider under a screen point, through the main camera.
engine::Collider* ColliderAt(Vector2 screen) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(screen), hit)) return nullptr;
    return hit.collider.get();
}

// Compares the squared distance over the four channels, which allows a total difference of about
// 0.00001. A gap of 0.001 in one channel gives 0.000001 and already counts as another colour.
bool ColourEqual(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}

}  // namespace

// ---- the game ---------------------------------------------------------------------------------

engine::Ref<GM_SlushGame> GM_SlushGame::Instance;

void GM_SlushGame::Awake() {
    // A second instance destroys its object and returns before it touches Instance, so the first
    // one stays in charge.
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    IsGameStart = false;
}

void GM_SlushGame::OnDestroy() {
    // A duplicate that Awake turned away also ends here, and it must not clear the pointer to the
    // surviving game.
    if (Instance.get() == this) Instance = nullptr;
}

void GM_SlushGame::Start() {
    if (Straw) Straw->SetActive(false);
    IsGameComplete = false;
    isLerping = false;
    if (!slushFillShader && slushRenderer) slushFillShader = slushRenderer->GetComponent<SlushFillShaderController>();
    GenerateRandomOrder();
    ShowOrderToPlayer();
    // Position 1 is the glass's home; GlassHome and ResetGame send it back there. The glass is
    // placed directly, so the first frames show no slide.
    if (glassPositions.size() >= 2 && glassTransform && glassPositions[1]) {
        currentGlassIndex = 1;
        currentTargetGlassPos = glassPositions[1]->position();
        glassTransform->SetPosition(currentTargetGlassPos);
    }
    // One transparent entry per shader layer. IncreaseFillAmount writes slushColors by index
    // without growing it, so the vector must have its full length from here on.
    slushColors.assign(SlushFillShaderController::kLayers, Color(0, 0, 0, 0));
    if (auto* shader = slushFillShader.get()) shader->SetLayerColors(slushColors);
    // The camera's and the glass's resting values are taken before any zoom or punch runs, because
    // ResetGame restores exactly these.
    if (engine::Camera* cam = engine::Camera::main()) {
        defaultCameraPosition = cam->transform()->position();
        defaultCameraFOV = cam->fieldOfView;
    }
    if (glassTransform) originalScaleGlass = glassTransform->localScale();
}

// Returns the address of an element of allFlavors, or null for a flavour without data. Machines
// keep that pointer in flavorData, so the container must not be rebuilt while they hold it.
const SlushFlavorData* GM_SlushGame::GetFlavorData(SlushFlavor flavor) const {
    for (const auto& d : allFlavors)
        if (d.flavor == flavor) return &d;
    return nullptr;
}

void GM_SlushGame::GenerateRandomOrder() {
    std::vector<SlushFlavor> chosen;
    // Draws again on a duplicate until three different flavours are found, so the loop ends only
    // if kFlavorCount is at least 3.
    while (chosen.size() < 3) {
        const auto f = static_cast<SlushFlavor>(engine::Random::Range(0, kFlavorCount));
        if (std::find(chosen.begin(), chosen.end(), f) == chosen.end()) chosen.push_back(f);
    }
    SlushOrder order;
    order.usedFlavors = chosen;
    // A machine holds only so many pours, so no flavour is asked for more often than that: the
    // draw goes over the flavours that still have pours left.
    int asked[3] = {0, 0, 0};
    for (int i = 0; i < kPours; ++i) {
        // left holds the indices still below the cap. If chosen[0] has reached it, left is {1, 2}
        // and n is 2, so the draw is between those two. Three times kPoursPerFill must be at least
        // kPours, or n would reach 0 with nothing to draw from.
        int left[3], n = 0;
        for (int k = 0; k < 3; ++k)
            if (asked[k] < SlushMachine::kPoursPerFill) left[n++] = k;
        const int k = left[engine::Random::Range(0, n)];
        ++asked[k];
        order.finalOrder.push_back(chosen[k]);
    }
    for (SlushFlavor f : order.finalOrder) {
        // A flavour without data still adds a transparent entry, which keeps finalOrderColors as
        // long as finalOrder; ShowOrderToPlayer indexes both with the same i.
        const SlushFlavorData* d = GetFlavorData(f);
        order.finalOrderColors.push_back(d ? d->color : Color(0, 0, 0, 0));
    }
    currentOrder = std::move(order);
}

void GM_SlushGame::ShowOrderToPlayer() {
    for (int i = 0; i < kPours && i < static_cast<int>(currentOrder.finalOrder.size()); ++i) {
        const SlushFlavorData* d = GetFlavorData(currentOrder.finalOrder[i]);
        if (i < static_cast<int>(flavorIconsUI.size()) && flavorIconsUI[i]) {
            if (d) flavorIconsUI[i]->SetSprite(d->icon);
            flavorIconsUI[i]->color = Color::white;
            flavorIconsUI[i]->gameObject()->SetActive(true);
        }
        if (i < static_cast<int>(glassLayersUI.size()) && glassLayersUI[i]) {
            glassLayersUI[i]->color = currentOrder.finalOrderColors[i];
            glassLayersUI[i]->gameObject()->SetActive(true);
        }
    }
    std::vector<SlushFlavor> shuffled = currentOrder.usedFlavors;
    // A Fisher-Yates shuffle: each slot swaps with itself or a later one. The flavours thus land
    // on the machines in an order that says nothing about the pouring order.
    for (int i = 0; i < static_cast<int>(shuffled.size()); ++i)
        std::swap(shuffled[i], shuffled[engine::Random::Range(i, static_cast<int>(shuffled.size()))]);
    for (size_t i = 0; i < slushMachines.size() && i < shuffled.size(); ++i) {
        SlushMachine* m = slushMachines[i].get();
        if (!m) continue;
        const SlushFlavorData* d = GetFlavorData(shuffled[i]);
        m->SetFlavor(d);
        // Set apart from SetFlavor, so the machine knows its flavour even when there is no data
        // for it.
        m->currentFlavor = shuffled[i];
        if (d) m->SetFlavorColors(d->color);
    }
}

bool GM_SlushGame::IsAnySlushMachinePouring() const {
    for (const auto& m : slushMachines)
        if (m && m->fluidSource && m->fluidSource->IsPouring()) return true;
    return false;
}

bool GM_SlushGame::BookOpen() const { return orderBookController && orderBookController->isOrderBookOpen; }

// Uses currentFillIndex as the layer being filled, so for one pour it must run before
// IncrementFillIndex. Once every layer or every entry of fillAmounts is used up, it does nothing.
void GM_SlushGame::IncreaseFillAmount() {
    if (currentFillIndex >= static_cast<int>(fillAmounts.size()) || currentFillIndex >= kPours) return;
    targetFillAmount = fillAmounts[currentFillIndex];
    auto* shader = slushFillShader.get();
    // lastTouchedMachine is read because it outlasts the pour, while HandlePouringComplete clears
    // currentActiveMachine.
    SlushMachine* last = lastTouchedMachine.get();
    if (shader && last && last->fluidSource) {
        const Color c = last->fluidSource->SlushColor;
        slushColors[currentFillIndex] = c;
        // Shader layers count from 1, so fill index 0 writes _SlushColor1.
        shader->SetSlushColor(engine::fmt::Format("_SlushColor{0}", currentFillIndex + 1), c);
    }
}

// After this the index equals the number of layers poured, which is how
// DecreaseToPreviousFillAmount reads it. The collider moves to the height listed for the next
// layer and stays put when there is none.
void GM_SlushGame::IncrementFillIndex() {
    ++currentFillIndex;
    if (glassFluidCollider && currentFillIndex >= 0 &&
        currentFillIndex < static_cast<int>(fluidColliderYPositions.size()) && currentFillIndex < kPours) {
        Vector3 p = glassFluidCollider->localPosition();
        p.y = fluidColliderYPositions[currentFillIndex];
        glassFluidCollider->SetLocalPosition(p);
    }
}

void GM_SlushGame::Update() {
    if (!IsGameStart) return;
    DrinkingInput();
    MoveGlass();
    // Once IsGameComplete is set, only DrinkingInput calls FillStep, so the level moves at most
    // once a frame and rests between the result and the first moment of drinking.
    if (!IsGameComplete) FillStep(true);
}

// Closes a fraction of the remaining gap each frame. With deltaTime 0.02 and lerpSpeed 5 the
// fraction is 0.1, so a level of 0.2 with target 0.4 becomes 0.22. The clamp keeps a long frame
// from overshooting, and easing stops within 0.01 of the target without snapping to it.
void GM_SlushGame::FillStep(bool testCompletion) {
    if (std::abs(currentFillAmount - targetFillAmount) <= 0.01f) return;
    currentFillAmount +=
        (targetFillAmount - currentFillAmount) * std::clamp(engine::Time::deltaTime() * lerpSpeed, 0.f, 1.f);
    if (auto* shader = slushFillShader.get())
        shader->fillLevel = currentFillAmount;
    else
        return;  // without the glass's shader nothing completes
    // Tested only on frames in which the level moved. Since easing stops 0.01 short, the last fill
    // amount has to be about 0.89 or more: a target of 0.885 could come to rest at 0.876 and never
    // get here.
    if (testCompletion && !IsGameComplete && currentFillAmount >= 0.88f) GameComplete();
}

// Picks the target from a pressed handle or a swipe, then eases the glass towards it. The easing
// runs in every state of a started game, so GlassHome can still move the glass after completion.
void GM_SlushGame::MoveGlass() {
    for (size_t i = 0; i < slushMachines.size(); ++i) {
        SlushMachine* m = slushMachines[i].get();
        // Machine i belongs to glassPositions[i]. The flag is a one-time request: it is cleared
        // once used, and the loop stops at the first machine that raised it.
        if (!m || !m->isHandleDown) continue;
        if (i < glassPositions.size() && glassPositions[i]) {
            currentGlassIndex = static_cast<int>(i);
            currentTargetGlassPos = glassPositions[i]->position();
        }
        m->isHandleDown = false;
        break;
    }
    // A swipe must not pull the glass away from a running stream, restart a move that has not
    // ended, or act behind the open book.
    if (!IsGameComplete && !IsAnySlushMachinePouring() && !isGlassLerping && !BookOpen() && Input::touchCount() > 0) {
        const engine::Touch& t = Input::GetTouch(0);
        if (t.phase == TouchPhase::Began) {
            engine::Collider* hit = ColliderAt(t.position);
            // The null test on hit matters, because a miss and an unset glassCollider are both
            // null and would compare equal.
            if (hit && hit == glassCollider.get()) {
                swipeStartPos = t.position;
                isSwiping = true;
            }
        } else if (t.phase == TouchPhase::Moved && isSwiping) {
            const float dx = t.position.x - swipeStartPos.x;
            // One gesture moves the glass by one position. With swipePixels at 50, a drag of 60
            // pixels to the right takes one step, and clearing isSwiping makes the finger lift
            // before the next.
            if (std::abs(dx) > swipePixels) {
                if (dx > 0)
                    MoveGlassRight();
                else
                    MoveGlassLeft();
                isSwiping = false;
            }
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            isSwiping = false;
        }
    }
    if (auto* glass = glassTransform.get()) {
        const Vector3 at = glass->position();
        if ((at - currentTargetGlassPos).magnitude() > 0.01f) {
            isGlassLerping = true;
            glass->SetPosition(Vector3::Lerp(at, currentTargetGlassPos,
                                             std::clamp(engine::Time::deltaTime() * glassLerpSpeed, 0.f, 1.f)));
        } else {
            isGlassLerping = false;
            // Snaps over the last 0.01 units, which an ease by fractions would never quite cover,
            // and frees the glass for the next swipe.
            glass->SetPosition(currentTargetGlassPos);
        }
    }
}

void GM_SlushGame::MoveGlassRight() {
    if (currentGlassIndex >= static_cast<int>(glassPositions.size()) - 1) return;
    ++currentGlassIndex;
    // An empty slot still changes the index but keeps the old target, so the next step goes on
    // from that slot.
    if (glassPositions[currentGlassIndex]) currentTargetGlassPos = glassPositions[currentGlassIndex]->position();
}

void GM_SlushGame::MoveGlassLeft() {
    if (currentGlassIndex <= 0) return;
    --currentGlassIndex;
    if (glassPositions[currentGlassIndex]) currentTargetGlassPos = glassPositions[currentGlassIndex]->position();
}

void GM_SlushGame::GameComplete() {
    if (completing_) return;  // once a turn: later frames would only repeat the same steps
    completing_ = true;
    engine::Ref<GM_SlushGame> self = this;
    // Waits a second, in which FillStep goes on easing the level. The name has to match the one in
    // CancelTurnSteps, or a reset in that second could not stop the call.
    Invoke("SetGameComplete", 1.f, [self] {
        if (auto* g = self.get()) g->SetGameComplete();
    });
    engine::Log::Info("Game Complete!");
    for (auto& m : slushMachines)
        if (m) m->StopPouring();
    // Routines of the turn are kept in turnRoutines_ so that CancelTurnSteps can stop them.
    turnRoutines_.push_back(StartCoroutine(GlassHome()));
}

engine::Routine GM_SlushGame::GlassHome() {
    co_await engine::WaitForSeconds(1.f);
    if (glassPositions.size() >= 2 && glassPositions[1]) {
        currentGlassIndex = 1;
        currentTargetGlassPos = glassPositions[1]->position();
    }
}

// The order of pours counts: pouring A, B for an order of B, A fails. The length check makes a
// missing or extra pour fail too and keeps the indexing in range. Both lists take their colours
// from GetFlavorData, so a right pour matches exactly.
bool GM_SlushGame::ComparePouringSequence() const {
    if (pouringSlushColors.size() != currentOrder.finalOrderColors.size()) return false;
    for (size_t i = 0; i < pouringSlushColors.size(); ++i)
        if (!ColourEqual(pouringSlushColors[i], currentOrder.finalOrderColors[i])) return false;
    return true;
}

void GM_SlushGame::SetGameComplete() {
    // Set before the book is toggled: while it is true, the book's opening animation leaves its
    // colliders off. It also stops the machines' input.
    IsGameComplete = true;
    if (once) return;
    const bool right = ComparePouringSequence();
    if (right) {
        engine::Log::Info("Task Completed!");
        turnRoutines_.push_back(StartCoroutine(FadeSprite(CompleteSprite)));
        if (FailedSprite) FailedSprite->SetActive(false);
    } else {
        engine::Log::Info("Task Failed!");
        if (CompleteSprite) CompleteSprite->SetActive(false);
        turnRoutines_.push_back(StartCoroutine(FadeSprite(FailedSprite)));
    }
    if (auto* book = orderBookController.get(); book && !book->isOrderBookOpen) book->ToggleOrderBookState();
    // Only a right order leads on to drinking. After a wrong one, IsGameComplete stays set until
    // ResetGame runs.
    if (right) turnRoutines_.push_back(StartCoroutine(StartLerp()));
    once = true;
}

// Takes three seconds: one to fade in, one at full strength, one to fade out. The tweens carry the
// renderer as their target, which is what CancelTurnSteps kills them by.
engine::Routine GM_SlushGame::FadeSprite(engine::Ref<GameObject> object) {
    engine::SpriteRenderer* r = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!r) co_return;
    engine::Ref<engine::SpriteRenderer> ref = r;
    auto fade = [ref](float alpha) {
        return engine::DO::ToAlpha([ref] { return ref ? ref->color : Color::white; },
                                   [ref](Color c) {
                                       if (auto* s = ref.get()) s->color = c;
                                   },
                                   alpha, 1.f)
            .SetTarget(ref.get());
    };
    // Made transparent before it is activated, so the picture does not flash at full strength for
    // a frame.
    r->color = Color(1, 1, 1, 0);
    object->SetActive(true);
    fade(1.f);
    co_await engine::WaitForSeconds(2.f);
    fade(0.f);
    co_await engine::WaitForSeconds(1.f);
    if (object) object->SetActive(false);
}

engine::Routine GM_SlushGame::StartLerp() {
    // Matches the 2 + 1 seconds of FadeSprite, so the picture is gone before the book closes and
    // the camera moves in.
    co_await engine::WaitForSeconds(3.f);
    if (Straw) Straw->SetActive(true);
    if (isLerping) co_return;
    if (auto* book = orderBookController.get(); book && book->isOrderBookOpen) book->ToggleOrderBookState();
    if (engine::Camera* cam = engine::Camera::main()) {
        // The move runs on the camera's transform and the zoom targets the camera itself, which is
        // why ResetGame kills tweens on both.
        engine::DO::MoveY(cam->transform(), -3.17f, lerpDuration).SetEase(engine::Ease::InOutQuad);
        engine::Ref<engine::Camera> c = cam;
        engine::DO::To<float>([c] { return c ? c->fieldOfView : 0.f; },
                              [c](float v) {
                                  if (auto* k = c.get()) k->fieldOfView = v;
                              },
                              30.f, lerpDuration)
            .SetEase(engine::Ease::InOutQuad)
            .SetTarget(cam);
    }
    // Lets DrinkingInput accept sips. It is set as the zoom begins, not when it ends, and stays
    // set until ResetGame.
    isLerping = true;
}

void GM_SlushGame::DrinkingInput() {
    if (!IsGameComplete || !isLerping) return;
    if (Input::touchCount() > 0) {
        const engine::Touch& t = Input::GetTouch(0);
        // At index 0 the glass is already being emptied and the reset is on its way, so further
        // taps are ignored.
        if (t.phase == TouchPhase::Began && currentFillIndex != 0) {
            engine::Collider* hit = ColliderAt(t.position);
            if (hit && hit == glassCollider.get()) DecreaseToPreviousFillAmount();
        }
    }
    FillStep(false);
}

void GM_SlushGame::DecreaseToPreviousFillAmount() {
    // One sip at a time: taps are dropped until the punch animation clears isAnimating.
    if (isAnimating) return;
    isAnimating = true;
    if (currentFillIndex <= 0) {
        currentFillIndex = 0;
        targetFillAmount = 0;
    } else {
        --currentFillIndex;
        if (currentFillIndex == 0) {
            engine::Ref<GM_SlushGame> self = this;
            // The last sip leaves a second for the level to sink before the next turn is set up.
            Invoke("ResetGame", 1.f, [self] {
                if (auto* g = self.get()) g->ResetGame();
            });
            targetFillAmount = 0;
        } else {
            // The index counts the layers left, so the level belongs to the entry below it. With
            // fill amounts 0.3, 0.6 and 0.9 and three layers, the first sip makes the index 2 and
            // the target fillAmounts[1], 0.6; the next gives 0.3 and the last 0.
            targetFillAmount = fillAmounts[currentFillIndex - 1];
        }
    }
    if (slushFillShader && glassTransform) {
        engine::Ref<GM_SlushGame> self = this;
        engine::Transform* glass = glassTransform.get();
        sipTween_ = engine::DO::NewSequence();
        sipTween_.Append(engine::DO::PunchScale(glass, Vector3(1, 1, 1) * scalePunch, punchDuration, 10, 1.f))
            .Join(engine::DO::ShakePosition(glass, punchDuration, 0.1f, 10, 90.f, true))
            .OnComplete([self] {
                if (auto* g = self.get()) {
                    g->isAnimating = false;
                    if (g->glassTransform) g->glassTransform->SetLocalScale(g->originalScaleGlass);
                }
            });
    } else {
        isAnimating = false;  // nothing animates, so nothing would end the sip
    }
    if (auto* sip = sipSoundAudioSource.get()) {
        if (sip->isPlaying()) sip->Stop();
        sip->pitch = engine::Random::Range(minPitch, maxPitch);
        sip->Play();
    }
    MediumPulse();
}

// Clears whatever could still act on the next turn, such as GlassHome moving the glass or
// StartLerp closing the new book. The pending ActiveButton call is left alone, so the reset button
// still comes back.
void GM_SlushGame::CancelTurnSteps() {
    CancelInvoke("SetGameComplete");
    CancelInvoke("ResetGame");
    for (auto& r : turnRoutines_)
        if (r.running()) StopCoroutine(r);
    turnRoutines_.clear();
    for (auto& picture : {CompleteSprite, FailedSprite})
        if (picture) {
            if (auto* r = picture->GetComponent<engine::SpriteRenderer>()) engine::TweenManager::Kill(r);
            picture->SetActive(false);
        }
    sipTween_.Kill();
    // Both flags are cleared by hand instead of trusting a killed sequence to run its completion
    // step; a leftover isAnimating would block every later sip.
    isAnimating = false;
    completing_ = false;
}

// Cancelling comes first so that no old step writes over the fresh values. IsGameStart then stays
// false until the book, reopened by ResetOrderBook, has finished its animation.
void GM_SlushGame::ResetGame() {
    CancelTurnSteps();
    IsGameComplete = false;
    IsGameStart = false;
    once = false;
    currentFillAmount = targetFillAmount = 0;
    currentFillIndex = 0;
    pouringSlushColors.clear();
    currentGlassIndex = 1;
    if (glassPositions.size() >= 2 && glassPositions[1]) {
        currentTargetGlassPos = glassPositions[1]->position();
        if (glassTransform) glassTransform->SetPosition(currentTargetGlassPos);
    }
    for (auto& m : slushMachines)
        if (m) m->ResetFill();
    if (auto* shader = slushFillShader.get()) {
        slushColors.assign(SlushFillShaderController::kLayers, Color(0, 0, 0, 0));
        shader->SetLayerColors(slushColors);
        shader->fillLevel = 0;
    }
    if (glassFluidCollider && !fluidColliderYPositions.empty()) {
        Vector3 p = glassFluidCollider->localPosition();
        // Back to the height of the first layer; IncrementFillIndex raises it from there.
        p.y = fluidColliderYPositions[0];
        glassFluidCollider->SetLocalPosition(p);
    }
    for (auto& r : flavorIconsUI)
        if (r) r->gameObject()->SetActive(false);
    for (auto& r : glassLayersUI)
        if (r) r->gameObject()->SetActive(false);
    if (auto* book = orderBookController.get()) book->ResetOrderBook();
    if (Straw) Straw->SetActive(false);
    pouringSlushColors.clear();
    // Comes after the old icons and layers are hidden, since ShowOrderToPlayer switches on those
    // the new order needs.
    GenerateRandomOrder();
    ShowOrderToPlayer();
    isLerping = isSwiping = isGlassLerping = false;
    if (engine::Camera* cam = engine::Camera::main()) {
        // The tweens have to go before the values are written, or a running zoom would overwrite
        // them on its next step.
        engine::TweenManager::Kill(cam->transform());
        engine::TweenManager::Kill(cam);
        cam->fieldOfView = defaultCameraFOV;
        cam->transform()->SetPosition(defaultCameraPosition);
    }
    // A sip cut off in mid-punch can leave the glass at an odd scale.
    if (glassTransform) glassTransform->SetLocalScale(originalScaleGlass);
}

void GM_SlushGame::ResetUIButtonFn() {
    // ResetGame starts the next turn at once; the button stays hidden for 15 seconds, so resets
    // cannot be stacked by tapping.
    ResetGame();
    if (resetUIButton) resetUIButton->SetActive(false);
    engine::Ref<GM_SlushGame> self = this;
    Invoke("ActiveButton", 15.f, [self] {
        if (auto* g = self.get()) g->ActiveButton();
    });
}

void GM_SlushGame::ActiveButton() {
    if (resetUIButton) resetUIButton->SetActive(true);
}

// ---- machines ---------------------------------------------------------------------------------

void SlushMachine::Start() {
    if (slushStreamRenderer) slushFillShaderController = slushStreamRenderer->GetComponent<SlushFillShaderController>();
    // The level found here counts as full: pours take their share of it and ResetFill returns to
    // it, so nothing may lower it earlier.
    if (auto* c = slushFillShaderController.get()) maxFillAmount = c->fillLevel;
    originalPosition = transform()->localPosition();
    originalScale = transform()->localScale();
    if (auto* stream = fluidSource.get()) {
        stream->StopPouring();
        engine::Ref<SlushMachine> self = this;
        // The listener's number is kept for OnDestroy to unregister with, and 0 means there is
        // none. The callback checks its Ref before it uses the machine.
        listener_ = stream->AddOnPouringComplete([self](FluidSource* s) {
            if (auto* m = self.get()) m->HandlePouringComplete(s);
        });
    }
    if (machineAudioSource) machineAudioSource->Stop();
}

void SlushMachine::OnDestroy() {
    if (auto* stream = fluidSource.get(); stream && listener_) stream->RemoveOnPouringComplete(listener_);
    listener_ = 0;
}

float SlushMachine::Level() const {
    const auto* c = slushFillShaderController.get();
    // Without a fill controller the machine reports its full level, as there is nothing that could
    // sink.
    return c ? c->fillLevel : maxFillAmount;
}

void SlushMachine::SetFlavor(const SlushFlavorData* data) {
    // Null is stored as well, but the icon then keeps its last picture.
    flavorData = data;
    if (auto* icon = flavorIcon.get(); icon && data) {
        icon->SetSprite(data->icon);
        icon->color = Color::white;
    }
}

void SlushMachine::SetFlavorColors(Color c) {
    if (auto* r = slushStreamRenderer.get()) {
        // A machine holds a single flavour, so all six layers get the same colour, through the
        // controller or else straight into the material's _SlushColor1 to _SlushColor6.
        if (auto* ctl = r->GetComponent<SlushFillShaderController>())
            ctl->SetLayerColors(std::vector<Color>(6, c));
        else {
            auto m = r->material();
            for (int i = 1; i <= 6; ++i) m->SetColor(engine::fmt::Format("_SlushColor{0}", i), c);
        }
    }
    // IncreaseFillAmount reads this colour for the layer in the glass, so stream and glass agree.
    if (auto* stream = fluidSource.get()) stream->SlushColor = c;
}

void SlushMachine::Update() {
    GM_SlushGame* game = GM_SlushGame::Instance.get();
    if (!game || !game->IsGameStart || game->IsGameComplete) return;
    const bool bookOpen = game->orderBookController && game->orderBookController->isOrderBookOpen;
    if (Input::touchCount() > 0) {
        const engine::Touch& t = Input::GetTouch(0);
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return;
        engine::RaycastHit hit;
        const bool onHandle = engine::Physics::Raycast(cam->ScreenPointToRay(t.position), hit) && handleCollider &&
                              hit.collider && hit.collider->gameObject() == handleCollider->gameObject();
        // A touch beside the handle is dropped in every phase, its release included.
        if (!onHandle || bookOpen) return;
        if (t.phase == TouchPhase::Began)
            OnTouchDown();
        else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            OnTouchUp();
        // While a finger is down the mouse branch is skipped, so one press cannot be handled
        // twice.
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        engine::Camera* cam = engine::Camera::main();
        engine::RaycastHit hit;
        if (cam && engine::Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()), hit) && handleCollider &&
            hit.collider && hit.collider->gameObject() == handleCollider->gameObject()) {
            if (bookOpen) return;
            OnTouchDown();
        }
    }
    // Unlike a touch, a mouse release counts wherever the pointer is.
    if (Input::GetMouseButtonUp(0)) OnTouchUp();
}

void SlushMachine::OnTouchDown() {
    engine::Log::Info("Touch Down !!");
    GM_SlushGame* game = GM_SlushGame::Instance.get();
    if (game && game->IsAnySlushMachinePouring()) {
        engine::Log::Info("Another Slush Machine Is Pouring, cannot start pouring.");
        return;
    }
    // Raised before the empty test, so the glass also slides over to an empty machine. A press
    // refused because another machine is pouring returns earlier and leaves the glass where it is.
    isHandleDown = true;
    if (Level() <= 0.01f) {
        engine::Log::Info("Slush machine is empty! Refill needed.");
        return;
    }
    StartPouring();
}

void SlushMachine::StartPouring() {
    GM_SlushGame* game = GM_SlushGame::Instance.get();
    // Both are set before the stream starts. currentActiveMachine lasts until the pour ends;
    // lastTouchedMachine stays for IncreaseFillAmount.
    if (game) game->currentActiveMachine = game->lastTouchedMachine = this;
    if (auto* stream = fluidSource.get()) stream->StartPouring();
    if (game)
        if (const SlushFlavorData* d = game->GetFlavorData(currentFlavor)) game->AddPouringColor(d->color);
    StartShake();
    engine::Log::Info(std::string("Pour started from machine: ") + FlavorName(currentFlavor));
    PourSlushFill();
}

void SlushMachine::StopPouring() {
    // Only logs. Letting go of the handle does not end the shake; that waits for
    // HandlePouringComplete.
    engine::Log::Info(std::string("Pour stopped from machine: ") + FlavorName(currentFlavor));
}

void SlushMachine::PourSlushFill() {
    auto* c = slushFillShaderController.get();
    if (!c) return;
    // Each pour takes a fixed share of the full level, not of what is left. With a full level of
    // 0.8 and a share of 0.25, the level goes 0.8, 0.6, 0.4. It is worked out from the present
    // level, so an earlier ease has to be over for the steps to add up.
    const float target = std::clamp(c->fillLevel - kPourShare * maxFillAmount, 0.f, maxFillAmount);
    c->SetFillAmountSmooth(target, 2.f);
    // OnTouchDown judges emptiness by Level(), not by this count.
    --remainingPours;
    engine::Log::Info(engine::fmt::Format("Poured once. Remaining pours: {0}", remainingPours));
}

void SlushMachine::OnTouchUp() {
    StopPouring();
    isHandleDown = false;
}

void SlushMachine::HandlePouringComplete(FluidSource*) {
    // Cleared only if it still names this machine, so a late report cannot wipe out another
    // machine's pour.
    if (GM_SlushGame* game = GM_SlushGame::Instance.get(); game && game->currentActiveMachine.get() == this)
        game->currentActiveMachine = nullptr;
    StopShake();
}

void SlushMachine::ResetFill() {
    auto* c = slushFillShaderController.get();
    if (!c) return;
    // An ease left over from a pour would otherwise pull the refilled level down again.
    engine::TweenManager::Kill(c->gameObject());
    c->fillLevel = maxFillAmount;
    remainingPours = kPoursPerFill;
    engine::Log::Info("Slush machine fill and pours reset.");
}

void SlushMachine::StartShake() {
    engine::Transform* v = machineVisualTransform.get();
    if (!v) return;
    // The resting pose is taken anew at each start, for the loop and for StopShake to return to.
    originalPosition = v->localPosition();
    originalScale = v->localScale();
    shakeSequence.Kill();
    engine::TweenManager::Kill(v);
    engine::Ref<engine::Transform> ref = v;
    const Vector3 pos = originalPosition, scale = originalScale;
    shakeSequence = engine::DO::NewSequence();
    // One cycle lasts 0.4 seconds: the shake takes all of it, and each scale runs 0.2 seconds out
    // and 0.2 back. A scale of 1 squashes to 0.95 in height and widens to 1.03. The callback then
    // restores the exact pose, so small errors do not add up over the endless loops.
    shakeSequence.Append(engine::DO::ShakePosition(v, 0.4f, Vector3(0, 0.05f, 0), 10, 10.f, false))
        .Join(engine::DO::ScaleY(v, scale.y * 0.95f, 0.2f).SetLoops(2, engine::LoopType::Yoyo))
        .Join(engine::DO::ScaleX(v, scale.x * 1.03f, 0.2f).SetLoops(2, engine::LoopType::Yoyo))
        .AppendCallback([ref, pos, scale] {
            if (auto* t = ref.get()) {
                t->SetLocalPosition(pos);
                t->SetLocalScale(scale);
            }
        })
        .SetLoops(-1, engine::LoopType::Restart)
        .SetEase(engine::Ease::InOutSine);
}

void SlushMachine::StopShake() {
    engine::Transform* v = machineVisualTransform.get();
    if (!v) return;
    // The loop never ends by itself, so it must be killed before the visual can ease back to rest.
    shakeSequence.Kill();
    engine::TweenManager::Kill(v);
    engine::DO::LocalMove(v, originalPosition, 0.2f).SetEase(engine::Ease::OutQuad);
    engine::DO::Scale(v, originalScale, 0.2f).SetEase(engine::Ease::OutQuad);
}

void SlushMachine::Vibration() { MediumPulse(); }

// ---- order book -------------------------------------------------------------------------------

void OrderBookController::Start() {
    orderBookAnimator = GetComponent<engine::Animator>();
    orderBookCollider = GetComponent<engine::BoxCollider>();
    if (auto* bg = OrderBookBg.get()) {
        BgCollider = bg->GetComponent<engine::BoxCollider>();
        // The backdrop takes taps only while the book is open.
        if (BgCollider) BgCollider->SetEnabled(false);
        initialBgColor = bg->color;
    }
    // The place in the scene counts as closed; CloseOrderBook and ResetOrderBook return to it.
    closedPosition = transform()->localPosition();
    CollectSpriteRenderers();
    engine::Ref<OrderBookController> self = this;
    Invoke("ToggleOrderBookState", 1.f, [self] {
        if (auto* b = self.get()) b->ToggleOrderBookState();
    });
}

void OrderBookController::CollectSpriteRenderers() {
    // The two lists are filled side by side, and SetSortingOrders relies on index i meaning the
    // same renderer in both.
    spriteRenderers.clear();
    defaultSortingOrders.clear();
    for (auto* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        spriteRenderers.push_back(r);
        defaultSortingOrders.push_back(r->sortingOrder);
    }
}

void OrderBookController::SetSortingOrders(int amount) {
    // Adds to the stored default, not to the current value. A default of 2 becomes 6 with amount 4
    // however often it is called, and 0 restores it.
    for (size_t i = 0; i < spriteRenderers.size(); ++i)
        if (spriteRenderers[i]) spriteRenderers[i]->sortingOrder = defaultSortingOrders[i] + amount;
}

void OrderBookController::Update() { DetectTouchOrClick(); }

void OrderBookController::DetectTouchOrClick() {
    if (Input::touchCount() > 0) {
        const engine::Touch& t = Input::GetTouch(0);
        if (t.phase == TouchPhase::Began) HandleInput(t.position);
        // Leaves as soon as there is a touch, so the same press is not read again as a mouse
        // click.
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        const engine::Vector3 m = Input::mousePosition();
        HandleInput({m.x, m.y});
    }
}

void OrderBookController::HandleInput(Vector2 screen) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(screen), hit)) return;
    engine::Collider* c = hit.collider.get();
    // Book and backdrop both toggle, so a tap beside the open book closes it.
    if (c && (c == orderBookCollider.get() || c == BgCollider.get())) ToggleOrderBookState();
}

void OrderBookController::ToggleOrderBookState() {
    // Without an Animator the book never opens, and IsGameStart, which the opening sets, stays
    // false.
    if (!orderBookAnimator) return;
    // Taps on the book are blocked until the animation ends. isOrderBookOpen changes only then, so
    // a second toggle in between would run the same direction again.
    if (orderBookCollider) orderBookCollider->SetEnabled(false);
    if (auto* game = GM_SlushGame::Instance.get())
        if (auto* click = game->orderBookClickAudioSource.get()) click->Play();
    if (isOrderBookOpen)
        CloseOrderBook();
    else
        OpenOrderBook();
}

engine::TweenHandle OrderBookController::FadeBg(float alpha) {
    engine::Ref<engine::SpriteRenderer> bg = OrderBookBg;
    if (!bg) return {};
    return engine::DO::ToAlpha([bg] { return bg ? bg->color : Color::white; },
                               [bg](Color c) {
                                   if (auto* s = bg.get()) s->color = c;
                               },
                               alpha, fadeDuration)
        .SetTarget(bg.get());
}

void OrderBookController::OpenOrderBook() {
    engine::Transform* t = transform();
    engine::Ref<OrderBookController> self = this;
    movementTween = engine::DO::NewSequence();
    movementTween.Append(engine::DO::LocalMove(t, openPosition, animationDuration).SetEase(engine::Ease::OutCubic))
        .Join(engine::DO::LocalRotate(t, openRotation, animationDuration).SetEase(engine::Ease::OutCubic))
        .Join(engine::DO::Scale(t, openScale, animationDuration).SetEase(engine::Ease::OutBack))
        .OnComplete([self] {
            OrderBookController* b = self.get();
            if (!b) return;
            GM_SlushGame* game = GM_SlushGame::Instance.get();
            // After completion the colliders stay off, so the player cannot close the book over
            // the result; StartLerp closes it when the order was right.
            if (!game || !game->IsGameComplete) {
                if (b->orderBookCollider) b->orderBookCollider->SetEnabled(true);
                if (b->BgCollider) b->BgCollider->SetEnabled(true);
            }
            b->isOrderBookOpen = true;
            // This is what starts play, on the first turn and after each reset.
            if (game) game->IsGameStart = true;
        });
    fadeTween = FadeBg(1.f);
    // Raised as soon as the opening starts and lowered only after closing, so the book stays in
    // front while it moves.
    SetSortingOrders(4);
}

void OrderBookController::CloseOrderBook() {
    if (BgCollider) BgCollider->SetEnabled(false);
    engine::Transform* t = transform();
    movementTween = engine::DO::NewSequence();
    movementTween.Append(engine::DO::LocalMove(t, closedPosition, animationDuration).SetEase(engine::Ease::InCubic))
        .Join(engine::DO::LocalRotate(t, closedRotation, animationDuration).SetEase(engine::Ease::InCubic))
        .Join(engine::DO::Scale(t, closedScale, animationDuration).SetEase(engine::Ease::InBack));
    fadeTween = FadeBg(0.f);
    engine::Ref<OrderBookController> self = this;
    // Waits as long as the tweens run. isOrderBookOpen stays true until then, so handles and
    // swipes are still ignored while the book closes.
    closeCall_ = engine::DO::DelayedCall(animationDuration, [self] {
                     OrderBookController* b = self.get();
                     if (!b) return;
                     b->SetSortingOrders(0);
                     GM_SlushGame* game = GM_SlushGame::Instance.get();
                     if ((!game || !game->IsGameComplete) && b->orderBookCollider)
                         b->orderBookCollider->SetEnabled(true);
                     b->isOrderBookOpen = false;
                 }).SetLink(gameObject());
}

void OrderBookController::ResetOrderBook() {
    // Running tweens are killed before the pose is written, or they would carry the book away from
    // it again.
    movementTween.Kill();
    fadeTween.Kill();
    closeCall_.Kill();  // an earlier closing must not end after the reset and close the new turn's book
    // Drops an opening still pending from Start or an earlier reset; two toggles would open the
    // book and then close it.
    CancelInvoke("ToggleOrderBookState");
    transform()->SetLocalPosition(closedPosition);
    transform()->SetLocalEulerAngles(closedRotation);
    transform()->SetLocalScale(closedScale);
    if (auto* bg = OrderBookBg.get()) {
        bg->color = initialBgColor;
        bg->color.a = 0;
    }
    SetSortingOrders(0);
    if (orderBookCollider) orderBookCollider->SetEnabled(true);
    if (BgCollider) BgCollider->SetEnabled(false);
    isOrderBookOpen = false;
    engine::Ref<OrderBookController> self = this;
    // Opens the book on the new order, and the end of that opening sets IsGameStart again.
    Invoke("ToggleOrderBookState", 1.f, [self] {
        if (auto* b = self.get()) b->ToggleOrderBookState();
    });
}

}  // namespace games::slush
