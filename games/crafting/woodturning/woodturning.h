#pragma once
// Wood Turning: a work-piece spins on a lathe; the player drags a chisel against it and carves it
// towards the level's target shape, then paints the turned piece as it spins slowly, and the next
// level brings the next shape.
//
// The lathe (this header): the piece's profile and its cuts (TurningController), the meshes built from
// it (TurningMeshBuilder, TurningMeshProjectionBuilder), the chisel (TurningChisel, ChiselShape,
// TouchDragChisel) and the chips that fly off. The stages, levels and managers are in
// woodturning_flow.h, the HUD, settings, sounds and backgrounds in woodturning_hud.h.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "games/crafting/woodturning/turning_mesh.h"
#include "games/crafting/woodturning/turning_profile.h"

namespace games::woodturning {

class TurningChisel;

class TurningController : public engine::Behaviour {
public:
    TurningController() = default;
    // Settings only: the profile, its edge and its listeners belong to each piece.
    TurningController(const TurningController& other);

    float width = 1.f;
    float height = 1.f;
    int circumferenceSegmentCount = 50;

    std::vector<engine::Vector2> edge;
    std::vector<BoundingBox> bounds;
    Path polygon;
    bool hasPolygon = true;  // false after a cut that left nothing
    std::vector<std::function<void()>> postChangeShapeAction;

    void Awake() override;
    void Start() override;

    void ResetState();
    void Clip(const TurningChisel& chisel);
    bool OverlapChisel(const BoundingBox& box) const;
    void AddPostShapeChangeAction(std::function<void()> action);
    void PostShapeChange();

    float Width() const { return width; }
    float Height() const { return height; }
    int CircumferenceSegmentCount() const { return circumferenceSegmentCount; }
    const std::vector<engine::Vector2>& Edge() const { return edge; }
    // The piece's middle on its axis, in its parent's frame.
    engine::Vector2 Origin() const;
    int VertexCount() const { return hasPolygon ? static_cast<int>(polygon.size()) : 0; }
    bool hardResetRunning = false;

private:
    void ExtractEdge();
    void CreateDetachedObject(const Path& chip);
    engine::Routine HardReset_Custom();
};

// The revolved solid of the piece (or of a chip) on the same object's mesh holder.
class TurningMeshBuilder : public engine::Behaviour {
public:
    TurningMeshBuilder() = default;
    TurningMeshBuilder(const TurningMeshBuilder&) : engine::Behaviour() {}

    std::shared_ptr<engine::Mesh> mesh;
    engine::Ref<TurningController> controller;

    void Awake() override;
    void UpdateMesh();

private:
    RevolveScratch scratch_;
};

// The flat mirrored silhouette of the piece named in the template.
class TurningMeshProjectionBuilder : public engine::Behaviour {
public:
    TurningMeshProjectionBuilder() = default;
    TurningMeshProjectionBuilder(const TurningMeshProjectionBuilder& other)
        : engine::Behaviour(other), controller(other.controller) {}

    engine::Ref<TurningController> controller;
    std::shared_ptr<engine::Mesh> mesh;

    void Start() override;
    void UpdateMesh();
};

// A chip cut off the piece: it flies, then goes.
class DetachedChip : public engine::Behaviour {
public:
    static constexpr float kLifetime = 7.5f;
    void Start() override;

private:
    engine::Routine Expire();
};

// A chisel's cutting outline, relative to its origin, convex and in order around it.
class ChiselShape : public engine::Component {
public:
    engine::Vector2 offset{0.f, 0.f};
    std::vector<engine::Vector2> points;
};

class TouchDragChisel : public engine::Behaviour {
public:
    float dragRadius = 0.1f;
    float maxDragSpeedNormal = 0.25f;
    float maxDragSpeedContact = 0.08f;
    float clampPositionY = 0.f;
    bool touched = false;
    engine::Ref<engine::Camera> mainCamera;
    float mainCameraZPos = 0.f;
    engine::Vector2 previousTouchPoint{0.f, 0.f};
    float maxDragSpeed = 0.25f;
    engine::Vector2 Range_X{-6.f, 6.f};
    engine::Vector2 Range_Y{-14.f, 14.f};

    void Start() override;
    void Update() override;
    void OnChiselContactBegin() { maxDragSpeed = maxDragSpeedContact; }
    void OnChiselContactEnd() { maxDragSpeed = maxDragSpeedNormal; }

private:
    bool LathePoint(engine::Vector2 screen, engine::Vector2& out) const;
};

class TurningChisel : public engine::Behaviour {
public:
    static constexpr float kStillnessLimit = 0.5f;

    engine::Ref<engine::ParticleSystem> particleSystem;
    engine::Ref<TurningController> subject;
    engine::Ref<TouchDragChisel> chiselDrag;
    std::vector<engine::Vector2> basePolygon;
    ChiselSweep sweep;  // clipPolygon, clipPoints and bound of the last move
    engine::Vector2 currentPosition{0.f, 0.f};
    engine::Vector2 previousPosition{0.f, 0.f};
    bool contacting = false;

    TurningController* Subject() const { return subject.get(); }
    void SetSubject(TurningController* s) { subject = s; }
    const Path& Polygon() const { return sweep.clipPolygon; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void ChangePosition(engine::Vector3 position);
    void ContactBegin();
    void ContactEnd();

private:
    bool ready_ = false;
    bool movedThisFrame_ = false;
    float stillness_ = kStillnessLimit;
};

}  // namespace games::woodturning
