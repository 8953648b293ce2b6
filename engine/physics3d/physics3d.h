#pragma once
// 3D physics over Bullet: rigid bodies, colliders, joints, queries and contact callbacks.
//
// As in 2D: transforms are pushed into the bodies before each fixed step (a moved transform
// teleports its body; MovePosition/MoveRotation carry a body through the step, so a kinematic body
// pushes what it meets) and poses are written back after it. Contact callbacks (enter, stay every
// step, exit; for collisions and triggers) arrive after the step at every behaviour of the collider's
// object and of its body's object. Disabling or destroying a collider sends no exit. Angular
// velocity is in radians per second; constraint bits and force modes are the designers' ones.
// Bodies and shapes are created lazily at the next step or query, so set-up order does not matter.
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"

namespace engine {

class Mesh;
class Rigidbody;
class Collider;
class PhysicsWorld;
namespace detail {
struct Object3D;
struct Shape3D;
}  // namespace detail

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };
enum class PhysicMaterialCombine { Average, Multiply, Minimum, Maximum };

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) & int(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) { return RigidbodyConstraints(~int(a) & 126); }
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) { return (int(set) & int(flag)) != 0; }

// Shared by colliders; changes take effect when a collider is given the material again.
struct PhysicMaterial {
    std::string name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // from the other collider towards the receiving one
    float separation = 0;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

// What a collision callback receives: collider, rigidbody and gameObject are the other party.
class Collision {
public:
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Vector3 relativeVelocity;  // the other's velocity minus the receiver's, before the step that began it
    Vector3 impulse;
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
    int GetContacts(std::vector<ContactPoint>& out) const {
        out = contacts;
        return contactCount();
    }
    GameObject* gameObject() const;
    Transform* transform() const;
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<Collider> collider;
    int triangleIndex = -1;  // into the mesh's triangles, for mesh colliders
    Vector3 barycentricCoordinate;
    Vector2 textureCoord;  // the mesh's uv interpolated at the hit
    Vector2 textureCoord2;

    Rigidbody* rigidbody() const;
    Transform* transform() const;  // the body's transform, else the collider's
    explicit operator bool() const { return collider.get() != nullptr; }
};

// ---------------------------------------------------------------- bodies

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);  // settings only; the clone starts at rest with no body
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float m);
    float drag = 0.f;  // linear damping per second, as v / (1 + dt·drag)
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.f;
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool on);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);
    bool freezeRotation() const { return (int(constraints_) & 112) == 112; }
    void SetFreezeRotation(bool on);
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;  // poses are written each step
    // Mass-normalised kinetic energy below which the body may fall asleep (0: never sleeps).
    float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float e);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vector3& w);

    // The body's pose; setting it teleports.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    // Carries the body to the pose during the next step (a kinematic body pushes what it meets).
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    Vector3 centerOfMass() const;  // local
    Vector3 worldCenterOfMass() const;
    Vector3 inertiaTensor() const;
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;
    Vector3 ClosestPointOnBounds(const Vector3& point) const;

    // Force: F·dt over the next step; Acceleration: a·dt whatever the mass; Impulse: J/m at once;
    // VelocityChange: dv at once whatever the mass.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from position, fading linearly to nothing at radius (0: no fading); the apparent
    // centre sits upwardsModifier below position, so bodies are also lifted.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    bool EnsureBody() const;
    void PushMotionSettings();

    float mass_ = 1.f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    float sleepThreshold_ = 0.005f;
    Vector3 velocity_;
    Vector3 angularVelocity_;

    // Native state, owned by the physics world; never copied.
    detail::Object3D* body_ = nullptr;
    std::vector<Collider*> colliders_;
    PhysicsWorld* world_ = nullptr;
    int index_ = -1;
    bool pending_ = false;
    bool shapeDirty_ = false;
    uint64_t syncedVersion_ = 0;
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_ = Quaternion::identity;
    bool restoreVelocity_ = false;
    Vector3 savedLinear_, savedAngular_;  // Bullet units
    Vector3 preStepVelocity_;
    Vector3 lastPosition_;  // as last written or read
    Quaternion lastRotation_ = Quaternion::identity;
    Vector3 stepScale_;  // the lossy scale found at the last step's sync
};

// Adds its forces to the body on its object every fixed step.
class ConstantForce : public Behaviour {
public:
    ConstantForce() = default;
    ConstantForce(const ConstantForce&) = default;
    Vector3 force;
    Vector3 relativeForce;
    Vector3 torque;
    Vector3 relativeTorque;
    void FixedUpdate() override;
};

// ---------------------------------------------------------------- colliders

class Collider : public Behaviour {
public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> m);
    // A material of this collider's own (made from the shared one on first use).
    std::shared_ptr<PhysicMaterial> material();
    void SetMaterial(std::shared_ptr<PhysicMaterial> m) { SetSharedMaterial(std::move(m)); }
    float contactOffset = 0.01f;

    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider.
    Bounds bounds() const;
    // The point of the collider nearest to point (point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    Vector3 ClosestPointOnBounds(const Vector3& point) const;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class PhysicsWorld;
    friend class Rigidbody;
    // Fills the shape for Bullet; scale is the collider's lossy scale, units the Bullet scale.
    virtual bool BuildShape(detail::Shape3D& out, const Vector3& scale, float units) = 0;
    // Characteristic size in local units (before scale), for choosing the world's length scale.
    virtual float localSize() const = 0;
    // Analytic closest point and inside test in local space (scaled), for primitives.
    virtual Vector3 LocalClosestPoint(const Vector3& p, const Vector3& scale, bool& inside) const = 0;
    virtual bool ConcaveMesh() const { return false; }
    void MarkShapeDirty();

private:
    bool isTrigger_ = false;
    std::shared_ptr<PhysicMaterial> material_;
    bool ownMaterial_ = false;

    // Native state, owned by the physics world; never copied.
    detail::Object3D* object_ = nullptr;  // own object: a static collider or a trigger
    detail::Shape3D* shape_ = nullptr;
    Rigidbody* body_ = nullptr;  // the body carrying this collider
    PhysicsWorld* world_ = nullptr;
    int index_ = -1;
    bool dirty_ = false;
    uint32_t serial_ = 0;
    uint64_t syncedVersion_ = 0;
    Vector3 builtScale_;
    Vector3 builtRelPos_;
    Quaternion builtRelRot_ = Quaternion::identity;
    // The local pose when built, for colliders that are direct children of their body.
    Vector3 builtLocalPos_, builtLocalScale_, builtBodyScale_;
    Quaternion builtLocalRot_ = Quaternion::identity;
    size_t listenerKey_ = SIZE_MAX;
    std::vector<Ref<Behaviour>> receivers_;
    bool warned_ = false;
};

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& s);

protected:
    bool BuildShape(detail::Shape3D& out, const Vector3& scale, float units) override;
    float localSize() const override;
    Vector3 LocalClosestPoint(const Vector3& p, const Vector3& scale, bool& inside) const override;

private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    bool BuildShape(detail::Shape3D& out, const Vector3& scale, float units) override;
    float localSize() const override { return 2 * radius_; }
    Vector3 LocalClosestPoint(const Vector3& p, const Vector3& scale, bool& inside) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

// A capsule along the local axis direction (0 x, 1 y, 2 z); height includes both caps.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    bool BuildShape(detail::Shape3D& out, const Vector3& scale, float units) override;
    float localSize() const override { return 2 * radius_; }
    Vector3 LocalClosestPoint(const Vector3& p, const Vector3& scale, bool& inside) const override;

private:
    void Dimensions(const Vector3& scale, float& r, float& halfCore) const;
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

// A triangle mesh (static or kinematic) or, when convex, its hull (any body). Rebuilt when the
// mesh changes (its version moves on) or another mesh is set.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool on);

protected:
    bool BuildShape(detail::Shape3D& out, const Vector3& scale, float units) override;
    float localSize() const override;
    Vector3 LocalClosestPoint(const Vector3& p, const Vector3& scale, bool& inside) const override;
    bool ConcaveMesh() const override { return !convex_; }

private:
    friend class PhysicsWorld;
    std::shared_ptr<Mesh> mesh_;
    bool convex_ = false;
    uint64_t builtVersion_ = 0;
    const Mesh* builtMesh_ = nullptr;
};

// ---------------------------------------------------------------- joints

struct JointSpring {
    float spring = 0;
    float damper = 0;
    float targetPosition = 0;  // degrees
};
struct JointMotor {
    float targetVelocity = 0;  // degrees per second
    float force = 0;
    bool freeSpin = false;
};
struct JointLimits {
    float min = 0;  // degrees
    float max = 0;
    float bounciness = 0;
};

// Ties the body on its own object to connectedBody (or to the world when that is empty). Changing
// a setting rebuilds the joint at the next step.
class Joint : public Behaviour {
public:
    Joint() = default;
    Joint(const Joint& other);
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody* body);
    // In the own object's local space.
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(const Vector3& a);
    Vector3 axis() const { return axis_; }
    void SetAxis(const Vector3& a);
    // In the connected body's local space (a world point without one); setting it switches
    // autoConfigureConnectedAnchor off.
    Vector3 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const Vector3& a);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class PhysicsWorld;
    struct BuildContext;
    // Returns the native constraint (or none, for joints that act by forces).
    virtual void* Build(BuildContext& ctx) = 0;
    // Joints acting by forces apply them here, before each step.
    virtual void ApplyForces(BuildContext&) {}
    void MarkDirty();
    void* native() const { return constraint_; }
    PhysicsWorld* system() const { return world_; }
    // Both anchors in world space (filling connectedAnchor when auto-configured).
    void ResolveAnchors(Vector3& worldA, Vector3& worldB);

private:
    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 axis_{1, 0, 0};
    Vector3 connectedAnchor_;
    bool autoConfigure_ = true;
    bool enableCollision_ = false;
    void* constraint_ = nullptr;
    void* bodyA_ = nullptr;  // btRigidBody of the own and the connected side (null: the world)
    void* bodyB_ = nullptr;
    bool built_ = false;
    PhysicsWorld* world_ = nullptr;
    int index_ = -1;
    bool dirty_ = false;
    bool warned_ = false;
};

// Turns about axis through anchor, optionally driven by a motor or a spring, within limits.
class HingeJoint : public Joint {
public:
    HingeJoint() = default;
    HingeJoint(const HingeJoint&) = default;
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    JointMotor motor() const { return motor_; }
    void SetMotor(JointMotor m);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    JointLimits limits() const { return limits_; }
    void SetLimits(JointLimits l);
    bool useSpring() const { return useSpring_; }
    void SetUseSpring(bool on) { useSpring_ = on; }
    JointSpring spring() const { return spring_; }
    void SetSpring(JointSpring s) { spring_ = s; }
    float angle() const;     // degrees
    float velocity() const;  // degrees per second

protected:
    void* Build(BuildContext& ctx) override;
    void ApplyForces(BuildContext& ctx) override;

private:
    void PushMotor();
    bool useMotor_ = false;
    JointMotor motor_;
    bool useLimits_ = false;
    JointLimits limits_;
    bool useSpring_ = false;
    JointSpring spring_;
};

// Pulls the anchors together with a spring once their distance leaves minDistance..maxDistance.
class SpringJoint : public Joint {
public:
    SpringJoint() = default;
    SpringJoint(const SpringJoint&) = default;
    float spring = 10.f;
    float damper = 0.2f;
    float minDistance = 0.f;
    float maxDistance = 0.f;
    float tolerance = 0.025f;

protected:
    void* Build(BuildContext& ctx) override;
    void ApplyForces(BuildContext& ctx) override;

private:
    Vector3 localA_, localB_;  // anchors in the bodies' centre-of-mass frames, Bullet units
};

// Holds the two bodies in their relative pose.
class FixedJoint : public Joint {
public:
    FixedJoint() = default;
    FixedJoint(const FixedJoint&) = default;

protected:
    void* Build(BuildContext& ctx) override;
};

// ---------------------------------------------------------------- world settings and queries

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    static bool queriesHitBackfaces();
    static void SetQueriesHitBackfaces(bool on);
    static float bounceThreshold();  // relative speeds below this do not bounce
    static void SetBounceThreshold(float v);
    static int defaultSolverIterations();
    static void SetDefaultSolverIterations(int n);
    // Bullet meters per world unit; 0 (the default) picks a power of ten from the colliders' sizes.
    static float lengthScale();
    static void SetLengthScale(float metersPerUnit);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(Collider* a, Collider* b);

    // Steps the physics by hand; with auto simulation off the fixed step no longer does.
    static void Simulate(float step);
    static bool autoSimulation();
    static void SetAutoSimulation(bool on);
    // Pushes transform changes into the bodies now (otherwise done before each step).
    static void SyncTransforms();

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Infinity,
                               int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = Infinity,
                                                 int layerMask = DefaultRaycastLayers,
                                                 QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Up to results.size() of SphereCastAll's hits, nearest first, into a buffer the caller keeps.
    static int SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results,
                                  float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                  QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::identity,
                                             int layerMask = AllLayers,
                                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    static PhysicsWorld& world();
};

}  // namespace engine
