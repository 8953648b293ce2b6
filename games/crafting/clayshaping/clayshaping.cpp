/*
 * Turns pointer drags into changes of the clay and decides when it matches the current target. On
 * each frame Update reads one pointer, picks a ring by raycast, passes the drag to SetBlendShape
 * and MoveVertically, then has CheckIsShapeCompleted compare the result. A match sets
 * IsShapeFinished, which keeps Update idle until ResetLevelRoutine has put back the lump and shown
 * the next target. WoodCurrentPosition is a working copy of BaseWood's local position, so whoever
 * moves one must update the other.
 */
#include "games/crafting/clayshaping/clayshaping.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "games/common/confetti.h"
#include "games/common/settings.h"

namespace games::clayshaping {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

engine::Ref<InputMan> InputMan::instance;

// The whole name has to be a number: "10" gives Id 9, while "10a" or an empty name gives 0 - 1 =
// -1, which SetBlend_keyIndex turns down.
void IdCollider::OnEnable() {
    const std::string& name = gameObject()->name;
    int value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error != std::errc() || end != name.data() + name.size()) value = 0;
    Id = value - 1;
}

// The first one awake keeps the slot; OnDestroy empties it only for its holder, so destroying a
// second one leaves the first reachable.
void InputMan::Awake() {
    if (!instance) instance = this;
}

void InputMan::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void InputMan::Start() {
    buttonClickCount = 0;
    // One before the first target, so that the step in ChooseShape lands on 0.
    CurrentShapeSelcted = -1;
    IsShapeFinished = false;
    for (Shape& s : Shapes) {
        if (!s._Shape) continue;
        // Each target's display is a small lump of the same clay in the target's shape.
        if (auto* r = s._Shape->GetComponentInChildren<engine::SkinnedMeshRenderer>(true))
            for (int k = 0; k < kBlendShapes; ++k) r->SetBlendShapeWeight(k, s.BlendShapes[static_cast<size_t>(k)]);
        // With every target hidden here, the one ChooseShape turns on below is the only one
        // showing.
        s._Shape->SetActive(false);
    }
    ChooseShape();
    // MoveVertically writes the whole vector back, so x and z have to come from the object first.
    if (BaseWood) WoodCurrentPosition = BaseWood->localPosition();
    // The frame rate goes through the kit, which gives it back when the game is left.
    kit::Settings(this).FrameRate(60);
    screenCenterX = static_cast<float>(engine::Screen::width()) * 0.5f;
    const Vector3 m = Input::mousePosition();
    pointerPosition = {m.x, m.y};
    lastMouseX = m.x;
    lastMouseY = m.y;
}

void InputMan::ChooseShape() {
    if (Shapes.empty()) return;
    // Steps on and wraps round: with 8 targets, 7 is followed by 0. The target just left is hidden
    // by CheckIsShapeCompleted, not here.
    CurrentShapeSelcted = CurrentShapeSelcted + 1 >= static_cast<int>(Shapes.size()) ? 0 : CurrentShapeSelcted + 1;
    if (auto& shown = Shapes[static_cast<size_t>(CurrentShapeSelcted)]._Shape) shown->SetActive(true);
}

// Follows a single finger by its id and falls back to the mouse when there are no touches. A
// finger's first frame sets both down and held; its last sets only up.
void InputMan::ReadPointerInput(bool& down, bool& up, bool& held) {
    down = up = held = false;
    const int count = Input::touchCount();
    if (count == 0) {
        // The followed finger vanished without an Ended phase. Its drag is closed as a release, if
        // one was running, and the mouse waits until the next frame.
        if (activeTouchFingerId != -1) {
            activeTouchFingerId = -1;
            up = IsGetInput;
            return;
        }
        const Vector3 m = Input::mousePosition();
        pointerPosition = {m.x, m.y};
        down = Input::GetMouseButtonDown(0);
        up = Input::GetMouseButtonUp(0);
        held = Input::GetMouseButton(0);
        return;
    }
    if (activeTouchFingerId == -1) {
        for (int i = 0; i < count; ++i) {
            const engine::Touch& t = Input::GetTouch(i);
            // Only a touch that begins now is taken up, so a second finger already resting on the
            // screen can't inherit the drag when the first one lifts.
            if (t.phase != engine::TouchPhase::Began) continue;
            activeTouchFingerId = t.fingerId;
            pointerPosition = t.position;
            down = held = true;
            return;
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        const engine::Touch& t = Input::GetTouch(i);
        if (t.fingerId != activeTouchFingerId) continue;
        pointerPosition = t.position;
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) {
            activeTouchFingerId = -1;
            up = true;
            return;
        }
        held = true;
        return;
    }
    // Other fingers remain but the followed one is gone: end its drag as above.
    activeTouchFingerId = -1;
    up = IsGetInput;
}

void InputMan::Update() {
    if (IsShapeFinished) return;
    bool down, up, held;
    ReadPointerInput(down, up, held);
    if (down) {
        IsClayClicked = true;
        // Drags are measured from here, so the distance from the previous release doesn't count as
        // movement.
        lastMouseX = pointerPosition.x;
        lastMouseY = pointerPosition.y;
        SetBlend_keyIndex(pointerPosition);
        IsGetInput = true;
    } else if (up) {
        IsGetInput = false;
        IsClayClicked = false;
        keyIndex = -1;
        return;
    } else if (!IsGetInput) {
        return;
    }
    if (!held) return;
    if (IsClayClicked) {
        // A drag that began beside the clay tries again on each held frame and takes the first
        // ring it meets. Once taken, the ring stays chosen until release, even if the pointer
        // leaves it.
        if (keyIndex == -1 && !SetBlend_keyIndex(pointerPosition)) {
            MoveVertically(pointerPosition.y);
        } else {
            SetBlendShape(pointerPosition.x);
            MoveVertically(pointerPosition.y);
        }
    }
    CheckIsShapeCompleted();
}

bool InputMan::SetBlend_keyIndex(Vector2 screen) {
    engine::Camera* cam = camera ? camera.get() : engine::Camera::main();
    // Cleared first, so each failing path leaves no ring chosen.
    keyIndex = -1;
    if (!cam) return false;
    const engine::Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    const int hits = engine::Physics::RaycastNonAlloc(ray, blendShapeHits, engine::Physics::Infinity, BlendShapeLayer,
                                                      engine::QueryTriggerInteraction::Collide);
    const IdCollider* best = nullptr;
    float nearest = 0;
    for (int i = 0; i < hits; ++i) {
        const engine::RaycastHit& h = blendShapeHits[static_cast<size_t>(i)];
        engine::Collider* c = h.collider.get();
        if (!c || c->gameObject()->CompareTag("ignorecast")) continue;
        auto* id = c->GetComponent<IdCollider>();
        if (!id) continue;
        // The hits are not relied on to come in order of distance, so the nearest is searched for.
        if (!best || h.distance < nearest) best = id, nearest = h.distance;
    }
    const auto* mesh = Renderer ? Renderer->sharedMesh().get() : nullptr;
    if (best && mesh && best->Id >= 0 && best->Id < mesh->blendShapeCount()) {
        keyIndex = best->Id;
        return true;
    }
    return false;
}

void InputMan::SetBlendShape(float pointerX) {
    // Small moves add up, because lastMouseX changes only when a step is taken. A move of 35
    // pixels gives 35 / 10 = 3 whole steps, 3 * 1.8 = 5.4 of weight; the 5 pixels left over are
    // dropped.
    const int a = static_cast<int>(pointerX) - static_cast<int>(lastMouseX);
    if (std::abs(a) <= 10 || keyIndex < 0 || !Renderer) return;
    const float step = static_cast<float>(std::max(std::abs(a) / 10, 1)) * BlendSenstivity;
    float w = Renderer->GetBlendShapeWeight(keyIndex);
    // Towards the centre line pinches the ring in, away from it lets it swell.
    if (pointerX < screenCenterX)
        w += a > 0 ? step : -step;
    else if (pointerX > screenCenterX)
        w += a > 0 ? -step : step;
    Renderer->SetBlendShapeWeight(keyIndex, std::clamp(w, -80.f, 140.f));
    lastMouseX = pointerX;
}

void InputMan::MoveVertically(float pointerY) {
    // Works like the sideways drag, but a move of exactly MoveThreshold counts: 120 pixels give
    // 120 / 50 = 2 steps, 0.037 up. MoveThreshold must stay above 0, since it divides.
    const int b = static_cast<int>(pointerY) - static_cast<int>(lastMouseY);
    if (std::abs(b) < MoveThreshold || !BaseWood) return;
    const float step = static_cast<float>(std::max(std::abs(b) / MoveThreshold, 1)) * MoveSenstivity;
    const float y = std::clamp(WoodCurrentPosition.y + (b < 0 ? -step : step), -0.31f, 1.25f);
    WoodCurrentPosition.y = y;
    BaseWood->SetLocalPosition(WoodCurrentPosition);
    lastMouseY = pointerY;
}

void InputMan::CheckIsShapeCompleted() {
    if (Shapes.empty() || CurrentShapeSelcted < 0) return;
    const Shape& t = Shapes[static_cast<size_t>(CurrentShapeSelcted)];
    // Both bounds are exclusive: for a height of 0.3 and a margin of 0.1 the clay must lie
    // strictly between 0.2 and 0.4.
    if (!CheckIfValueLieInRange(WoodCurrentPosition.y, t.y_Pos - MinMax_yAxis, t.y_Pos + MinMax_yAxis)) return;
    for (int k = 0; k < kBlendShapes; ++k) {
        const float target = t.BlendShapes[static_cast<size_t>(k)];
        if (!CheckIfValueLieInRange(weight(k), target - MinMax_BlendShapes, target + MinMax_BlendShapes)) return;
    }
    IsShapeFinished = true;
    if (Confetti) {
        Confetti->SetActive(true);
        if (auto* c = Confetti->GetComponent<kit::Confetti>()) c->Play();
    }
    if (ConfettiSound) ConfettiSound->Play();
    if (t._Shape) t._Shape->SetActive(false);
    ++buttonClickCount;
    // Takes out what the margin allowed, so the clay shows the target's exact weights during the
    // celebration. The height stays where the player left it.
    SetBlendShapeAutomatically();
    StartCoroutine(ResetLevelRoutine());
}

void InputMan::SetBlendShapeAutomatically() {
    if (!Renderer || Shapes.empty()) return;
    const Shape& t = Shapes[static_cast<size_t>(CurrentShapeSelcted)];
    for (int k = 0; k < kBlendShapes; ++k) Renderer->SetBlendShapeWeight(k, t.BlendShapes[static_cast<size_t>(k)]);
}

// Starts from the present alpha and changes nothing else in the colour. The last step is capped at
// 1, so a long frame can't overshoot; with seconds at 0 the loop never runs and alpha stays as it
// is.
engine::Routine InputMan::FadeTo(float alpha, float seconds) {
    if (!Fade) co_return;
    const float from = Fade->color.a;
    for (float t = 0; t < seconds;) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        engine::Color c = Fade->color;
        c.a = from + (alpha - from) * std::min(1.f, t / seconds);
        Fade->color = c;
    }
}

engine::Routine InputMan::ResetLevelRoutine() {
    co_await engine::WaitForSeconds(3.f);
    co_await FadeTo(1.f, 0.4f);
    co_await engine::WaitForSeconds(0.5f);
    // The lump and the target are swapped while the fade covers the screen.
    if (Renderer)
        for (int k = 0; k < kBlendShapes; ++k) Renderer->SetBlendShapeWeight(k, 50.f);
    if (BaseWood) {
        const Vector3 p = BaseWood->localPosition();
        BaseWood->SetLocalPosition({p.x, -0.026f, p.z});
        // Without this the next vertical drag would start from the finished shape's height.
        WoodCurrentPosition = BaseWood->localPosition();
    }
    if (Confetti) Confetti->SetActive(false);
    ChooseShape();
    co_await engine::WaitForSeconds(0.5f);
    co_await FadeTo(0.f, 0.4f);
    // Input comes back only now, after about 4.8 seconds of waits and fades.
    IsShapeFinished = false;
}

}  // namespace games::clayshaping
