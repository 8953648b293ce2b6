#pragma once
// Leaf blower: the player holds a finger on the lawn and a leaf blower follows it, blowing the leaves
// it touches off the lawn; when all leaves but one are gone, a fresh set is laid out.
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "games/common/families/painting.h"
#include "games/common/settings.h"

namespace games::leafblower {

class BlowerMovement : public engine::Behaviour {
public:
    static engine::Ref<BlowerMovement> instance;  // the first one registered

    BlowerMovement() = default;
    BlowerMovement(const BlowerMovement&) = default;

    static constexpr float kSpeed = 550.f;  // world units a second
    static constexpr float kAimHeight = 5.f;

    bool IsMoveAllowed = true;
    bool isMoving = false;
    engine::Vector2 Range_X{-1, 1}, Range_Z{-1, 1};  // local ranges, minimum then maximum
    engine::Ref<engine::Collider> BlowerCollider;
    engine::Ref<engine::AudioSource> _BlowerSound;
    engine::Ref<engine::GameObject> _BlowerParticle;
    engine::Vector3 newPos;
    engine::Ref<engine::Camera> gameCamera;
    int PlayerMovementPlane = 0;  // layer mask of the lawn

    void _MoveAllowedUpdate(bool allowed) { IsMoveAllowed = allowed; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

// The blowing collider: pushes every leaf it touches along the world's forward axis.
class Blower : public engine::Behaviour {
public:
    Blower() = default;
    Blower(const Blower&) = default;

    engine::Ref<BlowerMovement> __BlowerMovement;
    float _ForceIntensity = 20.f;

    void ActivateCollider();
    void OnCollisionStay(engine::Collision& collision) override;
};

class Leaf : public engine::Behaviour {
public:
    Leaf() = default;
    Leaf(const Leaf&) = default;

    bool IsAvailableForBlow = true;
    engine::Vector2 Range_X{-1, 1}, Range_Z{-1, 1};  // the lawn's local ranges

    void FixedUpdate() override;
};

class LeafsManager : public engine::Behaviour {
public:
    LeafsManager() = default;
    LeafsManager(const LeafsManager&) = default;

    int TotalLeafs = 0;
    int LeavesOfOfBlowerRange = 0;
    bool IsCompleted = false;

    // A leaf has left the lawn.
    void LeafLeft();
};

class LeafBlowerManager : public engine::Behaviour {
public:
    static engine::Ref<LeafBlowerManager> instance;  // the first one registered

    LeafBlowerManager() = default;
    LeafBlowerManager(const LeafBlowerManager&) = default;

    static constexpr float kFirstSetDelay = 0.1f;

    engine::Ref<engine::GameObject> LeafsParent;  // the set-of-leaves template
    engine::Ref<engine::GameObject> _Currentleafs;

    void LayOutLeaves();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

// The leaf blower's frame-rate setting: 120 frames a second, vertical sync off.
class FPS_Setter : public kit::ForceFps {
public:
    FPS_Setter() { targetFrameRate = 120; }
    FPS_Setter(const FPS_Setter&) = default;
};

}  // namespace games::leafblower
