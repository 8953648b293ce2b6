/*
 * Turns collider components into the circles, convex polygons and edge segments that the Box2D
 * world builds fixtures from, and answers overlap and touch questions from those fixtures. Setters
 * store a value and mark the collider dirty; the geometry is rebuilt later through BuildShapes.
 * Polygon outlines go through Decompose first, which yields convex pieces of at most eight
 * corners. The queries here call Flush before they read fixtures or the body, so pending edits
 * count. Fixture coordinates are world units times the world's scale, so points are multiplied on
 * the way in and bounds divided on the way out.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics2d/world2d.h"

namespace engine {

namespace {

// Twice the signed area of triangle o, a, b: positive when the turn from a to b about o is
// counter-clockwise, zero when the three are in line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for a counter-clockwise outline. The corners (0,0), (1,0), (1,1), (0,1)
// give 1, the same corners reversed give -1, and an empty list gives 0.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Expects counter-clockwise order, since a right turn counts as a dent. The small negative
// tolerance lets nearly straight corners pass despite rounding.
bool IsConvex(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -1e-9f) return false;
    return true;
}

// Strict test for a counter-clockwise triangle: a point on an edge or a corner counts as outside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) > 0 && Cross(b, c, p) > 0 && Cross(c, a, p) > 0;
}

// Splits a simple outline into convex pieces of at most eight corners: ear clipping, then merging
// neighbouring pieces while the union stays convex.
std::vector<std::vector<Vector2>> Decompose(std::vector<Vector2> pts) {
    std::vector<std::vector<Vector2>> out;
    // Drop repeated and collinear corners.
    for (bool changed = true; changed && pts.size() >= 3;) {
        // An erase changes the neighbours of the corners around it, so the scan starts again after
        // each one until a full pass removes nothing.
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            Vector2 prev = pts[(i + pts.size() - 1) % pts.size()], cur = pts[i], next = pts[(i + 1) % pts.size()];
            // Both tests below compare squared lengths or areas, so scaling them by the squared
            // neighbour distance makes them independent of the outline's size. The lower bound
            // keeps the scale above zero when prev and next coincide.
            float scale = std::max((next - prev).sqrMagnitude(), 1e-30f);
            // For (0,0), (1,0), (2,0) the cross product is 0, so the middle corner goes.
            if ((cur - prev).sqrMagnitude() < 1e-14f * scale || std::fabs(Cross(prev, cur, next)) < 1e-7f * scale) {
                pts.erase(pts.begin() + i);
                changed = true;
                break;
            }
        }
    }
    // An outline that collapses to a point or a line gives no pieces, and so no shapes.
    if (pts.size() < 3) return out;
    // The convexity, ear and merge steps below rely on counter-clockwise order.
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    if (IsConvex(pts) && pts.size() <= 8) {
        out.push_back(pts);
        return out;
    }
    std::vector<std::vector<Vector2>> tris;
    std::vector<Vector2> ring = pts;
    // Upper bound on the passes. A pass either removes one corner or leaves the loop, so a ring of
    // 10 needs at most 7 of the 100 allowed.
    int guard = static_cast<int>(ring.size()) * ring.size();
    while (ring.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            size_t ip = (i + ring.size() - 1) % ring.size(), in = (i + 1) % ring.size();
            Vector2 a = ring[ip], b = ring[i], c = ring[in];
            // A reflex or flat corner cannot be an ear.
            if (Cross(a, b, c) <= 0) continue;
            bool ear = true;
            // Another ring corner inside the triangle means that cutting here would cross the
            // outline.
            for (size_t k = 0; k < ring.size() && ear; ++k)
                if (k != ip && k != i && k != in && InTriangle(ring[k], a, b, c)) ear = false;
            if (!ear) continue;
            tris.push_back({a, b, c});
            ring.erase(ring.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-intersecting outline: keep what was clipped
    }
    // The last three corners are a piece of their own, kept if they still turn counter-clockwise.
    if (ring.size() == 3 && Cross(ring[0], ring[1], ring[2]) > 0) tris.push_back(ring);
    // Merge pieces that share an edge while the result stays convex.
    for (bool merged = true; merged;) {
        // A merge changes the list and the piece at i, so the search restarts from the first pair
        // after each one.
        merged = false;
        for (size_t i = 0; i < tris.size() && !merged; ++i) {
            for (size_t j = i + 1; j < tris.size() && !merged; ++j) {
                auto& A = tris[i];
                auto& Bp = tris[j];
                // The shared edge's two corners are in both pieces, hence the minus two: two
                // triangles make 4 corners, 5 and 5 make 8 and may merge, 6 and 5 make 9 and may
                // not. Eight is Box2D's default limit for a polygon.
                if (A.size() + Bp.size() - 2 > 8) continue;
                for (size_t ai = 0; ai < A.size() && !merged; ++ai) {
                    Vector2 a0 = A[ai], a1 = A[(ai + 1) % A.size()];
                    for (size_t bi = 0; bi < Bp.size(); ++bi) {
                        // Both pieces run counter-clockwise, so a shared edge appears in opposite
                        // directions. Comparing corners directly works because they are copies of
                        // the same outline points, not recomputed values.
                        if (Bp[bi] != a1 || Bp[(bi + 1) % Bp.size()] != a0) continue;
                        std::vector<Vector2> u;
                        // Walks A up to the shared edge, goes round Bp's other corners, then
                        // finishes A. With A = a, b, c and Bp = b, a, d sharing the edge a-b, the
                        // union is a, d, b, c.
                        for (size_t k = 0; k <= ai; ++k) u.push_back(A[k]);
                        for (size_t k = 2; k < Bp.size(); ++k) u.push_back(Bp[(bi + k) % Bp.size()]);
                        for (size_t k = ai + 1; k < A.size(); ++k) u.push_back(A[k]);
                        // Leaves just the search through Bp's edges; A's next edge is still tried.
                        if (!IsConvex(u)) break;
                        // A must be written before the erase. Since j is greater than i, A's
                        // reference survives the erase, but Bp's does not and must not be used
                        // after it.
                        A = std::move(u);
                        tris.erase(tris.begin() + j);
                        merged = true;
                        break;
                    }
                }
            }
        }
    }
    return tris;
}

}  // namespace

// ---------------------------------------------------------------- Collision2D and hits

GameObject* Collision2D::gameObject() const {
    Collider2D* c = collider.get();
    return c ? c->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
    Collider2D* c = collider.get();
    return c ? c->transform() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    // The body comes first, so a hit on a collider mounted on a child object reports the body's
    // transform. The collider's own is the fallback for static geometry.
    if (Rigidbody2D* rb = rigidbody.get()) return rb->transform();
    Collider2D* c = collider.get();
    return c ? c->transform() : nullptr;
}

// ---------------------------------------------------------------- Collider2D

Collider2D::Collider2D(const Collider2D& o)
    : Behaviour(o), isTrigger_(o.isTrigger_), offset_(o.offset_), density_(o.density_), material_(o.material_) {}

Collider2D::~Collider2D() {
    // Register was given a raw pointer to this object, so a collider that is still registered has
    // to be taken out before its memory goes.
    if (world_) world_->Unregister(this);
}

Physics2DWorld* Collider2D::system() const { return world_; }

void Collider2D::OnEnable() { gameObject()->world()->System<Physics2DWorld>().Register(this); }

void Collider2D::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Collider2D::MarkShapeDirty() {
    // Outside a world there are no fixtures to refresh; the fields hold the new values until the
    // collider is registered.
    if (world_) world_->MarkDirty(this);
}

void Collider2D::SetIsTrigger(bool on) {
    // Setting the same value must not go further, since the new serial below would restart
    // contacts that have not changed.
    if (on == isTrigger_) return;
    isTrigger_ = on;
    if (world_) {
        // The new serial makes the collider count as newly registered, so contacts begun under the
        // old trigger state are not carried over to the new one.
        serial_ = world_->NewSerial();
        MarkShapeDirty();
    }
}

void Collider2D::SetOffset(Vector2 o) {
    offset_ = o;
    MarkShapeDirty();
}

void Collider2D::SetDensity(float d) {
    // Negative densities become 0.
    density_ = std::max(0.f, d);
    MarkShapeDirty();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) {
    // There is no check for an unchanged pointer on purpose of the contract: giving a collider the
    // same material again is how edits to the shared object reach its fixtures.
    material_ = std::move(m);
    MarkShapeDirty();
}

// Without a material these match the defaults of PhysicsMaterial2D.
float Collider2D::friction() const { return material_ ? material_->friction : 0.4f; }
float Collider2D::bounciness() const { return material_ ? material_->bounciness : 0.f; }

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (world_) {
        // body_ is settled by the world's pending work, so it may be out of date until that is
        // flushed.
        world_->Flush();
        return body_;
    }
    // Unregistered colliders have no resolved body, so the nearest one is searched for upwards,
    // starting with the collider's own object.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

Bounds Collider2D::bounds() const {
    Vector3 p = transform()->position();
    // Without a world or without fixtures the result is a zero-size box at the transform's
    // position, not a box at the origin.
    if (!world_) return Bounds(p, Vector3::zero);
    world_->Flush();
    if (fixtures_.empty()) return Bounds(p, Vector3::zero);
    // Starting from the first fixture's box keeps the origin out of the union. Child index 0 is
    // enough because circles, polygons and edges have a single child in Box2D.
    b2AABB box = fixtures_[0]->GetAABB(0);
    for (auto* f : fixtures_) box.Combine(f->GetAABB(0));
    float s = world_->scale();
    Bounds b;
    // Back to world units: at scale 10 a bound of 25 becomes 2.5. Both corners share the
    // transform's z, so the box has no depth.
    b.SetMinMax(Vector3(box.lowerBound.x / s, box.lowerBound.y / s, p.z),
                Vector3(box.upperBound.x / s, box.upperBound.y / s, p.z));
    return b;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!world_) return false;
    world_->Flush();
    float s = world_->scale();
    for (auto* f : fixtures_)
        if (f->TestPoint(b2Vec2(point.x * s, point.y * s))) return true;
    return false;
}

namespace {

template <class Match>
bool Touching(const std::vector<b2Fixture*>& fixtures, Match&& match) {
    // The contact list belongs to the whole body, so it also holds contacts of other colliders on
    // it. Those get a null other and are skipped.
    for (b2Fixture* f : fixtures) {
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            // Box2D keeps a contact as soon as the bounding boxes overlap; this asks whether the
            // shapes really meet.
            if (!c->IsTouching()) continue;
            b2Fixture* other = c->GetFixtureA() == f   ? c->GetFixtureB()
                               : c->GetFixtureB() == f ? c->GetFixtureA()
                                                       : nullptr;
            if (other && match(Physics2DWorld::ColliderOf(other))) return true;
        }
    }
    return false;
}

}  // namespace

bool Collider2D::IsTouching(const Collider2D* other) const {
    if (!world_ || !other || other == this) return false;
    world_->Flush();
    if (Touching(fixtures_, [&](const Collider2D* c) { return c == other; })) return true;
    // Pairs Box2D does not track (no dynamic body): overlap of a trigger.
    if (!isTrigger_ && !other->isTrigger_) return false;
    // Tests the shapes directly, for pairs on two different non-dynamic bodies with at least one
    // trigger. Pairs with a dynamic body were already answered by the contact list.
    for (b2Fixture* f : fixtures_)
        for (b2Fixture* g : other->fixtures_)
            if (f->GetBody() != g->GetBody() && f->GetBody()->GetType() != b2_dynamicBody &&
                g->GetBody()->GetType() != b2_dynamicBody &&
                b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                              g->GetBody()->GetTransform()))
                return true;
    return false;
}

bool Collider2D::IsTouchingLayers(int mask) const {
    if (!world_) return false;
    world_->Flush();
    // Layer 3 matches mask 8, as 8 >> 3 leaves bit 0 set; mask -1 matches every layer. The & 31
    // keeps the shift within the width of an int.
    return Touching(fixtures_,
                    [&](const Collider2D* c) { return c && ((mask >> (c->gameObject()->layer() & 31)) & 1); });
}

// ---------------------------------------------------------------- shapes

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    MarkShapeDirty();
}

void BoxCollider2D::SetEdgeRadius(float r) {
    edgeRadius_ = std::max(0.f, r);
    MarkShapeDirty();
}

void BoxCollider2D::BuildShapes(std::vector<detail::Shape2D>& out) const {
    detail::Shape2D s;
    s.kind = detail::Shape2D::Kind::Polygon;
    Vector2 h = size_ * 0.5f, o = offset();
    // Corners sit half a size from the offset: the default 1 by 1 box without offset spans -0.5 to
    // 0.5 on both axes. The edge radius is passed on separately and does not move them.
    s.points = {o + Vector2(-h.x, -h.y), o + Vector2(h.x, -h.y), o + Vector2(h.x, h.y), o + Vector2(-h.x, h.y)};
    s.radius = edgeRadius_;
    out.push_back(std::move(s));
}

float BoxCollider2D::localSize() const {
    float a = std::fabs(size_.x), b = std::fabs(size_.y);
    // The thinner side decides, unless a side is zero, when the larger one is taken. A 2 by 0.5
    // box with edge radius 0.1 gives 0.7.
    return (a > 0 && b > 0 ? std::min(a, b) : std::max(a, b)) + 2 * edgeRadius_;
}

void CircleCollider2D::SetRadius(float r) {
    radius_ = std::max(0.f, r);
    MarkShapeDirty();
}

void CircleCollider2D::BuildShapes(std::vector<detail::Shape2D>& out) const {
    detail::Shape2D s;
    s.kind = detail::Shape2D::Kind::Circle;
    s.points = {offset()};
    s.radius = radius_;
    out.push_back(std::move(s));
}

void CapsuleCollider2D::SetSize(Vector2 size) {
    size_ = size;
    MarkShapeDirty();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D d) {
    direction_ = d;
    MarkShapeDirty();
}

// Builds a capsule from two end circles and a rectangle between their centres. The default
// vertical 0.5 by 1 has r = 0.25 and half = 0.25: circles at y -0.25 and 0.25, joined by a 0.5 by
// 0.5 rectangle.
void CapsuleCollider2D::BuildShapes(std::vector<detail::Shape2D>& out) const {
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float across = std::fabs(vertical ? size_.x : size_.y);
    float along = std::fabs(vertical ? size_.y : size_.x);
    float r = across * 0.5f;
    // A capsule no longer than it is wide has no straight part and becomes one circle whose
    // diameter is the width across.
    float half = std::max(0.f, along * 0.5f - r);
    Vector2 axis = vertical ? Vector2(0, 1) : Vector2(1, 0);
    Vector2 side = vertical ? Vector2(1, 0) : Vector2(0, 1);
    Vector2 o = offset();
    for (float sign : {-1.f, 1.f}) {
        detail::Shape2D c;
        c.kind = detail::Shape2D::Kind::Circle;
        c.points = {o + axis * (sign * half)};
        c.radius = r;
        out.push_back(std::move(c));
        // With no straight part both circles would coincide, so one is enough.
        if (half <= 0) break;
    }
    if (half > 0) {
        detail::Shape2D box;
        box.kind = detail::Shape2D::Kind::Polygon;
        box.points = {o - axis * half - side * r, o - axis * half + side * r, o + axis * half + side * r,
                      o + axis * half - side * r};
        out.push_back(std::move(box));
    }
}

float CapsuleCollider2D::localSize() const { return std::min(std::fabs(size_.x), std::fabs(size_.y)); }

const std::vector<Vector2> PolygonCollider2D::empty_;

PolygonCollider2D::PolygonCollider2D() { paths_ = {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}}; }

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    // Only the first path is replaced, and it may have been removed by SetPathCount(0).
    if (paths_.empty()) paths_.resize(1);
    paths_[0] = std::move(points);
    MarkShapeDirty();
}

void PolygonCollider2D::SetPathCount(int count) {
    // A negative count clears the paths. Added paths are empty and give no shapes until they are
    // filled.
    paths_.resize(std::max(0, count));
    MarkShapeDirty();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) {
        Log::Error("[PolygonCollider2D] path index out of range");
        // The shared empty list lets the method return a reference even for a bad index.
        // References to real paths last until the paths are next changed.
        return empty_;
    }
    return paths_[index];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) return;
    // Grows the list to reach the index, leaving empty paths in between: index 3 on a single path
    // makes four, with 1 and 2 empty.
    if (index >= pathCount()) paths_.resize(index + 1);
    paths_[index] = std::move(points);
    MarkShapeDirty();
}

int PolygonCollider2D::GetTotalPointCount() const {
    int n = 0;
    for (auto& p : paths_) n += static_cast<int>(p.size());
    return n;
}

void PolygonCollider2D::CreatePrimitive(int sides, Vector2 scale, Vector2 offset) {
    if (sides < 3) {
        Log::Error("[PolygonCollider2D] a primitive needs at least 3 sides");
        return;
    }
    std::vector<Vector2> pts;
    for (int i = 0; i < sides; ++i) {
        // Starts at the top and goes counter-clockwise. Four sides at scale 1 give (0, 0.5),
        // (-0.5, 0), (0, -0.5) and (0.5, 0) around the offset.
        float a = 6.28318530718f * i / sides + 1.57079632679f;
        pts.push_back(offset + Vector2(std::cos(a) * 0.5f * scale.x, std::sin(a) * 0.5f * scale.y));
    }
    // Replaces every existing path, unlike SetPoints.
    paths_ = {std::move(pts)};
    MarkShapeDirty();
}

void PolygonCollider2D::BuildShapes(std::vector<detail::Shape2D>& out) const {
    Vector2 o = offset();
    // Paths are split independently and their pieces added together, so a path inside another adds
    // solid area and does not cut a hole.
    for (auto& path : paths_) {
        std::vector<Vector2> pts;
        for (auto& p : path) pts.push_back(p + o);
        for (auto& piece : Decompose(std::move(pts))) {
            detail::Shape2D s;
            s.kind = detail::Shape2D::Kind::Polygon;
            s.points = std::move(piece);
            out.push_back(std::move(s));
        }
    }
}

float PolygonCollider2D::localSize() const {
    if (paths_.empty() || paths_[0].empty()) return 0;
    Vector2 lo = paths_[0][0], hi = lo;
    for (auto& path : paths_)
        for (auto& p : path) lo = Vector2::Min(lo, p), hi = Vector2::Max(hi, p);
    Vector2 d = hi - lo;
    // The thinner side of the box around the paths, or the longer one when the outline is flat.
    return std::min(d.x, d.y) > 0 ? std::min(d.x, d.y) : std::max(d.x, d.y);
}

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0.f}, {0.5f, 0.f}} {}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    // A rejected list leaves the old points in place, so there is at least one segment to build.
    if (points.size() < 2) {
        Log::Error("[EdgeCollider2D] an edge needs at least two points");
        return;
    }
    points_ = std::move(points);
    MarkShapeDirty();
}

void EdgeCollider2D::SetEdgeRadius(float r) {
    edgeRadius_ = std::max(0.f, r);
    MarkShapeDirty();
}

void EdgeCollider2D::BuildShapes(std::vector<detail::Shape2D>& out) const {
    Vector2 o = offset();
    // One shape per segment, so four points give three. Writing i + 1 < size() avoids the unsigned
    // wrap that size() - 1 would have on an empty list.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        detail::Shape2D s;
        s.kind = detail::Shape2D::Kind::Edge;
        s.points = {points_[i] + o, points_[i + 1] + o};
        s.radius = edgeRadius_;
        out.push_back(std::move(s));
    }
}

// Edges are usually walls: they should not pull the world's scale towards their length.
float EdgeCollider2D::localSize() const { return 0; }

}  // namespace engine
