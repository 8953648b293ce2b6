/*
 * Turns touches into held balls and the device's tilt into gravity. Update passes a new touch to
 * Grab, which hangs the ball from a handle by a hinge and files the hold in drags under the
 * finger's id. FixedUpdate then steers each handle toward its finger, and Release puts back what
 * Grab changed. A hold ends through Release whether the finger lifts, its touch vanishes, the
 * slider hides the ball or the component is disabled. BallPhysics works apart from this, setting
 * the gravity and playing the contact sound.
 */
#include "games/toys/ballbox/ballbox.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/physics3d/physics3d.h"
#include "games/common/settings.h"

namespace games::ballbox {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The collider under a camera ray, taken in the plane: a ray straight into the screen is a point.
engine::Collider2D* HitUnder(const engine::Ray& ray, int mask) {
    Vector2 origin(ray.origin.x, ray.origin.y), dir(ray.direction.x, ray.direction.y);
    // The length is squared, so the limit means a direction shorter than 0.00001. A cast along so
    // short a direction would have nowhere to go.
    if (dir.sqrMagnitude() < 1e-10f) return engine::Physics2D::OverlapPoint(origin, mask);
    return engine::Physics2D::Raycast(origin, dir, engine::Physics2D::Infinity, mask).collider.get();
}

// The message is a template argument, so one loop serves both pick-up and let-go. Components that
// are not receivers are skipped, and a null object is ignored.
template <void (DragReceiver::*Message)()>
void Send(GameObject* go) {
    if (!go) return;
    for (size_t i = 0; i < go->componentCount(); ++i)
        if (auto* r = dynamic_cast<DragReceiver*>(go->GetComponentAt(i))) (r->*Message)();
}

// Gives null when the finger has no touch any more. Callers use the result at once and do not keep
// it.
const engine::Touch* TouchOf(int fingerId) {
    for (const engine::Touch& t : engine::Input::touches())
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

}  // namespace

// The tilt gravity and several fingers at once are the box's own; both go back when it is left.
void DragRigidBody2D::OnEnable() { kit::Settings(this).MultiTouch(true); }

// Release erases the entry it is given, so taking the first one each time empties the map without
// holding an iterator across the erase.
void DragRigidBody2D::OnDisable() {
    while (!drags.empty()) Release(drags.begin()->first);
}

// FixedUpdate divides by the damping, so zero becomes 1. A handle set by the designer wins over
// the named template, and with neither of them Grab does nothing.
void DragRigidBody2D::Start() {
    if (dragDamping == 0) dragDamping = 1;
    if (!dragPrefab && engine::Assets::HasTemplate(kHandleTemplate))
        dragPrefab = engine::Assets::Template(kHandleTemplate);
}

void DragRigidBody2D::btnSlider() {
    int n = static_cast<int>(SliderBalls->value());
    // A value outside 0 to 12 leaves the balls as they are. Within it, entries 1 to n are on and
    // the rest off, and only balls whose state differs are touched, which keeps the call in each
    // frame cheap.
    if (n >= 0 && n <= kOptionalBalls) {
        for (int i = 1; i <= kOptionalBalls && i < static_cast<int>(ExtraBalls.size()); ++i)
            if (GameObject* ball = ExtraBalls[i].get(); ball && ball->activeSelf() != (i <= n)) {
                // A ball that goes away is let go first.
                std::vector<int> holding;
                // Several fingers may hold the same ball. Their ids are gathered first because
                // Release erases from the map being walked.
                for (const auto& [finger, info] : drags)
                    if (info.draggedTransform.get() == ball->transform()) holding.push_back(finger);
                for (int finger : holding) Release(finger);
                ball->SetActive(i <= n);
            }
    }
    // Twelve balls are always present, so a slider value of 4 shows 16.
    if (txtInfo) txtInfo->text = std::to_string(n + 12);
}

void DragRigidBody2D::Update() {
    if (SliderBalls) btnSlider();
    auto* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    std::vector<int> ended;
    for (const engine::Touch& t : engine::Input::touches()) {
        // A finger that already holds something is not grabbed for again, as a second entry would
        // overwrite the first and lose its handle and saved constraints.
        if (t.phase == engine::TouchPhase::Began && !drags.count(t.fingerId)) Grab(t, cam);
        // A touch the system cancels lets go of its ball as a lifted finger does.
        if ((t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) &&
            drags.count(t.fingerId))
            ended.push_back(t.fingerId);
    }
    for (int id : ended) Release(id);
    // A finger whose touch is gone without an end (the state was reset) holds nothing either.
    for (auto it = drags.begin(); it != drags.end();) {
        // The iterator moves on before Release erases the entry, since erasing from a map
        // invalidates only the iterator to that entry.
        int id = (it++)->first;
        if (!TouchOf(id)) Release(id);
    }
}

void DragRigidBody2D::Grab(const engine::Touch& touch, engine::Camera* cam) {
    engine::Collider2D* hit = HitUnder(cam->ScreenPointToRay(touch.position), draggableLayers);
    // A collider without a body, such as a wall of the box, cannot be picked up.
    engine::Rigidbody2D* body = hit ? hit->attachedRigidbody() : nullptr;
    if (!body || !dragPrefab) return;
    DragInfo info;
    info.draggedTransform = hit->transform();
    info.draggedRigidbody = body;
    // Saved before the freeze is added, so that Release can restore the state from before the
    // grab.
    info.oldConstraints = body->constraints();
    if (freezeRotation) body->SetConstraints(info.oldConstraints | engine::RigidbodyConstraints2D::FreezeRotation);
    Vector3 world = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    // The touched point in the ball's own space becomes the hinge's anchor on the ball, so the
    // ball hangs from where it was touched and not from its centre.
    info.localPickOffset = hit->transform()->InverseTransformPoint(world);
    GameObject* handle =
        engine::Instantiate(dragPrefab.get(), world, hit->transform()->rotation(), transform()->parent());
    handle->SetActive(true);
    auto* joint = handle->GetComponent<engine::HingeJoint2D>();
    if (joint) {
        joint->SetAnchor({0, 0});
        joint->SetConnectedAnchor({info.localPickOffset.x, info.localPickOffset.y});
        joint->SetConnectedBody(body);
    }
    info.draggedJoint = joint;
    drags[touch.fingerId] = info;
    Send<&DragReceiver::OnStartDrag>(hit->gameObject());
}

// An unknown finger is ignored. The entry is copied and erased first, so the finger already counts
// as free when the receivers hear of it.
void DragRigidBody2D::Release(int fingerId) {
    auto it = drags.find(fingerId);
    if (it == drags.end()) return;
    DragInfo info = it->second;
    drags.erase(it);
    // The ball and the handle are checked separately, as either may have been destroyed during the
    // hold. The ball's velocity is left alone, which is what makes it fly on.
    if (info.draggedRigidbody) info.draggedRigidbody->SetConstraints(info.oldConstraints);
    if (info.draggedJoint) {
        GameObject* handle = info.draggedJoint->gameObject();
        handle->SetActive(false);
        engine::Destroy(handle);
    }
    if (info.draggedTransform) Send<&DragReceiver::OnStopDrag>(info.draggedTransform->gameObject());
}

void DragRigidBody2D::FixedUpdate() {
    auto* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    float dt = engine::Time::deltaTime();
    for (auto& [finger, info] : drags) {
        const engine::Touch* t = TouchOf(finger);
        engine::HingeJoint2D* joint = info.draggedJoint.get();
        if (!t || !joint || (t->phase != engine::TouchPhase::Moved && t->phase != engine::TouchPhase::Stationary))
            continue;
        // Draws the anchor toward the ball's centre by a share of what remains: speed 3 and a step
        // of 0.02 seconds close 6 percent. The clamp prevents overshooting on a long step.
        if (snapToCenter)
            joint->SetConnectedAnchor(
                Vector2::Lerp(joint->connectedAnchor(), Vector2::zero, std::clamp(snapSpeed * dt, 0.f, 1.f)));
        Vector3 s = cam->WorldToScreenPoint(joint->transform()->position());
        // The depth counts in the length, so the sideways part of the direction shrinks as the
        // handle nears the finger. With 30 pixels to go, a depth of 40 and damping 4, the length
        // is 50, the direction 0.6, the speed 7.5 and the velocity 4.5.
        Vector3 toward(t->position.x - s.x, t->position.y - s.y, -s.z);
        Vector3 dir = toward.magnitude() > 1e-5f ? toward / toward.magnitude() : Vector3::zero;
        float speed = (t->position - Vector2(s.x, s.y)).magnitude() / dragDamping;
        Vector2 v(dir.x * speed, dir.y * speed);
        if (relativeToRigidbody) v += relativeToRigidbody->velocity();
        if (auto* handleBody = joint->GetComponent<engine::Rigidbody2D>()) handleBody->SetVelocity(v);
    }
}

void BallPhysics::Update() {
    if (_dragging) return;
    Vector2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    Vector3 a = engine::Tilt::Acceleration(!engine::Application::isMobilePlatform(), screen);
    // Each ball that is not held writes the same world gravity, so one free ball is enough to keep
    // it current. A tilt of 0.1 along x gives 50.
    kit::Settings(this).Gravity2D({a.x * DragRigidBody2D::kTiltGravity, a.y * DragRigidBody2D::kTiltGravity});
}

void BallPhysics::OnCollisionEnter2D(engine::Collision2D& collision) {
    GameObject* other = collision.gameObject();
    auto* theirs = other ? other->GetComponent<engine::AudioSource>() : nullptr;
    // Both balls in a collision get this call. The one told second finds the other's sound playing
    // and stays quiet, so a hit clacks once.
    if (theirs && theirs->isPlaying()) return;
    if (auto* mine = GetComponent<engine::AudioSource>()) mine->Play();
}

}  // namespace games::ballbox
