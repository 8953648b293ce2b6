/*
 * Fits panels, backgrounds, sprites and images to the current screen, and holds small UI
 * behaviours for buttons, scrolling, lists and pop-ups. The fitting code measures the safe area,
 * the camera's view or a border rectangle, then writes anchors, positions or scales. Perspective
 * sizes rest on one formula: at distance d the view is 2 * d * tan(fov / 2) high, and aspect times
 * that wide. Components that scale relative to a starting size record it before their first
 * change. The interactive ones keep a little state between callbacks and move on in Update by the
 * frame's delta time.
 */
#include "shell/screen_fit.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/screen_capture.h"
#include "engine/ui/ui.h"

namespace shell {

using engine::Log;
using engine::Vector2;
using engine::Vector3;
namespace fmt = engine::fmt;

// ---------------------------------------------------------------- safe area

SafeAreaAnchors SafeAreaAnchors::Of(const engine::Rect& safe, int screenWidth, int screenHeight) {
    // The floor of 1 keeps a screen size of zero from dividing by zero. For a safe area at (0,
    // 100) of 1000 x 1800 on a 1000 x 2000 screen, the anchors become (0, 0.05) and (1, 0.95).
    const float w = static_cast<float>(std::max(1, screenWidth)), h = static_cast<float>(std::max(1, screenHeight));
    return {{safe.x / w, safe.y / h}, {(safe.x + safe.width) / w, (safe.y + safe.height) / h}};
}

// Applies the safe area once, at start; NotchHandler is the variant that keeps following it. The
// log line comes before the null check, so the values are reported even without a rectangle to
// adjust.
void SafeAreaAdjuster::Start() {
    if (!rectTransform) rectTransform = engine::RectTransform::Of(gameObject());
    const engine::Rect safe = engine::Screen::safeArea();
    const int w = engine::Screen::width(), h = engine::Screen::height();
    Log::Info(fmt::Format("Safe Area: Position({0}, {1}) | Size({2}, {3}) | Screen({4}, {5})", safe.x, safe.y,
                          safe.width, safe.height, w, h));
    if (!rectTransform) return;
    const SafeAreaAnchors a = SafeAreaAnchors::Of(safe, w, h);
    rectTransform->SetAnchors(a.min, a.max);
    engine::Canvas::ForceUpdateCanvases();
}

void NotchHandler::Awake() {
    if (!Panel) Panel = engine::RectTransform::Of(gameObject());
    Refresh();
}

void NotchHandler::Update() { Refresh(); }

// Called every frame, so it returns early unless the safe area differs from the one last applied.
// In the editor the panel keeps its own anchors.
void NotchHandler::Refresh() {
    if (engine::Application::isEditor() || !Panel) return;
    const engine::Rect safe = engine::Screen::safeArea();
    if (safe.x == LastSafeArea.x && safe.y == LastSafeArea.y && safe.width == LastSafeArea.width &&
        safe.height == LastSafeArea.height)
        return;
    LastSafeArea = safe;
    const SafeAreaAnchors a = SafeAreaAnchors::Of(safe, engine::Screen::width(), engine::Screen::height());
    Panel->SetAnchors(a.min, a.max);
}

// ---------------------------------------------------------------- backgrounds

void PerspectiveBackgroundScaler::Awake() {
    sr = GetComponent<engine::SpriteRenderer>();
    if (!cam)
        Log::Error(
            "Camera reference is missing in PerspectiveBackgroundScaler. Please assign a Camera in the inspector.");
    Fit();
}

void PerspectiveBackgroundScaler::Update() {
    if (engine::Screen::width() != lastScreenWidth || engine::Screen::height() != lastScreenHeight) Fit();
}

// Stores the screen size only after the checks pass. A size change that arrives while the sprite,
// its picture or the camera is missing therefore stays pending, and Update tries again next frame.
void PerspectiveBackgroundScaler::Fit() {
    if (!sr || !sr->sprite() || !cam) return;
    lastScreenWidth = engine::Screen::width();
    lastScreenHeight = engine::Screen::height();
    engine::Transform* camera = cam->transform();
    transform()->SetPosition(camera->position() + camera->forward() * kDistance);
    const Vector3 size = sr->sprite()->bounds().size();
    const float t = std::tan(cam->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    // The scale is assigned from the picture's size, not multiplied onto the old one, so repeated
    // fits do not add up. With a field of view of 90, t is 1 and the view is 2 * kDistance high; a
    // picture 4 units high gets sy = kDistance / 2. A picture without extent on an axis gets 1
    // there.
    const float sx = size.x > 0.f ? 2.f * kDistance * t * cam->aspect() / size.x : 1.f;
    const float sy = size.y > 0.f ? 2.f * kDistance * t / size.y : 1.f;
    transform()->SetLocalScale(Vector3(sx, sy, 1.f));
}

void PerspectiveResolutionHandler::Awake() {
    // Stored in Awake because Start already shrinks the sprites through UpdateAll.
    if (!spritesToAdjust.empty()) StoreOriginalScales();
}

// Run once the tree's canvases are laid out, so the border's corners are where the screen puts them.
void PerspectiveResolutionHandler::Start() {
    engine::Canvas::ForceUpdateCanvases();
    UpdateAll();
}

void PerspectiveResolutionHandler::StoreOriginalScales() {
    originalScales.clear();
    // An empty entry still takes a slot, so originalScales[i] keeps belonging to
    // spritesToAdjust[i].
    for (const auto& sr : spritesToAdjust) originalScales.push_back(sr ? sr->transform()->localScale() : Vector3::one);
    stored_ = true;
}

// The field of view must be settled before AdjustBackgroundSize, which computes the background's
// size from it.
void PerspectiveResolutionHandler::UpdateAll() {
    DebugUIBorder();
    AdjustCameraFOV();
    AdjustSpritePositions();
    AdjustBackgroundSize();
}

// Takes corners 0 and 2, which are diagonally opposite, as the low and high ends of the border. On
// false, min and max are not written with border values and must not be used.
bool PerspectiveResolutionHandler::BorderCorners(Vector3& min, Vector3& max) const {
    if (!uiBorderReference) return false;
    Vector3 corners[4];
    uiBorderReference->GetWorldCorners(corners);
    min = corners[0];
    max = corners[2];
    return true;
}

void PerspectiveResolutionHandler::DebugUIBorder() {
    Vector3 min, max;
    if (!BorderCorners(min, max)) {
        Log::Warning("UI Border Reference is missing!");
        return;
    }
    Log::Info("UI Border World Bounds:\n" + fmt::Format("Min X: {0}, Max X: {1}\n", min.x, max.x) +
              fmt::Format("Min Y: {0}, Max Y: {1}", min.y, max.y));
}

void PerspectiveResolutionHandler::AdjustCameraFOV() {
    if (!mainCamera || !mainCamera->orthographic) return;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (w <= 0.f || h <= 0.f) return;
    mainCamera->fieldOfView = referenceFOV * (referenceAspect / (w / h));
}

void PerspectiveResolutionHandler::AdjustSpritePositions() {
    Vector3 min, max;
    if (spritesToAdjust.empty() || !BorderCorners(min, max)) {
        Log::Warning("Missing Sprites or UI Border Reference!");
        return;
    }
    // Covers a call before the scales were stored and a list whose length has changed; without it
    // the index below could run past originalScales.
    if (!stored_ || originalScales.size() != spritesToAdjust.size()) StoreOriginalScales();
    const float w = max.x - min.x, h = max.y - min.y;
    for (size_t i = 0; i < spritesToAdjust.size(); ++i) {
        engine::SpriteRenderer* sr = spritesToAdjust[i].get();
        // A sprite needs its own picture to be sized; one without is left where it is.
        if (!sr || !sr->sprite()) {
            Log::Warning("[PerspectiveResolutionHandler] sprite " + std::to_string(i) +
                         " has no picture; left as it is");
            continue;
        }
        const Vector3 o = originalScales[i];
        const Vector3 size = sr->sprite()->bounds().size();
        // Gives the factor at which one axis just fills the room. An axis with no extent returns
        // infinity, so it never decides the minimum below.
        auto fit = [](float room, float scale, float extent) {
            const float d = scale * extent;
            return d > 0.f ? room / d : engine::Mathf::Infinity;
        };
        // The smaller factor wins, so proportions hold, and the cap of 1 means sprites shrink but
        // never grow. In a border 6 wide and 10 high, a 4 x 2 picture at scale 2 yields 6 / 8 =
        // 0.75 and 10 / 4 = 2.5, so s is 0.75.
        const float s = std::min({fit(w, o.x, size.x), fit(h, o.y, size.y), 1.f});
        engine::Transform* t = sr->transform();
        // Works from the stored scale, not the current one; otherwise a second call would shrink
        // an already shrunk sprite and could never bring it back to full size.
        t->SetLocalScale(Vector3(o.x * s, o.y * s, o.z * s));
        // Half the size after scaling, so that the clamp keeps the sprite's edges, not just its
        // position, inside the border. In the example above ex is 4 * 2 * 0.75 / 2 = 3, which
        // leaves a border 6 wide only its middle.
        const float ex = size.x * o.x * s / 2.f, ey = size.y * o.y * s / 2.f;
        Vector3 p = t->position();
        // Clamped low edge first, so a sprite exactly as wide as the border sits centred between its sides.
        p.x = std::min(std::max(p.x, min.x + ex), max.x - ex);
        p.y = std::min(std::max(p.y, min.y + ey), max.y - ey);
        t->SetPosition(p);
    }
}

void PerspectiveResolutionHandler::AdjustBackgroundSize() {
    if (!backgroundSprite || !mainCamera) return;
    engine::Transform* camera = mainCamera->transform();
    engine::Transform* bg = backgroundSprite->transform();
    bg->SetPosition(camera->position() + camera->forward() * backgroundDistance);
    const float v = 2.f * backgroundDistance * std::tan(mainCamera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    const float width = v * mainCamera->aspect();
    // The background is moved even without a picture; only the scaling needs one.
    if (!backgroundSprite->sprite()) return;
    const Vector3 size = backgroundSprite->sprite()->bounds().size();
    const Vector3 s = bg->localScale();
    // An axis on which the picture has no extent keeps its present scale, and so does z.
    bg->SetLocalScale(Vector3(size.x > 0.f ? width / size.x : s.x, size.y > 0.f ? v / size.y : s.y, s.z));
}

// Computes the camera's view rectangle at the depth of the background. It fills v only when it
// returns true, so callers must leave on false. With a field of view of 90, a depth of 5 and an
// aspect of 0.5, H is 10 and W is 5; for an unrotated camera at the origin the bottom left is
// (-2.5, -5, 0).
bool BackgroundFollower::Measure(engine::Camera* camera, View& v) const {
    if (!camera || !camera->isActiveAndEnabled() || !backgroundRenderer || !backgroundRenderer->sprite()) return false;
    engine::Transform* c = camera->transform();
    v.d = std::fabs(backgroundRenderer->transform()->position().z - c->position().z);
    v.H = 2.f * v.d * std::tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    v.W = v.H * camera->aspect();
    v.right = c->right();
    v.up = c->up();
    Vector3 b = c->position() + c->forward() * v.d - v.right * (v.W / 2.f) - v.up * (v.H / 2.f);
    // The depth is flattened to 0 because the anchor is only used across the view; Awake sets the
    // final z from the background.
    v.bottomLeft = Vector3(b.x, b.y, 0.f);
    v.center = v.bottomLeft + v.right * (v.W / 2.f) + v.up * (v.H / 2.f);
    return true;
}

Vector3 BackgroundFollower::Anchor(const View& v) const {
    // The corner rules are the ones the designers' stored positions were captured with.
    switch (anchorPosition) {
        case AnchorPosition::BottomLeft:
            return v.bottomLeft;
        case AnchorPosition::BottomRight:
            return v.bottomLeft + v.right * v.W;
        case AnchorPosition::TopRight:
            return v.bottomLeft + v.up * v.H;
        case AnchorPosition::TopLeft:
            return v.bottomLeft + v.up * v.H - v.right * v.W;
        case AnchorPosition::Center:
            return v.center;
        case AnchorPosition::Custom:
            // This offset is in world units, unlike referencePosition, which is turned into a
            // share of the view through referenceResolution.
            return v.center + v.right * customAnchorOffset.x + v.up * customAnchorOffset.y;
    }
    return Vector3::zero;
}

void BackgroundFollower::Awake() {
    // Recorded before the first return, so it is set even when the view cannot be measured.
    originalScale = transform()->localScale();
    engine::Camera* camera = cam ? cam.get() : engine::Camera::main();
    View v;
    if (!Measure(camera, v)) return;
    // The stored position is a share of the reference resolution, applied to the measured view. An
    // x of 270 against a reference width of 1080 is a quarter, so with W = 5 the object sits 1.25
    // units right of the anchor. Both components of referenceResolution must be non-zero.
    Vector3 p = Anchor(v) + v.right * (v.W * (referencePosition.x / referenceResolution.x)) +
                v.up * (v.H * (referencePosition.y / referenceResolution.y));
    p.z = backgroundRenderer->transform()->position().z + zOffset;
    transform()->SetPosition(p);
    if (!enableAutoScale) return;
    // rh compares the view's height with the one kTan25 gives at the same distance, and rw does
    // the same for the width against an aspect of 0.5625. At that aspect the two are equal.
    const float rh = std::tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad) / kTan25;
    const float rw = rh * camera->aspect() / 0.5625f;
    // The tighter axis decides, and the sensitivity blends between no change at 0 and the full
    // ratio at 1. With rh = 1.2 and an aspect of 0.45, rw is 0.96; a sensitivity of 0.5 then gives
    // s = 1 + 0.5 * (0.96 - 1) = 0.98.
    const float s = 1.f + std::clamp(scaleSensitivity, 0.f, 1.f) * (std::min(rw, rh) - 1.f);
    transform()->SetLocalScale(originalScale * s);
}

// The inverse of the placement in Awake: it projects the offset from the anchor onto the view's
// axes and converts it to reference units. An offset of 1.25 in a view 5 wide, with a reference
// width of 1080, is stored as 270. On false the stored position is unchanged.
bool BackgroundFollower::TryCaptureReferencePosition() {
    View v;
    if (!Measure(engine::Camera::main(), v)) return false;
    const Vector3 offset = transform()->position() - Anchor(v);
    referencePosition = Vector2(Vector3::Dot(offset, v.right) / v.W * referenceResolution.x,
                                Vector3::Dot(offset, v.up) / v.H * referenceResolution.y);
    return true;
}

// ---------------------------------------------------------------- raw image

void RawImageAspectController::Awake() {
    rawImage = GetComponent<engine::RawImage>();
    Apply(true);
}

void RawImageAspectController::Update() { Apply(false); }

// Without force it acts only when a different texture object has been assigned, so an unchanged
// image costs one comparison per frame. The native size must be set before FitAspect, which reads
// the resulting rectangle.
void RawImageAspectController::Apply(bool force) {
    if (!rawImage) return;
    const std::shared_ptr<engine::Texture>& texture = rawImage->texture;
    if (!force && (!texture || texture == lastTexture)) return;
    lastTexture = texture;
    if (autoSetNativeSize) rawImage->SetNativeSize();
    if (preserveAspect) FitAspect();
}

void RawImageAspectController::FitAspect() {
    const std::shared_ptr<engine::Texture>& texture = rawImage->texture;
    auto* rt = engine::RectTransform::Of(gameObject());
    if (!texture || !rt || texture->height() <= 0) return;
    const float a = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
    const engine::Rect r = rt->rect();
    // Fits the picture inside the current rectangle. A 200 x 100 texture has a = 2, so in a 100 x
    // 100 rectangle the width stays and the height becomes 50; a 50 x 100 texture keeps the height
    // and becomes 50 wide. The height check avoids a division by zero.
    if (r.height > 0.f && a > r.width / r.height)
        rt->SetSizeDelta(Vector2(r.width, r.width / a));
    else
        rt->SetSizeDelta(Vector2(a * r.height, r.height));
}

// ---------------------------------------------------------------- press squash

void UIButtonSmoothScale::Start() {
    if (!rectTransform) rectTransform = engine::RectTransform::Of(gameObject());
    originalScale = transform()->localScale();
    targetScale = Vector3(1.1f, 0.85f, 1.f);
}

// Converts the present scale back into a time along the animation, so a press or release halfway
// continues from there instead of jumping. With a scaleTime of 0.2 and the scale halfway to the
// target, it returns 0.1. Equal start and target scales give 0, which avoids dividing by zero.
float UIButtonSmoothScale::Progress() const {
    const float whole = Vector3::Distance(targetScale, originalScale);
    if (whole <= 0.f) return 0.f;
    return scaleTime * Vector3::Distance(transform()->localScale(), originalScale) / whole;
}

void UIButtonSmoothScale::OnPointerDown() {
    isScalingDown = true;
    isScalingUp = false;
    currentScaleTime = Progress();
    // A second press must cancel the pending release, or the first timer would end the new press
    // too early.
    CancelInvoke("OnPointerUp");
    Invoke("OnPointerUp", kReleaseSeconds, [this] { OnPointerUp(); });
}

void UIButtonSmoothScale::OnPointerUp() {
    isScalingUp = true;
    isScalingDown = false;
    currentScaleTime = Progress();
}

void UIButtonSmoothScale::Update() {
    if (engine::Input::GetMouseButtonDown(0) && rectTransform) {
        const auto p = engine::Input::mousePosition();
        engine::Camera* camera = engine::Camera::main();
        auto* canvas = GetComponentInParent<engine::Canvas>();
        // An overlay canvas is laid out in screen coordinates, so the hit test takes no camera;
        // other render modes need one to project the rectangle.
        const bool overlay = canvas && canvas->rootCanvas() &&
                             canvas->rootCanvas()->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
        if (engine::RectTransformUtility::RectangleContainsScreenPoint(rectTransform.get(), Vector2(p.x, p.y),
                                                                       overlay ? nullptr : camera))
            OnPointerDown();
    }
    const float dt = engine::Time::deltaTime();
    if (isScalingDown) {
        currentScaleTime += dt;
        // A scaleTime of zero or less counts as finished at once, which avoids the division and
        // jumps straight to the end scale.
        const float t = scaleTime > 0.f ? std::clamp(currentScaleTime / scaleTime, 0.f, 1.f) : 1.f;
        // The end scale is assigned exactly, not interpolated, so no rounding error remains when
        // the flag is cleared.
        transform()->SetLocalScale(t >= 1.f ? targetScale : originalScale + (targetScale - originalScale) * t);
        if (t >= 1.f) isScalingDown = false;
    } else if (isScalingUp) {
        // The release runs the same clock backwards from the value Progress gave, so a
        // half-finished squash takes only half of scaleTime to undo.
        currentScaleTime -= dt;
        const float t = scaleTime > 0.f ? std::clamp(currentScaleTime / scaleTime, 0.f, 1.f) : 0.f;
        transform()->SetLocalScale(t <= 0.f ? originalScale : originalScale + (targetScale - originalScale) * t);
        if (t <= 0.f) isScalingUp = false;
    }
}

// ---------------------------------------------------------------- flick scrolling

void SmoothVerticalScroller::OnPointerDown(engine::PointerEventData& e) { lastPosition = e.position.y; }

// Stops a glide still in progress and records both the pointer and the content position, which
// OnDrag measures from.
void SmoothVerticalScroller::OnBeginDrag(engine::PointerEventData& e) {
    velocity = 0.f;
    isDragging = true;
    lastPosition = e.position.y;
    if (content) contentStartPosition = content->anchoredPosition().y;
}

void SmoothVerticalScroller::OnDrag(engine::PointerEventData& e) {
    if (!content) return;
    Vector2 p = content->anchoredPosition();
    // Computed from the start of the drag rather than added per event, so the content stays tied
    // to the pointer. Starting at -50, a pointer 30 higher with a sensitivity of 1 puts it at -20.
    p.y = contentStartPosition + (e.position.y - lastPosition) * sensitivity;
    content->SetAnchoredPosition(p);
    Clamp();
}

void SmoothVerticalScroller::OnEndDrag(engine::PointerEventData& e) {
    isDragging = false;
    const float dt = engine::Time::deltaTime();
    velocity = dt > 0.f ? (e.position.y - lastPosition) * sensitivity / dt : 0.f;
}

void SmoothVerticalScroller::Update() {
    // Below this speed the glide counts as over; the decay alone would only approach zero.
    if (isDragging || std::fabs(velocity) <= 0.01f || !content) return;
    const float dt = engine::Time::deltaTime();
    Vector2 p = content->anchoredPosition();
    p.y += velocity * dt;
    content->SetAnchoredPosition(p);
    // Raising the rate to dt makes the decay independent of the frame rate: with a rate of 0.25,
    // one step of a second gives 0.25, and two of half a second give 0.5 * 0.5, the same.
    velocity *= std::pow(decelerationRate, dt);
    Clamp();
}

void SmoothVerticalScroller::Clamp() {
    if (!content || !viewport) return;
    Vector2 p = content->anchoredPosition();
    const float low = viewport->rect().height - content->rect().height;
    // A viewport 400 high over content 1000 high allows -600 to 0. Content shorter than the
    // viewport would make low positive; the min pins it at 0 and keeps the lower bound of
    // std::clamp from exceeding the upper.
    p.y = std::clamp(p.y, std::min(low, 0.f), 0.f);
    content->SetAnchoredPosition(p);
}

// ---------------------------------------------------------------- list size

void SetContentSize::OnEnable() {
    if (!list) return;
    Vector2 p = list->anchoredPosition();
    p.y = 0.f;
    list->SetAnchoredPosition(p);
    if (auto* layout = list->gameObject()->GetComponent<engine::VerticalLayoutGroup>()) layout->SetEnabled(false);
    // The delayed call holds its own Ref and tests it when it runs, since the list may be gone by
    // then.
    engine::Ref<engine::RectTransform> target = list;
    Invoke("Resize", 0.5f, [target] {
        if (!target) return;
        if (auto* fitter = target->gameObject()->GetComponent<engine::ContentSizeFitter>())
            fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        if (auto* layout = target->gameObject()->GetComponent<engine::VerticalLayoutGroup>()) layout->SetEnabled(true);
    });
}

// ---------------------------------------------------------------- input again

void EnableRaycastOnEnable::OnEnable() {
    engine::GameObject* go = gameObject();
    if (enableCanvasGroups)
        for (auto* g : go->GetComponentsInChildren<engine::CanvasGroup>(true)) {
            g->SetBlocksRaycasts(true);
            g->SetInteractable(true);
        }
    if (enableGraphicRaycasters)
        for (auto* r : go->GetComponentsInChildren<engine::GraphicRaycaster>(true)) r->SetEnabled(true);
    if (enableGraphicRaycastTargets)
        for (auto* g : go->GetComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = true;
    if (enable2DColliders)
        for (auto* c : go->GetComponentsInChildren<engine::Collider2D>(true)) c->SetEnabled(true);
    if (enable3DColliders)
        for (auto* c : go->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(true);
    if (clearSelectedUIObject)
        if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(nullptr);
    Log::Info("[EnableRaycastOnEnable] Raycast detection enabled on: " + go->name);
}

// ---------------------------------------------------------------- pop-up

engine::Ref<Popup> Popup::current;

void Popup::Start() {
    // Each clip tells its end through an event at its last moment.
    for (auto* clip : {openClip.get(), closeClip.get()})
        if (clip) clip->AddEvent(engine::AnimationEvent(clip->length(), "onStopAnim"));
}

// Returns true only for the event name that Start attaches to the clips, so other events are
// reported as not handled.
bool Popup::OnAnimationEvent(std::string_view functionName, const engine::AnimationEvent&) {
    if (functionName != "onStopAnim") return false;
    onStopAnim();
    return true;
}

// Ignored while an animation plays or when already open. isOpen changes and onOpen fires as the
// animation starts, not when it ends, so listeners must not expect the pop-up to be fully shown.
void Popup::Open(bool raise) {
    if (isPlaying || isOpen) return;
    current = this;
    isOpen = true;
    isPlaying = true;
    if (animator && openClip) animator->Play(openClip->name);
    if (raise) onOpen.Invoke();
}

// Mirrors Open: isOpen is already false when onClose fires, while the closing animation has only
// begun.
void Popup::Close(bool raise) {
    if (isPlaying || !isOpen) return;
    isPlaying = true;
    if (animator && closeClip) animator->Play(closeClip->name);
    isOpen = false;
    if (raise) onClose.Invoke();
}

void Popup::ShowLevelSelection() { StartCoroutine(WaitThree()); }

engine::Routine Popup::WaitThree() { co_await engine::WaitForSeconds(3.f); }

// ---------------------------------------------------------------- one-liners

void myScript::Update() {
    if (canvas) canvas->SetActive(engine::Input::GetMouseButton(0));
}

void active::OnEnable() {
    if (Canvas) Canvas->SetActive(true);
}

// The time is the only varying part of the name, so equal times give the same path.
std::string screenshot::FileFor(float seconds) {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / ("shot_" + fmt::Float(seconds) + ".png"))
        .string();
}

void screenshot::Update() {
    if (engine::Input::GetKey(engine::KeyCode::Space))
        engine::ScreenCapture::CaptureScreenshot(FileFor(engine::Time::time()), 2);
}

}  // namespace shell
