/*
 * Runs two behaviours that treat each vertex of their object's mesh as a damped spring. Set-up
 * binds a mesh copy to surface_ and fills three parallel arrays: rest positions, current positions
 * and velocities. A press changes velocities only; the next Step turns them into movement and
 * commits the result to the mesh. Those arrays are public, so steps and presses check their
 * lengths first. Awake tries the set-up, and Start tries again if no mesh was bound.
 */
#include "engine/softbody/soft_bodies.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics3d/physics3d.h"
#include "engine/softbody/deformation.h"

namespace engine {

namespace {

// Below this local scale the spring law would divide by nearly zero: the body holds its shape.
constexpr float kMinScale = 1e-6f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Binds the object's own mesh copy; false while the filter has nothing to deform.
bool BindOwnMesh(MeshFilter* filter, DeformableMesh& surface) {
    // The shared mesh is examined first, so mesh() is asked for the object's own copy only when
    // there are vertices to move.
    if (!filter || !filter->sharedMesh() || filter->sharedMesh()->vertexCount() == 0) return false;
    return surface.Bind(filter->mesh());
}

bool ArraysMatch(const DeformableMesh& surface, const std::vector<Vector3>& a, const std::vector<Vector3>& b,
                 const std::vector<Vector3>& c) {
    size_t n = static_cast<size_t>(surface.vertexCount());
    return a.size() == n && b.size() == n && c.size() == n;
}

}  // namespace

// ---- MeshDeformerScript ----

bool MeshDeformerScript::SetUp() {
    if (!BindOwnMesh(GetComponent<MeshFilter>(), surface_)) {
        // Drops any earlier pointer, so deformingMesh is never set while set-up has failed.
        deformingMesh.reset();
        return false;
    }
    deformingMesh = surface_.mesh();
    originalVertices = surface_.restVertices();
    displacedVertices = originalVertices;
    vertexVelocities.assign(originalVertices.size(), Vector3::zero);
    // Read here as well as in Step, because a press may arrive before the first step and needs the
    // scale.
    uniformScale = transform()->localScale().x;
    return true;
}

void MeshDeformerScript::Awake() { SetUp(); }

void MeshDeformerScript::Start() {
    if (ready() || SetUp()) return;
    Log::Error("[MeshDeformerScript] '" + gameObject()->name + "' has no mesh to deform");
}

void MeshDeformerScript::Update() { Step(Time::deltaTime()); }

void MeshDeformerScript::Step(float dt) {
    if (!ready()) return;
    if (!ArraysMatch(surface_, originalVertices, displacedVertices, vertexVelocities)) {
        Log::Error("[MeshDeformerScript] vertex arrays of '" + gameObject()->name + "' were resized; shape reset");
        // The rest array may be the one that was resized, so it is taken again from the surface.
        // ResetShape then copies it over the displaced vertices and zeroes the velocities, which
        // need the right length by then.
        originalVertices = surface_.restVertices();
        vertexVelocities.resize(originalVertices.size());
        ResetShape();
        return;
    }
    uniformScale = transform()->localScale().x;
    const float s = uniformScale;
    // Written as a negated comparison so that a NaN scale is refused too. The mesh keeps the last
    // committed shape.
    if (!(std::fabs(s) >= kMinScale) || !std::isfinite(s)) return;
    // The scale cancels out of the motion. With springForce 20 and s = 2 the stiffness is 120 and
    // the position factor 0.5, a product of 60; with s = 1 it is 60 times 1.
    StepVertexSprings(originalVertices, displacedVertices, vertexVelocities, s * springForce * 3.f, damping * 3.f, dt,
                      1.f / s);
    surface_.Commit(displacedVertices);
}

void MeshDeformerScript::AddDeformingForce(Vector3 point, float force) {
    if (!ready() || !ArraysMatch(surface_, originalVertices, displacedVertices, vertexVelocities)) {
        Log::Error("[MeshDeformerScript] AddDeformingForce on '" + gameObject()->name +
                   "' before its mesh was set up; ignored");
        return;
    }
    if (!Finite(point) || !std::isfinite(force)) {
        Log::Warning("[MeshDeformerScript] ignored a force with a non-finite point or size");
        return;
    }
    Vector3 local = transform()->InverseTransformPoint(point);
    // With scale 1, a force of 10 on a vertex one unit away gives 30 / (1 + 1) = 15, so a frame of
    // 1/60 s adds a speed of 0.25.
    PushFromPoint(displacedVertices, vertexVelocities, local, force * 3.f, Time::deltaTime(), uniformScale);
}

void MeshDeformerScript::ResetShape() {
    if (!ready()) return;
    displacedVertices = originalVertices;
    // Without this the old motion would carry the vertices away from rest again on the next step.
    std::fill(vertexVelocities.begin(), vertexVelocities.end(), Vector3::zero);
    surface_.Commit(displacedVertices);
}

// ---- MeshPolygonDeformer ----

bool MeshPolygonDeformer::SetUp() {
    // An assigned filter takes precedence over the object's own.
    MeshFilter* filter = meshFilter ? meshFilter.get() : GetComponent<MeshFilter>();
    if (!BindOwnMesh(filter, surface_)) {
        mesh.reset();
        return false;
    }
    // Stored only after binding succeeds, so a failed Awake leaves the field as it was for the
    // retry in Start.
    meshFilter = filter;
    mesh = surface_.mesh();
    initialVertices = surface_.restVertices();
    currentVertices = initialVertices;
    vertexVelocities.assign(initialVertices.size(), Vector3::zero);
    // Only a warning, as the springs work on an open surface too. The flag is tested here once,
    // but Step reads it each frame.
    if (preserveVolume && !surface_.closed())
        Log::Warning("[MeshPolygonDeformer] '" + gameObject()->name +
                     "' is not a closed surface; its volume cannot be kept");
    return true;
}

void MeshPolygonDeformer::Awake() { SetUp(); }

void MeshPolygonDeformer::Start() {
    if (ready() || SetUp()) return;
    Log::Error("[MeshPolygonDeformer] '" + gameObject()->name + "' has no mesh to deform");
}

void MeshPolygonDeformer::Update() { Step(Time::deltaTime()); }

void MeshPolygonDeformer::Step(float dt) {
    if (!ready()) return;
    if (!ArraysMatch(surface_, initialVertices, currentVertices, vertexVelocities)) {
        Log::Error("[MeshPolygonDeformer] vertex arrays of '" + gameObject()->name + "' were resized; shape reset");
        initialVertices = surface_.restVertices();
        vertexVelocities.resize(initialVertices.size());
        ResetShape();
        return;
    }
    // Here bounceSpeed is the spring's strength and stiffness its damping. Neither is multiplied
    // by 3 or by the object's scale.
    StepVertexSprings(initialVertices, currentVertices, vertexVelocities, bounceSpeed, stiffness, dt);
    // Runs between the springs and the commit, so the mesh receives the corrected positions. The
    // velocities are not passed in and keep their values.
    if (preserveVolume) surface_.RestoreVolume(currentVertices, surface_.restVolume());
    surface_.Commit(currentVertices, Updates());
}

void MeshPolygonDeformer::ApplyPressureToPoint(Vector3 point, float pressure) {
    if (!ready() || !ArraysMatch(surface_, initialVertices, currentVertices, vertexVelocities)) {
        Log::Error("[MeshPolygonDeformer] ApplyPressureToPoint on '" + gameObject()->name +
                   "' before its mesh was set up; ignored");
        return;
    }
    if (!Finite(point) || !std::isfinite(pressure)) {
        Log::Warning("[MeshPolygonDeformer] ignored a pressure with a non-finite point or size");
        return;
    }
    Vector3 local = transform()->InverseTransformPoint(point);
    PushFromPoint(currentVertices, vertexVelocities, local, pressure, Time::deltaTime());
}

void MeshPolygonDeformer::OnCollisionEnter(Collision& collision) {
    // Each contact makes its own press, so several contacts in one collision add up. A contact at
    // (0, 0.5, 0) is pressed from (0, 0.55, 0).
    for (const ContactPoint& contact : collision.contacts)
        ApplyPressureToPoint(contact.point + contact.point * 0.1f, fallForce);
}

void MeshPolygonDeformer::ResetShape() {
    if (!ready()) return;
    currentVertices = initialVertices;
    std::fill(vertexVelocities.begin(), vertexVelocities.end(), Vector3::zero);
    surface_.Commit(currentVertices, Updates());
}

uint8_t MeshPolygonDeformer::Updates() const {
    // The flag is read at each commit, so switching it takes effect from the next one.
    return kUpdateNormals | kUpdateBounds | (recalculateTangents ? kUpdateTangents : 0);
}

}  // namespace engine
