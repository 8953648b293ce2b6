#pragma once
// Meshes: vertex streams (positions, normals, tangents, two UV sets, colours, bone weights), triangle
// lists per submesh with 32-bit indices, blend shapes and bind poses. A shared asset; the GPU copy
// is refreshed lazily on draw whenever the data changed, so a mesh can be rewritten every frame.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/live_count.h"
#include "engine/math/math.h"

namespace engine {

enum class IndexFormat { UInt16, UInt32 };
enum class MeshTopology { Triangles, Lines, LineStrip, Points };

struct BoneWeight {
    int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
    float weight0 = 0.f, weight1 = 0.f, weight2 = 0.f, weight3 = 0.f;
};

struct SubMeshDescriptor {
    int indexStart = 0;
    int indexCount = 0;
    MeshTopology topology = MeshTopology::Triangles;
};

class Mesh {
public:
    Mesh() = default;
    // A copy has the data and no GPU buffers (Instantiate of a mesh makes one).
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    ~Mesh();

    // Meshes alive in the process.
    static long LiveCount() { return LiveCounter<Mesh>::count(); }

    std::string name;

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Vector2>& uv2() const { return uv2_; }
    const std::vector<Color>& colors() const { return colors_; }
    std::vector<Color32> colors32() const;
    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
    const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }

    // Streams other than vertices must be empty or match vertexCount when drawn; a mismatched stream is
    // logged and ignored. Setting the vertices does not recompute bounds (RecalculateBounds does;
    // SetTriangles does by default).
    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetTangents(std::vector<Vector4> t);
    void SetUVs(int channel, std::vector<Vector2> uvs);
    void SetUV(std::vector<Vector2> uvs) { SetUVs(0, std::move(uvs)); }
    void SetUV2(std::vector<Vector2> uvs) { SetUVs(1, std::move(uvs)); }
    const std::vector<Vector2>& GetUVs(int channel) const { return channel == 0 ? uv_ : uv2_; }
    void SetColors(std::vector<Color> c);
    void SetColors32(std::span<const Color32> c);
    void SetBoneWeights(std::vector<BoneWeight> w);
    void SetBindposes(std::vector<Matrix4x4> m);
    // In-place edits of a stream: call MarkModified afterwards.
    std::vector<Vector3>& verticesMutable() { return vertices_; }
    std::vector<Vector3>& normalsMutable() { return normals_; }
    std::vector<Vector4>& tangentsMutable() { return tangents_; }
    std::vector<Color>& colorsMutable() { return colors_; }
    std::vector<Vector2>& uvMutable() { return uv_; }
    void MarkModified() { ++version_; }

    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void SetSubMeshCount(int count);
    // Indices index the vertex streams; out-of-range indices are logged and the submesh is not drawn.
    void SetTriangles(std::vector<int> triangles, int submesh = 0, bool calculateBounds = true);
    void SetIndices(std::vector<int> indices, MeshTopology topology, int submesh = 0, bool calculateBounds = true);
    // All submeshes' triangles concatenated.
    std::vector<int> triangles() const;
    std::vector<int> GetTriangles(int submesh) const;
    std::span<const uint32_t> GetIndicesView(int submesh) const;
    const SubMeshDescriptor& GetSubMesh(int submesh) const { return submeshes_[submesh]; }
    const std::vector<uint32_t>& indexBuffer() const { return indices_; }
    IndexFormat indexFormat = IndexFormat::UInt32;

    Bounds bounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }
    void RecalculateBounds();
    // Area-weighted smooth normals over shared vertices (split vertices stay split).
    void RecalculateNormals();
    // From normals and uv; needs both.
    void RecalculateTangents();
    void Clear(bool keepVertexLayout = true);
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }
    // Uploads now when a device exists; meshes always stay readable on the CPU.
    void UploadMeshData(bool markNoLongerReadable = false);
    bool isReadable() const { return true; }

    // Blend shapes: per-frame deltas added with the weight (0..100) at draw time by skinned renderers.
    int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
    void AddBlendShapeFrame(std::string shapeName, float frameWeight, std::vector<Vector3> deltaVertices,
                            std::vector<Vector3> deltaNormals = {}, std::vector<Vector3> deltaTangents = {});
    std::string GetBlendShapeName(int index) const;
    int GetBlendShapeIndex(std::string_view shapeName) const;
    int GetBlendShapeFrameCount(int index) const;
    void ClearBlendShapes();
    // Position and normal deltas of a shape at weight (0..100), frames interpolated; empty if no shape.
    void EvaluateBlendShape(int index, float weight, std::vector<Vector3>& dPos, std::vector<Vector3>& dNormal) const;

    // Bumped by every change; the GPU copy and mesh colliders compare it.
    uint64_t version() const { return version_; }
    // Bumped only when the index lists change, so rewriting vertices every frame re-sends no indices.
    uint64_t indexVersion() const { return indexVersion_; }

    // Filled by the GL backend.
    struct Gpu {
        uint32_t vao = 0, vbo = 0, ibo = 0;
        uint32_t generation = 0;
        uint64_t version = 0;
        uint64_t indexVersion = 0;
        size_t vboBytes = 0, iboBytes = 0;
    };
    Gpu& gpu() { return gpu_; }

private:
    LiveCounter<Mesh> live_;
    struct BlendShapeFrame {
        float weight;
        std::vector<Vector3> dv, dn, dt;
    };
    struct BlendShape {
        std::string name;
        std::vector<BlendShapeFrame> frames;
    };
    void ReleaseGpu();

    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector4> tangents_;
    std::vector<Vector2> uv_, uv2_;
    std::vector<Color> colors_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<Matrix4x4> bindposes_;
    std::vector<uint32_t> indices_;
    std::vector<SubMeshDescriptor> submeshes_;
    std::vector<BlendShape> blendShapes_;
    Bounds bounds_;
    bool dynamic_ = false;
    uint64_t version_ = 1;
    uint64_t indexVersion_ = 1;
    Gpu gpu_;
};

}  // namespace engine
