/*
 * Turns a pointer swipe into a throw and carries the thrown dart to where it stops. Each frame
 * ArcManager moves the arc's end with the swipe, samples the curve into arc_ and, on a release
 * that counts, gives a copy of those points to a new DartPath, which then flies by itself.
 * _canShoot ties the two together: Throw clears it and the dart's Stop sets it again through
 * ArcManager::Instance, so no second throw starts while a dart is in the air.
 */
#include "games/action/darts/darts.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics3d/physics3d.h"
#include "engine/ui/event_system.h"
#include "games/common/settings.h"

namespace games::darts {

using engine::Vector2;
using engine::Vector3;

engine::Ref<ArcManager> ArcManager::Instance;

// ---- the arc

void ArcManager::Awake() { Instance = this; }

void ArcManager::OnDestroy() {
    // A manager that woke later has already put itself here; its entry must survive this one's
    // end.
    if (Instance.get() == this) Instance = nullptr;
}

void ArcManager::Start() {
    // Given back when the game is left.
    kit::Settings(this).FrameRate(60);
    if (!lineRenderer) lineRenderer = gameObject()->GetComponent<engine::LineRenderer>();
    _canShoot = true;
}

Vector3 ArcManager::WorldPoint(Vector2 screen) const {
    // Zero has a y of 0, above the -0.2 line in Press, so without a camera no swipe can begin.
    if (!_cam) return Vector3::zero;
    return _cam->ScreenToWorldPoint({screen.x, screen.y, kDepth});
}

// Order matters: Press fills the time budget before Hold draws on it, and BuildArc runs before
// Release so that a throw copies this frame's arc.
void ArcManager::Update() {
    const Vector3 m = engine::Input::mousePosition();
    const Vector3 at = WorldPoint({m.x, m.y});
    const bool overButton = [] {
        auto* es = engine::EventSystem::current();
        return es && es->IsPointerOverGameObject();
    }();
    if (engine::Input::GetMouseButtonDown(0) && !overButton) Press(at);
    if (engine::Input::GetMouseButton(0)) Hold(at);
    if (Point1 && Point2 && Point3) {
        const Vector3 p1 = Point1->transform()->position(), p3 = Point3->transform()->position();
        // The control point sits midway in x and z, its height scaled from the end's: ends at
        // (0.35, -0.72, 3.2) and (0, 1, 9.9) with a factor of 1.4 give (0.175, 1.4, 6.55).
        Point2->transform()->SetPosition({(p1.x + p3.x) / 2, p3.y * Point2YPosition, (p1.z + p3.z) / 2});
    }
    BuildArc();
    if (engine::Input::GetMouseButtonUp(0)) Release(at);
}

void ArcManager::Press(Vector3 at) {
    startPointX = at.x;
    startPointY = at.y;
    // A swipe has to begin in the lower part of the view.
    swipeTime = at.y < -0.2f ? kSwipeSeconds : 0;
}

void ArcManager::Hold(Vector3 at) {
    swipeTime -= engine::Time::deltaTime();
    // Once the budget is spent the arc's end stays put. At 60 frames a second 0.35 s lasts about
    // 21 frames.
    if (swipeTime <= 0 || !Point3) return;
    engine::Transform* end = Point3->transform();
    end->SetPosition({std::clamp(4 * at.x, -4.f, 4.f), std::clamp(3 * at.y, -1.8f, 5.f), end->position().z});
}

void ArcManager::BuildArc() {
    arc_.clear();
    if (!Point1 || !Point2 || !Point3 || vertexCount <= 0) return;
    const Vector3 p1 = Point1->transform()->position(), p2 = Point2->transform()->position(),
                  p3 = Point3->transform()->position();
    const float step = 1.f / vertexCount;
    // Two nested Lerps trace a quadratic Bezier curve, which is pulled towards p2 without touching
    // it: heights -0.72, 1.4 and 1 give 0.77 at s = 0.5.
    for (float s = 0; s <= 1; s += step)
        arc_.push_back(Vector3::Lerp(Vector3::Lerp(p1, p2, s), Vector3::Lerp(p2, p3, s), s));
    if (lineRenderer) lineRenderer->SetPositions(arc_);
}

void ArcManager::Release(Vector3 at) {
    if (!_canShoot) return;
    if (at.y - startPointY > 0.2f && swipeTime > 0) Throw();
}

void ArcManager::Throw() {
    // Checked before anything changes, so a refused throw leaves the hand's dart showing and
    // _canShoot set.
    if (!DartPrefab || !Point1 || !ObjPool) {
        engine::Log::Error("Darts: no dart to throw");
        return;
    }
    // Only hidden, not destroyed: SetPositionAgain still reads the hand's pose from it.
    if (tmpDart) tmpDart->SetActive(false);
    if (SwishSound.empty()) {
        engine::Log::Warning("Darts: no swish sounds; the dart flies silently");
    } else if (source) {
        source->clip = SwishSound[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(SwishSound.size())))];
        source->Play();
    }
    if (DartPath* previous = currentDart.get()) engine::Destroy(previous->gameObject());
    engine::GameObject* copy = engine::Instantiate(DartPrefab->gameObject(), Point1->transform()->position(),
                                                   DartPrefab->transform()->rotation(), ObjPool.get());
    auto* dart = copy->GetComponent<DartPath>();
    // The vector is copied, so aiming anew during the flight does not bend this dart's path. It
    // has to be filled before _shoot is set, since Update takes an empty path as finished.
    dart->wayPoints = arc_;
    dart->wayID = 0;
    copy->SetActive(true);
    dart->_shoot = true;
    currentDart = dart;
    _canShoot = false;
}

// ---- the dart

void DartPath::Update() {
    if (!_shoot) return;
    if (wayID >= static_cast<int>(wayPoints.size())) return Stop();
    engine::Transform* t = transform();
    const float dt = engine::Time::deltaTime();
    const Vector3 target = wayPoints[static_cast<size_t>(wayID)];
    const Vector3 to = target - t->position();
    // The first point is where the dart was placed, so the direction starts at zero length and
    // gives LookRotation nothing to face.
    if (to.sqrMagnitude() > 1e-8f)
        t->SetRotation(
            engine::Quaternion::RotateTowards(t->rotation(), engine::Quaternion::LookRotation(to), kTurnDegrees * dt));
    t->SetPosition(Vector3::MoveTowards(t->position(), target, speed * dt));
    // At speed 12 and 60 frames a second a step is 0.2, the same as kReach. At most one point is
    // passed per frame, so a long frame does not skip any.
    if ((target - t->position()).magnitude() < kReach) {
        if (++wayID >= static_cast<int>(wayPoints.size())) Stop();
    }
}

// Reached both from a hit and from the end of the path. In the latter case no SetPositionAgain is
// started, and the dart hangs in place until the next throw removes it.
void DartPath::Stop() {
    _shoot = false;
    if (ArcManager* m = ArcManager::Instance.get()) m->_canShoot = true;
}

void DartPath::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* hit = other ? other->gameObject() : nullptr;
    if (!hit) return;
    if (hit->name == "Wall" || hit->CompareTag("Board")) {
        if (source && HitSound) {
            source->clip = HitSound;
            source->Play();
        }
        Stop();
        SinkInto(other);
    }
    if (hit->name == "Board" && ClapSound && !ClapSound->isPlaying()) ClapSound->Play();
    StartCoroutine(SetPositionAgain());
}

void DartPath::SinkInto(engine::Collider* surface) {
    // Contacts are found between frames, by when the point may have gone deeper than a point goes:
    // it is drawn back along the dart to just inside the face it met.
    engine::Transform* t = transform();
    const Vector3 forward = t->forward();
    const float face = surface->bounds().min().z + kSink;
    const float tip = t->TransformPoint(kPoint).z;
    // Dividing by forward.z turns depth along z into distance along the dart: with the limit at
    // 9.06, a tip at 9.30 and forward.z 0.8, it moves back 0.3. The 0.2 bound keeps a dart nearly
    // parallel to the face from being thrown far back, and a tip short of the limit is left alone.
    if (forward.z > 0.2f && tip > face) t->SetPosition(t->position() - forward * ((tip - face) / forward.z));
}

engine::Routine DartPath::SetPositionAgain() {
    co_await engine::WaitForSeconds(0.35f);
    engine::Transform* t = transform();
    auto show = [t](bool on) {
        for (int k : {0, 2})
            if (k < t->childCount()) t->GetChild(k)->gameObject()->SetActive(on);
    };
    show(false);
    // Looked up after the wait, as the manager may have gone meanwhile; the dart then reappears
    // where it stuck.
    if (ArcManager* m = ArcManager::Instance.get(); m && m->tmpDart) {
        engine::Transform* hand = m->tmpDart->transform();
        t->SetPositionAndRotation(hand->position(), hand->rotation());
        t->SetLocalScale(hand->localScale());
    }
    co_await engine::WaitForSeconds(0.15f);
    show(true);
}

}  // namespace games::darts
