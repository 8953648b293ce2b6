#pragma once
// Bowling: an endless lane. Drag the ball sideways along the foul line, flick it up the lane, steer it
// with the joystick until it nears the pins. Hit pins fall, shrink away and are counted; when all ten
// of a set are gone a new set is lowered into place. Each thrown ball is followed by a new one sliding
// in, whether it reached the pit, stopped short, left the lane or took too long.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

namespace games::bowling {

// The sideways part of a throw for the finger's horizontal travel in pixels: leftward travel up to 20
// pixels, halved; more than that counts as 20; rightward travel throws straight.
float ThrowSideways(float travelX);

// The on-screen joystick: its horizontal value in [-1, 1] while a finger holds it, 0 otherwise.
class Joystick : public engine::UIBehaviour,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler,
                 public engine::IInitializePotentialDragHandler {
public:
    engine::Ref<engine::RectTransform> knob;
    float Horizontal() const { return horizontal_; }
    void SetHorizontal(float value);  // what a finger at this value gives; tests and the handlers use it

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;

private:
    float horizontal_ = 0;
    void Follow(const engine::PointerEventData& eventData);
};

class BallController_BowlingAlley;
class StopJoyStickMovement;

class BowlingevelManager : public engine::Behaviour {
public:
    static BowlingevelManager* Instance();

    engine::Ref<engine::GameObject> Ball;     // the ball rig template
    engine::Ref<engine::GameObject> PinsSet;  // the pin set template
    float BallPlacementSpeedFirstTime = 1, BallPlacementSpeedAfterwards = 2;
    float PinsSetPlacementSpeedForFirstTime = 1, PinsSetPlacementSpeed = 2;
    engine::Ref<Joystick> _JoystickForBall;
    std::vector<engine::Ref<StopJoyStickMovement>> Colliders_StopJoyStickMovement;
    bool isballFirstTime = true, isFirstTimePinSet = true;

    engine::Ref<engine::GameObject> currentBall;  // the newest ball rig
    engine::Ref<engine::GameObject> currentSet;   // the newest pin set
    int setsCleared = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void GenerateBall();
    void GeneratePinsSet();
    // The restart control: the game starts again through the shell.
    void Reload();

private:
    struct Slide {
        engine::Ref<engine::Transform> what;
        engine::Vector3 start, end;
        float speed = 1, p = 0;
        bool ball = false, done = false;
    };
    std::vector<Slide> slides_;
};

class BallRotate : public engine::Behaviour {
public:
    bool isRotate = false;
    float speed = 10;
    void StartRotation() { isRotate = true; }
    void Update() override;
};

class BallTranslateForward : public engine::Behaviour {
public:
    bool move = false;
    engine::Ref<engine::Transform> Target;
    float speed = 0.5f;
    void Update() override;
};

class BallController_BowlingAlley : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<BallRotate> m_BallRotate;
    float movementSpeed = 25;
    engine::Vector3 movement{0, 0, 40};
    engine::Ref<engine::AudioSource> _ShootSound;
    bool IsControllBallAfterShoot = false;
    float MovingBallHirzontalSpeed = 5;
    engine::Ref<Joystick> _Joystick;
    bool isFtrstTimeVelocitySettignForcefully = true;

    // Ours: how long a thrown ball may stay in play, how slow counts as stopped and for how long, and
    // how far below the lane a ball has left it.
    float playTimeOut = 8, stoppedSpeed = 0.3f, stoppedTime = 1, lostBelow = -3;
    bool thrown() const { return thrown_; }

    void Update() override;
    void ShootBall(float Direction_X);
    void moveCharacter(const engine::Vector3& direction);
    void AllowControllingByJoyStick() { IsControllBallAfterShoot = true; }
    // The ball has left play: the next one comes and this rig goes (once).
    void Retire();

private:
    bool thrown_ = false, retired_ = false;
    float sinceThrow_ = 0, slowFor_ = 0;
    engine::Vector3 lastAt_;
};

class DragObject : public engine::Behaviour {
public:
    engine::Vector2 Clamp_X{0, 0};
    bool IsSelected = false;
    engine::Vector3 MousePositionOnSelected{365.54f, 195.79f, 0};
    engine::Vector3 screenPoint, offset;
    bool MouseEnter = false, isOnMouseDrag = false, isMouseExit = false, isShoot = false;
    engine::Ref<BallController_BowlingAlley> m_ballController;

    void OnMouseEnter() override;
    void OnMouseExit() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void shoot();

private:
    void ThrowTest();
};

class Pin : public engine::Behaviour {
public:
    engine::Ref<class PinsManager> _PinsManager;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::AudioSource> _HitSound;
    bool isAlreadyHit = false;
    float BallScaleSpeed = 2;
    float knock = 6;  // ours: the impulse a hit gives the pin

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void Update() override;

private:
    enum class Stage { Standing, Falling, Resting, Shrinking, Gone };
    Stage stage_ = Stage::Standing;
    float t_ = 0, p_ = 0;
    int framesWaited_ = 0;
    engine::Vector3 startScale_;
};

class PinsManager : public engine::Behaviour {
public:
    int CurrentPins = 10;
    void NewPinDistroyed();
};

class StopJoyStickMovement : public engine::Behaviour {
public:
    engine::Ref<BallController_BowlingAlley> m_BallController;
    void OnTriggerEnter(engine::Collider* other) override;
};

class BallDestroy : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace games::bowling
