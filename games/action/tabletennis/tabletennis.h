#pragma once
// Table tennis against the computer: the player's paddle follows the finger over the near half of the
// table and strikes the ball when it touches it; the computer's paddle follows the ball and sends it
// back to the side away from itself. A ball that goes out gives the point to the side that hit it
// last; it is served again half a second later. The game runs fast, and a fast swing speeds it up
// for a moment more.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"

namespace games::tabletennis {

inline constexpr int kMovementPlaneLayer = 9;

// The tilt a paddle heads for: 55 degrees moving left by 0.01 or more a step, -55 moving right, 0 still.
float PlayerTilt(float travelX);
// The computer paddle's tilt for its x: 85 at x = -6, -85 at x = 6.
float AiTilt(float x);
// The boost a player's shot gives the time scale for the paddle's speed (0 to 3).
float BoostFor(float paddleSpeed);
// The sideways speed of the computer's shot for its paddle's x; n an integer from 10 to 29, r in
// [-1.1, 1.1], one of them used.
float AiShotX(float paddleX, int n, float r);
// Turns a rotation to a pure turn about z, from its z angle towards target by the fraction f of the
// smaller angle between them.
engine::Quaternion TiltTowards(const engine::Quaternion& current, float target, float f);

class AiPositionController;
class BallController;

class TennisManager : public engine::Behaviour {
public:
    static TennisManager* instance();

    float PhysicsTimeDefault = 2.25f;
    engine::Vector3 positionBall;
    engine::Quaternion rotationBall;
    engine::Vector3 localScaleBall;
    engine::Ref<AiPositionController> m_AiPositionController;
    engine::Ref<engine::GameObject> Ball;
    engine::Ref<engine::Text> ScoreDisplay;
    int PlayerScore = 0, AiScore = 0;
    bool IsLastHitByPlayer = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void GenerateNewBall();
    void ShowBall();
    void UpdateScoreUi();
    void copyFrom(engine::GameObject* go);
    void copyTo(engine::GameObject* go) const;
    void FoulOccured();
    void IncreasePlayerScore() { ++PlayerScore; }
    void IncreaseAiScore() { ++AiScore; }
};

class BallController : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> rb;
    float force = 14;
    float force_Ai = 0;
    engine::Vector3 ForceDirection{0, 0.25f, 1};
    engine::Vector3 CurrDirection;
    bool IsDetectionAllowedByPlayer = true, IsDetectionAllowedByAI = true;
    bool isPlayerFirstTime = true;
    engine::Vector3 VelocityForAi;
    engine::Ref<engine::TrailRenderer> m_TrailRenderer;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnDisable() override;

    void ShootBall_Player(float dx, float paddleSpeed);
    void ShootBall_AI(float paddleX);
    void ResetBall();
    void ActivateDetectionAllowedByPlayer() { IsDetectionAllowedByPlayer = true; }
    void ActivateDetectionAllowedByAI() { IsDetectionAllowedByAI = true; }
    void PlayBallHitSound();
    bool boosting() const { return boosting_; }

private:
    bool boosting_ = false;
    void EndBoost();
};

class PlayerMovement_TableTennis : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> objectToPlace;
    engine::Ref<engine::Camera> gameCamera;
    bool isMoveStarted = false;
    int PlayerMovementPlane = 1 << kMovementPlaneLayer;
    float MovementSpeed = 5;
    engine::Vector3 InitialPosition, currentPos;

    void Start() override;
    void Update() override;
};

class RacketRotationHandler : public engine::Behaviour {
public:
    engine::Vector3 lastMousePosition, currentMousePosition;
    engine::Ref<PlayerMovement_TableTennis> _playerMovement;
    float DifferenceMouse_X = 0;
    float Rot_Z = 0;
    float SenstivityOfRotation = 5;
    float DifferencePosition_X = 0;
    engine::Vector3 InitialPosition;

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
};

class VelocityCalculator : public engine::Behaviour {
public:
    engine::Vector3 previous;
    float velocity = 0;
    void Start() override;
    void Update() override;
};

class AiPositionController : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Target;
    float MovementSpeed = 5;
    float SenstivityOfRotation = 5;
    engine::Vector2 RangePos_X{-5, 5};
    float Rot_Z = 0;
    void Update() override;
    void UpdateTarget(engine::GameObject* go) { Target = go ? go->transform() : nullptr; }
};

// An out zone: a ball that enters it is reset and served again, and the side that hit it last scores.
class DestrouBall : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};

class SoundHapticManager : public engine::Behaviour {
public:
    static SoundHapticManager* instance();
    engine::Ref<engine::AudioSource> BallHitSource;
    void Awake() override;
    void OnDestroy() override;
    void PlayBallHitSound();
    void GiveHapticForPlayerHitBall();
};

// The marker on the table under the ball.
class SpriteCasterOnGround : public engine::Behaviour {
public:
    int PlayerMovementPlane = 1 << kMovementPlaneLayer;
    engine::Ref<engine::GameObject> SpriteToPlace;
    engine::Vector3 currPos;
    void Update() override;
};

}  // namespace games::tabletennis
