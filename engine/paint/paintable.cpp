/*
 * Ties paint textures to scene objects: one component makes a texture and puts it on its object's
 * sprite or material, the other turns points on a mesh into stamps on such textures. Hits come
 * from rays or closest-point searches in a triangle tree kept in the mesh's local space, and Fill
 * turns them into world positions, normals and texture coordinates. Texel-space brushes are then
 * stamped at a coordinate, while world-space brushes are rasterised over the triangles inside
 * their volume. The tree must be brought up to date by Refresh before it is queried. Enabled
 * meshes are listed in the world's PaintSystem, which the static picking functions walk.
 */
#include "engine/paint/paintable.h"

#include <algorithm>
#include <cmath>

#include "engine/paint/paint_raster.h"
#include "engine/paint/paint_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// ---- PaintableTexture ----

PaintableTexture::PaintableTexture(const PaintableTexture& other)
    : Behaviour(other),
      width(other.width),
      height(other.height),
      format(other.format),
      clearColor(other.clearColor),
      sourceTexture(other.sourceTexture),
      propertyName(other.propertyName),
      materialIndex(other.materialIndex),
      group(other.group),
      applyInterval(other.applyInterval) {}

// Makes the texture on first use and checks the settings again on later calls. A changed source or
// format, or a changed size where neither source nor sprite gave it, builds a new PaintTexture:
// earlier paint is gone and pointers to the old one no longer name the texture in use.
const std::shared_ptr<PaintTexture>& PaintableTexture::paintTexture() {
    if (texture_) {
        // Settings changed after the texture was made (a layer added at run time and set up next).
        bool remake =
            sourceTexture.get() != madeSource_ || format != texture_->format() ||
            (!madeSource_ && !madeFromSprite_ && (width != texture_->width() || height != texture_->height()));
        if (!remake) {
            texture_->applyInterval = applyInterval;
            // SetClearColor wipes the texture, so madeClear_ limits it to one call per change of
            // colour. Textures copied from a source or sprite ignore clearColor.
            if (!madeSource_ && !madeFromSprite_ && !(clearColor == madeClear_)) {
                madeClear_ = clearColor;
                texture_->SetClearColor(clearColor);
            }
            return texture_;
        }
    }
    std::shared_ptr<Texture2D> source = sourceTexture;
    // Records what this build starts from, since the remake test above compares against these
    // fields.
    madeSource_ = sourceTexture.get();
    madeFromSprite_ = false;
    madeClear_ = clearColor;
    auto* sprite = gameObject() ? GetComponent<SpriteRenderer>() : nullptr;
    // Only the first build may read the sprite. Bind can replace it with one that shows the paint
    // texture, so a remake would take old paint as its start.
    if (!source && sprite && sprite->sprite() && sprite->sprite()->texture() && !texture_) {
        // A sprite's own picture is the layer's start.
        const Sprite& s = *sprite->sprite();
        Rect r = s.rect();
        int x = static_cast<int>(r.x), y = static_cast<int>(r.y), w = static_cast<int>(r.width),
            h = static_cast<int>(r.height);
        const Texture2D& tex = *s.texture();
        // The sprite's rectangle must lie wholly inside its texture. For example x = 30 with w = 4
        // on a texture 32 wide ends at 34, so the copy is skipped and a plain texture of
        // clearColor is made below.
        if (w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= tex.width() && y + h <= tex.height()) {
            // Copies the sprite's rectangle alone, so neighbours on a shared sheet stay out. The
            // layer then takes the sprite's size, not width and height.
            source = std::make_shared<Texture2D>(w, h);
            source->name = tex.name;
            source->SetPixels(tex.GetPixels(x, y, w, h));
            madeFromSprite_ = true;
        }
    }
    if (source) {
        texture_ = PaintTexture::CopyOf(*source, format);
    } else {
        texture_ = PaintTexture::Create(width, height, format, clearColor);
    }
    texture_->texture()->name = name() + " (Paint)";
    texture_->applyInterval = applyInterval;
    Bind();
    return texture_;
}

// Called for its side effect: the start state is bound before the first stamp.
void PaintableTexture::Awake() { paintTexture(); }

// Needs texture_ to be set. An empty propertyName opts out of binding for sprites too, and a
// SpriteRenderer is served before any material.
void PaintableTexture::Bind() {
    if (propertyName.empty() || !gameObject()) return;
    const auto& tex = texture_->texture();
    if (auto* sr = GetComponent<SpriteRenderer>()) {
        // Same size on screen: the pixels-per-unit follow the texture's size.
        auto old = sr->sprite();
        Vector2 pivot = old ? old->normalizedPivot() : Vector2(0.5f, 0.5f);
        float ppu = 100.f;
        // A sprite 64 texels wide at 100 pixels per unit shown through a 256-wide paint texture
        // gets 100 * 256 / 64 = 400, and both are 0.64 units wide.
        if (old && old->rect().width > 0) ppu = old->pixelsPerUnit() * texture_->width() / old->rect().width;
        sr->SetSprite(Sprite::Create(
            tex, Rect(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())), pivot,
            ppu));
        return;
    }
    auto* r = GetComponent<Renderer>();
    if (!r) return;
    auto materials = r->materials();
    // A bad index or an empty slot costs only the display; the texture exists and can still be
    // painted.
    if (materialIndex < 0 || materialIndex >= static_cast<int>(materials.size()) || !materials[materialIndex]) {
        Log::Warning("[PaintableTexture] '" + name() + "' has no material " + std::to_string(materialIndex) +
                     " to show its paint on");
        return;
    }
    materials[materialIndex]->SetTexture(propertyName, tex);
}

// ---- PaintableMesh ----

PaintableMesh::PaintableMesh(const PaintableMesh& other)
    : Behaviour(other),
      mesh(other.mesh),
      uvChannel(other.uvChannel),
      submesh(other.submesh),
      textures(other.textures) {}

void PaintableMesh::OnEnable() {
    if (World* w = World::Current()) w->System<PaintSystem>().Register(this);
}

// FindSystem may give null, and then there is no list to leave.
void PaintableMesh::OnDisable() {
    if (World* w = World::Current())
        if (auto* s = w->FindSystem<PaintSystem>()) s->Unregister(this);
}

// An assigned mesh wins over the MeshFilter, which wins over the skinned renderer. A MeshFilter
// without a mesh ends the search with null. The caller gets a borrowed pointer.
Mesh* PaintableMesh::sourceMesh() {
    if (mesh) return mesh.get();
    if (auto* mf = GetComponent<MeshFilter>()) return mf->sharedMesh().get();
    if (auto* sk = GetComponent<SkinnedMeshRenderer>()) {
        if (!sk->sharedMesh()) return nullptr;
        // Baked at most once per frame: the pose painted on is the pose drawn.
        int64_t frame = Time::frameCount();
        if (!baked_ || bakedFrame_ != frame) {
            // The same Mesh object is baked into again each time, so its address stays put between
            // poses and Refresh has to tell them apart by version.
            if (!baked_) baked_ = std::make_shared<Mesh>();
            sk->BakeMesh(*baked_);
            bakedFrame_ = frame;
        }
        return baked_.get();
    }
    return nullptr;
}

// Rebuilds the tree only when the mesh, its version or the chosen submesh differs from the last
// build. False means there is no mesh or no triangle to query. The uv channel is not part of the
// test because coordinates are read from the mesh at query time.
bool PaintableMesh::Refresh() {
    Mesh* m = sourceMesh();
    if (!m) {
        tree_.Clear();
        // Forgetting the mesh forces a rebuild when the same one comes back, as the tree is now
        // empty.
        builtMesh_ = nullptr;
        return false;
    }
    if (m != builtMesh_ || m->version() != builtVersion_ || submesh != builtSubmesh) {
        tree_.Build(*m, submesh);
        builtMesh_ = m;
        builtVersion_ = m->version();
        builtSubmesh = submesh;
    }
    return !tree_.empty();
}

const TriangleTree* PaintableMesh::tree() { return Refresh() ? &tree_ : nullptr; }

// Tests the bit of the object's layer: layer 3 is in mask 8. The & 31 keeps the shift within the
// 32 bits.
bool PaintableMesh::InMask(int layerMask) const { return (layerMask >> (gameObject()->layer() & 31)) & 1; }

// Blends the three corner coordinates by the barycentric weights w: corners (0, 0) and (1, 0) at
// half weight each give (0.5, 0). The triangle number is the mesh's and has to be turned into a
// tree slot first. Does not call Refresh, so the tree must be current. Gives zero when the
// triangle is not in the tree or the channel is too short.
Vector2 PaintableMesh::UVAt(int triangle, const Vector3& w) {
    Mesh* m = sourceMesh();
    int slot = tree_.SlotOf(triangle);
    if (!m || slot < 0) return Vector2::zero;
    const auto& uvs = m->GetUVs(uvChannel == 1 ? 1 : 0);
    int a = tree_.corner(slot, 0), b = tree_.corner(slot, 1), c = tree_.corner(slot, 2);
    int n = static_cast<int>(uvs.size());
    if (a >= n || b >= n || c >= n) return Vector2::zero;
    return uvs[a] * w.x + uvs[b] * w.y + uvs[c] * w.z;
}

// Moves the corners to world space before interpolating and taking the cross product, so the
// normal stays perpendicular to the surface under uneven scale. Distance is in world units from
// start; a segmentLength of 0 leaves the fraction at 0.
bool PaintableMesh::Fill(const TriangleTree::Hit& local, MeshHit& out, const Vector3& start, float segmentLength) {
    Matrix4x4 m = transform()->localToWorldMatrix();
    int slot = tree_.SlotOf(local.triangle);
    if (slot < 0) return false;
    Vector3 a = m.MultiplyPoint3x4(tree_.vertex(tree_.corner(slot, 0)));
    Vector3 b = m.MultiplyPoint3x4(tree_.vertex(tree_.corner(slot, 1)));
    Vector3 c = m.MultiplyPoint3x4(tree_.vertex(tree_.corner(slot, 2)));
    out.triangle = local.triangle;
    out.barycentric = local.barycentric;
    out.point = a * local.barycentric.x + b * local.barycentric.y + c * local.barycentric.z;
    out.normal = Vector3::Cross(b - a, c - a).normalized();
    out.uv = UVAt(local.triangle, local.barycentric);
    out.distance = (out.point - start).magnitude();
    out.fraction = segmentLength > 0.f ? out.distance / segmentLength : 0.f;
    return true;
}

bool PaintableMesh::Raycast(const Vector3& start, const Vector3& end, MeshHit& hit) {
    if (!Refresh()) return false;
    Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    TriangleTree::Hit local;
    if (!tree_.Raycast(toLocal.MultiplyPoint3x4(start), toLocal.MultiplyPoint3x4(end), local)) return false;
    return Fill(local, hit, start, (end - start).magnitude());
}

bool PaintableMesh::ClosestPoint(const Vector3& point, float maxDistance, MeshHit& hit) {
    if (!Refresh()) return false;
    Matrix4x4 toWorld = transform()->localToWorldMatrix();
    Matrix4x4 toLocal = toWorld.inverse();
    // The tree works in local units; a scaled object needs the radius in those units.
    Vector3 s = transform()->lossyScale();
    float minScale = std::min({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    // Dividing by the smallest scale gives a local radius that misses nothing in range. With scale
    // (0.5, 2, 2) and a limit of 1 it is 2, which reaches 4 world units along y, so the world
    // distance is checked again at the end. An infinite limit or a scale near zero searches
    // without bound.
    float localMax = std::isfinite(maxDistance) && minScale > 1e-12f ? maxDistance / minScale : Mathf::Infinity;
    TriangleTree::Hit local;
    if (!tree_.ClosestPoint(toLocal.MultiplyPoint3x4(point), localMax, local)) return false;
    if (!Fill(local, hit, point, 0.f)) return false;
    return hit.distance <= maxDistance;
}

// Collects the textures whose group bit is set; mask 4 picks group 2. An empty textures list means
// the layers on this object. Going through paintTexture() means a texture may be made or remade
// here, and a layer listed twice is painted twice.
std::vector<PaintTexture*> PaintableMesh::Targets(int groupMask) {
    std::vector<PaintTexture*> out;
    auto add = [&](PaintableTexture* t) {
        if (t && ((groupMask >> (t->group & 31)) & 1)) out.push_back(t->paintTexture().get());
    };
    if (textures.empty()) {
        for (auto* t : gameObject()->GetComponents<PaintableTexture>()) add(t);
    } else {
        for (auto& t : textures) add(t.get());
    }
    return out;
}

bool PaintableMesh::PaintTextureAtUV(PaintTexture& texture, const PaintBrush& brush, Vector2 uv) {
    if (brush.space == BrushSpace::World) {
        PaintWarnOnce(
            "[PaintableMesh] a world-space brush needs a surface point, not a texture coordinate; "
            "nothing is painted");
        return false;
    }
    return texture.StampUV(brush, uv);
}

bool PaintableMesh::PaintAtUV(const PaintBrush& brush, Vector2 uv, int groupMask) {
    bool changed = false;
    // The |= evaluates the call for each target, where a short-circuiting || would stop at the
    // first change.
    for (PaintTexture* t : Targets(groupMask)) changed |= PaintTextureAtUV(*t, brush, uv);
    return changed;
}

// A texel brush needs just the hit's coordinate, while a world brush needs its point and normal.
bool PaintableMesh::PaintAtHit(const PaintBrush& brush, const MeshHit& hit, int groupMask) {
    if (brush.space == BrushSpace::World) return PaintAtPoint(brush, hit.point, groupMask, hit.normal);
    return PaintAtUV(brush, hit.uv, groupMask);
}

bool PaintableMesh::PaintAtPoint(const PaintBrush& brush, const Vector3& point, int groupMask, const Vector3& normal) {
    bool changed = false;
    auto targets = Targets(groupMask);
    if (targets.empty()) return false;
    if (brush.space == BrushSpace::Texels) {
        MeshHit near;
        // The search has no distance limit, so a texel brush paints however far the point is from
        // the mesh. One search serves all targets.
        if (!ClosestPoint(point, Mathf::Infinity, near)) return false;
        for (PaintTexture* t : targets) changed |= t->StampUV(brush, near.uv);
        return changed;
    }
    for (PaintTexture* t : targets) changed |= PaintTextureAtPoint(*t, brush, point, normal);
    return changed;
}

// For a world brush, builds its volume, gathers the triangles whose boxes may touch it and
// rasterises each in texel space, measuring against the brush in world space. Returns whether a
// texel changed, so a miss and a refused brush both give false.
bool PaintableMesh::PaintTextureAtPoint(PaintTexture& texture, const PaintBrush& brush, const Vector3& point,
                                        const Vector3& normal) {
    if (brush.space == BrushSpace::Texels) {
        MeshHit near;
        if (!ClosestPoint(point, Mathf::Infinity, near)) return false;
        return texture.StampUV(brush, near.uv);
    }
    if (const char* why = brush.Problem()) {
        PaintWarnOnce(std::string("[PaintableMesh] ") + why + "; nothing is painted");
        return false;
    }
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        PaintWarnOnce("[PaintableMesh] a paint point is not a number; nothing is painted");
        return false;
    }
    if (!Refresh()) return false;
    Mesh* m = sourceMesh();
    const auto& uvs = m->GetUVs(uvChannel == 1 ? 1 : 0);
    // The loop below indexes uvs by vertex number without a check, so there must be exactly one
    // coordinate per vertex.
    if (static_cast<int>(uvs.size()) != m->vertexCount()) {
        PaintWarnOnce("[PaintableMesh] mesh '" + m->name + "' has no texture coordinates on channel " +
                      std::to_string(uvChannel) + "; nothing is painted");
        return false;
    }
    Vector3 facing = normal;
    bool round = !brush.shape && std::fabs(brush.size.x - brush.size.y) <= 1e-6f * std::max(brush.size.x, 1.f);
    // A shaped or oblong brush needs a direction to lie across. Without a usable normal it borrows
    // that of the nearest surface; a plain round brush goes on without one.
    if (facing.sqrMagnitude() < 1e-12f && !round) {
        MeshHit near;
        if (ClosestPoint(point, Mathf::Infinity, near)) facing = near.normal;
    }
    BrushVolume vol = PaintRaster::VolumeOf(brush, point, facing);
    Matrix4x4 toWorld = transform()->localToWorldMatrix();
    Matrix4x4 toLocal = toWorld.inverse();
    // The brush's world box, carried into local space corner by corner.
    Vector3 lo = Vector3::positiveInfinity, hi = Vector3::negativeInfinity;
    float r = vol.boundingRadius;
    // The bits of i choose the signs: i = 5 gives (+r, -r, +r). All eight corners are needed
    // because a rotated box has its local extremes at corners that are not known beforehand.
    for (int i = 0; i < 8; ++i) {
        Vector3 c = point + Vector3(i & 1 ? r : -r, i & 2 ? r : -r, i & 4 ? r : -r);
        Vector3 l = toLocal.MultiplyPoint3x4(c);
        lo = Vector3::Min(lo, l);
        hi = Vector3::Max(hi, l);
    }
    std::vector<int> slots;
    tree_.Overlap(lo, hi, slots);
    if (slots.empty()) return false;
    // One serial is shared by all triangles of this stamp, so a texel on an edge between two of
    // them is not painted twice at double strength.
    uint16_t serial = texture.NextStampSerial();
    float W = static_cast<float>(texture.width()), H = static_cast<float>(texture.height());
    bool changed = false;
    for (int slot : slots) {
        // The same triangle in two spaces: t in texels, p in world units. With W = 256, u = 0.5
        // lands at 127.5 and u = 0 at -0.5, half a texel outside the first centre.
        Vector2 t[3];
        Vector3 p[3];
        for (int k = 0; k < 3; ++k) {
            int v = tree_.corner(slot, k);
            p[k] = toWorld.MultiplyPoint3x4(tree_.vertex(v));
            // Texel centres: the GPU shows uv u at texel position u * W - 0.5.
            t[k] = Vector2(uvs[v].x * W - 0.5f, uvs[v].y * H - 0.5f);
        }
        changed |= PaintRaster::Triangle(texture, brush, vol, t, p, serial);
    }
    return changed;
}

bool PaintableMesh::Paint(const PaintBrush& brush, const RaycastHit& hit, int groupMask) {
    if (!hit.collider) return false;
    auto* mc = dynamic_cast<MeshCollider*>(hit.collider.get());
    Mesh* m = sourceMesh();
    // The hit's triangle and coordinates are usable only if the collider has this very mesh and
    // sits on this object; another object may share the mesh at a different place. Any other
    // collider gives just a point and a normal.
    if (mc && m && mc->sharedMesh().get() == m && hit.triangleIndex >= 0 && mc->gameObject() == gameObject()) {
        // The collider is this mesh: its triangle and coordinates are ours.
        MeshHit mh;
        mh.triangle = hit.triangleIndex;
        mh.point = hit.point;
        mh.normal = hit.normal;
        mh.barycentric = hit.barycentricCoordinate;
        mh.uv = uvChannel == 1 ? hit.textureCoord2 : hit.textureCoord;
        mh.distance = hit.distance;
        return PaintAtHit(brush, mh, groupMask);
    }
    return PaintAtPoint(brush, hit.point, groupMask, hit.normal);
}

// Returns a copy in reverse of the system's order, so changes to that list do not disturb a
// caller's loop. Empty without a world or paint system.
std::vector<PaintableMesh*> PaintableMesh::Enabled() {
    World* w = World::Current();
    auto* s = w ? w->FindSystem<PaintSystem>() : nullptr;
    if (!s) return {};
    const auto& all = s->paintables();
    return std::vector<PaintableMesh*>(all.rbegin(), all.rend());
}

PaintPick PaintableMesh::PickBetween(const Vector3& start, const Vector3& end, int layerMask) {
    PaintPick pick;
    Vector3 seg = end - start;
    float d = seg.magnitude();
    // Written as a negation so that a NaN length is refused along with zero.
    if (!(d > 0.f) || !std::isfinite(d)) return pick;
    Vector3 dir = seg / d;
    RaycastHit ph;
    if (Physics::Raycast(start, dir, ph, d, layerMask)) {
        pick.physicsHit = true;
        pick.physics = ph;
        // The physics hit shortens the segment, so meshes behind it are not picked.
        d = ph.distance;
        if (ph.collider) pick.paintable = ph.collider->GetComponent<PaintableMesh>();
    }
    for (PaintableMesh* p : Enabled()) {
        if (!p->InMask(layerMask) || !p->Refresh()) continue;
        // A little past the physics hit, so the surface that collider stands for is still found.
        float reach = d * (1.f + 1e-4f) + 1e-4f;
        // With a physics hit at d = 10 the ray runs to 10.0011.
        Vector3 farEnd = start + dir * reach;
        Matrix4x4 toLocal = p->transform()->worldToLocalMatrix();
        TriangleTree::Hit local;
        if (!p->tree_.Raycast(toLocal.MultiplyPoint3x4(start), toLocal.MultiplyPoint3x4(farEnd), local)) continue;
        MeshHit mh;
        if (!p->Fill(local, mh, start, reach)) continue;
        pick.paintable = p;
        pick.triangleHit = true;
        pick.hit = mh;
        // The local fraction holds in world space too, as an affine transform keeps ratios along a
        // line. Later meshes are tested only up to this hit, plus the small margin.
        d = reach * local.fraction;
    }
    if (pick.triangleHit) {
        // Fill measured the fraction against the shortened reach; this puts it back on the whole
        // segment. A hit 5 along a segment of 20 becomes 0.25.
        pick.hit.fraction = pick.hit.distance / seg.magnitude();
        // The physics hit belongs to the pick only when it was on the same object.
        if (pick.physicsHit &&
            (!pick.physics.collider || pick.physics.collider->gameObject() != pick.paintable->gameObject()))
            pick.physicsHit = false;
    }
    return pick;
}

// Paints the triangle hit if there is one and otherwise falls back to the physics hit. The pick
// reports what was hit, not whether a texel changed.
PaintPick PaintableMesh::PaintBetweenNearest(const PaintBrush& brush, const Vector3& start, const Vector3& end,
                                             int layerMask, int groupMask) {
    PaintPick pick = PickBetween(start, end, layerMask);
    if (!pick) return pick;
    if (pick.triangleHit)
        pick.paintable->PaintAtHit(brush, pick.hit, groupMask);
    else if (pick.physicsHit)
        pick.paintable->Paint(brush, pick.physics, groupMask);
    return pick;
}

// Makes no physics query, so colliders do not block the segment. The result counts hits, not
// changed textures: three hits on one mesh add three, even if the group mask matches no layer.
int PaintableMesh::PaintBetweenAll(const PaintBrush& brush, const Vector3& start, const Vector3& end, int layerMask,
                                   int groupMask) {
    int painted = 0;
    float length = (end - start).magnitude();
    if (!(length > 0.f)) return 0;
    std::vector<TriangleTree::Hit> hits;
    for (PaintableMesh* p : Enabled()) {
        if (!p->InMask(layerMask) || !p->Refresh()) continue;
        Matrix4x4 toLocal = p->transform()->worldToLocalMatrix();
        p->tree_.RaycastAll(toLocal.MultiplyPoint3x4(start), toLocal.MultiplyPoint3x4(end), hits);
        for (const auto& local : hits) {
            MeshHit mh;
            if (!p->Fill(local, mh, start, length)) continue;
            p->PaintAtHit(brush, mh, groupMask);
            ++painted;
        }
    }
    return painted;
}

}  // namespace engine
