#pragma once
// Paintable objects: the paint layer (PaintableTexture) and the paintable mesh (PaintableMesh).
//
// PaintableTexture is one clearable paint layer on an object. At Awake it makes its PaintTexture
// (width x height, or a copy of sourceTexture, or of its sprite's picture) and shows it on the
// object's renderer under propertyName (a SpriteRenderer gets a sprite of the layer instead).
// Changing the size, format or source afterwards makes a new texture at the next paintTexture()
// (the paint so far is dropped); a new clearColor becomes the start state and clears the layer.
// current() is the texture the layer shows now; isActiveAndEnabled() says whether it is active.
//
// PaintableMesh is a mesh the brushes paint on: the MeshFilter's mesh on its object (a skinned
// renderer's baked mesh, or `mesh` when set), the UV channel that maps it onto its textures, and a
// triangle tree over it, rebuilt when the mesh changes. It paints the PaintableTexture components
// listed in `textures` (those on its own object when the list is empty) whose group bit (1 << group)
// is in the call's group mask. Enabled paintables register themselves with the world; the scene-wide
// calls go through them, the most recently enabled first.
//
// Brushes in texel space stamp at a texture coordinate; brushes in world space paint every texel
// whose surface point lies inside the brush's sphere (or ellipsoid), across triangle and UV seams,
// each texel once per call. A plain physics hit (no triangle of this mesh) paints at its point:
// world brushes there directly, texel brushes at the nearest surface point's coordinate.
//
//   auto* layer = carpet->AddComponent<engine::PaintableTexture>();    // 512x512, clear, "_MainTex"
//   auto* surface = carpet->AddComponent<engine::PaintableMesh>();
//   engine::RaycastHit hit;
//   if (engine::Physics::Raycast(camera->ScreenPointToRay(touch), hit))
//       surface->Paint(engine::PaintBrush::Sphere(0.2f, engine::Color::white), hit);
//   // a spray along a segment, nearest paintable only:
//   engine::PaintPick pick = engine::PaintableMesh::PaintBetweenNearest(sprayBrush, near, far, layers, groups);
//   if (pick && pick.triangleHit) ++paintHits;
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/paint/paint_texture.h"
#include "engine/paint/triangle_tree.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/mesh.h"

namespace engine {

class PaintableTexture : public Behaviour {
public:
    PaintableTexture() = default;
    // Settings only: a clone makes its own texture.
    PaintableTexture(const PaintableTexture& other);

    // Designer settings, read when the texture is made (Awake, or the first paintTexture()).
    int width = 512;
    int height = 512;
    PaintFormat format = PaintFormat::RGBA32;
    Color clearColor = Color::clear;
    // When set, the layer starts as a copy of it (its size wins over width and height).
    std::shared_ptr<Texture2D> sourceTexture;
    // Where the layer shows on this object's renderer; empty: nowhere (bind it yourself).
    std::string propertyName = "_MainTex";
    int materialIndex = 0;
    int group = 0;
    float applyInterval = 0.01f;  // real seconds between uploads of painted texels

    const std::shared_ptr<PaintTexture>& paintTexture();
    Texture* current() { return paintTexture()->current(); }
    void Clear() { paintTexture()->Clear(); }
    uint64_t RequestCoverage(const CoverageRequest& request, std::function<void(const CoverageResult&)> onDone) {
        return paintTexture()->RequestCoverage(request, std::move(onDone));
    }

    void Awake() override;

private:
    void Bind();
    std::shared_ptr<PaintTexture> texture_;
    const Texture2D* madeSource_ = nullptr;
    bool madeFromSprite_ = false;
    Color madeClear_;
};

// A point on a paintable mesh, in world space.
struct MeshHit {
    int triangle = -1;  // in the mesh's full triangle list
    Vector3 point;
    Vector3 normal;  // the triangle's face normal
    Vector3 barycentric;
    Vector2 uv;            // on the paintable's UV channel
    float distance = 0.f;  // from the segment's start (world units)
    float fraction = 0.f;  // of the segment's length
};

class PaintableMesh;

// What a segment reached first among the paintables.
struct PaintPick {
    Ref<PaintableMesh> paintable;  // empty: nothing paintable on the segment
    bool triangleHit = false;      // the paintable's triangle search found `hit`
    MeshHit hit;
    bool physicsHit = false;  // the physics ray reached a collider (of `paintable` when it is set)
    RaycastHit physics;
    explicit operator bool() const { return paintable.get() != nullptr; }
};

class PaintableMesh : public Behaviour {
public:
    PaintableMesh() = default;
    PaintableMesh(const PaintableMesh& other);

    std::shared_ptr<Mesh> mesh;                   // empty: this object's MeshFilter (or skinned renderer) mesh
    int uvChannel = 0;                            // 0 or 1
    int submesh = -1;                             // -1: every submesh
    std::vector<Ref<PaintableTexture>> textures;  // empty: the PaintableTexture components on this object

    // The mesh painted on and its tree (rebuilt when the mesh changed); null without a mesh.
    Mesh* sourceMesh();
    const TriangleTree* tree();

    // World-space queries on this mesh.
    bool Raycast(const Vector3& start, const Vector3& end, MeshHit& hit);
    bool ClosestPoint(const Vector3& point, float maxDistance, MeshHit& hit);

    // Painting this mesh's textures (group bits in groupMask); true when a texel changed.
    bool PaintAtUV(const PaintBrush& brush, Vector2 uv, int groupMask = -1);
    bool PaintAtHit(const PaintBrush& brush, const MeshHit& hit, int groupMask = -1);
    // normal orients a non-round world brush (the surface's normal when zero).
    bool PaintAtPoint(const PaintBrush& brush, const Vector3& point, int groupMask = -1,
                      const Vector3& normal = Vector3::zero);
    bool Paint(const PaintBrush& brush, const RaycastHit& hit, int groupMask = -1);
    // One texture over this mesh, whether or not it is in `textures`.
    bool PaintTextureAtPoint(PaintTexture& texture, const PaintBrush& brush, const Vector3& point,
                             const Vector3& normal = Vector3::zero);
    bool PaintTextureAtUV(PaintTexture& texture, const PaintBrush& brush, Vector2 uv);

    // The current world's enabled paintables, the most recently enabled first.
    static std::vector<PaintableMesh*> Enabled();
    // The nearest paintable the segment meets: a physics ray against layerMask first, then the triangle
    // search of every enabled paintable on layerMask, each one shortening the segment.
    static PaintPick PickBetween(const Vector3& start, const Vector3& end, int layerMask = -1);
    // PickBetween, then paints the pick: at its triangle hit, else at its physics hit.
    static PaintPick PaintBetweenNearest(const PaintBrush& brush, const Vector3& start, const Vector3& end,
                                         int layerMask = -1, int groupMask = -1);
    // Paints every enabled paintable on layerMask wherever the segment crosses its mesh; returns the
    // number of crossings painted.
    static int PaintBetweenAll(const PaintBrush& brush, const Vector3& start, const Vector3& end, int layerMask = -1,
                               int groupMask = -1);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool Refresh();
    bool Fill(const TriangleTree::Hit& local, MeshHit& out, const Vector3& start, float segmentLength);
    Vector2 UVAt(int triangle, const Vector3& barycentric);
    std::vector<PaintTexture*> Targets(int groupMask);
    bool InMask(int layerMask) const;

    TriangleTree tree_;
    const Mesh* builtMesh_ = nullptr;
    uint64_t builtVersion_ = 0;
    int builtSubmesh = -2;
    std::shared_ptr<Mesh> baked_;
    int64_t bakedFrame_ = -1;
};

}  // namespace engine
