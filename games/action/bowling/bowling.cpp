/*
 * Turns a drag and flick into a thrown ball and keeps the lane supplied. DragObject passes the
 * flick to BallController_BowlingAlley, which launches the body, opens steering and watches for
 * the end of play; its Retire asks the manager for the next ball before destroying the old rig.
 * Pins run one way through timed stages and report to PinsManager, which asks the same manager for
 * a new set when its count runs out. Balls and pin sets reach the manager through gManager, so its
 * Awake must come first. The manager's Update slides each new copy into place.
 */
#include "games/action/bowling/bowling.h"

#include <algorithm>
#include <cmath>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/event_data.h"
#include "games/common/haptics.h"
#include "shell/game_api.h"

namespace games::bowling {

using engine::GameObject;
using engine::Vector3;

namespace {
engine::Ref<BowlingevelManager> gManager;

// The object tagged "Ball" behind a collider: its body's object, else its own.
GameObject* BodyObject(engine::Collider* c) {
    if (!c) return nullptr;
    if (auto* body = c->attachedRigidbody()) return body->gameObject();
    return c->gameObject();
}
}  // namespace

// Both branches give -10 at -20, so the throw has no jump at the cap: -8 gives -4, -20 gives -10,
// -50 gives -10 and +15 gives 0.
float ThrowSideways(float travelX) {
    if (travelX < -20) return -10;
    return std::min(travelX, 0.f) * 0.5f;
}

// ---------------------------------------------------------------- joystick

void Joystick::SetHorizontal(float value) {
    horizontal_ = std::clamp(value, -1.f, 1.f);
    if (knob) {
        auto* rt = rectTransform();
        // The 0.6 here must match the one in Follow, or the knob drifts from the finger. With a
        // 300 wide rect, a touch 45 right of centre is 45 / 90 = 0.5, and the knob goes to 0.5 *
        // 150 * 0.6 = 45.
        const float half = rt ? rt->rect().width * 0.5f : 100.f;
        knob->SetAnchoredPosition({horizontal_ * half * 0.6f, 0});
    }
}

void Joystick::Follow(const engine::PointerEventData& eventData) {
    auto* rt = rectTransform();
    engine::Vector2 local;
    // If the point can't be mapped into the rect, the last value stays in force until the next
    // drag or release.
    if (!rt || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, eventData.position,
                                                                                 eventData.pressEventCamera(), local))
        return;
    // The floor of 1 avoids a division by zero while the rect has no width.
    const float half = std::max(1.f, rt->rect().width * 0.5f * 0.6f);
    SetHorizontal((local.x - rt->rect().center().x) / half);
}

void Joystick::OnPointerDown(engine::PointerEventData& eventData) { Follow(eventData); }
void Joystick::OnDrag(engine::PointerEventData& eventData) { Follow(eventData); }
void Joystick::OnPointerUp(engine::PointerEventData&) { SetHorizontal(0); }
void Joystick::OnInitializePotentialDrag(engine::PointerEventData& eventData) { eventData.useDragThreshold = false; }

// ---------------------------------------------------------------- manager

BowlingevelManager* BowlingevelManager::Instance() { return gManager.get(); }

void BowlingevelManager::Awake() {
    // A second manager in the same game goes; a restarted game's new tree takes over from the old one,
    // which is on its way out.
    if (gManager && gManager.get() != this && gManager->transform()->root() == transform()->root()) {
        engine::Destroy(gameObject());
        return;
    }
    // Runs for a restarted game too, while the old manager may still exist; from here Instance()
    // returns the new one.
    gManager = this;
}

void BowlingevelManager::OnDestroy() {
    // The check matters on a restart: the old manager may be destroyed after the new one took
    // gManager, and must not clear it.
    if (gManager.get() == this) gManager = nullptr;
}

void BowlingevelManager::Start() {
    isballFirstTime = true;
    isFirstTimePinSet = true;
    GenerateBall();
    GeneratePinsSet();
}

void BowlingevelManager::GenerateBall() {
    if (!Ball) return;
    GameObject* rig = engine::Instantiate(Ball.get(), transform());
    // The pose is copied from the template by hand, in local space, so the copy starts where the
    // template stands under its own parent.
    rig->transform()->SetLocalPosition(Ball->transform()->localPosition());
    rig->transform()->SetLocalScale(Ball->transform()->localScale());
    rig->transform()->SetLocalRotation(Ball->transform()->localRotation());
    // The joystick and the stop zones are wired before SetActive, so the ball has both by the time
    // it is switched on. Every zone is pointed at the newest controller, since the previous one
    // goes away with its rig.
    auto* controller = rig->GetComponentInChildren<BallController_BowlingAlley>(true);
    if (controller) controller->_Joystick = _JoystickForBall;
    for (auto& zone : Colliders_StopJoyStickMovement)
        if (zone) zone->m_BallController = controller;
    rig->SetActive(true);
    currentBall = rig;
    const Vector3 start = rig->transform()->localPosition();
    // Speed is in slides per second: the first ball takes 1 second for its 2.5 units at speed 1,
    // later ones half a second at speed 2.
    slides_.push_back({rig->transform(), start, start + Vector3{0, 0, 2.5f},
                       isballFirstTime ? BallPlacementSpeedFirstTime : BallPlacementSpeedAfterwards, 0, true});
}

void BowlingevelManager::GeneratePinsSet() {
    if (!PinsSet) return;
    GameObject* set = engine::Instantiate(PinsSet.get(), transform());
    set->transform()->SetLocalPosition(PinsSet->transform()->localPosition());
    set->transform()->SetLocalScale(PinsSet->transform()->localScale());
    set->transform()->SetLocalRotation(PinsSet->transform()->localRotation());
    set->SetActive(true);
    currentSet = set;
    const Vector3 start = set->transform()->localPosition();
    // Sets come down 2.5 units, so the template has to stand that far above the pins' final
    // height.
    slides_.push_back({set->transform(), start, start + Vector3{0, -2.5f, 0},
                       isFirstTimePinSet ? PinsSetPlacementSpeedForFirstTime : PinsSetPlacementSpeed, 0, false});
}

void BowlingevelManager::Update() {
    const float dt = engine::Time::deltaTime();
    for (Slide& s : slides_) {
        // A rig or set can be destroyed in mid-slide; its entry is then dropped without touching
        // the first-time flags.
        if (!s.what || s.done) {
            s.done = true;
            continue;
        }
        if (s.p >= 1) {  // the frame after it arrived
            if (s.ball)
                isballFirstTime = false;
            else
                isFirstTimePinSet = false;
            s.done = true;
            continue;
        }
        s.p += dt * s.speed;
        // Capping p at 1 lands the object exactly on its end: at speed 2, p = 0.98 plus a 0.02
        // second frame is 1.02, which still gives the end position.
        s.what->SetLocalPosition(s.start + (s.end - s.start) * std::min(s.p, 1.f));
    }
    // Finished slides are erased only after the loop, because erasing inside it would invalidate
    // the range-for iterators.
    std::erase_if(slides_, [](const Slide& s) { return s.done; });
}

void BowlingevelManager::Reload() { shell::RestartCurrentGame(); }

// ---------------------------------------------------------------- the ball

void BallRotate::Update() {
    if (isRotate) transform()->Rotate({1, 0, 0}, speed * 180 * engine::Time::deltaTime(), engine::Space::World);
}

void BallTranslateForward::Update() {
    // Target's world position itself serves as the direction and pace, not the way towards it: a
    // Target at (0, 0, 10) with speed 0.5 moves this object 5 units a second along z.
    if (move && Target)
        transform()->Translate(Target->position() * engine::Time::deltaTime() * speed, engine::Space::World);
}

void BallController_BowlingAlley::ShootBall(float Direction_X) {
    if (_ShootSound) _ShootSound->Play();
    // Only x depends on the flick. The forward part stays as set in movement, so a harder flick
    // does not throw faster.
    movement.x = ThrowSideways(Direction_X);
    if (m_BallRotate) m_BallRotate->isRotate = true;
    moveCharacter(movement);
}

void BallController_BowlingAlley::moveCharacter(const Vector3& direction) {
    if (!rb) return;
    rb->SetUseGravity(true);
    // The fixed step scales the launch speed: 40 forward * 25 * a step of 0.02 gives 20 units a
    // second. Changing the physics step therefore changes every throw.
    rb->SetVelocity(transform()->rotation() * direction * movementSpeed * engine::Time::fixedDeltaTime());
    if (auto* glide = GetComponentInParent<BallTranslateForward>()) glide->move = true;
    Invoke("AllowControllingByJoyStick", 0, [this] { AllowControllingByJoyStick(); });
    thrown_ = true;
    // Starting from the present position keeps the first speed measurement in Update from spanning
    // the distance to the origin.
    lastAt_ = transform()->position();
    sinceThrow_ = 0;
    slowFor_ = 0;
}

void BallController_BowlingAlley::Update() {
    const float dt = engine::Time::deltaTime();
    if (IsControllBallAfterShoot && _Joystick && rb) {
        const float jx = _Joystick->Horizontal();
        // A centred stick leaves the velocity alone, so the ball keeps the sideways speed it had.
        if (jx != 0) {
            isFtrstTimeVelocitySettignForcefully = false;
            transform()->Translate({jx * MovingBallHirzontalSpeed * dt, 0, 0}, engine::Space::World);
            Vector3 v = rb->velocity();
            v.x = jx * MovingBallHirzontalSpeed;
            rb->SetVelocity(v);
            Vector3 local = transform()->localPosition();
            // The limit is in the parent's space, so it follows the rig rather than the world.
            local.x = std::clamp(local.x, -3.f, 3.f);
            transform()->SetLocalPosition(local);
        }
    }
    // A thrown ball that never reaches the pit still makes way for the next one.
    if (!thrown_ || retired_ || !rb) return;
    sinceThrow_ += dt;
    const Vector3 at = transform()->position();
    // Speed comes from the change in position, not from the body's velocity, so movement made
    // through the transform counts as well. A zero dt gives 0 instead of dividing.
    const float speed = dt > 0 ? (at - lastAt_).magnitude() / dt : 0;
    lastAt_ = at;
    // The first half second is exempt, and one faster frame resets slowFor_. With the defaults a
    // ball that stops dead is retired about 1.5 seconds after the throw.
    const bool slow = speed < stoppedSpeed && sinceThrow_ > 0.5f;
    slowFor_ = slow ? slowFor_ + dt : 0;
    const bool lost = transform()->position().y < lostBelow;
    if (lost || slowFor_ >= stoppedTime || sinceThrow_ >= playTimeOut) {
        engine::Log::Info(lost ? "[Bowling] the ball left the lane" : "[Bowling] the ball stopped short");
        Retire();
    }
}

void BallController_BowlingAlley::Retire() {
    // The pit trigger and the checks in Update can both end the same ball; without this guard each
    // would bring in another one.
    if (retired_) return;
    retired_ = true;
    if (auto* gm = BowlingevelManager::Instance()) gm->GenerateBall();
    // The whole rig goes, not the ball alone: nothing keeps gliding down the lane.
    GameObject* rig = gameObject();
    // Climbs to the ancestor directly below the manager, which is the copy GenerateBall made. The
    // rig has to stay under the manager, or the climb ends at the root of the tree.
    while (rig->transform()->parent() && !rig->transform()->parent()->GetComponent<BowlingevelManager>())
        rig = rig->transform()->parent()->gameObject();
    engine::Destroy(rig);
}

// ---------------------------------------------------------------- aim and flick

void DragObject::OnMouseEnter() { MouseEnter = true; }

void DragObject::OnMouseExit() {
    // isOnMouseDrag is left set on purpose of the flick: ThrowTest needs it after the pointer has
    // left the ball.
    IsSelected = false;
    isMouseExit = true;
    MouseEnter = false;
}

void DragObject::OnMouseDown() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    isOnMouseDrag = false;
    isMouseExit = false;
    IsSelected = true;
    MousePositionOnSelected = engine::Input::mousePosition();
    // Depth is kept from the press so that later pointer positions map to the same distance from
    // the camera; offset keeps the grabbed point under the finger instead of snapping the centre
    // to it.
    screenPoint = cam->WorldToScreenPoint(transform()->position());
    const Vector3 pointer = engine::Input::mousePosition();
    offset = transform()->position() - cam->ScreenToWorldPoint({pointer.x, pointer.y, screenPoint.z});
}

void DragObject::OnMouseDrag() {
    engine::Camera* cam = engine::Camera::main();
    if (!IsSelected || !cam || isShoot) return;
    const Vector3 pointer = engine::Input::mousePosition();
    // Moves the flick's starting point along with the drag, so only travel since the last drag
    // event counts towards the throw.
    MousePositionOnSelected = pointer;
    const Vector3 at = cam->ScreenToWorldPoint({pointer.x, pointer.y, screenPoint.z}) + offset;
    Vector3 p = transform()->position();
    // Clamp_X holds the lower bound in x and the upper in y, which must be in that order for
    // std::clamp. At its default of (0, 0) the ball stays at x = 0.
    p.x = std::clamp(at.x, Clamp_X.x, Clamp_X.y);
    transform()->SetPosition(p);
    isOnMouseDrag = true;
}

void DragObject::ThrowTest() {
    // A throw needs the pointer to have left the ball and risen at least 1 pixel. From (300, 200)
    // to (288, 215) it rises 15, and shoot passes -12, which ThrowSideways makes -6.
    if (!isMouseExit || !(isOnMouseDrag || IsSelected || MouseEnter) || isShoot) return;
    if (engine::Input::mousePosition().y - MousePositionOnSelected.y >= 1) shoot();
}

void DragObject::Update() {
    // Tested before the release is handled, since clearing the flags first would lose a flick that
    // ends in this frame.
    ThrowTest();
    if (isOnMouseDrag && engine::Input::GetMouseButtonUp(0)) {
        isOnMouseDrag = false;
        IsSelected = false;
    }
}

void DragObject::FixedUpdate() { ThrowTest(); }
void DragObject::LateUpdate() { ThrowTest(); }

void DragObject::shoot() {
    // Set first and not cleared here, so the tests from Update, FixedUpdate and LateUpdate give
    // one throw between them.
    isShoot = true;
    if (m_ballController) m_ballController->ShootBall(engine::Input::mousePosition().x - MousePositionOnSelected.x);
}

// ---------------------------------------------------------------- pins

void Pin::Start() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    if (!_collider) _collider = GetComponent<engine::Collider>();
    if (!_HitSound) _HitSound = GetComponent<engine::AudioSource>();
}

void Pin::OnTriggerEnter(engine::Collider* other) {
    if (isAlreadyHit || stage_ != Stage::Standing) return;
    GameObject* go = BodyObject(other);
    // Pins count as strikers too, so a falling pin can knock down its neighbours.
    if (!go || !(go->CompareTag("Ball") || go->CompareTag("Pin"))) return;
    // The first touch makes the pin solid and gives it weight; until then it only senses overlaps.
    if (_collider) _collider->SetIsTrigger(false);
    if (rb) rb->SetUseGravity(true);
    kit::Buzz(kit::Haptic::LightImpact);
    if (rb) {
        rb->SetConstraints(engine::RigidbodyConstraints::None);
        // The knock: away from what hit it and on down the lane, high on the pin, so it topples
        // rather than slides (the ball glides on through whatever it meets).
        Vector3 away = transform()->position() - go->transform()->position();
        away.y = 0;
        away = away.normalized() + Vector3{0, 0, 1};
        // Striker straight to the left: away is (1, 0, 0), plus forward (1, 0, 1), normalised
        // about (0.71, 0, 0.71), times a knock of 6 about (4.2, 0, 4.2).
        rb->AddForceAtPosition(away.normalized() * knock, transform()->position() + Vector3{0, 1.5f, 0},
                               engine::ForceMode::Impulse);
    }
    if (_HitSound) _HitSound->Play();
    isAlreadyHit = true;
    stage_ = Stage::Falling;
    t_ = 0;
}

void Pin::Update() {
    const float dt = engine::Time::deltaTime();
    switch (stage_) {
        case Stage::Standing:
        case Stage::Gone:
            return;
        case Stage::Falling: {
            const float before = t_;
            t_ += dt;
            // Comparing the time before and after the step makes this run once, on the frame that
            // crosses 0.15 seconds, however long the frame is.
            if (before < 0.15f && t_ >= 0.15f && rb) {
                rb->drag = 0.1f;
                rb->angularDrag = 0.1f;
            }
            if (t_ >= 2.15f) {
                // Kinematic from here on, so physics no longer moves the pin while it waits and
                // shrinks.
                if (rb) rb->SetIsKinematic(true);
                stage_ = Stage::Resting;
                framesWaited_ = 0;
            }
            return;
        }
        case Stage::Resting:
            if (++framesWaited_ >= 2) {
                stage_ = Stage::Shrinking;
                p_ = 0;
                startScale_ = transform()->localScale();
            }
            return;
        case Stage::Shrinking:
            if (p_ >= 1) {
                stage_ = Stage::Gone;
                // Gone is set before the report, so a pin is counted once even if it gets another
                // Update. At BallScaleSpeed 2 the shrink takes half a second, which puts the
                // report about 2.7 seconds after the hit.
                if (_PinsManager) _PinsManager->NewPinDistroyed();
                engine::Destroy(gameObject());
                return;
            }
            p_ += dt * BallScaleSpeed;
            transform()->SetLocalScale(startScale_ * (1 - std::min(p_, 1.f)));
            return;
    }
}

void PinsManager::NewPinDistroyed() {
    // CurrentPins must start at the number of pins that report here: from 10, nine calls return
    // early and the tenth brings the new set.
    if (--CurrentPins > 0) return;
    if (auto* gm = BowlingevelManager::Instance()) {
        ++gm->setsCleared;
        gm->GeneratePinsSet();
    }
    engine::Destroy(gameObject());
}

void StopJoyStickMovement::OnTriggerEnter(engine::Collider* other) {
    GameObject* go = BodyObject(other);
    // Ends steering for the controller GenerateBall last assigned to this zone; the ball rolls on
    // with the velocity it has.
    if (go && go->CompareTag("Ball") && m_BallController) m_BallController->IsControllBallAfterShoot = false;
}

void BallDestroy::OnTriggerEnter(engine::Collider* other) {
    GameObject* go = BodyObject(other);
    if (!go || !go->CompareTag("Ball")) return;
    // Going through Retire brings the next ball; a tagged object without the controller is just
    // removed.
    if (auto* ball = go->GetComponent<BallController_BowlingAlley>())
        ball->Retire();
    else
        engine::Destroy(go);
}

}  // namespace games::bowling
