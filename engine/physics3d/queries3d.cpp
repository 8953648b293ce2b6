/*
 * Ray, sphere-cast and overlap queries run through three workers, RayHits, SphereHits and
 * Overlaps, and a thin static facade forwards to them on the current world. A worker first calls
 * Flush, so that queued changes are built and the unit scale is settled, and only then converts
 * its input to Bullet units. The casts take candidates from the broadphase, drop colliders by
 * layer, trigger setting and start overlap, test the rest one by one and sort the hits by
 * distance. The facade also passes settings and stepping on to PhysicsWorld, which holds the
 * state.
 */
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <cmath>

#include "engine/physics3d/convert.h"
#include "engine/physics3d/world3d.h"

namespace engine {

using detail::Object3D;
using detail::Shape3D;

namespace {

// Looked up anew on each call, so a facade call acts on whichever world is current at that moment.
PhysicsWorld& W() { return Physics::world(); }

// Collects the object behind each broadphase box the ray crosses; returning true keeps the search
// going. A crossed box does not mean a hit shape, so RayHits still tests the colliders themselves.
struct Candidates : btBroadphaseRayCallback {
    std::vector<btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct AabbCandidates : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Fills the ray fields that the broadphase reads from its callback. The two points must differ
// because the direction is normalized; RayHits returns on a zero direction or length before it
// gets here.
void PrepareRay(Candidates& cb, const btVector3& from, const btVector3& to) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
        // A zero component gets a huge inverse in place of a division by zero. For a ray from
        // (0,0,0) to (0,0,10) the inverse becomes (large, large, 1).
        cb.m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0;
    }
    // The direction has unit length, so this is the length of the ray in Bullet units, 10 in the
    // example above.
    cb.m_lambda_max = dir.dot(to - from);
}

// Keeps the triangle a ray hit, which the stock callbacks drop.
struct ClosestRay : btCollisionWorld::RayResultCallback {
    btVector3 normal;
    int triangle = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Storing the fraction makes Bullet report a later hit only if it is nearer, so the last
        // call leaves the closest one.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // The normal may come in the object's local space, and then needs the object's rotation
        // before anyone can use it.
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A convex shape comes without shape info; -1 then tells RaycastCollider that there is no
        // triangle to look up.
        triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
};

// An object stands either for one collider of its own or for a body with a list of them. Null, as
// for a Bullet object with nothing attached, gives an empty list.
std::vector<Collider*> CollidersOf(const Object3D* o) {
    if (!o) return {};
    if (o->collider) return {o->collider};
    return o->children;
}

// The stable sort keeps hits at equal distance in the order they were found. With distances 4, 1
// and 2 the result is 1, 2, 4, or just 1 when a single hit is wanted.
void SortNearest(std::vector<RaycastHit>& hits, bool all) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    if (!all && hits.size() > 1) hits.resize(1);
}

// Limits a query to 1e6 Bullet units, given back in engine units: at scale 0.01 the cap is 1e8.
// Infinity and NaN become the cap, since an infinite end point could not be used in the ray
// arithmetic, and a negative distance becomes 0.
float Capped(float distance, float scale) {
    float cap = 1e6f / scale;
    return std::isfinite(distance) ? std::clamp(distance, 0.f, cap) : cap;
}

// Texture coordinates of a mesh hit from the barycentric position in the hit triangle.
void FillTriangle(const Shape3D& shape, const btTransform& world, int triangle, const btVector3& point,
                  RaycastHit& hit) {
    if (triangle < 0) return;
    // Triangles take three indices each: triangle 2 starts at index 6, and the list must reach
    // index 8 for it to be read.
    size_t t = size_t(triangle) * 3;
    if (t + 2 >= shape.triangles.size()) return;
    int i0 = shape.triangles[t], i1 = shape.triangles[t + 1], i2 = shape.triangles[t + 2];
    auto vertex = [&](int i) {
        return btVector3(shape.vertices[3 * i], shape.vertices[3 * i + 1], shape.vertices[3 * i + 2]);
    };
    // The vertices are in the shape's own space, so the world hit point has to be brought there
    // first.
    btVector3 p = world.inverse() * point;
    btVector3 a = vertex(i0), b = vertex(i1), c = vertex(i2);
    btVector3 v0 = b - a, v1 = c - a, v2 = p - a;
    float d00 = v0.dot(v0), d01 = v0.dot(v1), d11 = v1.dot(v1), d20 = v2.dot(v0), d21 = v2.dot(v1);
    // Solves p = a + v * v0 + w * v1 by dot products. With a (0,0,0), b (1,0,0), c (0,1,0) and p
    // (0.25,0.5,0), denom is 1, v is 0.25, w is 0.5 and u is the remaining 0.25.
    float denom = d00 * d11 - d01 * d01;
    // Corners on one line span no area and would divide by almost zero; the hit then keeps its
    // default triangle fields.
    if (std::fabs(denom) < 1e-30f) return;
    float v = (d11 * d20 - d01 * d21) / denom;
    float w = (d00 * d21 - d01 * d20) / denom;
    float u = 1 - v - w;
    hit.triangleIndex = triangle;
    hit.barycentricCoordinate = Vector3(u, v, w);
    auto interpolate = [&](const std::vector<Vector2>& uv) {
        int n = static_cast<int>(uv.size());
        // A mesh can lack texture coordinates or have fewer than vertices; zero is returned then,
        // as the lookup would read past the end.
        if (i0 >= n || i1 >= n || i2 >= n) return Vector2::zero;
        return uv[i0] * u + uv[i1] * v + uv[i2] * w;
    };
    hit.textureCoord = interpolate(shape.uv);
    hit.textureCoord2 = interpolate(shape.uv2);
}

}  // namespace

// Decides whether a query may report a collider. The mask has one bit per layer: mask 5 lets
// through layers 0 and 2. Null is refused, so callers can pass on a failed lookup.
bool PhysicsWorld::Accepts(const Collider* c, int mask, QueryTriggerInteraction q) const {
    if (!c || !((mask >> (c->gameObject()->layer() & 31)) & 1)) return false;
    if (c->isTrigger()) {
        // A trigger counts when the query asks for it, or when the query leaves the choice to the
        // world's setting. With any other value it is refused.
        bool hit =
            q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
        if (!hit) return false;
    }
    return true;
}

// Finds the shape of a single collider and its world pose in Bullet units, so that a query can
// test it apart from its siblings. It returns false for a collider that is in no object yet, and
// the outputs must not be used then.
bool PhysicsWorld::ChildWorld(const Collider* c, const btCollisionShape*& shape, btTransform& world) const {
    if (c->object_) {
        shape = c->object_->object->getCollisionShape();
        world = c->object_->object->getWorldTransform();
        return shape != nullptr;
    }
    if (!c->body_ || !c->body_->body_) return false;
    const Object3D* o = c->body_->body_;
    for (size_t i = 0; i < o->children.size(); ++i) {
        if (o->children[i] != c) continue;
        shape = o->compound->getChildShape(static_cast<int>(i));
        // Child poses are kept relative to the body's mass frame, which is where the Bullet object
        // sits, so the product gives the world pose. The index works because children and the
        // compound's child list are kept in the same order.
        world = o->object->getWorldTransform() * o->compound->getChildTransform(static_cast<int>(i));
        return true;
    }
    return false;
}

// Runs a contact test with a temporary object that is never added to the world, and returns each
// touched collider once. The given shape and pose are in Bullet units; the caller keeps ownership
// of the shape.
std::vector<Collider*> PhysicsWorld::Overlaps(btConvexShape& shape, const btTransform& xf, int mask,
                                              QueryTriggerInteraction q) {
    Flush();
    struct Callback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe;
        const PhysicsWorld* w;
        int mask;
        QueryTriggerInteraction q;
        std::vector<Collider*> out;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int ia,
                                 const btCollisionObjectWrapper* b, int, int ib) override {
            // Bullet also reports points that are near but apart; a positive distance means there
            // is no overlap yet.
            if (cp.getDistance() > 0) return 0;
            // The probe may be on either side of the pair, so the side decides which object and
            // which child index belong to the world.
            bool first = a->getCollisionObject() == probe;
            const Object3D* o = ObjectOf(first ? b->getCollisionObject() : a->getCollisionObject());
            int index = first ? ib : ia;
            if (!o) return 0;
            Collider* c = nullptr;
            // A body with one collider uses that collider's shape directly, so its index does not
            // name a child and must be ignored. Only a body with several is looked up by index.
            if (o->collider) {
                c = o->collider;
            } else if (o->children.size() == 1) {
                c = o->children[0];
            } else if (index >= 0 && index < static_cast<int>(o->children.size())) {
                c = o->children[index];
            }
            // One collider can give many contact points, hence the search before adding it.
            if (c && w->Accepts(c, mask, q) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
            return 0;
        }
    } cb;
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(xf);
    cb.probe = &probe;
    cb.w = this;
    cb.mask = mask;
    cb.q = q;
    world_->contactTest(&probe, cb);
    return cb.out;
}

// Tests the ray against the colliders of the objects it may cross and returns the hits nearest
// first, or at most one unless all is set. An empty list also covers a zero direction and a
// distance of zero or less.
std::vector<RaycastHit> PhysicsWorld::RayHits(const Ray& ray, float maxDistance, int mask, QueryTriggerInteraction q,
                                              bool all) {
    Flush();
    std::vector<RaycastHit> hits;
    Vector3 dir = ray.direction.normalized();
    if (dir.sqrMagnitude() == 0) return hits;
    // Must follow Flush, which may choose a new scale and so change the cap and the conversions
    // below.
    const float length = Capped(maxDistance, scale_);
    if (length <= 0) return hits;
    btVector3 from = ToBt(ray.origin, scale_);
    btVector3 to = ToBt(ray.origin + dir * length, scale_);
    Candidates candidates;
    PrepareRay(candidates, from, to);
    broadphase_->rayTest(from, to, candidates);
    if (candidates.objects.empty()) return hits;
    // Rays never report a convex collider they start in.
    btSphereShape point(1e-4f);
    // Asks for every layer and for triggers too, since Accepts narrows the list later; this one
    // only has to know what surrounds the origin.
    std::vector<Collider*> inside =
        Overlaps(point, btTransform(btQuaternion::getIdentity(), from), -1, QueryTriggerInteraction::Collide);
    for (btCollisionObject* obj : candidates.objects) {
        const Object3D* o = ObjectOf(obj);
        for (Collider* c : RayChildren(o, obj, from, to)) {
            if (!Accepts(c, mask, q)) continue;
            // A concave mesh is a surface without an inside, so touching it at the origin is no
            // reason to skip it.
            if (!c->ConcaveMesh() && std::find(inside.begin(), inside.end(), c) != inside.end()) continue;
            RaycastHit hit;
            if (RaycastCollider(c, ray, length, hit)) hits.push_back(hit);
        }
    }
    SortNearest(hits, all);
    return hits;
}

// Picks the colliders of one object that are worth an exact test. Small bodies return their full
// list; a large compound is asked through its tree, where only leaves whose boxes the ray crosses
// are returned.
std::vector<Collider*> PhysicsWorld::RayChildren(const Object3D* o, const btCollisionObject* obj, const btVector3& from,
                                                 const btVector3& to) const {
    // A body of many colliders is searched through its compound's own tree, not child by child.
    constexpr size_t kTreeFrom = 8;
    // The tree shortcut needs a body whose current collision shape is the compound itself and
    // whose tree exists. With seven children or fewer the plain list is used.
    if (!o || o->kind != Object3D::Kind::Body || o->children.size() < kTreeFrom || !o->compound ||
        obj->getCollisionShape() != o->compound.get() || !o->compound->getDynamicAabbTree())
        return CollidersOf(o);
    // Each leaf of the compound's tree carries its child index, which is also the index into
    // children.
    struct Leaves : btDbvt::ICollide {
        std::vector<int> index;
        void Process(const btDbvtNode* leaf) override { index.push_back(leaf->dataAsInt); }
    } leaves;
    // The tree is in the compound's local space, so both ray ends are moved there instead of
    // moving the boxes.
    const btTransform toLocal = obj->getWorldTransform().inverse();
    btDbvt::rayTest(o->compound->getDynamicAabbTree()->m_root, toLocal * from, toLocal * to, leaves);
    std::vector<Collider*> out;
    out.reserve(leaves.index.size());
    for (int i : leaves.index)
        if (i >= 0 && i < static_cast<int>(o->children.size())) out.push_back(o->children[i]);
    return out;
}

// Tests one collider alone and fills the hit in engine units. It does not flush, so the collider
// must have been built already; one without a shape in the world gives false and leaves hit
// untouched.
bool PhysicsWorld::RaycastCollider(const Collider* c, const Ray& ray, float maxDistance, RaycastHit& hit) {
    const btCollisionShape* shape = nullptr;
    btTransform world;
    if (!ChildWorld(c, shape, world)) return false;
    Vector3 dir = ray.direction.normalized();
    const float length = Capped(maxDistance, scale_);
    if (length <= 0 || dir.sqrMagnitude() == 0) return false;
    btVector3 from = ToBt(ray.origin, scale_);
    btVector3 to = ToBt(ray.origin + dir * length, scale_);
    ClosestRay cb;
    if (!queriesHitBackfaces) cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    // ChildWorld succeeded, so if the collider has no object of its own, its body and the body's
    // object exist.
    btCollisionObject* obj = c->object_ ? c->object_->object.get() : c->body_->body_->object.get();
    // The child's shape and pose are passed instead of the object's own, so other colliders of the
    // same body cannot take the hit.
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), obj, shape, world, cb);
    if (!cb.hasHit()) return false;
    btVector3 p = from.lerp(to, cb.m_closestHitFraction);
    // Clears what the caller's hit held before, as the triangle fields are only written for mesh
    // hits.
    hit = RaycastHit();
    hit.point = FromBt(p, scale_);
    hit.normal = FromBt(cb.normal.normalized(), 1.f);
    // The fraction runs along the full length in engine units, so no scale is needed: 0.25 of a
    // length of 40 is 10.
    hit.distance = cb.m_closestHitFraction * length;
    hit.collider = const_cast<Collider*>(c);
    if (cb.triangle >= 0 && c->shape_) FillTriangle(*c->shape_, world, cb.triangle, p, hit);
    return true;
}

// Sweeps a sphere along the ray and tests it against each candidate collider. The reported
// distance is how far the sphere's centre travels, while the point is where its surface touches.
std::vector<RaycastHit> PhysicsWorld::SphereHits(const Ray& ray, float radius, float maxDistance, int mask,
                                                 QueryTriggerInteraction q, bool all) {
    Flush();
    std::vector<RaycastHit> hits;
    Vector3 dir = ray.direction.normalized();
    if (dir.sqrMagnitude() == 0) return hits;
    const float length = Capped(maxDistance, scale_);
    // A zero or negative radius becomes a tiny sphere, as a cast needs a shape with some size.
    btSphereShape sphere(std::max(radius * scale_, 1e-6f));
    btTransform from(btQuaternion::getIdentity(), ToBt(ray.origin, scale_));
    btTransform to(btQuaternion::getIdentity(), ToBt(ray.origin + dir * length, scale_));
    // The search box spans both end positions and is widened by the radius. A sphere of radius 1
    // going from x = 0 to x = 5 searches from -1 to 6.
    btVector3 r(sphere.getRadius(), sphere.getRadius(), sphere.getRadius());
    btVector3 lo = from.getOrigin(), hi = from.getOrigin();
    lo.setMin(to.getOrigin());
    hi.setMax(to.getOrigin());
    AabbCandidates candidates;
    broadphase_->aabbTest(lo - r, hi + r, candidates);
    // Casts ignore colliders the sphere starts in.
    std::vector<Collider*> start = Overlaps(sphere, from, -1, QueryTriggerInteraction::Collide);
    for (btCollisionObject* obj : candidates.objects) {
        for (Collider* c : CollidersOf(ObjectOf(obj))) {
            // A collider the sphere already touches at its start is dropped whatever lies further
            // along the path.
            if (!Accepts(c, mask, q) || std::find(start.begin(), start.end(), c) != start.end()) continue;
            const btCollisionShape* shape = nullptr;
            btTransform world;
            if (!ChildWorld(c, shape, world)) continue;
            btCollisionWorld::ClosestConvexResultCallback cb(from.getOrigin(), to.getOrigin());
            btCollisionWorld::objectQuerySingle(&sphere, from, to, obj, shape, world, cb, 0);
            if (!cb.hasHit()) continue;
            RaycastHit hit;
            hit.point = FromBt(cb.m_hitPointWorld, scale_);
            hit.normal = FromBt(cb.m_hitNormalWorld.normalized(), 1.f);
            hit.distance = cb.m_closestHitFraction * length;
            hit.collider = c;
            hits.push_back(hit);
        }
    }
    SortNearest(hits, all);
    return hits;
}

// ---------------------------------------------------------------- facade

PhysicsWorld& Physics::world() {
    // Without a current world, calls go to one shared world made on first use, so the facade has
    // something to act on at any time. Settings made then stay in that world and are not copied to
    // a later one.
    if (World* w = World::Current()) return w->System<PhysicsWorld>();
    static PhysicsWorld orphan;
    return orphan;
}

Vector3 Physics::gravity() { return W().gravity(); }
void Physics::SetGravity(const Vector3& g) { W().SetGravity(g); }
bool Physics::queriesHitTriggers() { return W().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool on) { W().queriesHitTriggers = on; }
bool Physics::queriesHitBackfaces() { return W().queriesHitBackfaces; }
void Physics::SetQueriesHitBackfaces(bool on) { W().queriesHitBackfaces = on; }
float Physics::bounceThreshold() { return W().bounceThreshold; }
void Physics::SetBounceThreshold(float v) {
    W().bounceThreshold = std::max(0.f, v);
    // SetGravity also hands the threshold, multiplied by the scale, to the solver; setting the
    // field alone would not reach it.
    W().SetGravity(W().gravity());
}
int Physics::defaultSolverIterations() { return W().solverIterations; }
// Only stored here; the next Step copies it into the solver.
void Physics::SetDefaultSolverIterations(int n) { W().solverIterations = std::max(1, n); }
float Physics::lengthScale() { return W().scale(); }
void Physics::SetLengthScale(float metersPerUnit) { W().SetLengthScale(metersPerUnit); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { W().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // Out-of-range layers count as not ignored, so the masks are not read with a bad index.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !W().LayersCollide(a, b);
}
void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) { W().IgnoreCollision(a, b, ignore); }
bool Physics::GetIgnoreCollision(Collider* a, Collider* b) { return W().IgnoresCollision(a, b); }

void Physics::Simulate(float step) { W().Step(step); }
bool Physics::autoSimulation() { return W().autoSimulation; }
void Physics::SetAutoSimulation(bool on) { W().autoSimulation = on; }
void Physics::SyncTransforms() { W().SyncTransforms(); }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int mask, QueryTriggerInteraction q) {
    auto hits = W().RayHits(ray, maxDistance, mask, q, false);
    if (hits.empty()) return false;
    hit = hits[0];
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int mask, QueryTriggerInteraction q) {
    return !W().RayHits(ray, maxDistance, mask, q, false).empty();
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int mask,
                      QueryTriggerInteraction q) {
    return Raycast(Ray(origin, direction), hit, maxDistance, mask, q);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int mask,
                      QueryTriggerInteraction q) {
    return Raycast(Ray(origin, direction), maxDistance, mask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int mask, QueryTriggerInteraction q) {
    return W().RayHits(ray, maxDistance, mask, q, true);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int mask,
                             QueryTriggerInteraction q) {
    // Gathers and sorts the full list, then copies as many as fit. With 5 hits and room for 3, the
    // nearest 3 are written and 3 is returned; entries after that are left as they were.
    auto hits = W().RayHits(ray, maxDistance, mask, q, true);
    size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int mask, QueryTriggerInteraction q) {
    // The length comes from the two points, so nothing beyond end is found. Equal points give a
    // length of zero and no hit.
    return Raycast(Ray(start, end - start), hit, (end - start).magnitude(), mask, q);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int mask,
                         QueryTriggerInteraction q) {
    auto hits = W().SphereHits(ray, radius, maxDistance, mask, q, false);
    if (hits.empty()) return false;
    hit = hits[0];
    return true;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int mask, QueryTriggerInteraction q) {
    return SphereCast(Ray(origin, direction), radius, hit, maxDistance, mask, q);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int mask,
                                               QueryTriggerInteraction q) {
    return W().SphereHits(ray, radius, maxDistance, mask, q, true);
}

int Physics::SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results, float maxDistance,
                                int mask, QueryTriggerInteraction q) {
    auto hits = W().SphereHits(ray, radius, maxDistance, mask, q, true);
    size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int mask,
                                              QueryTriggerInteraction q) {
    PhysicsWorld& w = W();
    // The flush must come before scale() is read for the radius and position, because it may pick
    // a new scale for an empty world.
    w.Flush();
    btSphereShape sphere(std::max(radius * w.scale(), 1e-6f));
    return w.Overlaps(sphere, btTransform(btQuaternion::getIdentity(), ToBt(position, w.scale())), mask, q);
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results, int mask,
                                   QueryTriggerInteraction q) {
    // The colliders come in the order the contact test found them, not by distance, so a short
    // span does not get the nearest ones.
    auto all = OverlapSphere(position, radius, mask, q);
    size_t n = std::min(all.size(), results.size());
    std::copy_n(all.begin(), n, results.begin());
    return static_cast<int>(n);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int mask, QueryTriggerInteraction q) {
    PhysicsWorld& w = W();
    w.Flush();
    float s = w.scale();
    // Negative extents are taken as positive and flat ones get a tiny thickness: at scale 10, a
    // half extent of -0.5 becomes 5.
    btBoxShape box(btVector3(std::max(std::fabs(halfExtents.x) * s, 1e-6f),
                             std::max(std::fabs(halfExtents.y) * s, 1e-6f),
                             std::max(std::fabs(halfExtents.z) * s, 1e-6f)));
    box.setMargin(0);
    return w.Overlaps(box, btTransform(ToBt(orientation), ToBt(center, s)), mask, q);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int mask, QueryTriggerInteraction q) {
    return !OverlapSphere(position, radius, mask, q).empty();
}

}  // namespace engine
