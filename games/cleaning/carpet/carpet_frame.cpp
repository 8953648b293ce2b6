/*
 * Builds a flat world-space frame from a mesh: sampled vertices give the centre, averaged normals
 * give the plane, and two axes in that plane give the coordinates in which the extents are
 * measured. RefreshMeshData does the whole computation in that order, because each step reads the
 * result of the one before. RefreshMeshDataIfNeeded runs it when IsCacheValid finds that the
 * remembered mesh, stride or placement no longer matches. Update merely drops the cache flag after
 * a move, so readers keep the old frame until someone asks for a refresh.
 */
#include "games/cleaning/carpet/carpet_frame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace games::carpet {

using engine::Vector2;
using engine::Vector3;

namespace {

// The axis projected onto the plane of n (left as it is when n is too short to project on), made unit.
Vector3 InPlane(const Vector3& axis, const Vector3& n) {
    // Subtracting n times the dot product removes the part along n, which is right for a unit n.
    // With n (0, 1, 0), the axis (0, 0.6, 0.8) becomes (0, 0, 0.8) and then (0, 0, 1). An axis
    // parallel to n leaves nothing, so the caller tests the length of the result.
    Vector3 a = axis;
    if (n.sqrMagnitude() >= std::numeric_limits<float>::denorm_min()) a = a - n * Vector3::Dot(a, n);
    return a.normalized();
}

}  // namespace

std::string VectorText(const Vector3& v, int decimals) {
    return "(" + engine::fmt::Fixed(v.x, decimals) + ", " + engine::fmt::Fixed(v.y, decimals) + ", " +
           engine::fmt::Fixed(v.z, decimals) + ")";
}

void CarpetMeshVisualizer::DebugLog(const std::string& line) const {
    if (enableDebugs) engine::Log::Info(line);
}

void CarpetMeshVisualizer::OnEnable() { RefreshMeshDataIfNeeded(); }

void CarpetMeshVisualizer::Update() {
    // meshTransform is set by a refresh, so before the first successful one there is no placement
    // to compare.
    if (!autoRefreshOnTransformChange || !meshTransform) return;
    // Only notes the move; the next refresh recomputes.
    if (enableCaching && isCacheValid && !(meshTransform->localToWorldMatrix() == cachedLocalToWorld)) {
        isCacheValid = false;
        DebugLog("[CarpetMeshVisualizer] Transform changed, invalidating cache");
    }
}

void CarpetMeshVisualizer::RefreshMeshData() {
    // Stays false until the last step. An early return leaves the old centre, axes and extents in
    // place, so readers must check validData before using them.
    validData = false;
    worldVerts.clear();
    worldNormals.clear();
    // The filter found here is kept, so later refreshes skip the search.
    if (!sourceMeshFilter) sourceMeshFilter = GetComponentInChildren<engine::MeshFilter>(true);
    engine::MeshFilter* filter = sourceMeshFilter.get();
    if (!filter || !filter->sharedMesh()) {
        if (enableDebugs) engine::Log::Warning("[CarpetMeshVisualizer] No MeshFilter/sharedMesh found.");
        isCacheValid = false;
        return;
    }
    mesh = filter->sharedMesh();
    meshTransform = filter->transform();
    const std::vector<Vector3>& vertices = mesh->vertices();
    const std::vector<Vector3>& normals = mesh->normals();
    if (vertices.empty()) {
        if (enableDebugs) engine::Log::Warning("[CarpetMeshVisualizer] Mesh has no vertices.");
        isCacheValid = false;
        return;
    }

    engine::Matrix4x4 toWorld = meshTransform->localToWorldMatrix();
    // Taking every stride-th vertex from index 0 rounds the count up: 36 vertices at stride 5 give
    // indices 0, 5, ... 35, which is 8 samples.
    int stride = vertexSampleStride >= 2 ? vertexSampleStride : 1;
    int count = static_cast<int>(vertices.size());
    worldVerts.reserve(static_cast<size_t>(count / stride + 1));
    worldNormals.reserve(worldVerts.capacity());
    for (int i = 0; i < count; i += stride) {
        worldVerts.push_back(toWorld.MultiplyPoint3x4(vertices[static_cast<size_t>(i)]));
        // A vertex without a normal still gets a zero entry, which keeps worldNormals in step with
        // worldVerts; the average below skips it.
        Vector3 n = Vector3::zero;
        if (!normals.empty() && i < static_cast<int>(normals.size()))
            n = toWorld.MultiplyVector(normals[static_cast<size_t>(i)]).normalized();
        worldNormals.push_back(n);
    }

    Vector3 sum = Vector3::zero;
    int usable = 0;
    for (const Vector3& n : worldNormals)
        if (n.sqrMagnitude() > 1e-6f) sum += n, ++usable;
    if (usable > 0) {
        worldPlaneNormal = (sum / static_cast<float>(usable)).normalized();
    } else {
        if (enableDebugs)
            engine::Log::Warning("[CarpetMeshVisualizer] Mesh normals missing or zero; using transform.up fallback.");
        // The fallback is the up axis of this object, not of the child that may hold the mesh.
        worldPlaneNormal = transform()->up();
    }

    worldForward = InPlane(transform()->forward(), worldPlaneNormal);
    // When this object's forward points along the normal, its projection vanishes and the world's
    // forward axis takes its place.
    if (worldForward.sqrMagnitude() < 1e-6f) worldForward = InPlane(Vector3::forward, worldPlaneNormal);
    // The order of the operands sets the sign: up (0, 1, 0) crossed with forward (0, 0, 1) gives
    // right (1, 0, 0).
    worldRight = Vector3::Cross(worldPlaneNormal, worldForward).normalized();

    Vector3 centre = Vector3::zero;
    for (const Vector3& p : worldVerts) centre += p;
    // This is the mean of the sampled vertices, not the middle of the extents, so the extents need
    // not be symmetric: x values 0, 0 and 3 give centre 1 and, with a pad of 0.02, extents from
    // -1.02 to 2.02.
    worldCenter = centre / static_cast<float>(std::max<size_t>(worldVerts.size(), 1));

    float minX = std::numeric_limits<float>::infinity(), maxX = -minX, minZ = minX, maxZ = -minX;
    for (const Vector3& p : worldVerts) {
        // ToCarpet reads worldCenter, worldRight and worldForward, so these must be final before
        // the extents are measured.
        Vector2 c = ToCarpet(p);
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minZ = std::min(minZ, c.y), maxZ = std::max(maxZ, c.y);
    }
    extentMinMaxX = Vector2(minX - pad, maxX + pad);
    extentMinMaxZ = Vector2(minZ - pad, maxZ + pad);

    validData = true;
    UpdateCache();
    if (enableDebugs) {
        engine::Log::Info("[CarpetMeshVisualizer] center=" + VectorText(worldCenter, 3) +
                          " normal=" + VectorText(worldPlaneNormal, 3) + " right=" + VectorText(worldRight, 3) +
                          " forward=" + VectorText(worldForward, 3));
        engine::Log::Info(engine::fmt::Format(
            "[CarpetMeshVisualizer] extents X[{0:F2},{1:F2}] Z[{2:F2},{3:F2}] (in carpet local axes)", extentMinMaxX.x,
            extentMinMaxX.y, extentMinMaxZ.x, extentMinMaxZ.y));
        engine::Log::Info(std::string("[CarpetMeshVisualizer] Cache updated - Valid: ") +
                          (isCacheValid ? "True" : "False"));
    }
}

void CarpetMeshVisualizer::UpdateCache() {
    if (!enableCaching) return;
    cachedMesh = mesh;
    cachedVertexCount = mesh ? mesh->vertexCount() : -1;
    // The raw setting is stored, so changing the stride from 0 to 1 forces a refresh although both
    // take the same vertices.
    cachedSampleStride = vertexSampleStride;
    cachedLocalToWorld = meshTransform ? meshTransform->localToWorldMatrix() : engine::Matrix4x4::identity;
    isCacheValid = true;
}

// Compares the matrices itself, so a move shows here at once, before Update has cleared the flag.
bool CarpetMeshVisualizer::IsCacheValid() const {
    if (!enableCaching || !isCacheValid) return false;
    if (!sourceMeshFilter || !sourceMeshFilter->sharedMesh() || !mesh) return false;
    // The mesh remembered at the last refresh, not the filter's current one.
    if (cachedMesh != mesh || cachedVertexCount != mesh->vertexCount() || cachedSampleStride != vertexSampleStride)
        return false;
    return !meshTransform || meshTransform->localToWorldMatrix() == cachedLocalToWorld;
}

void CarpetMeshVisualizer::RefreshMeshDataIfNeeded() {
    if (!IsCacheValid()) {
        RefreshMeshData();
        return;
    }
    DebugLog("[CarpetMeshVisualizer] Using cached mesh data");
}

// Leaves the frame and validData as they are; the next RefreshMeshDataIfNeeded recomputes.
void CarpetMeshVisualizer::InvalidateCache() {
    isCacheValid = false;
    DebugLog("[CarpetMeshVisualizer] Cache manually invalidated");
}

// Drops the samples and the remembered mesh, but the centre, axes, extents and validData keep
// their last values until a refresh.
void CarpetMeshVisualizer::ClearCache() {
    cachedVertexCount = -1;
    cachedSampleStride = -1;
    cachedLocalToWorld = engine::Matrix4x4::identity;
    cachedMesh.reset();
    isCacheValid = false;
    worldVerts.clear();
    worldNormals.clear();
    DebugLog("[CarpetMeshVisualizer] Cache completely cleared");
}

// Height off the plane is lost, so FromCarpet returns the point's foot on the plane through the
// centre.
Vector2 CarpetMeshVisualizer::ToCarpet(const Vector3& world) const {
    Vector3 d = world - worldCenter;
    return Vector2(Vector3::Dot(d, worldRight), Vector3::Dot(d, worldForward));
}

Vector3 CarpetMeshVisualizer::FromCarpet(Vector2 c) const {
    return worldCenter + worldRight * c.x + worldForward * c.y;
}

}  // namespace games::carpet
