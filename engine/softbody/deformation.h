#pragma once
// Per-vertex building blocks of soft toys. Each works on plain arrays (one entry per mesh vertex,
// in the mesh's local space), so a game keeps its own state and hands the result to a DeformableMesh.
// Only FindBorderVertices allocates (its result); mismatched array sizes or non-finite input are
// logged and change nothing.
//
// A jelly that dents under a finger and springs back (the usual frame of a soft body):
//
//     // once
//     DeformableMesh surface;  surface.Bind(meshFilter->mesh());
//     std::vector<Vector3> rest = surface.restVertices(), current = rest, velocity(rest.size());
//     // on a touch: push away from a point just outside the surface, so the surface dents in
//     Vector3 local = transform->InverseTransformPoint(hit.point + hit.normal * 0.1f);
//     PushFromPoint(current, velocity, local, /*strength*/ 40.f, Time::deltaTime());
//     // each frame
//     StepVertexSprings(rest, current, velocity, /*spring*/ 60.f, /*damping*/ 6.f, Time::deltaTime());
//     surface.Commit(current);
//
// A dent or bulge drawn directly (no dynamics), e.g. a slime pressed by two fingers:
//
//     std::copy(rest.begin(), rest.end(), current.begin());
//     AddRadialDisplacement(rest, surface.restNormals(), current, finger1, 0.3f, -0.05f);  // dent
//     AddRadialDisplacement(rest, surface.restNormals(), current, finger2, 0.3f, -0.05f);
//     surface.Commit(current);
//
// Bubble domes (a patch whose open border stays put while the inside morphs to a sphere):
//
//     auto border = FindBorderVertices(mesh->indexBuffer(), mesh->vertexCount());
//     Vector3 centre = MeanPosition(rest);
//     ProjectToSphere(rest, centre, 0.3f, border, dome);          // the inflated target
//     MorphVertices(from, dome, eased(progress), border, current);  // each tween step
//     surface.Commit(current);
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/math.h"

namespace engine {

// One explicit spring/damper step of every vertex toward its rest position, in this order:
//     velocity -= (current - rest) * spring * dt
//     velocity *= 1 - damping * dt
//     current  += velocity * dt * travel
// At ordinary frame lengths this is exactly one step. A frame too long for the law to stay stable
// (damping * dt > 1, or dt * sqrt(spring * travel) > 1, e.g. a 1/3 s hitch) is split into equal
// sub-steps that are; beyond 64 of them the frame is taken in implicit steps, which settle toward
// rest however long it is. dt that is negative, zero or not finite does nothing; negative damping
// and a negative spring * travel count as 0.
void StepVertexSprings(std::span<const Vector3> rest, std::span<Vector3> current, std::span<Vector3> velocity,
                       float spring, float damping, float dt, float travel = 1.f);

// Pushes every vertex away from point (negative strength pulls): with v = (current - point) *
// distanceScale, velocity += unit(v) * strength / (1 + |v|^2) * dt. A vertex within 1e-5 of the
// point gets no push (its direction is undefined).
void PushFromPoint(std::span<const Vector3> current, std::span<Vector3> velocity, Vector3 point, float strength,
                   float dt, float distanceScale = 1.f);

// A press whose reach is shaped by a distance exponent: a finger that pushes vertices out around
// it, lifts them along an axis and drags already displaced vertices further along their offset.
struct PowerPress {
    float pressure = 1.f;
    float targetElevation = 0.f;  // lift along `axis`, per unit of press strength (not scaled by dt)
    float follow = 0.f;           // drag along the vertex's own displacement across the axis
    float maxFollow = 0.f;        // the drag applies only while it is shorter than this
    float aoe = 1.f;              // distance exponent
    float sum = 0.01f;            // softening added to distance^aoe
    Vector3 axis{0.f, 0.f, 1.f};
};
// For every vertex, with v = current - point and d = |v|:
//     P = pressure / (d^aoe + sum)
//     velocity += v * P * dt + axis * targetElevation * P
//     f = (current - rest, without its component along axis) * follow / d;  velocity += f if |f| < maxFollow
// A vertex at the point gets only the lift. d^aoe + sum is kept at 1e-6 or more, so sum = 0 at the
// point gives a strong but finite press.
void ApplyPowerPress(std::span<const Vector3> rest, std::span<const Vector3> current, std::span<Vector3> velocity,
                     Vector3 point, const PowerPress& press, float dt);

// How a weight falls from 1 at the centre to 0 at t = distance / radius = 1 (and stays 0 beyond).
enum class Falloff {
    Smooth,   // 1 - 3t^2 + 2t^3: flat at both ends
    Linear,   // 1 - t
    Squared,  // (1 - t)^2: a sharp point with a soft skirt
};
float FalloffWeight(Falloff falloff, float t);

// out[i] += directions[i] * height * weight(|from[i] - centre| / radius): a dent (negative height)
// or bulge along the given directions (usually the rest normals), measured from `from` (usually the
// rest positions, so repeated touches do not drift). radius <= 0 does nothing.
void AddRadialDisplacement(std::span<const Vector3> from, std::span<const Vector3> directions, std::span<Vector3> out,
                           Vector3 centre, float radius, float height, Falloff falloff = Falloff::Smooth);

// 1 for both ends of every edge that only one triangle uses: the open border of a patch. Edges are
// taken by vertex index, as the mesh stores them, so vertices split along a uv seam count as border.
std::vector<uint8_t> FindBorderVertices(std::span<const uint32_t> triangles, int vertexCount);

// The volume a closed, outward-facing (clockwise seen from outside) triangle list encloses.
float EnclosedVolume(std::span<const Vector3> positions, std::span<const uint32_t> triangles);

// The mean of the points; zero for none.
Vector3 MeanPosition(std::span<const Vector3> points);

// out[i] = centre + unit(rest[i] - centre) * radius, or the centre itself when rest[i] lies within
// 1e-5 of it; vertices marked in `fixed` (empty: none) keep their rest position.
void ProjectToSphere(std::span<const Vector3> rest, Vector3 centre, float radius, std::span<const uint8_t> fixed,
                     std::span<Vector3> out);

// out[i] = start[i] + (end[i] - start[i]) * clamp01(t) for every vertex not marked in `fixed`
// (empty: none); fixed vertices are left as they are in out.
void MorphVertices(std::span<const Vector3> start, std::span<const Vector3> end, float t,
                   std::span<const uint8_t> fixed, std::span<Vector3> out);

}  // namespace engine
