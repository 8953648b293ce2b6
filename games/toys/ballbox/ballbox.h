#pragma once
// Ball box: a closed box of balls that roll wherever the phone is tilted (the arrow keys or the right
// mouse button on a desktop), clack when they meet, and can be grabbed and flung by several fingers
// at once; a circular slider sets how many balls there are.
#include <map>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "games/common/families/radial_slider.h"

namespace games::ballbox {

// What a grabbed object may answer when it is picked up and let go; nothing needs to.
class DragReceiver {
public:
    virtual ~DragReceiver() = default;
    virtual void OnStartDrag() {}
    virtual void OnStopDrag() {}
};

// On the box's camera: every finger that goes down on a ball holds it by a handle that follows the
// finger; letting go (or the system cancelling the touch) flings it with the speed it has.
class DragRigidBody2D : public engine::Behaviour {
public:
    static constexpr const char* kHandleTemplate = "DragRigidbody2DPrefab";
    static constexpr float kTiltGravity = 500.f;
    static constexpr int kOptionalBalls = 12;

    struct DragInfo {
        engine::Ref<engine::Transform> draggedTransform;
        engine::Ref<engine::Rigidbody2D> draggedRigidbody;
        engine::Ref<engine::HingeJoint2D> draggedJoint;
        engine::Vector3 localPickOffset;
        engine::RigidbodyConstraints2D oldConstraints = engine::RigidbodyConstraints2D::None;
    };

    // Designer-set.
    int draggableLayers = engine::Physics2D::DefaultRaycastLayers;
    float dragDamping = 10;
    bool freezeRotation = false;
    bool snapToCenter = true;
    float snapSpeed = 3;
    engine::Ref<engine::Rigidbody2D> relativeToRigidbody;
    engine::Ref<engine::GameObject> dragPrefab;  // the grab handle; by its template name when unset
    engine::Ref<kit::RadialSlider> SliderBalls;
    std::vector<engine::Ref<engine::GameObject>> ExtraBalls;  // 13: entries 1..12 come and go
    engine::Ref<engine::Text> txtInfo;

    std::map<int, DragInfo> drags;  // by finger id

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

    void btnSlider();

private:
    void Grab(const engine::Touch& touch, engine::Camera* cam);
    void Release(int fingerId);
};

// On every ball: sets the world's gravity from the tilt unless it is held, and clacks on contact.
class BallPhysics : public engine::Behaviour {
public:
    bool _dragging = false;

    void Update() override;
    void OnMouseDown() override { _dragging = true; }
    void OnMouseUp() override { _dragging = false; }
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
};

}  // namespace games::ballbox
