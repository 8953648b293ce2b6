/*
 * Turns a held finger into leaves pushed off a lawn, and lays out a new set when one is nearly
 * cleared. BlowerMovement moves the blower and switches its collider on; while isMoving holds,
 * Blower pushes the leaves that collider touches. A Leaf outside its range reports once to the
 * LeafsManager above it, which counts the reports and calls LeafBlowerManager through its static
 * instance. That call replaces the old set with a fresh copy of the template.
 */
#include "games/cleaning/leafblower/leafblower.h"

#include <algorithm>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "games/common/haptics.h"
#include "shell/game_api.h"

namespace games::leafblower {

using engine::Input;
using engine::Vector3;

engine::Ref<BlowerMovement> BlowerMovement::instance;
engine::Ref<LeafBlowerManager> LeafBlowerManager::instance;

// ---- BlowerMovement ----

void BlowerMovement::Awake() {
    if (!instance) instance = this;
}

void BlowerMovement::OnDestroy() {
    // Only the registered object clears the pointer, so destroying a duplicate leaves the first
    // one in place.
    if (instance.get() == this) instance = nullptr;
}

void BlowerMovement::Update() {
    if (!IsMoveAllowed) return;
    auto blowing = [this](bool on) {
        isMoving = on;
        if (engine::Collider* c = BlowerCollider.get()) c->SetEnabled(on);
        if (engine::AudioSource* s = _BlowerSound.get()) s->mute = !on;
        if (engine::GameObject* fx = _BlowerParticle.get()) fx->SetActive(on);
    };
    if (Input::GetMouseButtonDown(0))
        blowing(true);
    else if (Input::GetMouseButtonUp(0))
        blowing(false);
    if (!isMoving) return;

    if (engine::Camera* cam = gameCamera.get()) {
        engine::RaycastHit hit;
        // Only layers in the mask can be hit. On a miss newPos keeps the value stored by the
        // previous frame.
        if (engine::Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()), hit, engine::Physics::Infinity,
                                     PlayerMovementPlane))
            newPos = Vector3(hit.point.x, kAimHeight, hit.point.z);
    }
    engine::Transform* t = transform();
    // The move heads for a point at kAimHeight and so may change the height; the local y is saved
    // here and put back after the clamp. With a range of -1 to 1, a local x of 1.4 becomes 1.
    float localY = t->localPosition().y;
    t->SetPosition(Vector3::MoveTowards(t->position(), newPos, kSpeed * engine::Time::deltaTime()));
    Vector3 local = t->localPosition();
    local.x = std::clamp(local.x, Range_X.x, Range_X.y);
    local.z = std::clamp(local.z, Range_Z.x, Range_Z.y);
    local.y = localY;
    newPos = local;
    t->SetLocalPosition(local);
    kit::Buzz(kit::Burst::Light);
}

// ---- Blower ----

void Blower::ActivateCollider() {
    if (BlowerMovement* m = __BlowerMovement.get())
        if (engine::Collider* c = m->BlowerCollider.get()) c->SetEnabled(true);
}

void Blower::OnCollisionStay(engine::Collision& collision) {
    BlowerMovement* m = __BlowerMovement.get();
    engine::GameObject* other = collision.gameObject();
    // The empty check guards contacts.front() below.
    if (!m || !m->isMoving || !other || !other->CompareTag("Leaf") || collision.contacts.empty()) return;
    // Acceleration mode ignores mass, so light and heavy leaves gain speed alike.
    if (engine::Rigidbody* body = collision.rigidbody.get())
        body->AddForceAtPosition(Vector3(0, 0, _ForceIntensity), collision.contacts.front().point,
                                 engine::ForceMode::Acceleration);
}

// ---- Leaf ----

void Leaf::FixedUpdate() {
    if (!IsAvailableForBlow) return;
    Vector3 p = transform()->localPosition();
    // The bounds are strict: with a range of -1 to 1, a leaf at exactly 1 has left. Height is not
    // considered.
    if (p.x > Range_X.x && p.x < Range_X.y && p.z > Range_Z.x && p.z < Range_Z.y) return;
    if (auto* set = GetComponentInParent<LeafsManager>()) set->LeafLeft();
    IsAvailableForBlow = false;
}

// ---- LeafsManager ----

void LeafsManager::LeafLeft() {
    if (IsCompleted) return;
    ++LeavesOfOfBlowerRange;
    // One leaf may stay behind: with TotalLeafs at 10, the ninth report completes the set. Later
    // reports stop at IsCompleted, so a set asks for its replacement once.
    if (LeavesOfOfBlowerRange < TotalLeafs - 1) return;
    IsCompleted = true;
    if (LeafBlowerManager* m = LeafBlowerManager::instance.get()) m->LayOutLeaves();
    engine::Log::Info("Level Completed...........");
}

// ---- LeafBlowerManager ----

void LeafBlowerManager::Awake() {
    if (!instance) instance = this;
}

void LeafBlowerManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void LeafBlowerManager::Start() {
    engine::Ref<LeafBlowerManager> self = Self<LeafBlowerManager>();
    // The delayed call holds a Ref and checks it, as the manager may be destroyed before the 0.1 s
    // pass.
    Invoke("LayOutLeaves", kFirstSetDelay, [self] {
        if (LeafBlowerManager* m = self.get()) m->LayOutLeaves();
    });
}

void LeafBlowerManager::LayOutLeaves() {
    if (engine::GameObject* old = _Currentleafs.get()) Destroy(old);
    engine::GameObject* source = LeafsParent.get();
    if (!source) {
        engine::Log::Error("[LeafBlowerManager] The set of leaves is missing.");
        return;
    }
    engine::GameObject* set = engine::Instantiate(source, transform(), false);
    set->SetActive(true);
    _Currentleafs = set;
}

}  // namespace games::leafblower
