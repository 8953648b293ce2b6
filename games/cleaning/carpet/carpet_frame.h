#pragma once
// The carpet's plane frame: its mesh turned into a flat frame in world space (centre, unit normal,
// right and forward axes in the plane, extents along right and forward). The cleaning machines copy
// it to meet touch rays with the carpet and to stay on it. The frame is cached until the mesh, the
// sampling stride or the mesh's placement changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace games::carpet {

class CarpetMeshVisualizer : public engine::Behaviour {
public:
    CarpetMeshVisualizer() = default;
    CarpetMeshVisualizer(const CarpetMeshVisualizer&) = default;

    // Designer-set.
    engine::Ref<engine::MeshFilter> sourceMeshFilter;  // empty: the first mesh filter on this object or below
    int vertexSampleStride = 1;                        // below 2 takes every vertex
    bool enableCaching = true;
    bool autoRefreshOnTransformChange = true;
    float pad = 0.02f;  // world units added on every side of the extents
    bool enableDebugs = false;
    // Debug drawing settings of the editor view; kept with the frame's other settings.
    bool enableGizmos = false;
    engine::Color gridColor{0.f, 0.9f, 0.9f, 0.8f};
    engine::Color vertexColor{1.f, 0.f, 1.f, 1.f};
    engine::Color normalColor{1.f, 0.92156863f, 0.015686275f, 1.f};
    int gridX = 10, gridZ = 16;

    // The frame, read by the machines.
    engine::Vector3 worldCenter;
    engine::Vector3 worldPlaneNormal, worldRight, worldForward;
    engine::Vector2 extentMinMaxX, extentMinMaxZ;  // (min, max) in carpet coordinates, widened by pad
    bool validData = false;
    std::shared_ptr<engine::Mesh> mesh;
    engine::Ref<engine::Transform> meshTransform;
    std::vector<engine::Vector3> worldVerts, worldNormals;

    // The cache.
    std::shared_ptr<engine::Mesh> cachedMesh;
    int cachedVertexCount = -1;
    int cachedSampleStride = -1;
    engine::Matrix4x4 cachedLocalToWorld = engine::Matrix4x4::identity;
    bool isCacheValid = false;

    void RefreshMeshData();
    void RefreshMeshDataIfNeeded();
    bool IsCacheValid() const;
    void InvalidateCache();
    void ClearCache();

    // Carpet coordinates (x along right, z along forward) of a world point, and back.
    engine::Vector2 ToCarpet(const engine::Vector3& world) const;
    engine::Vector3 FromCarpet(engine::Vector2 carpet) const;

    void OnEnable() override;
    void Update() override;

private:
    void UpdateCache();
    void DebugLog(const std::string& line) const;
};

// "(x, y, z)" with fixed decimals, as the diagnostic lines print vectors.
std::string VectorText(const engine::Vector3& v, int decimals);

}  // namespace games::carpet
