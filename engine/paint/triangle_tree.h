#pragma once
// A bounding-volume tree over a mesh's triangles, in the mesh's own space: the nearest triangle a
// segment crosses (with the crossing's fraction of the segment), every crossing, the closest point
// within a distance, and the triangles whose boxes meet a box. Both faces of a triangle count.
// Triangle numbers are positions in the mesh's full triangle list (all submeshes, as
// Mesh::triangles() gives them and as physics hits report them). Rebuild it after the mesh changes.
//
//   engine::TriangleTree tree;
//   tree.Build(*mesh);
//   engine::TriangleTree::Hit hit;
//   if (tree.Raycast(localStart, localEnd, hit)) paintAt(hit.triangle, hit.barycentric);
#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/mesh.h"

namespace engine {

class TriangleTree {
public:
    struct Hit {
        int triangle = -1;     // in the mesh's full triangle list
        float distance = 0.f;  // from the segment's start, in the tree's space
        float fraction = 0.f;  // distance over the segment's length
        Vector3 barycentric;   // weights of the triangle's first, second and third corner
        Vector3 point;
    };

    // submesh -1 takes every triangle submesh; lines and points are skipped.
    void Build(const Mesh& mesh, int submesh = -1);
    // ids[i] names triangle i (its position when empty).
    void Build(std::vector<Vector3> vertices, std::vector<int> triangles, std::vector<int> ids = {});
    void Clear();
    bool empty() const { return tris_.empty(); }
    int triangleCount() const { return static_cast<int>(tris_.size()); }
    Bounds bounds() const;

    bool Raycast(const Vector3& start, const Vector3& end, Hit& hit) const;
    // Every crossing, nearest first; a crossing through a shared edge or corner counts once.
    void RaycastAll(const Vector3& start, const Vector3& end, std::vector<Hit>& hits) const;
    bool ClosestPoint(const Vector3& point, float maxDistance, Hit& hit) const;
    // Slots (0..triangleCount-1) of the triangles whose boxes meet [lo, hi].
    void Overlap(const Vector3& lo, const Vector3& hi, std::vector<int>& slots) const;

    // A slot's corner vertex indices and its name in the mesh.
    int corner(int slot, int k) const { return tris_[slot].v[k]; }
    int id(int slot) const { return tris_[slot].id; }
    const Vector3& vertex(int index) const { return verts_[index]; }
    // The slot of a triangle named `id`, or -1.
    int SlotOf(int id) const;

private:
    struct Tri {
        int v[3];
        int id;
    };
    struct Node {
        Vector3 lo, hi;
        int left = -1;  // children at left and left + 1; -1 for a leaf
        int first = 0, count = 0;
    };
    void BuildNode(int index, int first, int count, std::vector<int>& order, const std::vector<Vector3>& centroids);
    bool HitTriangle(int slot, const Vector3& o, const Vector3& d, float maxT, float& t, float& u, float& v) const;

    std::vector<Vector3> verts_;
    std::vector<Tri> tris_;
    std::vector<Node> nodes_;
    std::vector<int> slotById_;
};

}  // namespace engine
