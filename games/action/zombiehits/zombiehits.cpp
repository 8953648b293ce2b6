/*
 * A press that lands on no UI element throws a ball, and the body part it strikes picks the
 * zombie's reaction. The parts share the AnimSet found above them, and the controller on the
 * root's animator serves as the zombie's state: Walk lets ZombieWalk move it, Idle keeps it
 * waiting near the player, and a reaction holds off the walk until an animation event calls Reset.
 * The score label runs on its own age and destroys itself.
 */
#include "games/action/zombiehits/zombiehits.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "games/common/camera_shake.h"
#include "games/common/haptics.h"

namespace games::zombiehits {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// ---- a body part

void ZombieAnim::Start() { _hit = false; }

AnimSet* ZombieAnim::Set() const { return gameObject()->GetComponentInParent<AnimSet>(); }

engine::Animator* ZombieAnim::RootAnimator() const {
    AnimSet* set = Set();
    return set ? set->gameObject()->GetComponent<engine::Animator>() : nullptr;
}

void ZombieAnim::OnCollisionEnter(engine::Collision& collision) {
    GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("ball")) return;
    struct Zone {
        const char* name;
        std::shared_ptr<engine::AnimatorController> AnimSet::*controller;
    };
    // The order matters below, where head and leg are recognised by their index, 0 and 4. Names
    // must match exactly; a part with another name never reacts.
    static const Zone kZones[] = {{"Head", &AnimSet::HeadHit},
                                  {"Body", &AnimSet::BodyHit},
                                  {"ShoulderRight", &AnimSet::ShoulderHitRight},
                                  {"ShoulderLeft", &AnimSet::ShoulderHitLeft},
                                  {"Leg", &AnimSet::LegsHit}};
    const std::string& part = gameObject()->name;
    const Zone* zone = nullptr;
    for (const Zone& z : kZones)
        if (part == z.name) {
            zone = &z;
            break;
        }
    AnimSet* set = Set();
    engine::Animator* animator = RootAnimator();
    // Leaving here keeps the ball's tag, so a ball that touches an unlisted part can still count
    // on the next one.
    if (!zone || !set || !animator) return;
    const bool leg = zone == &kZones[4], head = zone == &kZones[0];

    // Every reaction but the leg's plays at one fixed place: a zombie hit at z 12 jumps back to
    // 19.47 and walks the distance again. A leg hit leaves it where it stands, with root motion
    // on.
    if (!leg) set->transform()->SetPositionAndRotation(kHitSpot, engine::Quaternion(0, 1, 0, 0));
    animator->applyRootMotion = leg;
    // Going through null makes the next assignment a change even when the same zone is hit twice
    // running.
    animator->SetRuntimeAnimatorController(nullptr);
    _hit = true;
    animator->SetRuntimeAnimatorController(set->*(zone->controller));

    if (head) {
        if (GameObject* cam = GameObject::FindWithTag("MainCamera"))
            if (auto* shake = cam->GetComponent<kit::CameraShake>()) shake->shakeDuration = 3;
    }
    if (set->objScore && set->canvas) {
        GameObject* score = engine::Instantiate(set->objScore.get(), set->canvas.get());
        score->SetActive(true);
        score->transform()->SetLocalScale(Vector3::one);
        if (auto* rt = score->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 0});
        if (head)
            if (auto* text = score->GetComponentInChildren<engine::Text>()) text->text = "Headshot\n+5";
    }
    if (auto* s = (head ? set->headshotSound : set->hitSound).get()) s->PlayOneShot(s->clip);
    kit::Buzz(head ? kit::Haptic::HeavyImpact : kit::Haptic::MediumImpact);
    // The tag is tested first on a collision, so a bounce onto a second part does nothing.
    other->SetTag("Untagged");
}

void ZombieAnim::Reset() {
    AnimSet* set = Set();
    engine::Animator* animator = RootAnimator();
    if (set && animator) animator->SetRuntimeAnimatorController(set->Walk);
}

bool ZombieAnim::OnAnimationEvent(std::string_view fn, const engine::AnimationEvent&) {
    if (fn == "Reset") return Reset(), true;
    return false;
}

// ---- walking up

void ZombieWalk::Update() {
    auto* animator = gameObject()->GetComponent<engine::Animator>();
    auto* set = gameObject()->GetComponent<AnimSet>();
    if (!animator || !set || animator->runtimeAnimatorController() != set->Walk) return;
    engine::Transform* t = transform();
    Vector3 p = t->position();
    if (p.z <= stopAtZ) {
        animator->SetRuntimeAnimatorController(set->Idle);
        return;
    }
    // The clamp ends the walk exactly on stopAtZ: from 9.01 a step of 0.015 gives 9, not 8.995.
    // The switch to Idle follows on the next update.
    p.z = std::max(stopAtZ, p.z - speed * engine::Time::deltaTime());
    t->SetPosition(p);
}

// ---- the thrower

void BallThrower::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    // A tap on the home or next-game button leaves; it throws nothing.
    if (auto* es = engine::EventSystem::current(); es && es->IsPointerOverGameObject()) return;
    const engine::Vector3 m = engine::Input::mousePosition();
    ThrowAt({m.x, m.y});
}

GameObject* BallThrower::ThrowAt(Vector2 screen) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !ball) return nullptr;
    const engine::Ray ray = cam->ScreenPointToRay(screen);
    // The tapped point at the depth the zombie stands at.
    const float depth = target ? target->position().z : ZombieAnim::kHitSpot.z;
    // k is how far along the ray z equals depth: from z 0 with direction.z 0.8 and depth 20, k is
    // 25. A ray nearly parallel to that plane or pointing backwards has no usable crossing, so
    // depth itself serves as the distance.
    const float k = ray.direction.z > 1e-4f ? (depth - ray.origin.z) / ray.direction.z : depth;
    const Vector3 target = ray.origin + ray.direction * k;
    const Vector3 start = cam->transform()->TransformPoint(from);
    // Under the game's own tree, so balls still in the air go with it when the game is left.
    GameObject* copy = engine::Instantiate(ball.get(), start, engine::Quaternion::identity, transform());
    copy->SetActive(true);
    auto* rb = copy->GetComponent<engine::Rigidbody>();
    if (rb) {
        // Flat enough to reach the point in time; gravity bends it down a little on the way.
        const Vector3 to = target - start;
        const float t = to.magnitude() / speed;
        Vector3 v = to / t;
        // Over t seconds gravity of 9.81 pulls the ball down by half g t squared, and this extra
        // speed lifts it by the same. For 20.8 units at speed 26, t is 0.8 s, the extra is 3.92
        // and both come to 3.14 units.
        v.y += 0.5f * 9.81f * t;
        rb->SetVelocity(v);
        rb->SetAngularVelocity({8, 3, 0});
    }
    engine::Destroy(copy, lifetime);
    if (whoosh) whoosh->PlayOneShot(whoosh->clip);
    return copy;
}

// ---- the pop-up

void ScorePopUp::Start() {
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) from_ = rt->anchoredPosition();
}

void ScorePopUp::Update() {
    age_ += engine::Time::deltaTime();
    const float u = std::min(1.f, age_ / seconds);
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>())
        rt->SetAnchoredPosition({from_.x, from_.y + rise * (1 - (1 - u) * (1 - u))});
    // The label pops from 0.6 to 1.1 in the first 0.15 of its life, settles to 1 by 0.35 and keeps
    // that size while it fades.
    const float grow = u < 0.15f ? 0.6f + u / 0.15f * 0.5f : 1.1f - 0.1f * std::min(1.f, (u - 0.15f) / 0.2f);
    transform()->SetLocalScale(Vector3::one * grow);
    for (auto* g : gameObject()->GetComponentsInChildren<engine::Graphic>())
        g->color.a = u < 0.6f ? 1.f : 1 - (u - 0.6f) / 0.4f;
    if (u >= 1) engine::Destroy(gameObject());
}

}  // namespace games::zombiehits
