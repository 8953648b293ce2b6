#pragma once
// Small motion and timing behaviours that designers put on objects of the home screen and of the
// games: steady motion and rotation, bobbing, following, self-destruction and self-hiding after a
// delay, a delayed animation start, a camera shake trigger and a tween test switch. Frame time is the
// scaled time of the last frame; "own axes" are the object's local axes.
#include <functional>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"

namespace shell {

// Swings its x and y scale and its height about where it started.
class ObjectMover : public engine::Behaviour {
public:
    float zoomSpeed = 1.f;
    float zoomAmount = 0.1f;
    float moveSpeed = 1.f;
    float moveAmount = 0.1f;
    engine::Vector3 initialScale{1, 1, 1};
    engine::Vector3 initialPosition{0, 0, 0};
    float zoomDirection = 1.f;
    float moveDirection = 1.f;
    void Start() override;
    void Update() override;
};

class CameraFollow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    void Update() override;
};

class MyRotator : public engine::Behaviour {
public:
    float Speed = 0.f;  // degrees per second about the own z axis
    void Update() override;
};

// Spins its object about its own z axis while it is switched on, by a timed step resumed every frame.
class RotateZController : public engine::Behaviour {
public:
    float rotationSpeed = 90.f;  // degrees per second
    RotateZController() = default;
    // A copy starts without a running spin.
    RotateZController(const RotateZController& o) : Behaviour(o), rotationSpeed(o.rotationSpeed) {}
    void OnEnable() override { StartRotation(); }
    void OnDisable() override { StopRotation(); }
    void StartRotation();
    void StopRotation();
    bool spinning() const { return spinning_; }

private:
    engine::Routine Spin();
    engine::Coroutine spin_;
    bool spinning_ = false;
};

class PlanetRotate : public engine::Behaviour {
public:
    static inline float GlobalSpeedup = 1.f;
    engine::Vector3 InitialOrientation{0, 0, 0};
    engine::Vector3 RotationOrientation{0, 0, 0};  // degrees per second
    engine::Vector3 CurrentOrientation{0, 0, 0};
    void Update() override;
};

class NewGamesAutoMove : public engine::Behaviour {
public:
    engine::Vector3 speed{0, 0, 0};  // units per second along the own axes
    void Update() override;
};

class NewGamesAutoRotate : public engine::Behaviour {
public:
    engine::Vector3 speed{0, 0, 0};  // degrees per second about the own axes
    void Update() override;
};

// Tilts, gives its body a push forward and switches its constant force on, every frame.
class hellow : public engine::Behaviour {
public:
    void Update() override;
};

class NewGamesAutoDestroy : public engine::Behaviour {
public:
    float delay = 0.f;
    void Start() override;
};

class CFX_AutoDestructShuriken_PV : public engine::Behaviour {
public:
    static constexpr float kSeconds = 0.5f;
    bool OnlyDeactivate = false;
    void OnEnable() override;
};

class AutoDissable : public engine::Behaviour {
public:
    float time = 0.f;
    void OnEnable() override;
};

// The loading splash's own timer: 5 s the first time in the run, 3.5 s every later time.
class loadingHide : public engine::Behaviour {
public:
    static inline bool isFirst = false;
    void OnEnable() override;
};

class startanimation : public engine::Behaviour {
public:
    static constexpr float kSeconds = 3.5f;
    void Start() override;
};

class ShakeManager : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> camAnim;
    void CamShake();
};

// A switch for one designer tween: play it the first time, restart it after, pause it on stop.
class tweenTests : public engine::Behaviour {
public:
    static engine::Ref<tweenTests> Instance;
    // The designers' tween, made on demand (the tween animation of the object).
    std::function<engine::Tween()> animation;
    bool tweening = false;
    void Awake() override { Instance = this; }
    void StartTweenAnimation();
    void StopAnimation();

private:
    engine::Tween tween_;
};

// Behaviours whose designer fields nothing reads.
class BlockDragEvents : public engine::Behaviour {
public:
    engine::Color dragColor = engine::Color::white;
    engine::Ref<engine::SpriteRenderer> dragIndicatorRenderer;
    engine::Ref<engine::GameObject> dragTimeIndicatorTextMesh;
    bool isDragging = false;
    engine::Color originalIndicatorColor = engine::Color::white;
};
class ChildReplacer : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> parentOfChildren;
    engine::Ref<engine::GameObject> prefabToReplaceWith;
};
class PosGet : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ChildObj;
};
class EraserTool : public engine::Behaviour {};
class Scroller : public engine::Behaviour {};
class dummy : public engine::Behaviour {};
class TiltCam : public engine::Behaviour {};

// Counters several games add to; nothing reads them.
struct Manager {
    static inline float playTimeCounter = 0.f;
};

}  // namespace shell
