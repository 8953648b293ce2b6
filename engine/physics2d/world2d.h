#pragma once
// The 2D physics world of one engine world: owns the Box2D world, builds bodies, shapes and joints
// for the registered components, steps them on the fixed clock and delivers contact callbacks.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics2d/physics2d.h"

namespace engine {

struct Joint2D::BuildContext {
    b2World* world = nullptr;
    b2Body* bodyA = nullptr;  // the joint's own body
    b2Body* bodyB = nullptr;  // the connected body or the ground
    b2Body* ground = nullptr;
    Rigidbody2D* own = nullptr;
    Rigidbody2D* connected = nullptr;
    float scale = 1;  // meters per unit

    // A world point (units) in the local frame of the own or the connected body, from the transforms
    // the bodies are about to be synced to.
    b2Vec2 LocalA(Vector2 world) const { return Local(own, world); }
    b2Vec2 LocalB(Vector2 world) const { return Local(connected, world); }
    b2Vec2 Local(const Rigidbody2D* rb, Vector2 world) const;
    float AngleOf(const Rigidbody2D* rb) const;  // radians; 0 for the ground
};

class Physics2DWorld : public WorldSystem {
public:
    Physics2DWorld();
    ~Physics2DWorld() override;

    void OnFixedStep(float dt) override {
        if (autoSimulation) Step(dt);
    }
    void OnComponentsChanged(GameObject* go) override;
    int order() const override { return 100; }

    // Wall time of the last step, and of Box2D's part of it: the rest is the engine's.
    struct StepTimes {
        double stepSeconds = 0;
        double simulateSeconds = 0;
    };
    const StepTimes& lastStepTimes() const { return stepTimes_; }

    // One physics step: build what is pending, push transforms, simulate, write poses back, call back.
    void Step(float dt);
    // Creates pending bodies, shapes and joints and applies transform changes.
    void Flush();
    void SyncTransforms();

    // Meters per world unit in the Box2D world.
    float scale() const { return scale_; }
    float lengthScaleOverride() const { return scaleOverride_; }
    void SetLengthScale(float metersPerUnit);
    b2World& native() { return *world_; }
    float lastStep() const { return lastDt_; }

    // Settings (per world; they stay until changed).
    Vector2 gravity() const { return gravity_; }
    void SetGravity(Vector2 g);
    bool queriesStartInColliders = true;
    bool queriesHitTriggers = true;
    int velocityIterations = 8;
    int positionIterations = 3;
    bool autoSimulation = true;

    bool LayersCollide(int a, int b) const { return (layerMasks_[a & 31] >> (b & 31)) & 1; }
    void IgnoreLayerCollision(int a, int b, bool ignore);
    void SetLayerMask(int layer, int mask);
    int LayerMask(int layer) const { return layerMasks_[layer & 31]; }
    void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore);
    bool IgnoresCollision(const Collider2D* a, const Collider2D* b) const;

    // Registration, from the components' OnEnable / OnDisable.
    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Register(Joint2D* j);
    void Unregister(Joint2D* j);
    void MarkDirty(Collider2D* c);
    void MarkDirty(Joint2D* j);
    void MarkMassDirty(Rigidbody2D* rb);
    uint32_t NewSerial() { return nextSerial_++; }
    void ApplyBodySettings(Rigidbody2D* rb);
    void UpdateMass(Rigidbody2D* rb);

    size_t bodyCount() const { return bodies_.size(); }
    size_t colliderCount() const { return colliders_.size(); }
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

    // Query helpers (world units in, world units out).
    template <class F>
    void QueryAABB(Vector2 lo, Vector2 hi, F&& visit);
    bool Accepts(const Collider2D* c, int layerMask, float minDepth, float maxDepth) const;
    static Collider2D* ColliderOf(const b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }
    b2Body* ground() const { return ground_; }

private:
    struct Pair {
        Ref<Collider2D> a, b;
        uint32_t serialA = 0, serialB = 0;
        bool trigger = false;
        // Collisions only: the points of this step (normal from a towards b).
        std::vector<ContactPoint2D> points;
    };
    class Filter;
    class Destruction;

    void ChooseScale();
    void RebuildAll();
    void BuildBody(Rigidbody2D* rb);
    void DestroyBody(Rigidbody2D* rb);
    void BuildCollider(Collider2D* c);
    void DestroyFixtures(Collider2D* c);
    void WakeAround(b2Body* body);
    void BuildJoint(Joint2D* j);
    void DestroyJoint(Joint2D* j);
    void SyncIn(float dt);
    void TakeTransformChanges();
    void CheckCollider(Collider2D* c, std::vector<Rigidbody2D*>& massChanged);
    void SyncOut();
    void BreakJoints(float dt);
    void GatherContacts();
    void AddContact(Collider2D* ca, Collider2D* cb, b2Contact* contact);
    void DispatchContacts();
    const std::vector<Ref<Behaviour>>& ReceiversOf(Collider2D* c);
    void ForgetReceivers(Collider2D* c);
    void RefreshListeners();
    Rigidbody2D* FindBodyFor(Collider2D* c) const;
    void PoseOf(const Collider2D* c, Vector3& relPos, float& relAngle) const;
    static uint64_t PairKey(const Collider2D* a, const Collider2D* b);
    template <class T>
    static void SwapRemove(std::vector<T*>& list, T* item);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<Destruction> destruction_;
    b2Body* ground_ = nullptr;
    float scale_ = 1;
    float scaleOverride_ = 0;
    Vector2 gravity_{0, -9.81f};
    int layerMasks_[32];
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> ignoredPairs_;

    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<Ref<Rigidbody2D>> pendingBodies_;
    std::vector<Ref<Collider2D>> dirtyColliders_;
    std::vector<Ref<Joint2D>> dirtyJoints_;
    std::vector<Ref<Rigidbody2D>> massDirty_;
    bool anyPending_ = false;
    bool stepping_ = false;
    // Transform sync: bodies and colliders sit on watched transforms; only listed changes and parented
    // transforms are compared with what the bodies hold.
    std::vector<Transform*> changedTransforms_;
    std::vector<Collider2D*> checkColliders_;  // listed this step, or new
    std::vector<Collider2D*> parentedColliders_;
    bool parentedKnown_ = false;  // parentedColliders_ is up to date
    uint64_t layerChangesSeen_ = 0;
    bool listenersKnown_ = false;  // every registered collider's listens_ is up to date
    size_t listeners_ = 0;         // colliders with receivers
    StepTimes stepTimes_;
    uint32_t nextSerial_ = 1;
    float lastDt_ = 0.02f;

    std::vector<Pair> current_, previous_;
    std::unordered_map<uint64_t, size_t> currentIndex_, previousIndex_;
};

template <class F>
void Physics2DWorld::QueryAABB(Vector2 lo, Vector2 hi, F&& visit) {
    struct Callback : b2QueryCallback {
        std::remove_reference_t<F>* fn;
        bool ReportFixture(b2Fixture* f) override { return (*fn)(f); }
    } cb;
    cb.fn = &visit;
    b2AABB box;
    box.lowerBound = b2Vec2(lo.x * scale_, lo.y * scale_);
    box.upperBound = b2Vec2(hi.x * scale_, hi.y * scale_);
    world_->QueryAABB(&cb, box);
}

}  // namespace engine
