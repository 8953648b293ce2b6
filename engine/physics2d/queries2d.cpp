/*
 * Answers 2D physics queries by turning world-unit arguments into Box2D shapes, rays and
 * transforms, and turning the results back into world units. The public static methods are thin
 * wrappers that resolve the current world through W(), and the searching is done mostly by the
 * helpers in the unnamed namespace. Each search calls Flush on the world first, gathers
 * candidates, and filters them by Accepts. Ray and cast results then pass through Finish, which
 * orders them by distance and leaves one per collider, while overlap results keep the order of
 * discovery. Box2D coordinates are world units times scale(), so every crossing multiplies or
 * divides by it.
 */
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/physics2d/world2d.h"

namespace engine {

namespace {

constexpr float kRad = 3.14159265358979f / 180.f;

// Looks the world up on each call, so a query follows whichever World is current at that moment.
Physics2DWorld& W() { return Physics2D::world(); }

// Keeps the nearest hit per collider, then sorts nearest first.
void Finish(std::vector<RaycastHit2D>& hits, bool all) {
    // Sorting has to come first: the loop below keeps the first hit it meets for a collider, which
    // is the nearest only in sorted order. The sort is stable, so hits at equal distance stay in
    // the order they were found.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    std::vector<RaycastHit2D> unique;
    for (auto& h : hits) {
        bool seen = false;
        for (auto& u : unique)
            if (u.collider.get() == h.collider.get()) seen = true;
        if (!seen) unique.push_back(h);
        // For a single-result query the first hit after sorting is the answer, so the rest need no
        // duplicate check.
        if (!all && !unique.empty()) break;
    }
    hits = std::move(unique);
}

// Returns a length in world units that stays within 1e6 once multiplied by scale. With scale 2 the
// cap is 500000, so an infinite distance becomes 500000 units. Negative distances become 0, and
// NaN is not finite, so it also gives the cap.
float CappedDistance(float distance, float scale) {
    float cap = 1e6f / scale;
    return std::isfinite(distance) ? std::min(std::max(distance, 0.f), cap) : cap;
}

// Collects hits in two passes, first the colliders that contain the origin, then those the ray
// enters from outside. Both go into one list, so a collider with several fixtures can appear more
// than once until Finish reduces it. A zero direction gives no hits at all, even when the origin
// lies inside a collider.
std::vector<RaycastHit2D> RayHits(Vector2 origin, Vector2 direction, float distance, int mask, float minDepth,
                                  float maxDepth, bool all) {
    Physics2DWorld& w = W();
    w.Flush();
    std::vector<RaycastHit2D> hits;
    Vector2 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0) return hits;
    const float s = w.scale();
    const float length = CappedDistance(distance, s);

    // Colliders containing the origin: reported at distance 0 or ignored altogether.
    std::vector<Collider2D*> inside;
    b2Vec2 o(origin.x * s, origin.y * s);
    // QueryAABB takes world units but TestPoint takes scaled ones, hence both origin and o. The
    // box test is only a coarse filter, and TestPoint decides whether the fixture really holds the
    // point.
    w.QueryAABB(origin, origin, [&](b2Fixture* f) {
        Collider2D* c = Physics2DWorld::ColliderOf(f);
        if (c && w.Accepts(c, mask, minDepth, maxDepth) && f->TestPoint(o)) inside.push_back(c);
        return true;
    });
    if (w.queriesStartInColliders) {
        for (auto* c : inside) {
            RaycastHit2D h;
            h.point = h.centroid = origin;
            // There is no surface crossing at distance 0, so the normal simply faces back along
            // the ray.
            h.normal = -dir;
            h.collider = c;
            h.rigidbody = c->attachedRigidbody();
            hits.push_back(h);
        }
    }
    // Box2D asserts on a zero-length ray, so with length 0 only the containing colliders are
    // reported.
    if (length > 0) {
        struct Callback : b2RayCastCallback {
            Physics2DWorld* w;
            std::vector<Collider2D*>* inside;
            std::vector<RaycastHit2D>* hits;
            int mask;
            float minDepth, maxDepth, length, scale;
            bool startIn;
            Vector2 origin, dir;
            // The return value steers Box2D: -1 skips the fixture, 0 would stop the cast, a
            // fraction would shorten the ray, and 1 carries on at full length.
            float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
                Collider2D* c = Physics2DWorld::ColliderOf(f);
                if (!c || !w->Accepts(c, mask, minDepth, maxDepth)) return -1;
                // These colliders were settled by the first pass, either recorded at distance 0 or
                // left out on purpose. Neither return value clips the ray, so colliders behind
                // them are still found.
                if (std::find(inside->begin(), inside->end(), c) != inside->end()) return startIn ? 1 : -1;
                RaycastHit2D h;
                h.point = h.centroid = Vector2(p.x / scale, p.y / scale);
                h.normal = Vector2(n.x, n.y);
                // Box2D reports how far along the ray the hit lies, from 0 to 1. A fraction of
                // 0.25 on a length of 10 is a distance of 2.5 world units.
                h.distance = fraction * length;
                h.collider = c;
                hits->push_back(h);
                // Box2D does not report fixtures in order of distance, so every hit is gathered
                // and Finish picks the nearest, even for a single-result query.
                return 1;
            }
        } cb;
        cb.w = &w;
        cb.inside = &inside;
        cb.hits = &hits;
        cb.mask = mask;
        cb.minDepth = minDepth;
        cb.maxDepth = maxDepth;
        cb.length = length;
        cb.scale = s;
        cb.startIn = w.queriesStartInColliders;
        Vector2 end = origin + dir * length;
        w.native().RayCast(&cb, o, b2Vec2(end.x * s, end.y * s));
    }
    for (auto& h : hits) {
        h.fraction = length > 0 ? h.distance / length : 0;
        if (Collider2D* c = h.collider.get()) h.rigidbody = c->attachedRigidbody();
    }
    Finish(hits, all);
    return hits;
}

// Sweeps a shape along a direction. The shape must already be scaled, while origin and distance
// are in world units. Fixtures touching the shape at its start are handled apart from those it
// meets on the way.
std::vector<RaycastHit2D> CastHits(const b2Shape& shape, Vector2 origin, float angleDeg, Vector2 direction,
                                   float distance, int mask, bool all) {
    Physics2DWorld& w = W();
    w.Flush();
    std::vector<RaycastHit2D> hits;
    Vector2 dir = direction.normalized();
    const float s = w.scale();
    // Unlike a ray, a cast with zero direction is still useful: length becomes 0 and only the
    // overlap test at the start position runs.
    const float length = dir.sqrMagnitude() > 0 ? CappedDistance(distance, s) : 0.f;
    b2Transform xf(b2Vec2(origin.x * s, origin.y * s), b2Rot(angleDeg * kRad));
    b2Vec2 translation(dir.x * length * s, dir.y * length * s);
    b2AABB start, end;
    shape.ComputeAABB(&start, xf, 0);
    // Combining the boxes at the start and the end of the sweep covers the whole path, so no
    // fixture the shape could touch is missed by the broad query.
    end = start;
    end.lowerBound += translation;
    end.upperBound += translation;
    start.Combine(end);
    std::vector<Collider2D*> excluded;
    auto visit = [&](b2Fixture* f) {
        Collider2D* c = Physics2DWorld::ColliderOf(f);
        if (!c || !w.Accepts(c, mask, -Physics2D::Infinity, Physics2D::Infinity)) return true;
        const b2Transform& fx = f->GetBody()->GetTransform();
        RaycastHit2D h;
        h.collider = c;
        // Overlap is tested before the sweep so that a fixture touched at the start gets distance
        // 0, or excludes its collider, instead of depending on what the sweep would report.
        if (b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, fx)) {
            if (!w.queriesStartInColliders) {
                excluded.push_back(c);
                return true;
            }
            h.point = h.centroid = origin;
            h.normal = -dir;
            h.distance = 0;
            hits.push_back(h);
            return true;
        }
        if (length <= 0) return true;
        b2ShapeCastInput in;
        // The fixture is proxy A and stays still while the cast shape is proxy B and moves. That
        // makes lambda the share of the translation covered at contact, so lambda times length is
        // the distance in world units.
        in.proxyA.Set(f->GetShape(), 0);
        in.proxyB.Set(&shape, 0);
        in.transformA = fx;
        in.transformB = xf;
        in.translationB = translation;
        b2ShapeCastOutput out;
        if (!b2ShapeCast(&out, &in) || out.lambda > 1) return true;
        Vector2 n(out.normal.x, out.normal.y);
        // Makes the normal face against the motion. For a cast along (1, 0), a normal of (1, 0)
        // becomes (-1, 0).
        if (Vector2::Dot(n, dir) > 0) n = -n;
        h.distance = out.lambda * length;
        h.point = Vector2(out.point.x / s, out.point.y / s);
        h.normal = n;
        // The centroid is where the cast shape's origin sits at contact, whereas point is the
        // place where the surfaces touch.
        h.centroid = origin + dir * h.distance;
        hits.push_back(h);
        return true;
    };
    w.QueryAABB(Vector2(start.lowerBound.x / s, start.lowerBound.y / s),
                Vector2(start.upperBound.x / s, start.upperBound.y / s), visit);
    // Exclusion applies to the whole collider, not just the overlapping fixture. It must wait
    // until the query ends, because another fixture of the same collider may have added a hit
    // before the overlapping one was visited.
    std::erase_if(hits, [&](const RaycastHit2D& h) {
        return std::find(excluded.begin(), excluded.end(), h.collider.get()) != excluded.end();
    });
    for (auto& h : hits) {
        h.fraction = length > 0 ? h.distance / length : 0;
        h.rigidbody = h.collider->attachedRigidbody();
    }
    Finish(hits, all);
    return hits;
}

// Expects shape and transform in scaled units. With all false the result holds at most one
// collider, the first one found, which need not be the nearest.
std::vector<Collider2D*> OverlapShape(const b2Shape& shape, const b2Transform& xf, int mask, bool all) {
    Physics2DWorld& w = W();
    w.Flush();
    std::vector<Collider2D*> out;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    const float s = w.scale();
    w.QueryAABB(Vector2(box.lowerBound.x / s, box.lowerBound.y / s),
                Vector2(box.upperBound.x / s, box.upperBound.y / s), [&](b2Fixture* f) {
                    Collider2D* c = Physics2DWorld::ColliderOf(f);
                    if (!c || !w.Accepts(c, mask, -Physics2D::Infinity, Physics2D::Infinity)) return true;
                    // A collider with several fixtures is listed once, and checking this first
                    // saves a repeated overlap test.
                    if (std::find(out.begin(), out.end(), c) != out.end()) return true;
                    if (b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) out.push_back(c);
                    // Returning false ends the query, which happens as soon as a single-result
                    // search has its collider.
                    return all || out.empty();
                });
    return out;
}

// Halves the size because SetAsBox takes half extents. Negative sizes count as positive, and a
// flat side is raised to b2_linearSlop so the box keeps some area: size (2, 0) at scale 1 gives
// half extents of 1 and b2_linearSlop.
b2PolygonShape Box(Vector2 size, float s) {
    b2PolygonShape box;
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f * s, b2_linearSlop),
                 std::max(std::fabs(size.y) * 0.5f * s, b2_linearSlop));
    return box;
}

// The circle is centred on its own origin, so the caller's transform places it. Zero and negative
// radii become b2_linearSlop.
b2CircleShape Circle(float radius, float s) {
    b2CircleShape c;
    c.m_radius = std::max(radius * s, b2_linearSlop);
    return c;
}

// Treats each collider as lying flat on the plane at its transform's z and checks where the ray
// crosses that plane. It walks every collider instead of using the broad query, so its cost grows
// with their number.
std::vector<RaycastHit2D> RayIntersections(const Ray& ray, float distance, int mask, bool all) {
    Physics2DWorld& w = W();
    w.Flush();
    std::vector<RaycastHit2D> hits;
    // A ray running parallel to those planes never crosses them, and the division below would blow
    // up.
    if (std::fabs(ray.direction.z) < 1e-8f) return hits;
    for (Collider2D* c : w.colliders()) {
        if (!w.Accepts(c, mask, -Physics2D::Infinity, Physics2D::Infinity)) continue;
        float z = c->transform()->position().z;
        // Measured in multiples of ray.direction. From z = -10 with direction z = 1, a collider at
        // z = 0 gives t = 10. A negative t lies behind the ray's origin, and an infinite distance
        // sets no upper limit.
        float t = (z - ray.origin.z) / ray.direction.z;
        if (t < 0 || t > distance) continue;
        Vector3 p = ray.GetPoint(t);
        if (!c->OverlapPoint(Vector2(p.x, p.y))) continue;
        RaycastHit2D h;
        h.point = h.centroid = Vector2(p.x, p.y);
        h.normal = Vector2(-ray.direction.x, -ray.direction.y).normalized();
        h.distance = t;
        h.collider = c;
        h.rigidbody = c->attachedRigidbody();
        hits.push_back(h);
    }
    Finish(hits, all);
    return hits;
}

}  // namespace

// Without a current World, calls fall back to one shared static instance, so callers always get a
// valid reference. Settings made on it stay with it.
Physics2DWorld& Physics2D::world() {
    if (World* w = World::Current()) return w->System<Physics2DWorld>();
    static Physics2DWorld orphan;
    return orphan;
}

Vector2 Physics2D::gravity() { return W().gravity(); }
void Physics2D::SetGravity(Vector2 g) { W().SetGravity(g); }
bool Physics2D::queriesStartInColliders() { return W().queriesStartInColliders; }
void Physics2D::SetQueriesStartInColliders(bool on) { W().queriesStartInColliders = on; }
bool Physics2D::queriesHitTriggers() { return W().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool on) { W().queriesHitTriggers = on; }
int Physics2D::velocityIterations() { return W().velocityIterations; }
// At least one iteration is kept, whatever value is passed.
void Physics2D::SetVelocityIterations(int n) { W().velocityIterations = std::max(1, n); }
int Physics2D::positionIterations() { return W().positionIterations; }
void Physics2D::SetPositionIterations(int n) { W().positionIterations = std::max(1, n); }
float Physics2D::lengthScale() { return W().scale(); }
void Physics2D::SetLengthScale(float metersPerUnit) { W().SetLengthScale(metersPerUnit); }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { W().IgnoreLayerCollision(a, b, ignore); }
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    // Layers run from 0 to 31. A pair outside that range is reported as not ignored, without
    // asking the world.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !W().LayersCollide(a, b);
}
void Physics2D::SetLayerCollisionMask(int layer, int mask) { W().SetLayerMask(layer, mask); }
int Physics2D::GetLayerCollisionMask(int layer) { return layer < 0 || layer > 31 ? 0 : W().LayerMask(layer); }
void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) { W().IgnoreCollision(a, b, ignore); }
bool Physics2D::GetIgnoreCollision(Collider2D* a, Collider2D* b) { return W().IgnoresCollision(a, b); }

void Physics2D::Simulate(float step) { W().Step(step); }
bool Physics2D::autoSimulation() { return W().autoSimulation; }
void Physics2D::SetAutoSimulation(bool on) { W().autoSimulation = on; }
void Physics2D::SyncTransforms() { W().SyncTransforms(); }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int mask, float minDepth,
                                float maxDepth) {
    auto hits = RayHits(origin, direction, distance, mask, minDepth, maxDepth, false);
    return hits.empty() ? RaycastHit2D{} : hits[0];
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int mask,
                                                float minDepth, float maxDepth) {
    return RayHits(origin, direction, distance, mask, minDepth, maxDepth, true);
}

// Writes the nearest hits that fit and returns how many were written. Entries past that count keep
// their old contents, so callers must read only up to the returned value.
int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results, float distance,
                               int mask) {
    auto hits = RayHits(origin, direction, distance, mask, -Infinity, Infinity, true);
    size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

// The segment's own length is the ray's limit, so fraction runs from 0 at start to 1 at end. From
// (0, 0) to (3, 4) the length is 5, and a hit at distance 2.5 has fraction 0.5. Equal end points
// give a zero direction and so no hit.
RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int mask) {
    return Raycast(start, end - start, (end - start).magnitude(), mask);
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, int mask) {
    return RaycastAll(start, end - start, (end - start).magnitude(), mask);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int mask) {
    // Rotation makes no difference to a circle centred on its origin, so the angle is 0.
    auto hits = CastHits(Circle(radius, W().scale()), origin, 0, direction, distance, mask, false);
    return hits.empty() ? RaycastHit2D{} : hits[0];
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   int mask) {
    return CastHits(Circle(radius, W().scale()), origin, 0, direction, distance, mask, true);
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                                int mask) {
    auto hits = CastHits(Box(size, W().scale()), origin, angle, direction, distance, mask, false);
    return hits.empty() ? RaycastHit2D{} : hits[0];
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance, int mask) {
    return CastHits(Box(size, W().scale()), origin, angle, direction, distance, mask, true);
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int mask) {
    auto hits = RayIntersections(ray, distance, mask, false);
    return hits.empty() ? RaycastHit2D{} : hits[0];
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance, int mask) {
    return RayIntersections(ray, distance, mask, true);
}

// Runs the full search and takes the first collider found, which implies no order by depth or
// distance.
Collider2D* Physics2D::OverlapPoint(Vector2 point, int mask, float minDepth, float maxDepth) {
    auto all = OverlapPointAll(point, mask, minDepth, maxDepth);
    return all.empty() ? nullptr : all[0];
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int mask, float minDepth, float maxDepth) {
    Physics2DWorld& w = W();
    w.Flush();
    std::vector<Collider2D*> out;
    const float s = w.scale();
    b2Vec2 p(point.x * s, point.y * s);
    w.QueryAABB(point, point, [&](b2Fixture* f) {
        Collider2D* c = Physics2DWorld::ColliderOf(f);
        if (c && w.Accepts(c, mask, minDepth, maxDepth) && std::find(out.begin(), out.end(), c) == out.end() &&
            f->TestPoint(p))
            out.push_back(c);
        return true;
    });
    return out;
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int mask) {
    const float s = W().scale();
    auto out = OverlapShape(Circle(radius, s), b2Transform(b2Vec2(point.x * s, point.y * s), b2Rot(0)), mask, false);
    return out.empty() ? nullptr : out[0];
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int mask) {
    const float s = W().scale();
    return OverlapShape(Circle(radius, s), b2Transform(b2Vec2(point.x * s, point.y * s), b2Rot(0)), mask, true);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int mask) {
    const float s = W().scale();
    auto out =
        OverlapShape(Box(size, s), b2Transform(b2Vec2(point.x * s, point.y * s), b2Rot(angle * kRad)), mask, false);
    return out.empty() ? nullptr : out[0];
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int mask) {
    const float s = W().scale();
    return OverlapShape(Box(size, s), b2Transform(b2Vec2(point.x * s, point.y * s), b2Rot(angle * kRad)), mask, true);
}

// Accepts any two opposite corners. For (3, 1) and (1, 5) the centre is (2, 3) and the size (2,
// 4), the same as with the corners swapped.
Collider2D* Physics2D::OverlapArea(Vector2 a, Vector2 b, int mask) {
    return OverlapBox((a + b) * 0.5f, Vector2(std::fabs(b.x - a.x), std::fabs(b.y - a.y)), 0, mask);
}

std::vector<Collider2D*> Physics2D::OverlapAreaAll(Vector2 a, Vector2 b, int mask) {
    return OverlapBoxAll((a + b) * 0.5f, Vector2(std::fabs(b.x - a.x), std::fabs(b.y - a.y)), 0, mask);
}

}  // namespace engine
