/*
 * Runs the tank from spawning to leaving: the manager copies random fish templates into the tree
 * up to a bound, and each fish steers itself by setting its body's velocity and spin. A tap moves
 * one reused scare object to the finger, and its trigger makes the fish it touches pick a new
 * target and speed up until a delayed call calms them. A fish that passes an outer wall destroys
 * itself, and the manager drops its reference at the next spawn time, which frees a place.
 */
#include "games/toys/fishtank/fishtank.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace games::fishtank {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

void FishManager::Start() {
    _tempFishGenTime = FishGenTime;
    for (const auto& spot : StartPos)
        if (spot && static_cast<int>(fish_.size()) < maxFish) Spawn(spot->position());
}

void FishManager::Spawn(Vector3 at) {
    if (FishPrefab.empty()) return;
    GameObject* kind = FishPrefab[engine::Random::Range(0, static_cast<int>(FishPrefab.size()))].get();
    if (!kind) return;
    GameObject* fish = engine::Instantiate(kind, transform()->parent());
    fish->transform()->SetPosition(at);
    fish->SetActive(true);
    fish_.emplace_back(fish);
    ++spawnedCount;
}

// A destroyed fish can still be reachable while its destruction is pending, hence the two checks.
// The pointers are plain ones and should not be kept across frames.
std::vector<GameObject*> FishManager::LiveFish() const {
    std::vector<GameObject*> out;
    for (const auto& f : fish_)
        if (f && !f->destroyPending()) out.push_back(f.get());
    return out;
}

void FishManager::Update() {
    _tempFishGenTime -= engine::Time::deltaTime();
    if (_tempFishGenTime <= 0.f) {
        // Dropping the gone fish first is what makes the size below a count of fish that still
        // swim.
        std::erase_if(fish_, [](const engine::Ref<GameObject>& f) { return !f || f->destroyPending(); });
        if (!FishPrefab.empty() && !FishPos.empty() && static_cast<int>(fish_.size()) < maxFish) {
            GameObject* kind = FishPrefab[engine::Random::Range(0, static_cast<int>(FishPrefab.size()))].get();
            engine::Transform* spot = FishPos[engine::Random::Range(0, static_cast<int>(FishPos.size()))].get();
            if (kind && spot) {
                GameObject* fish = engine::Instantiate(kind, transform()->parent());
                fish->transform()->SetPosition(spot->position());
                fish->SetActive(true);
                fish_.emplace_back(fish);
                ++spawnedCount;
            }
        }
        // Restarts even when nothing was spawned, so a full tank is looked at again one whole
        // period later.
        _tempFishGenTime = FishGenTime;
    }
    if (engine::Input::GetMouseButtonDown(0) && ScaryObjectPrefab) {
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return;
        ScaryObjectPrefab->SetActive(true);
        // Activating an object that is already active runs no OnEnable, so a second tap during a
        // scare has to refill the timer here.
        if (auto* scare = ScaryObjectPrefab->GetComponent<ScaryObjectManager>())
            scare->_activeTimer = ScaryObjectManager::kSeconds;
        Vector3 m = engine::Input::mousePosition();
        // ScreenToWorldPoint takes the distance from the camera as z; passing the scare's present
        // distance keeps it on its own plane.
        float depth = ScaryObjectPrefab->transform()->position().z - cam->transform()->position().z;
        ScaryObjectPrefab->transform()->SetPosition(cam->ScreenToWorldPoint({m.x, m.y, depth}));
    }
}

void FishController::Start() {
    Targets.clear();
    for (GameObject* t : GameObject::FindGameObjectsWithTag("FishTarget")) Targets.emplace_back(t);
    if (!Targets.empty()) _myTarget = Targets[engine::Random::Range(0, static_cast<int>(Targets.size()))]->transform();
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
}

void FishController::Update() {
    if (!rb || !_myTarget) return;
    Vector3 t = _myTarget->position();
    Vector2 aim(t.x - engine::Random::Range(0.1f, 0.2f), t.y - engine::Random::Range(0.1f, 0.2f));
    Vector2 p = rb->position();
    Vector2 d = aim - p;
    // Within 1e-5 of the aim there is no usable direction; zero makes the turn below zero as well.
    d = d.magnitude() < 1e-5f ? Vector2::zero : d.normalized();
    Vector3 up3 = transform()->up();
    Vector2 u(up3.x, up3.y);
    bool atSurface = p.y >= ceiling;
    if (atSurface) {
        // At the water line: held under it and steered back down, whatever it was chasing.
        rb->SetPosition({p.x, ceiling});
        d = Vector2(u.x < 0.f ? -1.f : 1.f, -1.f).normalized();
    }
    // The cross product is the sine of the angle between nose and aim, so the turn eases off as
    // they line up. Nose up (0, 1) with the aim to the right (1, 0) gives 1, hence a clockwise
    // turn at full _turnSpeed.
    rb->SetAngularVelocity(-(d.x * u.y - d.y * u.x) * _turnSpeed);
    Vector2 v = u * _moveSpeed;
    if (atSurface && v.y > 0.f) v.y = 0.f;
    rb->SetVelocity(v);
    // The designer speeds of 1.2 to 1.8 also pass this test, so a newly spawned fish settles to
    // the calm values too. At kCalmSpeed, exactly 1, the scheduling ends.
    if (_moveSpeed > 1.f) Invoke("Reset", 2.f, [this] { Reset(); });
}

void FishController::Reset() {
    _moveSpeed = kCalmSpeed;
    _turnSpeed = kCalmTurn;
}

void FishController::Scare() {
    if (!Targets.empty())
        if (GameObject* t = Targets[engine::Random::Range(0, static_cast<int>(Targets.size()))].get())
            _myTarget = t->transform();
    _moveSpeed = kScaredSpeed;
    _turnSpeed = kScaredTurn;
}

void FishController::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other) return;
    if (other->gameObject()->name == "border") Reset();
    if (other->CompareTag("fishWall")) {
        // Out of the tank for good: gone, not just hidden, so the tank never fills up.
        gameObject()->SetActive(false);
        engine::Destroy(gameObject());
    }
}

void ScaryObjectManager::Update() {
    _activeTimer -= engine::Time::deltaTime();
    if (ripple) {
        float t = engine::Mathf::Clamp01(1.f - _activeTimer / kSeconds);
        // Eases out: halfway through, t = 0.5 gives 0.75 and a scale of 1.3, while the alpha has
        // fallen to 0.4.
        ripple->transform()->SetLocalScale(Vector3::one * engine::Mathf::Lerp(0.4f, 1.6f, 1.f - (1.f - t) * (1.f - t)));
        ripple->color.a = 0.8f * (1.f - t);
    }
    if (_activeTimer <= 0.f) gameObject()->SetActive(false);
}

void ScaryObjectManager::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Fish")) return;
    if (auto* fish = other->GetComponent<FishController>()) fish->Scare();
}

void FishLook::LateUpdate() {
    // The sprite is drawn nose up with its back on the left, so heading right puts the back on
    // top; heading left needs the mirror.
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->flipX = transform()->up().x < 0.f;
}

void Sway::Update() {
    // phase counts in whole cycles, so 0.5 is half a swing and not half a radian.
    float a = degrees * std::sin((engine::Time::time() * hertz + phase) * 2.f * engine::Mathf::PI);
    transform()->SetLocalEulerAngles({0, 0, a});
}

}  // namespace games::fishtank
