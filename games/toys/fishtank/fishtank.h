#pragma once
// Fish tank: fish of random kinds swim in from the sides and circle points in the tank; a tap drops a
// scare at the finger for 1.25 s, and fish that touch it dart off to another point and calm down 2 s
// later. Fish that leave through the outer walls are gone, and the tank holds a bounded number.
#include <limits>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/renderer.h"

namespace games::fishtank {

class FishManager : public engine::Behaviour {
public:
    // Designer-set.
    float FishGenTime = 1.5f;
    std::vector<engine::Ref<engine::Transform>> FishPos;
    std::vector<engine::Ref<engine::GameObject>> FishPrefab;
    // Where the fish already in the tank swim from its first frame.
    std::vector<engine::Ref<engine::Transform>> StartPos;
    engine::Ref<engine::GameObject> ScaryObjectPrefab;  // the scene's one scare object, reused
    // The tank's bound: no new fish while this many swim.
    int maxFish = 14;

    float _tempFishGenTime = 0;
    int spawnedCount = 0;

    void Start() override;
    void Update() override;

    std::vector<engine::GameObject*> LiveFish() const;

private:
    void Spawn(engine::Vector3 at);
    std::vector<engine::Ref<engine::GameObject>> fish_;
};

class FishController : public engine::Behaviour {
public:
    static constexpr float kCalmSpeed = 1.f, kCalmTurn = 100.f;
    static constexpr float kScaredSpeed = 5.f, kScaredTurn = 300.f;

    float _moveSpeed = 1.5f;
    float _turnSpeed = 80.f;
    // The highest the fish's middle goes: its nose stays under the water line, and a fish that comes
    // up to it turns along the surface instead of swimming on through the air.
    float ceiling = std::numeric_limits<float>::infinity();
    std::vector<engine::Ref<engine::GameObject>> Targets;
    engine::Ref<engine::Transform> _myTarget;
    engine::Ref<engine::Rigidbody2D> rb;

    void Start() override;
    void Update() override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    // The calming, run by name as a delayed call.
    void Reset();
    void Scare();
    bool scared() const { return _moveSpeed > kCalmSpeed; }
};

class ScaryObjectManager : public engine::Behaviour {
public:
    static constexpr float kSeconds = 1.25f;
    float _activeTimer = kSeconds;
    engine::Ref<engine::SpriteRenderer> ripple;  // grows and fades over the scare's time

    void OnEnable() override { _activeTimer = kSeconds; }
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// The look of a fish: it faces where it swims without swimming belly up.
class FishLook : public engine::Behaviour {
public:
    void LateUpdate() override;
};

// A frond of weed swaying in the water.
class Sway : public engine::Behaviour {
public:
    float degrees = 6, hertz = 0.3f, phase = 0;
    void Update() override;
};

}  // namespace games::fishtank
