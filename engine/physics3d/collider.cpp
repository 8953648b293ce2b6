/*
 * Turns collider components into Bullet shapes and answers geometric questions about them. Setters
 * store a value and mark the collider dirty; the physics world then calls BuildShape with the
 * absolute scale work left to it, and queries that need built state call Flush first so pending
 * edits are included. ClosestPoint takes another path: it runs on the component's own fields
 * through LocalClosestPoint, so it also works while no world is attached. BuildShape multiplies
 * lengths by units for Bullet, but reports volume in unscaled world units.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics3d/convert.h"
#include "engine/physics3d/world3d.h"
#include "engine/render/mesh.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Bullet's default margin is 0.04 m; small shapes get a margin in proportion to their size.
float MarginFor(float smallestHalfExtent) { return std::clamp(0.1f * smallestHalfExtent, 1e-5f, 0.04f); }

// Finds which feature of the triangle is nearest by testing corners, then edges, then the face;
// each test relies on the earlier ones having failed. Example: a=(0,0,0), b=(2,0,0), c=(0,2,0),
// p=(1,-1,0) gives d1=2, d3=-2 and vc=-8, so edge ab is chosen at 2/(2+2)=0.5, the point (1,0,0).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Past all corner and edge tests, p projects inside the triangle; va, vb and vc become
    // barycentric weights once divided by their sum.
    float denom = 1.f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

// ---------------------------------------------------------------- hits and collisions

GameObject* Collision::gameObject() const {
    Collider* c = collider.get();
    return c ? c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    Collider* c = collider.get();
    return c ? c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

// Prefers the rigidbody's transform, so a hit on a child collider reports the body;
// Collision::transform gives the collider's own transform instead.
Transform* RaycastHit::transform() const {
    if (Rigidbody* rb = rigidbody()) return rb->transform();
    Collider* c = collider.get();
    return c ? c->transform() : nullptr;
}

// ---------------------------------------------------------------- Collider

Collider::Collider(const Collider& o)
    : Behaviour(o), contactOffset(o.contactOffset), isTrigger_(o.isTrigger_), material_(o.material_) {}

// Covers a collider destroyed while world_ is still set, so the world does not keep a pointer to
// it.
Collider::~Collider() {
    if (world_) world_->Unregister(this);
}

void Collider::OnEnable() { gameObject()->world()->System<PhysicsWorld>().Register(this); }

void Collider::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Collider::MarkShapeDirty() {
    if (world_) world_->MarkDirty(this);
}

void Collider::SetIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    if (world_) {
        // Only a real change draws a new serial; setting the same value returns above and keeps
        // both the serial and the shape.
        serial_ = world_->NewSerial();
        MarkShapeDirty();
    }
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> m) {
    material_ = std::move(m);
    // Clearing the flag makes the next material() call copy the new shared material instead of
    // handing it out for editing.
    ownMaterial_ = false;
    MarkShapeDirty();
}

// Copies the material on first access, so edits through the result do not reach other colliders
// sharing it. Later calls return the same copy, and a null material yields a default one.
std::shared_ptr<PhysicMaterial> Collider::material() {
    if (!ownMaterial_) {
        material_ = std::make_shared<PhysicMaterial>(material_ ? *material_ : PhysicMaterial{});
        material_->name += " (Instance)";
        ownMaterial_ = true;
        MarkShapeDirty();
    }
    return material_;
}

Rigidbody* Collider::attachedRigidbody() const {
    if (world_) {
        // body_ and object_ are read only after pending changes are applied.
        world_->Flush();
        if (body_) return body_;
        if (object_) return object_->rb;
        return nullptr;
    }
    // With no world attached, the search starts at this object and climbs the parents, so the
    // nearest Rigidbody wins.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

// Falls back to a zero-size box at the transform's position when there is no world or no built
// shape.
Bounds Collider::bounds() const {
    Vector3 p = transform()->position();
    const btCollisionShape* shape = nullptr;
    btTransform xf;
    if (!world_) return Bounds(p, Vector3::zero);
    world_->Flush();
    if (!world_->ChildWorld(this, shape, xf)) return Bounds(p, Vector3::zero);
    btVector3 lo, hi;
    shape->getAabb(xf, lo, hi);
    float s = world_->scale();
    Bounds b;
    b.SetMinMax(FromBt(lo, s), FromBt(hi, s));
    return b;
}

// Works in a frame with position and rotation removed but scale kept, so distances there equal
// world distances and the nearest point stays nearest after rotating back.
Vector3 Collider::ClosestPoint(const Vector3& point) const {
    const Transform* t = transform();
    Quaternion rot = t->rotation();
    Vector3 local = Quaternion::Inverse(rot) * (point - t->position());
    Vector3 s = t->lossyScale();
    bool inside = false;
    Vector3 q = LocalClosestPoint(local, Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)), inside);
    // An inside point is returned as given, which avoids rounding from the trip through the local
    // frame.
    return inside ? point : t->position() + rot * q;
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& point) const {
    Bounds b = bounds();
    return Vector3::Max(b.min(), Vector3::Min(b.max(), point));
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!world_) return false;
    world_->Flush();
    return world_->RaycastCollider(this, ray, maxDistance, hit);
}

// ---------------------------------------------------------------- box

void BoxCollider::SetCenter(const Vector3& c) {
    center_ = c;
    MarkShapeDirty();
}

void BoxCollider::SetSize(const Vector3& s) {
    size_ = s;
    MarkShapeDirty();
}

// Example: size (2,1,4), scale (1,2,1) and units 0.5 give h=(1,1,2), Bullet half extents
// (0.5,0.5,1), margin 0.04 and volume 16. The 1e-6 floor keeps a flat box valid for Bullet, while
// its volume stays 0.
bool BoxCollider::BuildShape(detail::Shape3D& out, const Vector3& scale, float units) {
    Vector3 h = Vector3::Scale(Vector3(std::fabs(size_.x), std::fabs(size_.y), std::fabs(size_.z)), scale) * 0.5f;
    btVector3 half(std::max(h.x * units, 1e-6f), std::max(h.y * units, 1e-6f), std::max(h.z * units, 1e-6f));
    auto box = std::make_unique<btBoxShape>(half);
    box->setMargin(MarginFor(half[half.minAxis()]));
    out.shape = std::move(box);
    out.local.setIdentity();
    out.local.setOrigin(ToBt(Vector3::Scale(center_, scale), units));
    out.volume = 8 * h.x * h.y * h.z;
    return true;
}

float BoxCollider::localSize() const {
    float m = std::min({std::fabs(size_.x), std::fabs(size_.y), std::fabs(size_.z)});
    // A flat box falls back to its largest side: (2,0,1) gives 2.
    return m > 0 ? m : std::max({std::fabs(size_.x), std::fabs(size_.y), std::fabs(size_.z)});
}

Vector3 BoxCollider::LocalClosestPoint(const Vector3& p, const Vector3& scale, bool& inside) const {
    Vector3 c = Vector3::Scale(center_, scale);
    Vector3 h = Vector3::Scale(Vector3(std::fabs(size_.x), std::fabs(size_.y), std::fabs(size_.z)), scale) * 0.5f;
    Vector3 q = Vector3::Max(c - h, Vector3::Min(c + h, p));
    // A point the clamp leaves unchanged is inside, surface included.
    inside = q == p;
    return q;
}

// ---------------------------------------------------------------- sphere

void SphereCollider::SetCenter(const Vector3& c) {
    center_ = c;
    MarkShapeDirty();
}

void SphereCollider::SetRadius(float r) {
    radius_ = std::max(0.f, r);
    MarkShapeDirty();
}

bool SphereCollider::BuildShape(detail::Shape3D& out, const Vector3& scale, float units) {
    // A sphere cannot stretch, so the largest axis scale sets the radius: 0.5 under (1,3,2)
    // becomes 1.5. The center still scales per axis.
    float r = radius_ * std::max({scale.x, scale.y, scale.z});
    out.shape = std::make_unique<btSphereShape>(std::max(r * units, 1e-6f));
    out.local.setIdentity();
    out.local.setOrigin(ToBt(Vector3::Scale(center_, scale), units));
    out.volume = 4.f / 3.f * kPi * r * r * r;
    return true;
}

Vector3 SphereCollider::LocalClosestPoint(const Vector3& p, const Vector3& scale, bool& inside) const {
    Vector3 c = Vector3::Scale(center_, scale);
    float r = radius_ * std::max({scale.x, scale.y, scale.z});
    Vector3 d = p - c;
    // The center itself counts as inside, so a zero vector is never normalized below.
    inside = d.sqrMagnitude() <= r * r;
    return inside ? p : c + d.normalized() * r;
}

// ---------------------------------------------------------------- capsule

void CapsuleCollider::SetCenter(const Vector3& c) {
    center_ = c;
    MarkShapeDirty();
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = std::max(0.f, r);
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = std::max(0.f, h);
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    MarkShapeDirty();
}

// height_ includes both caps, so halfCore is the distance from the middle to a cap's center.
// Example: radius 0.5, height 2, direction 1 and scale (1,2,3) give r=1.5 and halfCore=2-1.5=0.5.
// It stops at 0 when the caps meet.
void CapsuleCollider::Dimensions(const Vector3& scale, float& r, float& halfCore) const {
    int a = direction_;
    float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
    r = radius_ * across;
    halfCore = std::max(0.f, height_ * scale[a] * 0.5f - r);
}

bool CapsuleCollider::BuildShape(detail::Shape3D& out, const Vector3& scale, float units) {
    float r, hc;
    Dimensions(scale, r, hc);
    // Bullet's capsule height is the distance between cap centers, hence twice hc without the
    // radius.
    float br = std::max(r * units, 1e-6f), bh = hc * units * 2;
    if (hc <= 0)
        out.shape = std::make_unique<btSphereShape>(br);
    else if (direction_ == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(br, bh);
    else if (direction_ == 2)
        out.shape = std::make_unique<btCapsuleShapeZ>(br, bh);
    else
        out.shape = std::make_unique<btCapsuleShape>(br, bh);
    out.local.setIdentity();
    out.local.setOrigin(ToBt(Vector3::Scale(center_, scale), units));
    out.volume = kPi * r * r * (2 * hc) + 4.f / 3.f * kPi * r * r * r;
    return true;
}

Vector3 CapsuleCollider::LocalClosestPoint(const Vector3& p, const Vector3& scale, bool& inside) const {
    float r, hc;
    Dimensions(scale, r, hc);
    Vector3 c = Vector3::Scale(center_, scale);
    Vector3 axis;
    axis[direction_] = 1;
    // Clamping to the core segment reduces the problem to a sphere around s; with hc at 0 it is
    // exactly the sphere case.
    float t = std::clamp(Vector3::Dot(p - c, axis), -hc, hc);
    Vector3 s = c + axis * t;
    Vector3 d = p - s;
    inside = d.sqrMagnitude() <= r * r;
    return inside ? p : s + d.normalized() * r;
}

// ---------------------------------------------------------------- mesh

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    MarkShapeDirty();
}

void MeshCollider::SetConvex(bool on) {
    convex_ = on;
    MarkShapeDirty();
}

bool MeshCollider::BuildShape(detail::Shape3D& out, const Vector3& scale, float units) {
    if (!mesh_ || mesh_->vertexCount() == 0) {
        return false;
    }
    const auto& verts = mesh_->vertices();
    std::vector<int> tris = mesh_->triangles();
    // Indices are checked before any are used, since Bullet reads the raw arrays without range
    // checks.
    for (int i : tris)
        if (i < 0 || i >= static_cast<int>(verts.size())) {
            Log::Error("[MeshCollider] mesh '" + mesh_->name +
                       "' has a triangle index out of range; no collider built");
            return false;
        }
    out.vertices.reserve(verts.size() * 3);
    Vector3 lo = Vector3::positiveInfinity, hi = Vector3::negativeInfinity;
    for (const Vector3& v : verts) {
        // Scale is baked into the vertices, so out.local stays identity and a scale change needs a
        // rebuild.
        Vector3 sv = Vector3::Scale(v, scale);
        lo = Vector3::Min(lo, sv);
        hi = Vector3::Max(hi, sv);
        out.vertices.push_back(sv.x * units);
        out.vertices.push_back(sv.y * units);
        out.vertices.push_back(sv.z * units);
    }
    Vector3 size = hi - lo;
    // The volume is that of the scaled bounding box, not of the mesh, with a floor so a flat mesh
    // does not give 0.
    out.volume = std::max(size.x * size.y * size.z, 1e-12f);
    out.local.setIdentity();
    if (convex_) {
        auto hull = std::make_unique<btConvexHullShape>(out.vertices.data(), static_cast<int>(verts.size()),
                                                        static_cast<int>(3 * sizeof(float)));
        hull->setMargin(MarginFor(0.5f * std::min({size.x, size.y, size.z}) * units));
        // Drops points that do not lie on the hull, making later support queries cheaper.
        hull->optimizeConvexHull();
        out.shape = std::move(hull);
        return true;
    }
    if (tris.size() < 3) {
        Log::Warning("[MeshCollider] mesh '" + mesh_->name + "' has no triangles; no collider built");
        return false;
    }
    out.triangles = std::move(tris);
    out.uv = mesh_->uv();
    out.uv2 = mesh_->uv2();
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(out.triangles.size() / 3);
    // Bullet keeps these pointers rather than copying, so out.triangles and out.vertices must be
    // final here and must live, unresized, as long as the shape.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(out.triangles.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(verts.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(out.vertices.data());
    part.m_vertexStride = 3 * sizeof(float);
    out.meshInterface = std::make_unique<btTriangleIndexVertexArray>();
    out.meshInterface->addIndexedMesh(part, PHY_INTEGER);
    // The shape refers to the mesh interface without owning it, so out holds both.
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.meshInterface.get(), true);
    return true;
}

float MeshCollider::localSize() const {
    if (!mesh_ || mesh_->vertexCount() == 0) return 0;
    Vector3 lo = Vector3::positiveInfinity, hi = Vector3::negativeInfinity;
    for (const Vector3& v : mesh_->vertices()) lo = Vector3::Min(lo, v), hi = Vector3::Max(hi, v);
    Vector3 d = hi - lo;
    float m = std::min({d.x, d.y, d.z});
    return m > 0 ? m : std::max({d.x, d.y, d.z});
}

// Scans every triangle, so cost grows with the mesh. It treats the mesh as a surface without an
// interior: inside stays false, and a point enclosed by the mesh still moves to the nearest face.
// Without a usable triangle, p comes back.
Vector3 MeshCollider::LocalClosestPoint(const Vector3& p, const Vector3& scale, bool& inside) const {
    inside = false;
    if (!mesh_) return p;
    const auto& v = mesh_->vertices();
    std::vector<int> tris = mesh_->triangles();
    Vector3 best = p;
    float bestD = Mathf::Infinity;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        int a = tris[i], b = tris[i + 1], c = tris[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= int(v.size()) || b >= int(v.size()) || c >= int(v.size())) continue;
        Vector3 q =
            ClosestOnTriangle(p, Vector3::Scale(v[a], scale), Vector3::Scale(v[b], scale), Vector3::Scale(v[c], scale));
        float d = (q - p).sqrMagnitude();
        if (d < bestD) bestD = d, best = q;
    }
    return best;
}

}  // namespace engine
