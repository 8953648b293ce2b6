#pragma once
// 2D physics over Box2D: rigid bodies, colliders, joints, queries and contact callbacks.
//
// Bodies live in the world's fixed step: transforms are pushed into the bodies before each step (a
// moved transform teleports its body, MovePosition/MoveRotation sweep a body through the step) and
// the bodies' poses are written back after it. Contact callbacks (enter, stay every step, exit; for
// collisions and triggers) are sent after the step to every behaviour on the collider's object and,
// when the collider belongs to a body on another object, on the body's object too. Disabling or
// destroying a collider sends no exit. Angles are degrees (angular velocity in degrees per second).
// Bodies and shapes are created lazily at the next step or query, so set-up order does not matter.
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"

class b2Body;
class b2Fixture;
class b2Joint;

namespace engine {

class Rigidbody2D;
class Collider2D;
class Physics2DWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };
enum class RigidbodyInterpolation2D { None, Interpolate, Extrapolate };
enum class CapsuleDirection2D { Vertical, Horizontal };

enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return RigidbodyConstraints2D(int(a) | int(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return RigidbodyConstraints2D(int(a) & int(b));
}
constexpr RigidbodyConstraints2D operator~(RigidbodyConstraints2D a) { return RigidbodyConstraints2D(~int(a) & 7); }
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) { return (int(set) & int(flag)) != 0; }

// Shared by colliders; changes take effect when a collider is given the material again.
struct PhysicsMaterial2D {
    std::string name;
    float friction = 0.4f;
    float bounciness = 0.f;
};

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;  // from the other collider towards the receiving one
    Vector2 relativeVelocity;
    float separation = 0;
    float normalImpulse = 0;
    float tangentImpulse = 0;
    Ref<Collider2D> collider;       // the other collider
    Ref<Collider2D> otherCollider;  // the receiving collider
    Ref<Rigidbody2D> rigidbody;
    Ref<Rigidbody2D> otherRigidbody;
    bool enabled = true;
};

// What a collision callback receives. As in the designs: collider/rigidbody/gameObject are the
// other party, otherCollider/otherRigidbody the receiver's own.
class Collision2D {
public:
    Ref<Collider2D> collider;
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> rigidbody;
    Ref<Rigidbody2D> otherRigidbody;
    Vector2 relativeVelocity;  // the other's velocity minus the receiver's, before the step that began it
    bool enabled = true;
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int index) const { return contacts.at(index); }
    int GetContacts(std::vector<ContactPoint2D>& out) const {
        out = contacts;
        return contactCount();
    }
    GameObject* gameObject() const;
    Transform* transform() const;
};

struct RaycastHit2D {
    Vector2 centroid;  // where the cast shape's centre was at the hit (the point for rays)
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;

    Transform* transform() const;
    explicit operator bool() const { return collider.get() != nullptr; }
};

// ---------------------------------------------------------------- bodies

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);  // settings only; the clone starts at rest with no body
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);

    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool on);
    float inertia() const;
    Vector2 centerOfMass() const;  // local
    Vector2 worldCenterOfMass() const;
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D c);
    bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
    void SetFreezeRotation(bool on);
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
    void SetSleepMode(RigidbodySleepMode2D mode);
    RigidbodyInterpolation2D interpolation = RigidbodyInterpolation2D::None;  // poses are written each step

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);

    // The body's pose (world); setting it teleports.
    Vector2 position() const;
    void SetPosition(Vector2 p);
    float rotation() const;  // degrees
    void SetRotation(float degrees);
    // Sweeps the body to the pose during the next step (pushing what it meets).
    void MovePosition(Vector2 p);
    void MoveRotation(float degrees);

    // Force: applied over the next step (F·dt); Impulse: a velocity change of J/m at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    Vector2 GetPoint(Vector2 worldPoint) const;
    Vector2 GetRelativePoint(Vector2 localPoint) const;
    Vector2 GetVector(Vector2 worldVector) const;
    Vector2 GetRelativeVector(Vector2 localVector) const;
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void Sleep();
    void WakeUp();
    bool IsTouching(const Collider2D* collider) const;
    bool IsTouchingLayers(int layerMask = -1) const;
    int attachedColliderCount() const { return static_cast<int>(colliders_.size()); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DWorld;
    Physics2DWorld* system() const;
    b2Body* EnsureBody() const;

    // Native state, owned by the physics world; never copied. What every sync reads comes first.
    b2Body* body_ = nullptr;
    Transform* syncTransform_ = nullptr;  // the object's transform, kept here for the sync loops
    uint64_t syncedVersion_ = 0;
    Vector2 preStepVelocity_;
    Vector2 preStepPos_;  // Box2D units
    float preStepAngle_ = 0;
    float writtenAngle_ = 0;                                             // degrees, last written to the transform
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;  // a setting, read by every sync
    bool syncCheck_ = true;                 // the transform changed (or may have): compare versions at the next sync
    bool parented_ = true;                  // under a parent, whose moves are not listed: compared at every sync
    bool otherColliderTransforms_ = false;  // some collider sits on another transform than the body's
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    bool restoreVelocity_ = false, restoreAngular_ = false;
    std::vector<Collider2D*> colliders_;
    Physics2DWorld* world_ = nullptr;
    int index_ = -1;
    bool pending_ = false;
    bool massDirty_ = false;
    Vector2 movePosition_;
    float moveRotation_ = 0;
    Vector2 savedVelocity_;  // Box2D units
    float savedAngular_ = 0;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float mass_ = 1.f;
    bool useAutoMass_ = false;
    float gravityScale_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    Vector2 velocity_;
    float angularVelocity_ = 0;  // degrees per second
};

// ---------------------------------------------------------------- colliders

namespace detail {
// A collider's geometry in its own local space (before the transform's scale).
struct Shape2D {
    enum class Kind { Circle, Polygon, Edge } kind = Kind::Circle;
    std::vector<Vector2> points;  // circle: centre; polygon: convex outline; edge: two ends
    float radius = 0;
};
}  // namespace detail

class Collider2D : public Behaviour {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    float density() const { return density_; }
    void SetDensity(float density);
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    float friction() const;
    float bounciness() const;

    // The body the collider moves with (null for a static collider).
    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the collider.
    Bounds bounds() const;
    bool OverlapPoint(Vector2 point) const;
    bool IsTouching(const Collider2D* other) const;
    bool IsTouchingLayers(int layerMask = -1) const;
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class Physics2DWorld;
    friend class Rigidbody2D;
    // The geometry in local space; offset applied by the implementation.
    virtual void BuildShapes(std::vector<detail::Shape2D>& out) const = 0;
    // Characteristic size in local units (before scale), for choosing the world's length scale.
    virtual float localSize() const = 0;
    void MarkShapeDirty();

private:
    Physics2DWorld* system() const;

    bool isTrigger_ = false;
    Vector2 offset_;
    float density_ = 1.f;
    std::shared_ptr<PhysicsMaterial2D> material_;

    // Native state, owned by the physics world; never copied.
    std::vector<b2Fixture*> fixtures_;
    b2Body* ownBody_ = nullptr;  // a static body when no rigid body carries the collider
    Rigidbody2D* body_ = nullptr;
    Physics2DWorld* world_ = nullptr;
    int index_ = -1;
    bool dirty_ = false;
    uint32_t serial_ = 0;  // bumped on each registration, so a re-enabled collider starts new contacts
    int layer_ = 0;
    bool syncCheck_ = true;  // as the rigid body's
    bool parented_ = true;
    Transform* syncTransform_ = nullptr;
    uint64_t syncedVersion_ = 0;
    Vector3 builtScale_;
    Vector3 builtRelPos_;
    float builtRelAngle_ = 0;
    bool receiversKnown_ = false;            // receivers_ is up to date
    bool listens_ = false;                   // receivers_ is not empty, as of the world's last look
    std::vector<Ref<Behaviour>> receivers_;  // behaviours that get this collider's callbacks
};

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D&) = default;
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float r);
    bool autoTiling = false;

protected:
    void BuildShapes(std::vector<detail::Shape2D>& out) const override;
    float localSize() const override;

private:
    Vector2 size_{1, 1};
    float edgeRadius_ = 0;
};

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D&) = default;
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    void BuildShapes(std::vector<detail::Shape2D>& out) const override;
    float localSize() const override { return radius_ * 2; }

private:
    float radius_ = 0.5f;
};

class CapsuleCollider2D : public Collider2D {
public:
    CapsuleCollider2D() = default;
    CapsuleCollider2D(const CapsuleCollider2D&) = default;
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D d);

protected:
    void BuildShapes(std::vector<detail::Shape2D>& out) const override;
    float localSize() const override;

private:
    Vector2 size_{0.5f, 1.f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

// Any simple outline, concave included (split into convex pieces); several paths allowed.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();
    PolygonCollider2D(const PolygonCollider2D&) = default;
    const std::vector<Vector2>& points() const { return paths_.empty() ? empty_ : paths_[0]; }
    void SetPoints(std::vector<Vector2> points);
    int pathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int count);
    const std::vector<Vector2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);
    int GetTotalPointCount() const;
    // A regular polygon of the given number of sides around offset.
    void CreatePrimitive(int sides, Vector2 scale = {1, 1}, Vector2 offset = {0, 0});

protected:
    void BuildShapes(std::vector<detail::Shape2D>& out) const override;
    float localSize() const override;

private:
    std::vector<std::vector<Vector2>> paths_;
    static const std::vector<Vector2> empty_;
};

// An open chain of two-sided segments.
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();
    EdgeCollider2D(const EdgeCollider2D&) = default;
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    int pointCount() const { return static_cast<int>(points_.size()); }
    int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float r);

protected:
    void BuildShapes(std::vector<detail::Shape2D>& out) const override;
    float localSize() const override;

private:
    std::vector<Vector2> points_;
    float edgeRadius_ = 0;
};

// ---------------------------------------------------------------- joints

struct JointMotor2D {
    float motorSpeed = 0;  // degrees per second
    float maxMotorTorque = 10000;
};
struct JointAngleLimits2D {
    float min = 0;  // degrees
    float max = 359;
};

// A joint ties the body on its own object to connectedBody (or to a fixed point in the world when
// that is empty). Changing a setting rebuilds the joint at the next step.
class Joint2D : public Behaviour {
public:
    Joint2D() = default;
    Joint2D(const Joint2D& other);
    ~Joint2D() override;

    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody2D* body);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);
    float breakForce = std::numeric_limits<float>::infinity();  // the joint is destroyed above these
    float breakTorque = std::numeric_limits<float>::infinity();
    Rigidbody2D* attachedRigidbody() const;
    Vector2 reactionForce() const;
    float reactionTorque() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class Physics2DWorld;
    struct BuildContext;
    // Creates the native joint between a (own) and b (connected or the world's ground).
    virtual b2Joint* Build(BuildContext& ctx) = 0;
    void MarkDirty();
    b2Joint* native() const { return joint_; }
    Physics2DWorld* system() const;

private:
    Ref<Rigidbody2D> connectedBody_;
    bool enableCollision_ = false;
    b2Joint* joint_ = nullptr;
    Physics2DWorld* world_ = nullptr;
    int index_ = -1;
    bool dirty_ = false;
    bool warned_ = false;
};

class AnchoredJoint2D : public Joint2D {
public:
    AnchoredJoint2D() = default;
    AnchoredJoint2D(const AnchoredJoint2D&) = default;
    // In the own object's local space.
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 a);
    // In the connected body's local space, or a world point without a connected body. Setting it
    // switches autoConfigureConnectedAnchor off.
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector2 a);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on);

protected:
    // Resolves both anchors to world points (filling connectedAnchor when auto-configured).
    void ResolveAnchors(Vector2& worldA, Vector2& worldB);

private:
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigure_ = true;
};

// Turns about the anchor. The joint angle is the connected side's turn relative to the own body, so
// with no connected body a positive motor speed or angle turns the own body clockwise.
class HingeJoint2D : public AnchoredJoint2D {
public:
    HingeJoint2D() = default;
    HingeJoint2D(const HingeJoint2D&) = default;
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D m);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    JointAngleLimits2D limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D l);
    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second
    float referenceAngle() const;

protected:
    b2Joint* Build(BuildContext& ctx) override;

private:
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
};

// Keeps the anchors at a distance, as a rigid rod or (maxDistanceOnly) a rope.
class DistanceJoint2D : public AnchoredJoint2D {
public:
    DistanceJoint2D() = default;
    DistanceJoint2D(const DistanceJoint2D&) = default;
    float distance() const { return distance_; }
    void SetDistance(float d);
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool on);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool on);

protected:
    b2Joint* Build(BuildContext& ctx) override;

private:
    float distance_ = 1;
    bool autoDistance_ = true;
    bool maxDistanceOnly_ = false;
};

// A spring of the given frequency (Hz; 0 is rigid) and damping ratio between the anchors.
class SpringJoint2D : public AnchoredJoint2D {
public:
    SpringJoint2D() = default;
    SpringJoint2D(const SpringJoint2D&) = default;
    float distance() const { return distance_; }
    void SetDistance(float d);
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool on);
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float r);

protected:
    b2Joint* Build(BuildContext& ctx) override;

private:
    float distance_ = 1;
    bool autoDistance_ = true;
    float frequency_ = 1;
    float dampingRatio_ = 0;
};

// Holds the two bodies in their relative pose (frequency 0 is rigid).
class FixedJoint2D : public AnchoredJoint2D {
public:
    FixedJoint2D() = default;
    FixedJoint2D(const FixedJoint2D&) = default;
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float r);
    float referenceAngle() const;

protected:
    b2Joint* Build(BuildContext& ctx) override;

private:
    float frequency_ = 0;
    float dampingRatio_ = 0;
};

// Pulls the anchor towards a world target with a soft spring (the grab-and-drag joint).
class TargetJoint2D : public Joint2D {
public:
    TargetJoint2D() = default;
    TargetJoint2D(const TargetJoint2D&) = default;
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 a);
    Vector2 target() const { return target_; }
    void SetTarget(Vector2 t);  // moves the target without rebuilding
    bool autoConfigureTarget() const { return autoTarget_; }
    void SetAutoConfigureTarget(bool on);
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float f);
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float r);

protected:
    b2Joint* Build(BuildContext& ctx) override;

private:
    Vector2 anchor_;
    Vector2 target_;
    bool autoTarget_ = true;
    float maxForce_ = 1000;
    float frequency_ = 5;
    float dampingRatio_ = 1;
};

// ---------------------------------------------------------------- world settings and queries

// Settings and queries of the current world's 2D physics.
class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    // Whether rays and casts report colliders that contain their starting point.
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool on);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    static int velocityIterations();
    static void SetVelocityIterations(int n);
    static int positionIterations();
    static void SetPositionIterations(int n);
    // Box2D meters per world unit; 0 (the default) picks a power of ten from the colliders' sizes.
    static float lengthScale();
    static void SetLengthScale(float metersPerUnit);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static void SetLayerCollisionMask(int layer, int mask);
    static int GetLayerCollisionMask(int layer);
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(Collider2D* a, Collider2D* b);

    // Steps the physics by hand; with auto simulation off the fixed step no longer does.
    static void Simulate(float step);
    static bool autoSimulation();
    static void SetAutoSimulation(bool on);
    // Pushes transform changes into the bodies now (otherwise done before each step).
    static void SyncTransforms();

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                int layerMask = DefaultRaycastLayers, float minDepth = -Infinity,
                                float maxDepth = Infinity);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                                int layerMask = DefaultRaycastLayers, float minDepth = -Infinity,
                                                float maxDepth = Infinity);
    static int RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                               float distance = Infinity, int layerMask = DefaultRaycastLayers);
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end, int layerMask = DefaultRaycastLayers);
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = Infinity,
                                   int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance = Infinity, int layerMask = DefaultRaycastLayers);
    static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance = Infinity,
                                int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance = Infinity, int layerMask = DefaultRaycastLayers);
    // A 3D ray against the 2D colliders (each lying in the plane z of its transform), nearest first.
    static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = Infinity,
                                           int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance = Infinity,
                                                           int layerMask = DefaultRaycastLayers);

    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers, float minDepth = -Infinity,
                                    float maxDepth = Infinity);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers,
                                                    float minDepth = -Infinity, float maxDepth = Infinity);
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapArea(Vector2 pointA, Vector2 pointB, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapAreaAll(Vector2 pointA, Vector2 pointB,
                                                   int layerMask = DefaultRaycastLayers);

    static Physics2DWorld& world();
};

}  // namespace engine
