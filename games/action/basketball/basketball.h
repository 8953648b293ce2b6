#pragma once
// Basketball: a ball rolls sideways across the court, spinning as it goes; each tap makes it hop and
// sends it towards the hoop. A ball that drops into the hoop from above scores: the hoop wobbles, and a
// second later it moves to the other side of the court at a random height, the light turning with it.
// A ball that leaves the screen sideways comes back on the other side after a moment off screen.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"

namespace games::basketball {

inline constexpr int kBallLayer = 8;

// The camera's half height for a device: 1.5 on a tablet (a model naming "ipad" and not "iphone"),
// 1.9 on every other device; tablet is set on a tablet and left alone otherwise.
float CameraSizeFor(const std::string& deviceModel, bool& tablet);
// The wobble of the hoop and its net, t seconds in: the turn about the local z axis in degrees and
// the fraction the scale shrinks by.
float WobbleAngle(float t);
float WobbleShrink(float t);
inline constexpr float kWobbleTime = 0.25f;

class BasketBallShooter : public engine::Behaviour {
public:
    static engine::Ref<BasketBallShooter> ins;

    // Designer-set, filled by the template.
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::GameObject> GoalModel;
    engine::Ref<engine::GameObject> GoalPointInNet;
    engine::Ref<engine::GameObject> NetModel;
    float forwardSpeed = 5;
    float jumpForce = 5;
    float rotationSpeed = 200;
    float wrapDelay = 1.5f;
    engine::Vector3 newGoalPosition, defaultGoalPosition;
    engine::Ref<engine::GameObject> jumpParticlePrefab;
    engine::Ref<engine::Camera> gameCamera;
    engine::Ref<engine::Light> DirectionalLight;
    engine::Ref<engine::GameObject> tapToStartText;
    engine::Ref<engine::AudioSource> ScoreSound, bounceSFX, airTapSFX;

    bool hasStarted = false;
    float wrapTimer = 0;
    bool isGrounded = false;
    float SaveForwardSpeed = 0, SaveRotSpeed = 0;
    bool isIpad = true;
    bool movemntSwitch = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Jump();
    void WrapAround();
    void CheckGrounded();
    void AdjustCameraForDevice();
    void ResetCollision();
    void GoalSuccessAnimation();  // the hoop's wobble
    void SpawnJumpParticlesOnce();
    // The goal trigger and its parent's collider on or off together.
    void SetGoalColliders(bool on);

private:
    void SpawnPuff();
};

class BasketBall : public engine::Behaviour {
public:
    int score = 0;
    engine::Ref<engine::Text> Score;

    void Start() override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

    void Reset();
    void NetAnimation(engine::GameObject* net);
    void Vibration();
};

// Keeps a flat shadow under its target.
class BlobShadow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::GameObject> shadowObject;
    float shadowHeight = 0.1f;
    void LateUpdate() override;
};

// A jump puff: grows to a random size and fades out.
class JumpParticleFade : public engine::Behaviour {
public:
    float lifeTime = 0.5f;
    float elapsed = 0;
    engine::Ref<engine::SpriteRenderer> sr;
    void Start() override;
    void Update() override;
};

// The wobble of one object: a short tilt about its local z axis and a squeeze, then back to its pose.
class Wobble : public engine::Behaviour {
public:
    void Begin();
    void Update() override;
    bool running() const { return running_; }

private:
    bool running_ = false;
    float t_ = 0;
    engine::Quaternion startRotation_;
    engine::Vector3 startScale_;
};

}  // namespace games::basketball
