/*
 * Runs a paper shredder: a pad of pages is laid out, the player drags a page to the box, it is
 * shredded, and the next page or a new pad follows. PageDrag reads the touch in Update and moves
 * the page in LateUpdate; a drop on the box starts AnimatePage on PaperGameManager. That coroutine
 * plays the cut, destroys the page and enables the next one, or calls GameStart again once the pad
 * is empty. The two classes meet through the static Instance, which pages look up at each use and
 * which may be null.
 */
#include "games/toys/shredder/shredder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/physics3d/physics3d.h"
#include "engine/ui/rect_transform.h"

namespace games::shredder {

using engine::Log;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

engine::Ref<PaperGameManager> PaperGameManager::Instance;

// The first manager keeps the role; a later one destroys its own object and leaves Instance alone.
void PaperGameManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

// The check matters for a duplicate: when it is destroyed, the first manager must stay registered.
void PaperGameManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void PaperGameManager::Start() { GameStart(); }

// Runs at the start and again after each used-up pad, so everything it sets must suit a repeat.
void PaperGameManager::GameStart() {
    if (!PaperMovingPrefab || !pageRoot) {
        Log::Warning("[PaperGameManager] no page stack to lay out");
        return;
    }
    engine::GameObject* stack = engine::Instantiate(PaperMovingPrefab->gameObject(), pageRoot.get());
    pageStack = stack->transform();
    const int count = pageStack->childCount();
    // Pages are taken from the last child down: a pad of 3 gives child 2, then 1, then 0. An empty
    // pad leaves no current page.
    PaperMoving = count > 0 ? pageStack->GetChild(count - 1) : nullptr;
    // Must come after pageStack is set, because the layout also scales the new pad's pages.
    ApplyResponsiveLayout();
    if (Garbage) {
        engine::RectTransform* rt = Garbage->rectTransform();
        // Each shredded page raises the garbage, so a new pad puts it back down to its starting
        // height.
        rt->SetAnchoredPosition({rt->anchoredPosition().x, -720});
    }
}

// Takes about 6 seconds: 0.5 of lead-in, 5 of cutting and 0.5 before the next page. The object
// pointers are tested again after the waits, since objects can go away between frames.
engine::Routine PaperGameManager::AnimatePage() {
    shredding_ = true;
    if (PaperMovingAudio && PaperMovingAudio->isPlaying()) PaperMovingAudio->Stop();
    if (PaperCuttingAudio) PaperCuttingAudio->Play();
    if (PaperCuttingEffect) PaperCuttingEffect->Play();
    co_await engine::WaitForSeconds(0.5f);
    if (PaperCuttingEffect) PaperCuttingEffect->gameObject()->SetActive(true);
    Vector2 p{0, 0};
    if (boxPaper) {
        // Kept so that the paper image can go back to this place after the slide, ready for the
        // next page.
        p = boxPaper->rectTransform()->anchoredPosition();
        boxPaper->fillAmount = 1;
    }
    co_await PageAnimation(p, {p.x, 0});
    if (PaperCuttingAudio) PaperCuttingAudio->Stop();
    if (PaperCuttingEffect) PaperCuttingEffect->Stop();
    if (boxPaper) {
        boxPaper->gameObject()->SetActive(false);
        boxPaper->rectTransform()->SetAnchoredPosition(p);
        boxPaper->fillAmount = 1;
    }
    if (PaperMoving) engine::Destroy(PaperMoving->gameObject());
    Log::Info("Page cutted");
    Log::Info("Page count: " + std::to_string(pageStack ? pageStack->childCount() : 0));
    // The page is destroyed before this wait, so that the count below no longer includes it and
    // the last child is the next page.
    co_await engine::WaitForSeconds(0.5f);
    shredding_ = false;
    if (!pageStack || pageStack->childCount() == 0) {
        if (pageStack) engine::Destroy(pageStack->gameObject());  // the empty pad goes with its last page
        Invoke("GameStart", 1.5f, [this] { GameStart(); });
        co_return;
    }
    PaperMoving = pageStack->GetChild(pageStack->childCount() - 1);
    // Dragging is enabled after the last wait, when the previous page is completely through.
    if (auto* drag = PaperMoving->GetComponent<PageDrag>()) drag->SetEnabled(true);
}

// Slides the paper image to its target while emptying it: after 2.5 of the 5 seconds it is halfway
// and its fill is 0.5. The garbage runs alongside and is not awaited; its 2 seconds of delay and 3
// of rising end together with the slide.
engine::Routine PaperGameManager::PageAnimation(Vector2 from, Vector2 to) {
    StartCoroutine(GarbageAnimation());
    float elapsed = 0;
    while (elapsed < 5) {
        elapsed += engine::Time::deltaTime();
        // The last frame overshoots 5 seconds; the clamp makes it land exactly on the target with
        // a fill of 0.
        const float t = std::clamp(elapsed / 5, 0.f, 1.f);
        if (boxPaper) {
            boxPaper->rectTransform()->SetAnchoredPosition(from + (to - from) * t);
            boxPaper->fillAmount = 1 - t;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine PaperGameManager::GarbageAnimation() {
    co_await engine::WaitForSeconds(2);
    if (!Garbage) co_return;
    engine::RectTransform* rt = Garbage->rectTransform();
    // Read afresh for each page, so the rises add up: from -720 the first page ends at -577.5 and
    // the second at -435.
    const float y0 = rt->anchoredPosition().y;
    float elapsed = 0;
    while (elapsed < 3) {
        elapsed += engine::Time::deltaTime();
        const float k = std::clamp(elapsed / 3, 0.f, 1.f);
        rt->SetAnchoredPosition({rt->anchoredPosition().x, y0 + k * 142.5f});
        co_await engine::NextFrame{};
    }
}

// Longer side over shorter, so orientation does not matter: 1080 x 1920 gives 1.78 either way. A
// zero side counts as 1 to avoid dividing by zero.
float PaperGameManager::GetAspect(int width, int height) {
    const int longer = std::max(width, height), shorter = std::min(width, height);
    return static_cast<float>(longer) / static_cast<float>(std::max(shorter, 1));
}

// Returns -1 for a dpi outside 10 to 1000; the negated test also catches NaN. 1920 x 1080 at 400
// dpi is 4.8 by 2.7 inches, a diagonal of about 5.5.
float PaperGameManager::EstimateDiagonalInches(int width, int height, float dpi) {
    if (!(dpi > 10 && dpi < 1000)) return -1;
    const float w = std::max(width, height) / dpi, h = std::min(width, height) / dpi;
    return std::sqrt(w * w + h * h);
}

// Gives 0 for a phone-like and 1 for a tablet-like screen. Aspect scores 1 up to 1.6 and 0 from
// 2.2; the diagonal scores 0 up to 6.3 inches and 1 from 10. 2048 x 1536 at 264 dpi has aspect
// score 1 and 9.7 inches, which scores 0.92, so the factor is 0.7 * 0.92 + 0.3 = 0.94.
float PaperGameManager::ComputeTabletFactor(int width, int height, float dpi) {
    const float a = 1 - std::clamp((GetAspect(width, height) - 1.6f) / 0.6f, 0.f, 1.f);
    float factor;
    if (dpi > 10 && dpi < 1000) {
        const float s = std::clamp((EstimateDiagonalInches(width, height, dpi) - 6.3f) / 3.7f, 0.f, 1.f);
        factor = 0.7f * s + 0.3f * a;
    } else {
        // Without a usable dpi the shorter side in pixels stands in for size, with the smaller
        // weight. 1080 x 1920 scores 0.75 here and 0.70 for aspect, giving about 0.72.
        const float s = std::clamp((std::min(width, height) - 720.f) / 480.f, 0.f, 1.f);
        factor = 0.7f * a + 0.3f * s;
    }
    return std::clamp(factor, 0.f, 1.f);
}

float PaperGameManager::ComputeTabletFactor() {
    return ComputeTabletFactor(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi());
}

// Each value runs in a straight line between a phone and a tablet setting: the boxes go from scale
// 0.65 at y -100 to 0.58 at y 25. They are set outright, not multiplied onto the old ones, so
// repeated calls do not add up.
void PaperGameManager::ApplyResponsiveLayout() {
    const float f = std::clamp(ComputeTabletFactor(), 0.f, 1.f);
    for (engine::Transform* box : {Box.get(), FrontBox.get()}) {
        if (!box) continue;
        const float s = 0.65f - 0.07f * f;
        box->SetLocalScale({s, s, s});
        const Vector3 p = box->localPosition();
        box->SetLocalPosition({p.x, -100 + 125 * f, p.z});
    }
    if (pageStack)
        for (int i = 0; i < pageStack->childCount(); ++i) {
            const float s = 0.155f + 0.065f * f;
            pageStack->GetChild(i)->SetLocalScale({s, s, 0.215f + 0.085f * f});
        }
    if (PaperCuttingEffect)
        if (auto* r = PaperCuttingEffect->GetComponent<engine::ParticleSystemRenderer>()) {
            const float s = 1.3f + 0.7f * f;
            r->transform()->SetLocalScale({s, s, s});
        }
}

// Tests against the upright screen rectangle around the box's four corners, edges included. With
// no camera at all, the corners are taken as screen coordinates already.
bool PaperGameManager::InDropArea(Vector2 screen) const {
    if (!boxPaper) return false;
    Vector3 c[4];
    boxPaper->rectTransform()->GetWorldCorners(c);
    engine::Camera* cam = uiCamera ? uiCamera.get() : engine::Camera::main();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& w : c) {
        const Vector3 s = cam ? cam->WorldToScreenPoint(w) : w;
        x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
    }
    return screen.x >= x0 && screen.x <= x1 && screen.y >= y0 && screen.y <= y1;
}

// ---- a page ---------------------------------------------------------------------------------

void PageDrag::Start() {
    if (PaperGameManager* m = PaperGameManager::Instance.get()) dirLight = m->directionlight;
    startPos = transform()->position();
    // The resting rotation is built from minAngle, not read from the page, so a released page
    // settles at this tilt.
    startRot = Quaternion::Euler(minAngle, 180, 0);
    // The distance from camera to page, used to place drag targets along the pointer's ray.
    if (engine::Camera* cam = engine::Camera::main()) dragDepth = (startPos - cam->transform()->position()).magnitude();
    if (!pageRenderer) pageRenderer = GetComponent<engine::Renderer>();
    if (dirLight) {
        Vector3 e = dirLight->transform()->eulerAngles();
        lightStartRot = Quaternion::Euler(lightStartX, e.y, e.z);
        dirLight->transform()->SetRotation(lightStartRot);
    }
}

bool PageDrag::HitsThisPage(Vector2 screen) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    // Just the nearest hit counts, so a page behind another collider cannot be grabbed through it.
    engine::RaycastHit hit;
    return engine::Physics::Raycast(cam->ScreenPointToRay(screen), hit) && hit.collider &&
           hit.collider->gameObject() == gameObject();
}

// Follows the first touch alone. A touch that begins on this page sets started, which stays set
// and lets LateUpdate move the page; isDragging then tells following from returning.
void PageDrag::Update() {
    if (!started && pageRenderer) pageRenderer->sortingOrder = 10;
    if (engine::Input::touchCount() > 0) {
        const engine::Touch& touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began && HitsThisPage(touch.position)) {
            started = true;
            isDragging = true;
        } else if (started &&
                   (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)) {
            PaperGameManager* m = PaperGameManager::Instance.get();
            engine::Camera* cam = engine::Camera::main();
            if (m && cam) {
                // The drop is judged by where the page itself is on screen, which can lag behind
                // the finger.
                const Vector3 s = cam->WorldToScreenPoint(transform()->position());
                if (m->InDropArea({s.x, s.y})) {
                    Log::Info("Page dropped inside UI box.");
                    // Started on the manager because this page is switched off next and destroyed
                    // partway through the routine.
                    m->StartCoroutine(m->AnimatePage());
                    gameObject()->SetActive(false);
                    if (m->boxPaper) m->boxPaper->gameObject()->SetActive(true);
                }
            }
            isDragging = false;
            hasPlayedDragSound = false;
        }
        lastPointerPos = touch.position;
    } else {
        lastPointerPos = {0, 0};
    }
}

// Tilt grows with pointer height over the middle half of the screen. For h = 1920 it is minAngle
// up to 480, halfway at 960 and maxAngle from 1440.
float PageDrag::TiltFor(float y, float h) const {
    if (y <= h / 4) return minAngle;
    const float t = std::clamp((y - h / 4) / (0.75f * h - h / 4), 0.f, 1.f);
    return minAngle + t * (maxAngle - minAngle);
}

// Needs a main camera, which LateUpdate checks before calling.
Vector3 PageDrag::DragTarget() const {
    engine::Camera* cam = engine::Camera::main();
    engine::Ray ray = cam->ScreenPointToRay(lastPointerPos);
    Vector3 target = ray.GetPoint(dragDepth);
    if (pageRenderer) {
        // Keep the whole page in view: its box, centred on the target, within the viewport.
        const engine::Bounds b = pageRenderer->bounds();
        const Vector3 e = b.extents;
        float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
        for (int i = 0; i < 8; ++i) {
            // The three bits of i choose the sign on each axis, so 0 to 7 covers all corners; i =
            // 5 is +x, -y, +z.
            const Vector3 corner = target + Vector3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z);
            const Vector3 v = cam->WorldToViewportPoint(corner);
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        }
        Vector3 v = cam->WorldToViewportPoint(target);
        const float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
        // With a half width of 0.2 the centre stays within 0.2 to 0.8. A page as wide as the view
        // or wider is centred, which also keeps std::clamp from getting a low bound above its high
        // one.
        v.x = hx * 2 >= 1 ? 0.5f : std::clamp(v.x, hx, 1 - hx);
        v.y = bottomMarginViewport + hy * 2 >= 1 ? 0.5f : std::clamp(v.y, bottomMarginViewport + hy, 1 - hy);
        target = cam->ViewportPointToRay(Vector3(v.x, v.y, 0)).GetPoint(dragDepth);
    }
    return target;
}

void PageDrag::LateUpdate() {
    if (!started) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    if (isDragging && engine::Camera::main()) {
        Vector3 target = DragTarget();
        // The page can't be pulled below its starting height, and it keeps its own z, so it moves
        // in a plane.
        target.y = std::max(target.y, startPos.y);
        target.z = t->position().z;
        const Vector3 before = t->position();
        // Covers a share of the remaining way each frame: at speed 10 and dt 0.02 that is 20
        // percent. The clamp stops a long frame from overshooting.
        const Vector3 now = before + (target - before) * std::clamp(dt * followSpeed, 0.f, 1.f);
        t->SetPosition(now);
        PaperGameManager* m = PaperGameManager::Instance.get();
        engine::AudioSource* rustle = m ? m->PaperMovingAudio.get() : nullptr;
        // The flag makes the rustle start once per movement; when the page rests, the sound stops
        // and the flag is cleared for the next move.
        if ((now - before).magnitude() > 0.001f) {
            if (!hasPlayedDragSound && rustle) rustle->Play();
            hasPlayedDragSound = true;
        } else {
            if (rustle && rustle->isPlaying()) rustle->Stop();
            hasPlayedDragSound = false;
        }
        const float angle = TiltFor(lastPointerPos.y, static_cast<float>(engine::Screen::height()));
        const float k = dt * followSpeed;
        t->SetRotation(Quaternion::Lerp(t->rotation(), Quaternion::Euler(angle, 180, 0), k));
        if (dirLight) {
            // The floor avoids dividing by zero when both angles are equal; the tilt is then 0.
            const float tilt = (angle - minAngle) / std::max(1e-4f, maxAngle - minAngle);
            const Vector3 e = dirLight->transform()->eulerAngles();
            const Quaternion goal = Quaternion::Euler(lightStartX + tilt * (lightEndX - lightStartX), e.y, e.z);
            dirLight->transform()->SetRotation(Quaternion::Lerp(dirLight->transform()->rotation(), goal, k));
        }
    } else {
        // Runs each frame after a release, or while no main camera exists, easing page and light
        // back to their starting pose.
        PaperGameManager* m = PaperGameManager::Instance.get();
        if (m && m->PaperMovingAudio && m->PaperMovingAudio->isPlaying()) m->PaperMovingAudio->Stop();
        const float k = dt * returnSpeed;
        t->SetPosition(t->position() + (startPos - t->position()) * std::clamp(k, 0.f, 1.f));
        t->SetRotation(Quaternion::Lerp(t->rotation(), startRot, k));
        if (dirLight) {
            const Vector3 e = dirLight->transform()->eulerAngles();
            dirLight->transform()->SetRotation(
                Quaternion::Lerp(dirLight->transform()->rotation(), Quaternion::Euler(lightStartX, e.y, e.z), k));
        }
    }
}

}  // namespace games::shredder
