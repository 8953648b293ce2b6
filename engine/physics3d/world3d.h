#pragma once
// The 3D physics world of one engine world: owns the Bullet world, builds bodies, shapes and joints
// for the registered components, steps them on the fixed clock and delivers contact callbacks.
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics3d/physics3d.h"

namespace engine {

namespace detail {

// A collider's geometry built for Bullet, in its collision object's frame.
struct Shape3D {
    std::unique_ptr<btCollisionShape> shape;
    btTransform local = btTransform::getIdentity();  // in the owning object's frame (Bullet units)
    btTransform pose = btTransform::getIdentity();   // collider pose relative to its object (before local)
    float volume = 0;                                // world units cubed
    // Triangle meshes keep their data for Bullet and for hit texture coordinates.
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::vector<float> vertices;  // Bullet units, collider-local, scaled
    std::vector<int> triangles;
    std::vector<Vector2> uv, uv2;
};

// One Bullet collision object: a body (the compound of its solid colliders), a static collider, or a
// trigger collider (which follows its body, if any).
struct Object3D {
    enum class Kind { Body, Static, Trigger } kind = Kind::Static;
    Rigidbody* rb = nullptr;
    Collider* collider = nullptr;     // Static and Trigger
    std::vector<Collider*> children;  // Body: compound child i
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCompoundShape> compound;
    btTransform principal = btTransform::getIdentity();  // Body: centre of mass frame in the transform's frame
    int layer = 0;
    bool inWorld = false;
};

}  // namespace detail

struct Joint::BuildContext {
    btDiscreteDynamicsWorld* world = nullptr;
    btRigidBody* bodyA = nullptr;  // the joint's own body
    btRigidBody* bodyB = nullptr;  // the connected body, or the fixed world body
    Rigidbody* own = nullptr;
    Rigidbody* connected = nullptr;
    float scale = 1;
    float dt = 0.02f;
    // A world point (units) in a body's centre-of-mass frame (Bullet units); world frame without body.
    btVector3 LocalPoint(const btRigidBody* body, const Vector3& world) const;
    btVector3 LocalDirection(const btRigidBody* body, const Vector3& world) const;
};

class PhysicsWorld : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void OnFixedStep(float dt) override {
        if (autoSimulation) Step(dt);
    }
    int order() const override { return 101; }

    void Step(float dt);
    void Flush();
    void SyncTransforms();

    float scale() const { return scale_; }
    void SetLengthScale(float metersPerUnit);
    btDiscreteDynamicsWorld& native() { return *world_; }
    float lastStep() const { return lastDt_; }

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers = true;
    bool queriesHitBackfaces = false;
    float bounceThreshold = 2.f;
    int solverIterations = 6;
    bool autoSimulation = true;

    bool LayersCollide(int a, int b) const { return (layerMasks_[a & 31] >> (b & 31)) & 1; }
    void IgnoreLayerCollision(int a, int b, bool ignore);
    void IgnoreCollision(Collider* a, Collider* b, bool ignore);
    bool IgnoresCollision(const Collider* a, const Collider* b) const;

    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);
    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(Joint* j);
    void Unregister(Joint* j);
    void MarkDirty(Collider* c);
    void MarkDirty(Joint* j);
    void MarkShapeDirty(Rigidbody* rb);
    void RefreshBody(Rigidbody* rb);  // motion settings: kinematic, gravity, constraints, sleep
    uint32_t NewSerial() { return nextSerial_++; }

    size_t bodyCount() const { return bodies_.size(); }
    size_t colliderCount() const { return colliders_.size(); }

    // Queries (world units). Hits are nearest first; all=false keeps the nearest only.
    std::vector<RaycastHit> RayHits(const Ray& ray, float maxDistance, int mask, QueryTriggerInteraction q, bool all);
    std::vector<RaycastHit> SphereHits(const Ray& ray, float radius, float maxDistance, int mask,
                                       QueryTriggerInteraction q, bool all);
    std::vector<Collider*> Overlaps(btConvexShape& shape, const btTransform& xf, int mask, QueryTriggerInteraction q);
    bool RaycastCollider(const Collider* c, const Ray& ray, float maxDistance, RaycastHit& hit);
    // The colliders of an object a segment (Bullet units) may meet.
    std::vector<Collider*> RayChildren(const detail::Object3D* o, const btCollisionObject* obj, const btVector3& from,
                                       const btVector3& to) const;
    // A collider's child shape and its world transform (Bullet units).
    bool ChildWorld(const Collider* c, const btCollisionShape*& shape, btTransform& world) const;
    bool Accepts(const Collider* c, int mask, QueryTriggerInteraction q) const;

    static detail::Object3D* ObjectOf(const btCollisionObject* o) {
        return static_cast<detail::Object3D*>(o->getUserPointer());
    }

private:
    struct Pair {
        Ref<Collider> a, b;
        uint32_t serialA = 0, serialB = 0;
        bool trigger = false;
        Vector3 impulse;                   // on a, world units
        std::vector<ContactPoint> points;  // normal from b towards a
    };
    class Filter;

    void ChooseScale();
    void RebuildAll();
    void BuildBody(Rigidbody* rb);
    void DestroyBody(Rigidbody* rb);
    void RebuildCompound(Rigidbody* rb);
    bool PatchCompound(Rigidbody* rb);
    void BuildCollider(Collider* c);
    void DetachCollider(Collider* c);
    void BuildJoint(Joint* j);
    void DestroyJoint(Joint* j);
    void AddObject(detail::Object3D* o);
    void RemoveObject(detail::Object3D* o);
    void DestroyObject(detail::Object3D*& o);
    bool MakeShape(Collider* c, detail::Shape3D& shape);
    void SyncIn(float dt);
    void SyncOut();
    void PlaceOwnObject(Collider* c);
    void BreakJoints();
    void GatherContacts();
    void DispatchContacts();
    const std::vector<Ref<Behaviour>>& ReceiversOf(Collider* c);
    Rigidbody* FindBodyFor(Collider* c) const;
    void PoseOf(const Collider* c, Vector3& relPos, Quaternion& relRot) const;
    btTransform PoseTransform(const Transform* t) const;
    Collider* ChildCollider(const detail::Object3D* o, int index) const;
    static uint64_t PairKey(const Collider* a, const Collider* b) { return (uint64_t(a->slot()) << 32) | b->slot(); }
    template <class T>
    static void SwapRemove(std::vector<T*>& list, T* item);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<Filter> filter_;

    float scale_ = 1;
    float scaleOverride_ = 0;
    Vector3 gravity_{0, -9.81f, 0};
    int layerMasks_[32];
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ignoredPairs_;
    int objectCount_ = 0;

    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Joint*> joints_;
    std::vector<Ref<Rigidbody>> pendingBodies_;
    std::vector<Ref<Collider>> dirtyColliders_;
    std::vector<Ref<Joint>> dirtyJoints_;
    std::vector<Ref<Rigidbody>> shapeDirty_;
    bool anyPending_ = false;
    bool stepping_ = false;
    uint32_t nextSerial_ = 1;
    float lastDt_ = 0.02f;

    std::vector<Pair> current_, previous_;
    std::unordered_map<uint64_t, size_t> currentIndex_, previousIndex_;
};

}  // namespace engine
