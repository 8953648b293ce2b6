/*
 * Runs the window-cleaning scene: what is on show, where the sponge goes and how loud two sounds
 * are. WindowSelector hides all windows and backgrounds before it activates a random choice of
 * each, then lets the reload button come up after a delay. CLearner and GlassSounds never call
 * each other; they meet in the paint surface's eraser mode, which a press on the sponge sets and
 * GlassSounds reads each frame. Painters, scene objects and sound sources are looked up through
 * their Ref at each use, and a null one is skipped.
 */
#include "games/cleaning/window/window.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace games::window {

using engine::Input;
using engine::Vector3;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

// ---- WindowSelector ----

void WindowSelector::ClearSurfaces() {
    for (auto* p : {&_painter1, &_painter2, &_painter3})
        if (engine::FingerPaintSurface* s = p->get()) s->Clear();
}

void WindowSelector::HideAll() {
    for (const auto& w : Windows) SetActive(w, false);
    for (const auto& b : BG) SetActive(b, false);
}

// Both draws rely on Range leaving out its upper bound, as an index equal to the count could be
// past the end. Nothing is switched off here, so HideAll has to run first, and backgroundCount
// must not exceed BG.size().
void WindowSelector::ShowRandom(size_t backgroundCount) {
    if (!Windows.empty())
        SetActive(Windows[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(Windows.size())))], true);
    if (backgroundCount > 0)
        SetActive(BG[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(backgroundCount)))], true);
}

void WindowSelector::OfferReloadLater() {
    engine::Ref<engine::Animator> reload = ReloadButton;
    Invoke("OfferReload", kReloadDelay, [reload] {
        if (engine::Animator* a = reload.get()) a->SetEnabled(true);
    });
}

// An empty BG passes 0, because size() - 1 would wrap round to a huge unsigned count.
void WindowSelector::OnEnable() {
    ClearSurfaces();
    HideAll();
    // A re-activated game never draws the special background on its own.
    ShowRandom(BG.empty() ? 0 : BG.size() - 1);
    OfferReloadLater();
}

// A tree put away before its reload came up (as the shell does while it checks the network) starts
// the wait afresh when it is shown again, so the button never pops in early.
void WindowSelector::OnDisable() { CancelInvoke("OfferReload"); }

void WindowSelector::Start() { btnReload(); }

void WindowSelector::btnReload() {
    ClearSurfaces();
    HideAll();
    ShowRandom(BG.size());
    OfferReloadLater();
    for (auto* p : {&_painter1, &_painter2, &_painter3})
        if (engine::FingerPaintSurface* s = p->get()) s->gameObject()->SetActive(true);
}

void WindowSelector::btnP() {
    // Nineteen presses only count; the twentieth swaps the background for the special one and
    // starts the count again. The window stays.
    if (++i < kSpecialPresses) return;
    for (const auto& b : BG) SetActive(b, false);
    if (!BG.empty()) SetActive(BG.back(), true);
    i = 0;
}

// ---- CLearner ----

void CLearner::Start() {
    orgPos = transform()->position();
    if (engine::FingerPaintSurface* s = mobilePaint.get()) {
        // The surface starts afresh.
        s->SetEnabled(false);
        s->SetEnabled(true);
        s->gameObject()->SetActive(false);
        s->gameObject()->SetActive(true);
    }
}

void CLearner::OnMouseDown() {
    if (engine::FingerPaintSurface* s = mobilePaint.get()) {
        s->SetPaintColor(engine::Color32(255, 255, 255, 255));
        s->SetEraserMode(true);
    }
}

void CLearner::OnMouseUp() {
    if (engine::FingerPaintSurface* s = mobilePaint.get()) s->SetEraserMode(false);
}

void CLearner::Update() {
    engine::FingerPaintSurface* s = mobilePaint.get();
    engine::Camera* cam = myCam.get();
    if (s && s->isEraser() && cam) {
        mousePosition = cam->ScreenToWorldPoint(Input::mousePosition());
        Vector3 target = mousePosition + offSet;
        Vector3 at = transform()->position();
        float k = engine::Mathf::Clamp01(moveSpeed);
        // With moveSpeed 0.1 and 10 units to go, the sponge moves 1 unit this frame and 0.9 the
        // next. Depth is pinned to 0, whatever the camera returns.
        transform()->SetPosition(Vector3(at.x + (target.x - at.x) * k, at.y + (target.y - at.y) * k, 0.f));
    } else {
        transform()->SetPosition(orgPos);
    }
}

// ---- GlassSounds ----

void GlassSounds::Update() {
    float dt = std::max(engine::Time::deltaTime(), 1e-4f);
    engine::FingerPaintSurface* first = surfaces.empty() ? nullptr : surfaces.front().get();
    bool wiping = first && first->isEraser();
    float rubTarget = 0.f, foamTarget = 0.f;
    if (engine::Transform* s = sponge.get()) {
        Vector3 now = s->position();
        if (wiping)
            rubTarget = rubVolume * engine::Mathf::Clamp01(Vector3::Distance(now, lastSponge_) / dt / fullSpeed);
        // Stored even when not wiping, so the first wiping frame measures one frame's movement.
        lastSponge_ = now;
    }
    engine::Camera* cam = engine::Camera::main();
    bool down = Input::GetMouseButton(0) && !wiping && cam;
    if (down) {
        Vector3 finger = cam->ScreenToWorldPoint(Input::mousePosition());
        bool onGlass = false;
        engine::Vector2 uv;
        for (const auto& ref : surfaces)
            if (engine::FingerPaintSurface* f = ref.get())
                onGlass = onGlass || engine::ScreenPointToSurfaceUV(
                                         f->gameObject(), cam,
                                         engine::Vector2(Input::mousePosition().x, Input::mousePosition().y), uv);
        // fingerDown_ still holds last frame's state here. On the first frame of a press it is
        // false, which keeps the jump from the previous press's last position from sounding.
        if (onGlass && fingerDown_)
            foamTarget = foamVolume * engine::Mathf::Clamp01(Vector3::Distance(finger, lastFinger_) / dt / fullSpeed);
        lastFinger_ = finger;
    }
    fingerDown_ = down;
    // At 60 frames a second k is 0.2, a fifth of the gap per frame; the cap at 1 stops a slow
    // frame from overshooting the target. Sources are faded, not stopped.
    float k = std::min(1.f, 12.f * dt);
    for (auto [source, target] : {std::pair{rub.get(), rubTarget}, std::pair{foam.get(), foamTarget}}) {
        if (!source) continue;
        source->volume += (target - source->volume) * k;
        if (target > 0.f && !source->isPlaying()) source->Play();
    }
}

}  // namespace games::window
