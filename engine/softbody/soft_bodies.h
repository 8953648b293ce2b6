#pragma once
// The two soft bodies of squishy toys: behaviours that deform their object's own mesh vertex by
// vertex every frame, each vertex a damped spring toward its rest position.
//
// MeshDeformerScript, the spring/damper body, is pressed with AddDeformingForce. Its law scales
// with the object's local x scale (`uniformScale`), so a toy scaled up keeps the same visual spring
// period. Each frame, for every vertex, with s = `uniformScale` and dt the frame time:
//     vertexVelocities[i] -= (displacedVertices[i] - originalVertices[i]) * s * springForce * 3 * dt
//     vertexVelocities[i] *= 1 - damping * 3 * dt
//     displacedVertices[i] += vertexVelocities[i] * (dt / s)
// and a press at a world point adds, with v = (displaced - local point) * s,
//     vertexVelocities[i] += unit(v) * (force / (1 + |v|^2) * 3) * dt.
//
// MeshPolygonDeformer, the pressure body, is pressed with ApplyPressureToPoint and by the bodies
// that start touching it (each contact point moved a tenth further from the world origin, with
// `fallForce`; the object needs a collider of its own for that, which does not follow the dents).
// Each frame:
//     vertexVelocities[i] -= (currentVertices[i] - initialVertices[i]) * bounceSpeed * dt
//     vertexVelocities[i] *= 1 - stiffness * dt
//     currentVertices[i] += vertexVelocities[i] * dt
// and a press adds unit(current - local point) * pressure / (1 + d^2) * dt. With `preserveVolume`
// on, a closed body is also moved along its normals each frame to enclose its rest volume again, so
// a press dents it and it bulges elsewhere (off by default).
//
// Set-up: both take their object's own mesh copy (MeshFilter::mesh()) when they awake, or at Start
// if the filter had no mesh yet; a press before that is logged and ignored. A press is scaled by the
// frame time (Time::deltaTime), so make it from Update or a pointer callback. Frame steps much longer
// than the spring law can take are split into sub-steps (see StepVertexSprings), so a stalled frame
// never makes a toy explode.
//
//     // in a template builder
//     auto* toy = GameObject::Create("Squishy", root->transform());
//     toy->AddComponent<MeshFilter>()->SetSharedMesh(Meshes::IcoSphere(0.5f, 4));
//     toy->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
//     toy->AddComponent<SphereCollider>()->SetRadius(0.5f);   // pick rays hit this, not the mesh
//     auto* body = toy->AddComponent<MeshDeformerScript>();
//     body->springForce = 20.f;
//     body->damping = 5.f;
//
//     // in the game's input behaviour, while the finger is down
//     RaycastHit hit;
//     if (Physics::Raycast(ray, hit) && hit.collider->GetComponent<MeshDeformerScript>())
//         hit.collider->GetComponent<MeshDeformerScript>()->AddDeformingForce(hit.point + hit.normal * forceOffset,
//         force);
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/softbody/deformable_mesh.h"

namespace engine {

class MeshDeformerScript : public Behaviour {
public:
    MeshDeformerScript() = default;
    MeshDeformerScript(const MeshDeformerScript&) = default;

    // Designer-set; the numbers here are a soft, lively toy.
    float springForce = 20.f;
    float damping = 5.f;

    std::shared_ptr<Mesh> deformingMesh;                                         // this object's own copy of its mesh
    std::vector<Vector3> originalVertices, displacedVertices, vertexVelocities;  // local space
    float uniformScale = 1.f;  // the object's local x scale, refreshed each frame

    void Awake() override;
    void Start() override;
    void Update() override;

    // A press at a world position.
    void AddDeformingForce(Vector3 point, float force);
    // One frame of the spring law (Update calls it with the frame time).
    void Step(float dt);
    // Back to the rest shape, at rest.
    void ResetShape();

    bool ready() const { return surface_.bound(); }
    const DeformableMesh& surface() const { return surface_; }

private:
    bool SetUp();
    DeformableMesh surface_;
};

class MeshPolygonDeformer : public Behaviour {
public:
    MeshPolygonDeformer() = default;
    MeshPolygonDeformer(const MeshPolygonDeformer&) = default;

    // Designer-set; the numbers here are a firm, bouncy toy.
    float bounceSpeed = 40.f;
    float fallForce = 10.f;
    float stiffness = 5.f;
    // Keeps a closed body's enclosed volume at its rest volume (our addition; off keeps the plain law).
    bool preserveVolume = false;
    // Tangents are recomputed with the normals each frame; they cost about as much again and only
    // normal-mapped materials read them, so a plain-coloured toy may switch them off.
    bool recalculateTangents = true;

    Ref<MeshFilter> meshFilter;
    std::shared_ptr<Mesh> mesh;                                               // this object's own copy of its mesh
    std::vector<Vector3> initialVertices, currentVertices, vertexVelocities;  // local space

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(Collision& collision) override;

    // A press at a world position.
    void ApplyPressureToPoint(Vector3 point, float pressure);
    void Step(float dt);
    void ResetShape();

    bool ready() const { return surface_.bound(); }
    const DeformableMesh& surface() const { return surface_; }
    // The volume the body keeps when preserveVolume is on (its rest volume, in local units).
    float restVolume() const { return surface_.restVolume(); }

private:
    bool SetUp();
    uint8_t Updates() const;
    DeformableMesh surface_;
};

}  // namespace engine
