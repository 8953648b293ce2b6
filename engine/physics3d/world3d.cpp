/*
 * Keeps a Bullet world in step with the engine's components. Changes to bodies, colliders and
 * joints are only queued, and Flush builds them in dependency order. Step then copies moved
 * transforms in, runs the simulation, writes poses back, gathers contact pairs and sends enter,
 * stay and exit events by comparing them with the pairs of the last step. Bodies hold their solid
 * colliders in one compound, while triggers and static colliders get objects of their own. Lengths
 * inside Bullet are engine lengths times scale_, so a change of scale means rebuilding what
 * exists.
 */
#include "engine/physics3d/world3d.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics3d/convert.h"
#include "engine/render/mesh.h"

namespace engine {

using detail::Object3D;
using detail::Shape3D;

namespace {

constexpr float kTouch = 0.005f;  // Bullet units: contact points closer than this count as touching

// Mixes one value of two materials by a single rule. With 0.4 set to Average and 0.8 set to
// Multiply, Multiply ranks higher and the result is 0.32.
float Combine(float a, float b, PhysicMaterialCombine ma, PhysicMaterialCombine mb) {
    // The stronger rule wins: average < minimum < multiply < maximum.
    auto rank = [](PhysicMaterialCombine m) {
        switch (m) {
            case PhysicMaterialCombine::Average:
                return 0;
            case PhysicMaterialCombine::Minimum:
                return 1;
            case PhysicMaterialCombine::Multiply:
                return 2;
            case PhysicMaterialCombine::Maximum:
                return 3;
        }
        return 0;
    };
    PhysicMaterialCombine m = rank(ma) >= rank(mb) ? ma : mb;
    switch (m) {
        case PhysicMaterialCombine::Average:
            return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

// Finds the material for a contact. A body with several colliders answers with that of its first
// one, and an object without collider or material gets the shared default, so the result can be
// used without a check.
const PhysicMaterial& MaterialOf(const btCollisionObject* o) {
    static const PhysicMaterial fallback;
    Object3D* obj = PhysicsWorld::ObjectOf(o);
    if (!obj) return fallback;
    Collider* c = obj->collider ? obj->collider : (obj->children.empty() ? nullptr : obj->children[0]);
    if (!c || !c->sharedMaterial()) return fallback;
    return *c->sharedMaterial();
}

btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    const PhysicMaterial& ma = MaterialOf(a);
    const PhysicMaterial& mb = MaterialOf(b);
    return Combine(ma.dynamicFriction, mb.dynamicFriction, ma.frictionCombine, mb.frictionCombine);
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    const PhysicMaterial& ma = MaterialOf(a);
    const PhysicMaterial& mb = MaterialOf(b);
    return Combine(ma.bounciness, mb.bounciness, ma.bounceCombine, mb.bounceCombine);
}

// rb is set for objects of kind Body, so it can be read once the kind is known.
bool IsDynamicBody(const Object3D* o) { return o->kind == Object3D::Kind::Body && !o->rb->isKinematic(); }

}  // namespace

// Decides which pairs of objects the broadphase keeps. The answer is stored with the pair, so a
// change to layers, ignored pairs, kinematic state or collision detection takes effect only after
// refreshBroadphaseProxy makes Bullet ask again.
class PhysicsWorld::Filter : public btOverlapFilterCallback {
public:
    explicit Filter(PhysicsWorld& w) : w_(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Object3D* a = ObjectOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const Object3D* b = ObjectOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        // An object without engine data is not ours to judge, so its pairs are let through.
        if (!a || !b) return true;
        if (!a->rb && !b->rb) return false;  // two static colliders
        // A trigger below a Rigidbody records that body, so it is kept from reporting the body it
        // belongs to.
        if (a->rb && a->rb == b->rb) return false;
        bool trigger = a->kind == Object3D::Kind::Trigger || b->kind == Object3D::Kind::Trigger;
        // Two objects that no force can move need no contact, except when one is a trigger and the
        // overlap itself is the news.
        if (!trigger && !IsDynamicBody(a) && !IsDynamicBody(b)) return false;
        if ((a->rb && !a->rb->detectCollisions()) || (b->rb && !b->rb->detectCollisions())) return false;
        if (!w_.LayersCollide(a->layer, b->layer)) return false;
        // The lists are built only if pairs were ignored at all, as this test runs for each
        // overlapping pair.
        if (!w_.ignoredPairs_.empty()) {
            auto list = [](const Object3D* o) {
                return o->collider ? std::vector<Collider*>{o->collider} : o->children;
            };
            for (Collider* ca : list(a))
                for (Collider* cb : list(b))
                    if (w_.IgnoresCollision(ca, cb)) return false;
        }
        return true;
    }

private:
    PhysicsWorld& w_;
};

PhysicsWorld::PhysicsWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // Moved colliders find their new pairs in one pass at the step, not one tree query each as they move.
    broadphase_->m_deferedcollide = true;
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<Filter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->getSolverInfo().m_numIterations = solverIterations;
    // These hooks are global in Bullet and shared by all its worlds. They replace its default of
    // multiplying the two objects' own values, so the material rules above decide.
    gCalculateCombinedFrictionCallback = &CombinedFriction;
    gCalculateCombinedRestitutionCallback = &CombinedRestitution;
    // All bits set: every layer starts out colliding with every other.
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), -1);
    // Passes the scaled gravity and bounce threshold to Bullet before the first body exists.
    SetGravity(gravity_);
}

PhysicsWorld::~PhysicsWorld() {
    // Constraints point at bodies and bodies at shapes, so the order is joints, then colliders,
    // then bodies.
    for (auto* j : joints_) DestroyJoint(j);
    for (auto* c : colliders_) {
        // The shape must leave its object or compound before it is freed, or Bullet would hold a
        // dangling pointer.
        DetachCollider(c);
        delete c->shape_;
        c->shape_ = nullptr;
        c->world_ = nullptr;
        c->index_ = -1;
    }
    for (auto* rb : bodies_) {
        DestroyBody(rb);
        // Components can outlive the world. With the pointer cleared, a Rigidbody destroyed later
        // does not try to unregister.
        rb->world_ = nullptr;
        rb->index_ = -1;
    }
    for (auto* j : joints_) j->world_ = nullptr, j->index_ = -1;
}

// Removes an item in constant time by moving the last one into its place; the order of the list is
// not kept. Removing B from A, B, C leaves A, C, with C's index now 1. An item whose index does
// not match its place is ignored.
template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T* item) {
    int i = item->index_;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[i] != item) return;
    list[i] = list.back();
    list[i]->index_ = i;
    list.pop_back();
    // Set last: if the item was itself the last one, the line above the pop gave it its old index
    // again.
    item->index_ = -1;
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    // Both values are lengths per time, so they must be set again whenever the scale changes. At
    // scale 0.1 a gravity of -9.81 becomes -0.981.
    world_->setGravity(ToBt(g, scale_));
    world_->getSolverInfo().m_restitutionVelocityThreshold = bounceThreshold * scale_;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("[Physics] layer numbers must be 0..31");
        return;
    }
    if (ignore) {
        // Both rows change together, so the answer does not depend on the order of the layers.
        // Ignoring 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
        layerMasks_[a] &= ~(1 << b);
        layerMasks_[b] &= ~(1 << a);
    } else {
        layerMasks_[a] |= 1 << b;
        layerMasks_[b] |= 1 << a;
    }
    // Pairs already in the broadphase were judged by the old masks; a refresh drops them and has
    // the filter run again.
    for (int i = 0; i < world_->getNumCollisionObjects(); ++i)
        world_->refreshBroadphaseProxy(world_->getCollisionObjectArray()[i]);
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!IsAlive(a) || !IsAlive(b)) return;
    // Removes the pair in either order before adding it, so it cannot be listed twice, and uses
    // the walk to drop entries whose collider has been destroyed.
    std::erase_if(ignoredPairs_, [&](const auto& p) {
        const Collider* pa = p.first.get();
        const Collider* pb = p.second.get();
        return !pa || !pb || (pa == a && pb == b) || (pa == b && pb == a);
    });
    if (ignore) ignoredPairs_.emplace_back(a, b);
    // Overlaps that exist now must be judged again. A collider still waiting to be built has no
    // object and is judged when it is added.
    for (Collider* c : {a, b}) {
        btCollisionObject* o = c->object_                      ? c->object_->object.get()
                               : (c->body_ && c->body_->body_) ? c->body_->body_->object.get()
                                                               : nullptr;
        if (o && o->getBroadphaseHandle()) world_->refreshBroadphaseProxy(o);
    }
}

bool PhysicsWorld::IgnoresCollision(const Collider* a, const Collider* b) const {
    // The pair counts in both orders, as it is stored in the order the caller happened to give.
    for (auto& p : ignoredPairs_)
        if ((p.first.get() == a && p.second.get() == b) || (p.first.get() == b && p.second.get() == a)) return true;
    return false;
}

// Bullet's margins, contact thresholds and sleep limits suit objects of 0.1 to 10 m, while our games use
// colliders from a thousandth of a unit to canvas pixels: each world maps units to meters by a power of
// ten chosen from the median collider size whenever it starts empty, and shape margins shrink with
// small shapes.
void PhysicsWorld::ChooseScale() {
    std::vector<float> sizes;
    for (auto& ref : dirtyColliders_) {
        Collider* c = ref.get();
        if (!c || c->world_ != this) continue;
        Vector3 s = c->transform()->lossyScale();
        // The largest axis of the world scale is used, so a stretched collider is measured by its
        // long side.
        float size = c->localSize() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        if (size > 0 && std::isfinite(size)) sizes.push_back(size);
    }
    // Without a usable size the former scale stays.
    if (sizes.empty()) return;
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
    // With sizes 0.02, 0.05 and 300 the median is 0.05, its logarithm is about -1.3, rounded to
    // -1, and the scale becomes 10. The single huge collider does not sway the result. The clamp
    // keeps the scale between 1e-6 and 1e6.
    float exponent = std::clamp(std::round(std::log10(sizes[sizes.size() / 2])), -6.f, 6.f);
    float s = std::pow(10.f, -exponent);
    if (s != scale_) {
        scale_ = s;
        SetGravity(gravity_);
    }
}

void PhysicsWorld::SetLengthScale(float metersPerUnit) {
    // Zero or less returns to the automatic choice, but the present scale stays until Flush finds
    // the world empty. A positive value applies at once by rebuilding what exists.
    scaleOverride_ = metersPerUnit > 0 ? metersPerUnit : 0;
    if (scaleOverride_ > 0 && scaleOverride_ != scale_) RebuildAll();
}

void PhysicsWorld::RebuildAll() {
    for (auto* j : joints_) DestroyJoint(j);
    // Velocities are saved through the getters, which divide by the old scale, so this must happen
    // before the bodies are destroyed and the scale changes.
    for (auto* rb : bodies_) {
        if (rb->body_) {
            rb->velocity_ = rb->velocity();
            rb->angularVelocity_ = rb->angularVelocity();
        }
    }
    for (auto* c : colliders_) DetachCollider(c);
    for (auto* rb : bodies_) DestroyBody(rb);
    // The scale may change only here, between tearing down and building up; a world with shapes in
    // two scales would be inconsistent.
    if (scaleOverride_ > 0) scale_ = scaleOverride_;
    SetGravity(gravity_);
    for (auto* rb : bodies_) {
        rb->pending_ = true;
        pendingBodies_.emplace_back(rb);
    }
    // Colliders are queued because their shapes were built for the old scale; those queued already
    // are not added twice.
    for (auto* c : colliders_) MarkDirty(c);
    for (auto* j : joints_) MarkDirty(j);
    anyPending_ = true;
    Flush();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Rigidbody* rb) {
    // Registration only queues the body. The Bullet object appears at the next Flush, so several
    // components enabled together are built in one go.
    rb->world_ = this;
    rb->index_ = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
    rb->pending_ = true;
    pendingBodies_.emplace_back(rb);
    anyPending_ = true;
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
    if (rb->world_ != this) return;
    // Keeps the speed in the component, from where BuildBody takes it when the Rigidbody is
    // enabled again.
    if (rb->body_) {
        rb->velocity_ = rb->velocity();
        rb->angularVelocity_ = rb->angularVelocity();
    }
    // Detaches the body's colliders and queues them. By the time Flush builds them this body has
    // no world, so they go to a body further up or become static.
    DestroyBody(rb);
    // Triggers keep an object of their own that outlives the body, so its pointer must be cleared
    // at once.
    for (auto* c : colliders_)
        if (c->object_ && c->object_->rb == rb) {
            c->object_->rb = nullptr;
            MarkDirty(c);
        }
    // Joints on this object or connected to this body have to be built again without it, even if
    // they had not been built yet.
    for (auto* j : joints_)
        if (j->connectedBody_.get() == rb || j->gameObject() == rb->gameObject()) MarkDirty(j);
    SwapRemove(bodies_, rb);
    rb->world_ = nullptr;
    rb->pending_ = false;
    // Its queued rebuild is dropped with it; a flag left set would keep the next one from queuing.
    rb->shapeDirty_ = false;
}

void PhysicsWorld::Register(Collider* c) {
    c->world_ = this;
    c->index_ = static_cast<int>(colliders_.size());
    // Each registration gets a new number. The contact events compare it, so a collider switched
    // off and on again does not pass for the one that was touching before.
    c->serial_ = nextSerial_++;
    colliders_.push_back(c);
    MarkDirty(c);
}

void PhysicsWorld::Unregister(Collider* c) {
    if (c->world_ != this) return;
    // Detach before deleting: until then an object or a compound still uses the shape.
    DetachCollider(c);
    delete c->shape_;
    c->shape_ = nullptr;
    SwapRemove(colliders_, c);
    c->world_ = nullptr;
    // The queue may still hold this collider. Flush checks both world and flag, so the stale entry
    // does nothing.
    c->dirty_ = false;
}

void PhysicsWorld::Register(Joint* j) {
    j->world_ = this;
    j->index_ = static_cast<int>(joints_.size());
    joints_.push_back(j);
    MarkDirty(j);
}

void PhysicsWorld::Unregister(Joint* j) {
    if (j->world_ != this) return;
    DestroyJoint(j);
    SwapRemove(joints_, j);
    j->world_ = nullptr;
    j->dirty_ = false;
}

void PhysicsWorld::MarkDirty(Collider* c) {
    // The flag allows one queue entry per collider however many changes come before the next
    // Flush. A collider outside this world is ignored, as registering will queue it.
    if (c->world_ != this || c->dirty_) return;
    c->dirty_ = true;
    dirtyColliders_.emplace_back(c);
    anyPending_ = true;
}

void PhysicsWorld::MarkDirty(Joint* j) {
    if (j->world_ != this || j->dirty_) return;
    j->dirty_ = true;
    dirtyJoints_.emplace_back(j);
    anyPending_ = true;
}

// Queues a rebuild of the body's compound, mass and inertia. Removing or adding ten colliders
// still costs one rebuild, because the flag stays set until RebuildCompound clears it.
void PhysicsWorld::MarkShapeDirty(Rigidbody* rb) {
    if (rb->shapeDirty_) return;
    rb->shapeDirty_ = true;
    shapeDirty_.emplace_back(rb);
    anyPending_ = true;
}

// ---------------------------------------------------------------- objects

btTransform PhysicsWorld::PoseTransform(const Transform* t) const {
    return btTransform(ToBt(t->rotation()), ToBt(t->position(), scale_));
}

// The groups and masks passed here let everything through; the world's own filter takes the
// decision. Calling it twice is harmless thanks to inWorld.
void PhysicsWorld::AddObject(Object3D* o) {
    if (o->inWorld) return;
    if (o->kind == Object3D::Kind::Body)
        world_->addRigidBody(static_cast<btRigidBody*>(o->object.get()), btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
    else
        world_->addCollisionObject(o->object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    o->inWorld = true;
}

void PhysicsWorld::RemoveObject(Object3D* o) {
    if (!o || !o->inWorld) return;
    if (o->kind == Object3D::Kind::Body)
        world_->removeRigidBody(static_cast<btRigidBody*>(o->object.get()));
    else
        world_->removeCollisionObject(o->object.get());
    o->inWorld = false;
}

// Takes the pointer by reference so that its owner is left with null. The count matters too: when
// it reaches zero, the next Flush may choose a new scale.
void PhysicsWorld::DestroyObject(Object3D*& o) {
    if (!o) return;
    RemoveObject(o);
    delete o;
    o = nullptr;
    --objectCount_;
}

// Walks up from the collider's own object, so the nearest registered Rigidbody wins. Disabled ones
// have no world and are passed over.
Rigidbody* PhysicsWorld::FindBodyFor(Collider* c) const {
    for (Transform* t = c->transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->world_ == this) return rb;
    return nullptr;
}

// Gives the collider's pose relative to its body's transform, without scale. A body at (10,0,0)
// without rotation and a collider at (12,0,0) give (2,0,0), already a world length.
void PhysicsWorld::PoseOf(const Collider* c, Vector3& relPos, Quaternion& relRot) const {
    const Transform* ct = c->transform();
    const Transform* bt = c->body_ ? c->body_->transform() : nullptr;
    if (!bt || bt == ct) {
        relPos = Vector3::zero;
        relRot = Quaternion::identity;
        return;
    }
    Quaternion inv = Quaternion::Inverse(bt->rotation());
    relPos = inv * (ct->position() - bt->position());
    relRot = inv * ct->rotation();
}

// Creates the Bullet body with an empty compound and leaves it out of the world. RebuildCompound
// later fills in the shapes and the mass and adds it, so a body is never simulated half built.
void PhysicsWorld::BuildBody(Rigidbody* rb) {
    auto* o = new Object3D;
    ++objectCount_;
    o->kind = Object3D::Kind::Body;
    o->rb = rb;
    o->layer = rb->gameObject()->layer();
    // The first argument asks for the AABB tree that ray queries use on bodies with many
    // colliders.
    o->compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(rb->isKinematic_ ? 0.f : rb->mass_, nullptr, o->compound.get());
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(o);
    body->setWorldTransform(PoseTransform(rb->transform()));
    // Starts with the velocity kept in the component, set before the body existed or saved when an
    // earlier one was taken down.
    body->setLinearVelocity(ToBt(rb->velocity_, scale_));
    body->setAngularVelocity(ToBt(rb->angularVelocity_, 1.f));
    o->object = std::move(body);
    rb->body_ = o;
    rb->pending_ = false;
    rb->syncedVersion_ = rb->transform()->version();
    rb->stepScale_ = rb->transform()->lossyScale();
    rb->lastPosition_ = rb->transform()->position();
    rb->lastRotation_ = rb->transform()->rotation();
    // Colliders below this object may have been built as static or for a body further up. Those
    // whose nearest body is now this one are queued to move over.
    for (auto* c : rb->gameObject()->GetComponentsInChildren<Collider>())
        if (c->world_ == this && c->body_ != rb && FindBodyFor(c) == rb) MarkDirty(c);
    MarkShapeDirty(rb);
}

void PhysicsWorld::DestroyBody(Rigidbody* rb) {
    if (!rb->body_) return;
    auto* body = static_cast<btRigidBody*>(rb->body_->object.get());
    // A constraint holds plain pointers to its two bodies, so it has to go first. It is queued to
    // be built again if its bodies return.
    for (auto* j : joints_)
        if (j->built_ && (j->bodyA_ == body || j->bodyB_ == body)) {
            DestroyJoint(j);
            MarkDirty(j);
        }
    // A copy, because DetachCollider removes entries from the list being walked.
    std::vector<Collider*> attached = rb->colliders_;
    for (auto* c : attached) {
        DetachCollider(c);
        MarkDirty(c);
    }
    DestroyObject(rb->body_);
    rb->colliders_.clear();
}

bool PhysicsWorld::MakeShape(Collider* c, Shape3D& shape) {
    shape = Shape3D();
    Vector3 s = c->transform()->lossyScale();
    // A mirrored object has a negative scale, but shape sizes must be positive.
    s = Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
    bool ok = c->BuildShape(shape, s, scale_);
    if (ok && c->ConcaveMesh() && c->body_ && !c->body_->isKinematic_ && !c->warned_) {
        Log::Warning("[Physics] concave MeshCollider on '" + c->gameObject()->name +
                     "' under a moving Rigidbody: set it convex or the body kinematic");
        c->warned_ = true;
    }
    // A collider may report success and still have made no shape; both are needed before an object
    // can use it.
    return ok && shape.shape;
}

void PhysicsWorld::PlaceOwnObject(Collider* c) {
    Object3D* o = c->object_;
    if (!o || !c->shape_) return;
    // The shape may be off the object's origin, so its local offset comes on top of the
    // transform's pose. Bullet does not see a moved static object until its bounds are updated.
    o->object->setWorldTransform(PoseTransform(c->transform()) * c->shape_->local);
    if (o->inWorld) world_->updateSingleAabb(o->object.get());
}

// Takes the collider out of wherever it was and builds it again for its present place: in a body's
// compound if it is solid and has a Rigidbody above it, otherwise as an object of its own.
void PhysicsWorld::BuildCollider(Collider* c) {
    DetachCollider(c);
    c->dirty_ = false;
    // No key matches this value, so the next contact gathers the receivers afresh.
    c->listenerKey_ = SIZE_MAX;
    Transform* ct = c->transform();
    Rigidbody* rb = FindBodyFor(c);
    // The body can be asked for here before its own turn in the queue, and the collider needs it
    // to attach to.
    if (rb && !rb->body_) BuildBody(rb);
    if (!c->shape_) c->shape_ = new Shape3D;
    // These values record what the shape was built from. SyncIn compares against them to tell a
    // mere move from a change that needs a rebuild.
    c->builtScale_ = ct->lossyScale();
    c->syncedVersion_ = ct->version();
    c->builtLocalPos_ = ct->localPosition();
    c->builtLocalRot_ = ct->localRotation();
    c->builtLocalScale_ = ct->localScale();
    c->builtBodyScale_ = rb ? rb->transform()->lossyScale() : Vector3::one;
    if (!c->isTrigger_ && rb) c->body_ = rb;  // the pose below is relative to the body
    PoseOf(c, c->builtRelPos_, c->builtRelRot_);
    // Cleared again because a failed build below returns early, and the collider must not then
    // claim a body that does not list it.
    c->body_ = nullptr;
    if (!MakeShape(c, *c->shape_)) return;
    if (auto* mc = dynamic_cast<MeshCollider*>(c)) {
        mc->builtMesh_ = mc->mesh_.get();
        mc->builtVersion_ = mc->mesh_ ? mc->mesh_->version() : 0;
    }
    // The shape joins the body and is put into the compound by the queued rebuild; it gets no
    // object.
    if (!c->isTrigger_ && rb) {
        c->body_ = rb;
        rb->colliders_.push_back(c);
        MarkShapeDirty(rb);
        return;
    }
    auto* o = new Object3D;
    ++objectCount_;
    o->kind = c->isTrigger_ ? Object3D::Kind::Trigger : Object3D::Kind::Static;
    // A trigger under a body remembers it, which lets the filter treat the trigger as moving and
    // skip its own body.
    o->rb = rb;
    o->collider = c;
    o->layer = c->gameObject()->layer();
    o->object = std::make_unique<btCollisionObject>();
    o->object->setUserPointer(o);
    o->object->setCollisionShape(c->shape_->shape.get());
    if (c->isTrigger_) {
        // Contacts are still found, which the trigger events need, but the solver does not act on
        // them.
        o->object->setCollisionFlags(o->object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips pairs in which both objects are inactive; a trigger that stays active goes
        // on reporting a body that sleeps inside it.
        o->object->setActivationState(DISABLE_DEACTIVATION);
    }
    o->object->setFriction(c->sharedMaterial() ? c->sharedMaterial()->dynamicFriction : 0.6f);
    o->object->setRestitution(c->sharedMaterial() ? c->sharedMaterial()->bounciness : 0.f);
    c->object_ = o;
    // Placed before it is added, so it enters the broadphase with its real bounds.
    PlaceOwnObject(c);
    AddObject(o);
}

// Undoes both ways a collider can be in the world. The shape itself is not freed, which is left to
// the caller once nothing points at it.
void PhysicsWorld::DetachCollider(Collider* c) {
    if (c->object_) DestroyObject(c->object_);
    if (Rigidbody* rb = c->body_) {
        std::erase(rb->colliders_, c);
        // The compound must not keep the shape that is about to be replaced.
        if (Object3D* o = rb->body_) {
            for (size_t i = 0; i < o->children.size(); ++i) {
                if (o->children[i] != c) continue;
                // Bullet fills the gap with the last child, and the next lines do the same to
                // children. Removing B from A, B, C, D gives A, D, C in both lists, so that index
                // i keeps meaning the same collider.
                o->compound->removeChildShapeByIndex(static_cast<int>(i));
                o->children[i] = o->children.back();
                o->children.pop_back();
                break;
            }
            // A body of this one collider collides with the collider's own shape: until the rebuild
            // gives it its new one, it holds the compound and stays out of the broadphase, so nothing
            // done to the body meanwhile reaches the shape about to be freed.
            auto* body = static_cast<btRigidBody*>(o->object.get());
            if (c->shape_ && body->getCollisionShape() == c->shape_->shape.get()) {
                RemoveObject(o);
                body->setCollisionShape(o->compound.get());
            }
        }
        // The body's mass frame and bounds were worked out with this collider, so they are due for
        // a rebuild.
        MarkShapeDirty(rb);
        c->body_ = nullptr;
    }
}

bool PhysicsWorld::PatchCompound(Rigidbody* rb) {
    // A massless body's compound has no mass frame to recompute: colliders that came or went are
    // patched in place (DetachCollider already took the leaving ones out), so a kinematic body
    // gaining one collider a frame does not rebuild hundreds.
    Object3D* o = rb->body_;
    auto* body = static_cast<btRigidBody*>(o->object.get());
    // Needs two or more children left and the compound in use as the shape. Below that the body
    // switches to or from the shape of its single collider, which takes a full rebuild.
    if (!rb->isKinematic_ || body->getCollisionShape() != o->compound.get() || o->children.size() < 2) return false;
    std::vector<Collider*> added;
    // Colliders attached to the body but not yet in the compound are the new ones.
    for (auto* c : rb->colliders_)
        if (c->shape_ && c->shape_->shape && std::find(o->children.begin(), o->children.end(), c) == o->children.end())
            added.push_back(c);
    for (auto* c : added) {
        btTransform pose(ToBt(c->builtRelRot_), ToBt(c->builtRelPos_, scale_));
        // A body that was dynamic before may keep the mass frame it had then, so the new child is
        // placed relative to that frame like the others.
        o->compound->addChildShape(o->principal.inverse() * pose * c->shape_->local, c->shape_->shape.get());
        o->children.push_back(c);
    }
    // Children were added and removed one by one; the bounds are worked out once for the result,
    // and the broadphase is told.
    o->compound->recalculateLocalAabb();
    if (o->inWorld) world_->updateSingleAabb(body);
    body->activate(true);
    return true;
}

// Builds the body's collision shape, mass frame and inertia from its attached colliders, places it
// at its transform and adds it to the world. PatchCompound is tried first as the cheap way for
// kinematic bodies.
void PhysicsWorld::RebuildCompound(Rigidbody* rb) {
    rb->shapeDirty_ = false;
    Object3D* o = rb->body_;
    if (!o) return;
    if (PatchCompound(rb)) return;
    auto* body = static_cast<btRigidBody*>(o->object.get());
    // Bullet keeps contacts and bounds for the old shape, so the body leaves the world while its
    // shape is exchanged.
    RemoveObject(o);
    while (o->compound->getNumChildShapes() > 0)
        o->compound->removeChildShapeByIndex(o->compound->getNumChildShapes() - 1);
    o->children.clear();
    std::vector<btScalar> masses;
    float totalVolume = 0;
    for (auto* c : rb->colliders_) {
        // A collider without a shape is left out, so children can be shorter than colliders_. Only
        // children matches the compound's indices.
        if (!c->shape_ || !c->shape_->shape) continue;
        btTransform pose(ToBt(c->builtRelRot_), ToBt(c->builtRelPos_, scale_));
        o->compound->addChildShape(pose * c->shape_->local, c->shape_->shape.get());
        o->children.push_back(c);
        // Mass is shared by volume, so a shape reporting zero gets a tiny one to keep the sum
        // above zero for the division below.
        masses.push_back(std::max(c->shape_->volume, 1e-12f));
        totalVolume += masses.back();
    }
    const float mass = rb->isKinematic_ ? 0.f : std::max(rb->mass_, 1e-7f);
    btVector3 inertia(0, 0, 0);
    o->principal.setIdentity();
    btCollisionShape* collisionShape = o->compound.get();
    if (o->children.size() == 1) {
        // One collider: the body is its shape, centred on it (no compound in the collision pipeline).
        o->principal = o->compound->getChildTransform(0);
        o->compound->updateChildTransform(0, btTransform::getIdentity(), true);
        collisionShape = o->compound->getChildShape(0);
        if (mass > 0) collisionShape->calculateLocalInertia(mass, inertia);
    } else if (!o->children.empty() && mass > 0) {
        // Turns volumes into masses: a body of mass 6 with volumes 1 and 2 gets 2 and 4.
        for (auto& m : masses) m = m / totalVolume * mass;
        // Finds the centre of mass and the axes about which inertia is diagonal, which is the form
        // Bullet stores.
        o->compound->calculatePrincipalAxisTransform(masses.data(), o->principal, inertia);
        btTransform inv = o->principal.inverse();
        // Children are expressed again relative to the new frame, so they stay where they were in
        // the world. The false flag puts the bounds off to one pass after the loop.
        for (int i = 0; i < o->compound->getNumChildShapes(); ++i)
            o->compound->updateChildTransform(i, inv * o->compound->getChildTransform(i), false);
        o->compound->recalculateLocalAabb();
    } else if (mass > 0) {
        // A body without colliders still has to turn under torque, so it gets the inertia of a
        // solid ball of radius 0.5 units. Mass 5 at scale 1 gives 0.4 * 5 * 0.25 = 0.5 per axis.
        float r = 0.5f * scale_;
        inertia.setValue(0.4f * mass * r * r, 0.4f * mass * r * r, 0.4f * mass * r * r);
    }
    // Bullet reads zero inertia as an axis that cannot turn, so thin or tiny shapes get a small
    // floor. A kinematic body has mass 0 and stays at zero.
    for (int i = 0; i < 3; ++i) inertia[i] = std::max(inertia[i], mass * 1e-6f * scale_ * scale_);
    body->setCollisionShape(collisionShape);
    body->setMassProps(mass, mass > 0 ? inertia : btVector3(0, 0, 0));
    btTransform wt = PoseTransform(rb->transform()) * o->principal;
    // Both poses are set, as a difference between them would look like movement to Bullet.
    body->setWorldTransform(wt);
    body->setInterpolationWorldTransform(wt);
    // Uses the new inertia and the new rotation, so it comes after both.
    body->updateInertiaTensor();
    Collider* first = o->children.empty() ? nullptr : o->children[0];
    body->setFriction(first && first->sharedMaterial() ? first->sharedMaterial()->dynamicFriction : 0.6f);
    body->setRestitution(first && first->sharedMaterial() ? first->sharedMaterial()->bounciness : 0.f);
    // The body now matches its transform; without this SyncIn would place it a second time.
    rb->syncedVersion_ = rb->transform()->version();
    rb->stepScale_ = rb->transform()->lossyScale();
    // Before AddObject, because Bullet looks at the body's flags when it is added to sort static
    // from moving ones and to give it gravity.
    RefreshBody(rb);
    AddObject(o);
    body->activate(true);
}

// Pushes the settings of the component that need no new shape to the body: kinematic state, sleep,
// frozen axes, gravity and continuous detection. It can be called at any time and does nothing
// without a body.
void PhysicsWorld::RefreshBody(Rigidbody* rb) {
    Object3D* o = rb->body_;
    if (!o) return;
    auto* body = static_cast<btRigidBody*>(o->object.get());
    int flags =
        body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    // Read before the flags are replaced below, because it decides whether the body is coming back
    // from being kinematic.
    bool wasKinematic = body->isKinematicObject();
    if (rb->isKinematic_) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setCollisionFlags(flags);
        // Moved by the game rather than by forces, a kinematic body could otherwise fall asleep
        // and stop being followed.
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        body->setCollisionFlags(flags);
        if (wasKinematic || body->getInvMass() == 0) {
            // Back to dynamic: mass and inertia come from the shapes again, and nothing pushed on the
            // body while it did not move carries over into its first step.
            body->clearForces();
            MarkShapeDirty(rb);
        }
        // Only a forced change gets a body out of the state that forbids sleeping. Other states, a
        // sleeping body's among them, are left alone unless the threshold is zero.
        if (body->getActivationState() == DISABLE_DEACTIVATION || rb->sleepThreshold_ <= 0)
            body->forceActivationState(rb->sleepThreshold_ <= 0 ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    }
    int bits = int(rb->constraints_);
    // A factor of 0 blocks an axis: bits of 20 are 4 and 16, which stop movement along y and
    // turning about x.
    body->setLinearFactor(btVector3(bits & 2 ? 0 : 1, bits & 4 ? 0 : 1, bits & 8 ? 0 : 1));
    body->setAngularFactor(btVector3(bits & 16 ? 0 : 1, bits & 32 ? 0 : 1, bits & 64 ? 0 : 1));
    int gflags = body->getFlags();
    // The flag makes Bullet pass over this body when world gravity is set later; without it
    // SetGravity would give gravity back to a body that has it turned off.
    body->setFlags(rb->useGravity_ ? gflags & ~BT_DISABLE_WORLD_GRAVITY : gflags | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(rb->useGravity_ ? world_->getGravity() : btVector3(0, 0, 0));
    body->setDamping(0, 0);  // drag is applied by the step itself, as the designs define it
    // The threshold is energy per unit of mass, v * v / 2, so the speed is the root of twice that:
    // 0.005 gives 0.1. The linear limit takes the scale, the angular one has no length in it.
    float sleepSpeed = std::sqrt(2 * std::max(rb->sleepThreshold_, 0.f)) * scale_;
    body->setSleepingThresholds(sleepSpeed, std::sqrt(2 * std::max(rb->sleepThreshold_, 0.f)));
    bool ccd = rb->detection_ != CollisionDetectionMode::Discrete;
    btVector3 lo, hi;
    o->compound->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 size = hi - lo;
    // The thinnest side decides how far the body may go in one step before it could pass through
    // something. A side of 1 gives a motion threshold of 0.5 and a swept sphere of radius 0.4; a
    // threshold of 0 turns the sweep off.
    float extent = o->children.empty() ? 0.5f * scale_ : size[size.minAxis()];
    body->setCcdMotionThreshold(ccd ? extent * 0.5f : 0.f);
    body->setCcdSweptSphereRadius(ccd ? extent * 0.4f : 0.f);
    // Kinematic state and detection may have changed, and the filter depends on both.
    if (o->inWorld) world_->refreshBroadphaseProxy(body);
}

// ---------------------------------------------------------------- building

void PhysicsWorld::Flush() {
    // Objects must not change while Bullet walks them. The pending flag stays set, so the work is
    // done by a later Flush.
    if (!anyPending_ || stepping_) return;
    // Cleared before the work starts, so that whatever the building itself queues sets it again
    // and is seen at the end.
    anyPending_ = false;
    // The scale can be chosen only while nothing is built, since existing shapes would keep the
    // old one.
    if (scaleOverride_ == 0 && objectCount_ == 0) ChooseScale();
    // Walked by index because building may append to these lists and move their storage. The order
    // matters: colliders attach to bodies, compounds need the shapes of colliders, and joints need
    // the final mass frames.
    for (size_t i = 0; i < pendingBodies_.size(); ++i) {
        Rigidbody* rb = pendingBodies_[i].get();
        // An entry can be stale: destroyed, moved to another world or built on demand already.
        if (rb && rb->world_ == this && rb->pending_ && !rb->body_) BuildBody(rb);
    }
    pendingBodies_.clear();
    for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
        Collider* c = dirtyColliders_[i].get();
        if (c && c->world_ == this && c->dirty_) BuildCollider(c);
    }
    dirtyColliders_.clear();
    for (size_t i = 0; i < shapeDirty_.size(); ++i) {
        Rigidbody* rb = shapeDirty_[i].get();
        if (rb && rb->world_ == this && rb->shapeDirty_) RebuildCompound(rb);
    }
    shapeDirty_.clear();
    for (size_t i = 0; i < dirtyJoints_.size(); ++i) {
        Joint* j = dirtyJoints_[i].get();
        if (j && j->world_ == this && j->dirty_) BuildJoint(j);
    }
    dirtyJoints_.clear();
    // A later stage can queue work for an earlier one, as when a joint builds a body and that body
    // claims colliders.
    if (anyPending_) Flush();
}

btVector3 Joint::BuildContext::LocalPoint(const btRigidBody* body, const Vector3& world) const {
    btVector3 p = ToBt(world, scale);
    // Anchors are relative to the centre of mass, where Bullet has the body's origin, and not to
    // the game object. Without a body the point stays in world space.
    return body ? body->getCenterOfMassTransform().inverse() * p : p;
}

btVector3 Joint::BuildContext::LocalDirection(const btRigidBody* body, const Vector3& world) const {
    btVector3 d = ToBt(world, 1.f);
    // Directions are only turned, neither moved nor scaled. For a rotation the transpose is the
    // inverse.
    return body ? body->getCenterOfMassTransform().getBasis().transpose() * d : d;
}

// Builds a joint from the present poses of its bodies. The old constraint goes first, and the
// bodies are completed before the joint reads their mass frames, as the anchors are stored
// relative to them.
void PhysicsWorld::BuildJoint(Joint* j) {
    DestroyJoint(j);
    j->dirty_ = false;
    Rigidbody* own = j->GetComponent<Rigidbody>();
    // The joint is left unbuilt and out of the queue, so it is tried again only when something
    // marks it dirty. The warning comes once per joint.
    if (!own || own->world_ != this) {
        if (!j->warned_)
            Log::Warning("[Physics] joint on '" + j->gameObject()->name + "' needs a Rigidbody on its object");
        j->warned_ = true;
        return;
    }
    if (!own->body_) BuildBody(own);
    if (own->shapeDirty_) RebuildCompound(own);
    Rigidbody* connected = j->connectedBody_.get();
    // A connected body in another world, or the joint's own, counts as none; the joint then gets
    // no second body.
    if (connected && connected->world_ != this) connected = nullptr;
    if (connected == own) connected = nullptr;
    if (connected && !connected->body_) BuildBody(connected);
    if (connected && connected->shapeDirty_) RebuildCompound(connected);
    Joint::BuildContext ctx;
    ctx.world = world_.get();
    ctx.bodyA = static_cast<btRigidBody*>(own->body_->object.get());
    ctx.bodyB = connected ? static_cast<btRigidBody*>(connected->body_->object.get()) : nullptr;
    ctx.own = own;
    ctx.connected = connected;
    ctx.scale = scale_;
    ctx.dt = lastDt_;
    // Null is a valid result: such a joint has no constraint and works through ApplyForces in each
    // step.
    void* c = j->Build(ctx);
    j->constraint_ = c;
    j->bodyA_ = ctx.bodyA;
    j->bodyB_ = ctx.bodyB;
    j->built_ = true;
    if (auto* tc = static_cast<btTypedConstraint*>(c)) {
        // Bullet compares impulses, which are force times step. A break force of 100 at scale 1
        // and a step of 0.02 gives 2. The smaller of the two limits is used for both kinds of
        // load, and if both are infinite the joint cannot break.
        if (std::isfinite(j->breakForce) || std::isfinite(j->breakTorque))
            tc->setBreakingImpulseThreshold(std::min(j->breakForce * scale_, j->breakTorque * scale_ * scale_) *
                                            lastDt_);
        // The second argument turns off collisions between the joined bodies.
        world_->addConstraint(tc, !j->enableCollision_);
    } else if (!j->enableCollision_ && ctx.bodyB) {
        // Joints acting by forces keep their bodies apart from each other themselves.
        ctx.bodyA->setIgnoreCollisionCheck(ctx.bodyB, true);
        ctx.bodyB->setIgnoreCollisionCheck(ctx.bodyA, true);
    }
    // A sleeping body would not react to its new joint until something else woke it.
    ctx.bodyA->activate(true);
    if (ctx.bodyB) ctx.bodyB->activate(true);
}

// Safe to repeat, since it leaves the joint marked as unbuilt. The body pointers are still valid
// here because DestroyBody takes down the joints before the body.
void PhysicsWorld::DestroyJoint(Joint* j) {
    if (auto* tc = static_cast<btTypedConstraint*>(j->constraint_)) {
        world_->removeConstraint(tc);
        delete tc;
    } else if (j->built_ && j->bodyA_ && j->bodyB_) {
        auto* a = static_cast<btRigidBody*>(j->bodyA_);
        auto* b = static_cast<btRigidBody*>(j->bodyB_);
        a->setIgnoreCollisionCheck(b, false);
        b->setIgnoreCollisionCheck(a, false);
    }
    j->constraint_ = nullptr;
    j->bodyA_ = j->bodyB_ = nullptr;
    j->built_ = false;
}

void PhysicsWorld::BreakJoints() {
    for (size_t i = 0; i < joints_.size(); ++i) {
        Joint* j = joints_[i];
        auto* tc = static_cast<btTypedConstraint*>(j->constraint_);
        // Bullet disables a constraint whose impulse went over the threshold; that is the sign of
        // a broken joint. Its constraint goes at once, so the next pass does not find it again.
        if (tc && !tc->isEnabled()) {
            DestroyJoint(j);
            Object::Destroy(j);
        }
    }
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::SyncTransforms() {
    Flush();
    // A step of zero copies poses only: drag and queued moves wait for a real step.
    SyncIn(0);
}

// Brings what changed in the scene into Bullet, first bodies, then colliders. Version numbers of
// the transforms show what moved, so unmoved objects cost little.
void PhysicsWorld::SyncIn(float dt) {
    std::vector<Rigidbody*> reshape;
    for (auto* rb : bodies_) {
        Object3D* o = rb->body_;
        if (!o || !o->inWorld) continue;
        auto* body = static_cast<btRigidBody*>(o->object.get());
        int layer = rb->gameObject()->layer();
        // The filter reads the layer stored in the object, so a change must be copied there before
        // the pairs are judged again.
        if (layer != o->layer) {
            o->layer = layer;
            world_->refreshBroadphaseProxy(body);
        }
        Transform* t = rb->transform();
        uint64_t v = t->version();
        if (v != rb->syncedVersion_) rb->stepScale_ = t->lossyScale();
        if (v != rb->syncedVersion_) {
            // The transform was changed by the game, so the body is put there directly. Setting
            // the interpolation pose as well keeps Bullet from deriving a velocity from the jump
            // of a kinematic body.
            btTransform wt = PoseTransform(t) * o->principal;
            body->setWorldTransform(wt);
            body->setInterpolationWorldTransform(wt);
            world_->updateSingleAabb(body);
            body->activate(true);
            rb->syncedVersion_ = v;
            rb->lastPosition_ = t->position();
            rb->lastRotation_ = t->rotation();
        }
        if (dt <= 0) continue;
        rb->restoreVelocity_ = false;
        if (rb->hasMovePosition_ || rb->hasMoveRotation_) {
            // If only one half of the move was given, the other is taken from the body's present
            // pose.
            Vector3 p = rb->hasMovePosition_ ? rb->movePosition_ : rb->position();
            Quaternion q = rb->hasMoveRotation_ ? rb->moveRotation_ : rb->rotation();
            rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
            btTransform target = btTransform(ToBt(q), ToBt(p, scale_)) * o->principal;
            if (rb->isKinematic_) {
                // Bullet derives a kinematic body's velocity from where it is put.
                body->setWorldTransform(target);
            } else {
                // Kept in raw Bullet units, as SyncOut puts it back with the same scale of 1.
                rb->savedLinear_ = FromBt(body->getLinearVelocity(), 1.f);
                rb->savedAngular_ = FromBt(body->getAngularVelocity(), 1.f);
                rb->restoreVelocity_ = true;
                btVector3 lin, ang;
                // Finds the velocity that reaches the target in exactly this step: 1 unit in 0.02
                // seconds needs 50 per second. The body can thus still be stopped by obstacles,
                // and its own velocity is restored after the step.
                btTransformUtil::calculateVelocity(body->getWorldTransform(), target, dt, lin, ang);
                body->setLinearVelocity(lin);
                body->setAngularVelocity(ang);
            }
            body->activate(true);
        }
        if (!rb->isKinematic_ && body->isActive()) {
            // Dividing by 1 + dt * drag slows the body but cannot reverse it, however large the
            // drag. With drag 1 and a step of 0.02, a speed of 10 becomes about 9.8.
            if (rb->drag > 0) body->setLinearVelocity(body->getLinearVelocity() * (1.f / (1.f + dt * rb->drag)));
            if (rb->angularDrag > 0)
                body->setAngularVelocity(body->getAngularVelocity() * (1.f / (1.f + dt * rb->angularDrag)));
            btScalar w = body->getAngularVelocity().length();
            // The axis is kept and only the speed cut. A negative limit means no limit.
            if (rb->maxAngularVelocity >= 0 && w > rb->maxAngularVelocity)
                body->setAngularVelocity(body->getAngularVelocity() * (rb->maxAngularVelocity / w));
        }
        // Taken before the solver runs; enter events report the speed of impact from it, which is
        // gone after the step.
        rb->preStepVelocity_ = FromBt(body->getLinearVelocity(), scale_);
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        // A queued collider will be built anew by Flush, so comparing it now is wasted.
        if (c->dirty_) continue;
        // Catches a mesh that was replaced, by its pointer, or edited in place, by its version.
        if (auto* mc = dynamic_cast<MeshCollider*>(c);
            mc && (mc->mesh_.get() != mc->builtMesh_ || (mc->mesh_ && mc->mesh_->version() != mc->builtVersion_))) {
            // Rebuilding can move a collider to another body, so the old one is remembered; both
            // need their compounds redone.
            Rigidbody* rb = c->body_;
            BuildCollider(c);
            if (c->body_) reshape.push_back(c->body_);
            if (rb && rb != c->body_) reshape.push_back(rb);
            continue;
        }
        if (c->object_) {
            int layer = c->gameObject()->layer();
            if (layer != c->object_->layer) {
                c->object_->layer = layer;
                if (c->object_->inWorld) world_->refreshBroadphaseProxy(c->object_->object.get());
            }
        }
        Transform* ct = c->transform();
        uint64_t v = ct->version();
        if (v == c->syncedVersion_) continue;
        c->syncedVersion_ = v;
        // A direct child of its body whose own pose stayed has moved only with the body.
        if (c->body_ && ct->parent() == c->body_->transform() && ct->localPosition() == c->builtLocalPos_ &&
            ct->localRotation() == c->builtLocalRot_ && ct->localScale() == c->builtLocalScale_ &&
            c->body_->stepScale_ == c->builtBodyScale_)
            continue;
        Vector3 scale = ct->lossyScale();
        // The squared length is compared, so a scale change below about 1e-6 is taken as rounding
        // noise.
        bool rebuild = (scale - c->builtScale_).sqrMagnitude() > 1e-12f;
        // A collider inside a compound has a fixed place there, so a change relative to the body
        // needs a rebuild, while moving along with the body does not.
        if (!rebuild && c->body_) {
            Vector3 relPos;
            Quaternion relRot;
            PoseOf(c, relPos, relRot);
            rebuild = (relPos - c->builtRelPos_).sqrMagnitude() > 1e-12f || !(relRot == c->builtRelRot_);
        }
        if (rebuild) {
            Rigidbody* rb = c->body_;
            BuildCollider(c);
            if (c->body_) reshape.push_back(c->body_);
            if (rb && rb != c->body_) reshape.push_back(rb);
        } else if (c->object_) {
            // Only the place of a static collider or trigger changed, so its shape can stay.
            PlaceOwnObject(c);
        }
    }
    // A body may be listed several times; the first rebuild clears its flag and the rest are
    // skipped.
    for (auto* rb : reshape)
        if (rb->shapeDirty_) RebuildCompound(rb);
}

void PhysicsWorld::SyncOut() {
    for (auto* rb : bodies_) {
        Object3D* o = rb->body_;
        if (!o || !o->inWorld) continue;
        auto* body = static_cast<btRigidBody*>(o->object.get());
        // The velocity set to reach a MovePosition target was for this step only.
        if (rb->restoreVelocity_) {
            body->setLinearVelocity(ToBt(rb->savedLinear_, 1.f));
            body->setAngularVelocity(ToBt(rb->savedAngular_, 1.f));
            rb->restoreVelocity_ = false;
        }
        // Takes off the mass frame that SyncIn put on, which gives the pose of the game object.
        btTransform pose = body->getWorldTransform() * o->principal.inverse();
        Vector3 p = FromBt(pose.getOrigin(), scale_);
        Quaternion q = FromBt(pose.getRotation());
        // Exact comparison is meant: a resting body gives the same numbers, and skipping it leaves
        // the versions of its transform and children alone.
        if (p.x == rb->lastPosition_.x && p.y == rb->lastPosition_.y && p.z == rb->lastPosition_.z &&
            q.x == rb->lastRotation_.x && q.y == rb->lastRotation_.y && q.z == rb->lastRotation_.z &&
            q.w == rb->lastRotation_.w)
            continue;
        Transform* t = rb->transform();
        t->SetPositionAndRotation(p, q);
        rb->lastPosition_ = p;
        rb->lastRotation_ = q;
        // Our own write raised the version. Recording it keeps the next SyncIn from taking it for
        // a move by the game.
        rb->syncedVersion_ = t->version();
        // The body's colliders moved with it and kept their place in the compound, so they are
        // marked as synced too.
        for (auto* c : rb->colliders_) c->syncedVersion_ = c->transform()->version();
    }
    // Triggers and other own objects under moved bodies follow them.
    for (auto* c : colliders_) {
        if (!c->object_ || c->dirty_) continue;
        uint64_t v = c->transform()->version();
        if (v == c->syncedVersion_) continue;
        Vector3 scale = c->transform()->lossyScale();
        if ((scale - c->builtScale_).sqrMagnitude() > 1e-12f) continue;  // rebuilt before the next step
        c->syncedVersion_ = v;
        PlaceOwnObject(c);
    }
}

void PhysicsWorld::Step(float dt) {
    // A call from inside the running simulation is ignored.
    if (stepping_) return;
    // Queued objects are built first, then moved ones copied in, so that Bullet starts from the
    // scene as it is now.
    Flush();
    SyncIn(dt);
    if (dt > 0) {
        lastDt_ = dt;
        world_->getSolverInfo().m_numIterations = std::max(1, solverIterations);
        // Joints without a constraint act here, before the simulation, so that their forces count
        // in this step.
        for (size_t i = 0; i < joints_.size(); ++i) {
            Joint* j = joints_[i];
            if (!j->built_ || !j->bodyA_) continue;
            Joint::BuildContext ctx;
            ctx.world = world_.get();
            ctx.bodyA = static_cast<btRigidBody*>(j->bodyA_);
            ctx.bodyB = static_cast<btRigidBody*>(j->bodyB_);
            ctx.scale = scale_;
            ctx.dt = dt;
            j->ApplyForces(ctx);
        }
        stepping_ = true;
        // Zero substeps make Bullet advance once by exactly dt, without gathering leftover time or
        // interpolating poses.
        world_->stepSimulation(dt, 0, dt);
        stepping_ = false;
        SyncOut();
        BreakJoints();
    }
    GatherContacts();
    // The last thing in the step: poses are written and stepping_ is off, so callbacks see the new
    // state and may change the world.
    DispatchContacts();
}

// ---------------------------------------------------------------- contacts

const std::vector<Ref<Behaviour>>& PhysicsWorld::ReceiversOf(Collider* c) {
    GameObject* go = c->gameObject();
    Rigidbody* rb = c->attachedRigidbody();
    GameObject* bgo = rb ? rb->gameObject() : nullptr;
    // A body on the same object would otherwise have its behaviours listed twice.
    if (bgo == go) bgo = nullptr;
    // Joins both counts in one number. With 3 components here and 4 on the body's object it is (3
    // << 20) ^ 5; the added 1 tells a body's object from none.
    size_t key = (go->componentCount() << 20) ^ (bgo ? bgo->componentCount() + 1 : 0);
    if (key == c->listenerKey_) return c->receivers_;
    c->listenerKey_ = key;
    c->receivers_.clear();
    for (GameObject* g : {go, bgo}) {
        if (!g) continue;
        for (size_t i = 0; i < g->componentCount(); ++i) {
            Component* comp = g->GetComponentAt(i);
            // The physics components themselves are left out, so an object with nothing else has
            // an empty list and its contacts can be skipped.
            if (dynamic_cast<Collider*>(comp) || dynamic_cast<Joint*>(comp) || dynamic_cast<ConstantForce*>(comp))
                continue;
            if (auto* b = dynamic_cast<Behaviour*>(comp)) c->receivers_.emplace_back(b);
        }
    }
    return c->receivers_;
}

// Finds which collider of an object a contact belongs to. The index may be a child of the compound
// or a triangle of a mesh, so it is trusted as a child only if that child is not concave.
Collider* PhysicsWorld::ChildCollider(const Object3D* o, int index) const {
    if (!o) return nullptr;
    if (o->collider) return o->collider;
    if (o->children.empty()) return nullptr;
    if (o->children.size() == 1) return o->children[0];
    if (index >= 0 && index < static_cast<int>(o->children.size()) && !o->children[index]->ConcaveMesh())
        return o->children[index];
    // A triangle index of a mesh child: the first concave child.
    for (auto* c : o->children)
        if (c->ConcaveMesh()) return c;
    return o->children[0];
}

void PhysicsWorld::GatherContacts() {
    // The pairs of the last step become the old ones, and the swap lets both lists reuse their
    // memory.
    std::swap(previous_, current_);
    std::swap(previousIndex_, currentIndex_);
    current_.clear();
    currentIndex_.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const Object3D* o0 = ObjectOf(m->getBody0());
        const Object3D* o1 = ObjectOf(m->getBody1());
        if (!o0 || !o1) continue;
        // Most objects carry one collider: resolve the pair once per manifold.
        const bool single = (o0->collider || o0->children.size() == 1) && (o1->collider || o1->children.size() == 1);
        Pair* pair = nullptr;
        bool flip = false;
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // Bullet keeps points for shapes that are close but apart; these do not count as
            // touching beyond the small tolerance.
            if (pt.getDistance() > kTouch) continue;
            if (!pair || !single) {
                Collider* c0 = ChildCollider(o0, pt.m_index0);
                Collider* c1 = ChildCollider(o1, pt.m_index1);
                if (!c0 || !c1 || c0 == c1) continue;
                // Pairs nobody listens to are not recorded. A listener added while two colliders
                // already touch therefore gets an enter event first.
                if (ReceiversOf(c0).empty() && ReceiversOf(c1).empty()) {
                    if (single) break;
                    continue;
                }
                // Orders the two by slot, so a pair has the same key in each step, whichever way
                // round Bullet holds it.
                flip = c0->slot() > c1->slot();
                Collider* a = flip ? c1 : c0;
                Collider* b = flip ? c0 : c1;
                // Several manifolds can belong to one pair; they all add to the same entry.
                auto [it, inserted] = currentIndex_.try_emplace(PairKey(a, b), current_.size());
                if (inserted) {
                    Pair p;
                    p.a = a;
                    p.b = b;
                    p.serialA = a->serial_;
                    p.serialB = b->serial_;
                    p.trigger = a->isTrigger_ || b->isTrigger_;
                    current_.push_back(std::move(p));
                }
                // Pushing to current_ can move its storage, so the pointer is used only until the
                // next lookup.
                pair = &current_[it->second];
            }
            // Trigger events carry no contact points, so finding the pair is enough.
            if (pair->trigger) {
                if (single) break;
                continue;
            }
            // normalWorldOnB points from body 1 towards body 0.
            Vector3 normal = FromBt(pt.m_normalWorldOnB, 1.f);
            // Keeps the normal pointing towards a after the two were swapped.
            if (flip) normal = -normal;
            ContactPoint cp;
            cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f, scale_);
            cp.normal = normal;
            cp.separation = pt.getDistance() / scale_;
            pair->points.push_back(cp);
            // Impulse contains one length, so it is divided by the scale once; the sum runs over
            // all touching points of the pair.
            pair->impulse += normal * (pt.getAppliedImpulse() / scale_);
        }
    }
}

namespace {
enum class Phase { Enter, Stay, Exit };
}  // namespace

void PhysicsWorld::DispatchContacts() {
    // Events are complete copies with references that notice destruction, because a callback may
    // destroy colliders or change the world while others are still waiting.
    struct Event {
        Phase phase;
        Ref<Collider> a, b;
        bool trigger;
        Vector3 impulse;
        std::vector<ContactPoint> points;
    };
    std::vector<Event> events;
    for (auto& p : current_) {
        auto it = previousIndex_.find(PairKey(p.a.get(), p.b.get()));
        // The serials must match too: the same two colliders, one of them registered again in
        // between, count as a new contact.
        bool stay = it != previousIndex_.end() && previous_[it->second].serialA == p.serialA &&
                    previous_[it->second].serialB == p.serialB;
        // The points are moved out; the pair is needed later only for its colliders, serials and
        // trigger flag.
        events.push_back({stay ? Phase::Stay : Phase::Enter, p.a, p.b, p.trigger, p.impulse, std::move(p.points)});
    }
    for (auto& p : previous_) {
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        // A destroyed collider gets no exit event, nor does a pair that is still touching.
        if (!a || !b || currentIndex_.count(PairKey(a, b))) continue;
        // Exit is sent only if both colliders are still built under the same registration, so
        // disabling one sends none.
        auto live = [this](Collider* c, uint32_t serial) {
            return c->world_ == this && c->serial_ == serial && !c->dirty_ && (c->object_ || c->body_);
        };
        if (!live(a, p.serialA) || !live(b, p.serialB)) continue;
        events.push_back({Phase::Exit, p.a, p.b, p.trigger, Vector3::zero, {}});
    }
    if (events.empty()) return;

    std::vector<Ref<Behaviour>> receivers;
    Collision col;
    for (auto& e : events) {
        // Each event is told from both sides: first to the listeners of a, then to those of b.
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider>& otherRef = side == 0 ? e.b : e.a;
            Collider* self = side == 0 ? e.a.get() : e.b.get();
            Collider* other = otherRef.get();
            // One collider is gone, so neither side can be told any more. An inactive one, below,
            // silences just its own side.
            if (!self || !other) break;
            if (!self->gameObject()->activeInHierarchy()) continue;
            // Copied, since a callback may add a component and cause the cached list to be
            // gathered again during the loop.
            receivers = ReceiversOf(self);
            if (receivers.empty()) continue;
            if (e.trigger) {
                for (auto& r : receivers) {
                    Behaviour* b = r.get();
                    // Looked up for each receiver, because the one before may have destroyed the
                    // collider or the next behaviour.
                    Collider* o = otherRef.get();
                    if (!b || !b->gameObject()->activeInHierarchy() || !o) continue;
                    switch (e.phase) {
                        case Phase::Enter:
                            b->OnTriggerEnter(o);
                            break;
                        case Phase::Stay:
                            b->OnTriggerStay(o);
                            break;
                        case Phase::Exit:
                            b->OnTriggerExit(o);
                            break;
                    }
                }
                continue;
            }
            Rigidbody* orb = other->attachedRigidbody();
            Rigidbody* srb = self->attachedRigidbody();
            auto vel = [&](Rigidbody* rb) {
                if (!rb || !rb->body_) return Vector3::zero;
                // On enter the solver has already changed the velocities, so those from before the
                // step are used. A ball falling at -5 onto a static floor gives the floor's
                // listeners -5 and the ball's +5.
                return e.phase == Phase::Enter ? rb->preStepVelocity_ : rb->velocity();
            };
            col.collider = other;
            col.rigidbody = orb;
            col.relativeVelocity = vel(orb) - vel(srb);
            // Impulse and normals were stored as seen by a, so they are turned round for b.
            col.impulse = side == 0 ? e.impulse : -e.impulse;
            col.contacts.clear();
            for (auto& cp : e.points) {
                ContactPoint c = cp;
                if (side == 1) c.normal = -c.normal;
                c.thisCollider = self;
                c.otherCollider = other;
                col.contacts.push_back(c);
            }
            for (auto& r : receivers) {
                Behaviour* b = r.get();
                // Earlier callbacks can deactivate a later receiver or destroy the other collider,
                // so both are checked again before each call.
                if (!b || !b->gameObject()->activeInHierarchy() || !otherRef.get()) continue;
                switch (e.phase) {
                    case Phase::Enter:
                        b->OnCollisionEnter(col);
                        break;
                    case Phase::Stay:
                        b->OnCollisionStay(col);
                        break;
                    case Phase::Exit:
                        b->OnCollisionExit(col);
                        break;
                }
            }
        }
    }
}

}  // namespace engine
