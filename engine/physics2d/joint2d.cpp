/*
 * Builds Box2D joints from joint components and converts between the engine's units and Box2D's. A
 * setter stores its value and then either marks the joint for a rebuild or, for motors, limits,
 * target and maximum force, changes the live native joint. Build reads the stored fields, resolves
 * the anchors to world points and turns them into body-local ones through the BuildContext.
 * Lengths and forces are multiplied by the world's scale, torques by its square, and angles go
 * from degrees to radians; the getters for reactions and angles undo this.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics2d/world2d.h"

namespace engine {

namespace {
constexpr float kDeg = 180.f / 3.14159265358979f;
constexpr float kRad = 3.14159265358979f / 180.f;
}  // namespace

// Turns a world point into a body's local frame in Box2D units; without a body the scaled world
// point is the answer. For a body at (1,0) turned 90 degrees, the point (1,2) at scale 1 has d =
// (0,2) and comes out as (2,0).
b2Vec2 Joint2D::BuildContext::Local(const Rigidbody2D* rb, Vector2 world) const {
    if (!rb) return b2Vec2(world.x * scale, world.y * scale);
    const Transform* t = rb->transform();
    Vector3 p = t->position();
    // The negative angle undoes the body's rotation.
    float a = -AngleOf(rb);
    Vector2 d = (world - Vector2(p)) * scale;
    return b2Vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
}

float Joint2D::BuildContext::AngleOf(const Rigidbody2D* rb) const {
    if (!rb) return 0;
    // Measures where the rotated right axis points in the xy plane, which gives radians between
    // -pi and pi.
    Vector3 r = rb->transform()->rotation() * Vector3::right;
    return std::atan2(r.y, r.x);
}

// ---------------------------------------------------------------- Joint2D

Joint2D::Joint2D(const Joint2D& o)
    : Behaviour(o),
      breakForce(o.breakForce),
      breakTorque(o.breakTorque),
      connectedBody_(o.connectedBody_),
      enableCollision_(o.enableCollision_) {}

Joint2D::~Joint2D() {
    // The world was given a raw pointer at registration, so a joint that is still registered must
    // be removed first.
    if (world_) world_->Unregister(this);
}

Physics2DWorld* Joint2D::system() const { return world_; }

void Joint2D::OnEnable() { gameObject()->world()->System<Physics2DWorld>().Register(this); }

void Joint2D::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Joint2D::MarkDirty() {
    // Unregistered joints need no mark, since Build reads the current fields when the native joint
    // is made.
    if (world_) world_->MarkDirty(this);
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    MarkDirty();
}

void Joint2D::SetEnableCollision(bool on) {
    enableCollision_ = on;
    MarkDirty();
}

// Looks on the joint's own object and not on its parents, unlike the collider's search.
Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

Vector2 Joint2D::reactionForce() const {
    // Until the native joint has been built there is no reaction to report, so the result is zero.
    if (!world_ || !joint_) return {};
    // Box2D keeps impulses and takes the inverse time step to turn them into a force.
    b2Vec2 f = joint_->GetReactionForce(1.f / world_->lastStep());
    return Vector2(f.x, f.y) / world_->scale();
}

float Joint2D::reactionTorque() const {
    if (!world_ || !joint_) return 0;
    float s = world_->scale();
    // Torque is force times length, so the scale counts twice: at scale 10 a native 500 reads as
    // 5, while a native force of 50 reads as 5.
    return joint_->GetReactionTorque(1.f / world_->lastStep()) / (s * s);
}

// ---------------------------------------------------------------- anchored joints

void AnchoredJoint2D::SetAnchor(Vector2 a) {
    anchor_ = a;
    MarkDirty();
}

void AnchoredJoint2D::SetConnectedAnchor(Vector2 a) {
    connectedAnchor_ = a;
    // Without this the next ResolveAnchors would overwrite the value just set.
    autoConfigure_ = false;
    MarkDirty();
}

void AnchoredJoint2D::SetAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    MarkDirty();
}

// Gives both anchors in world space, for Build to convert. It also writes connectedAnchor_ in
// automatic mode, so the getter shows the resolved value and it stays in place if automatic mode
// is switched off later.
void AnchoredJoint2D::ResolveAnchors(Vector2& worldA, Vector2& worldB) {
    worldA = Vector2(transform()->TransformPoint(Vector3(anchor_.x, anchor_.y, 0)));
    Rigidbody2D* other = connectedBody();
    if (autoConfigure_) {
        // Both anchors start at the same point, so the joint has no positional error to correct
        // when it is created.
        worldB = worldA;
        connectedAnchor_ =
            other ? Vector2(other->transform()->InverseTransformPoint(Vector3(worldA.x, worldA.y, 0))) : worldA;
    } else {
        // Without a connected body the stored anchor is already a world point.
        worldB = other ? Vector2(other->transform()->TransformPoint(Vector3(connectedAnchor_.x, connectedAnchor_.y, 0)))
                       : connectedAnchor_;
    }
}

// ---------------------------------------------------------------- hinge

void HingeJoint2D::SetUseMotor(bool on) {
    useMotor_ = on;
    // Applied to the live joint without a rebuild; before the joint exists, the stored flag is
    // read by Build. The cast relies on Build making a revolute joint. The body is woken because a
    // sleeping one would not respond to the motor.
    if (auto* j = static_cast<b2RevoluteJoint*>(native())) j->EnableMotor(on), j->GetBodyA()->SetAwake(true);
}

void HingeJoint2D::SetMotor(JointMotor2D m) {
    motor_ = m;
    if (auto* j = static_cast<b2RevoluteJoint*>(native())) {
        float s = system()->scale();
        j->SetMotorSpeed(m.motorSpeed * kRad);
        // Same squared scale as in Build, so a live change and a rebuild give the same motor.
        j->SetMaxMotorTorque(m.maxMotorTorque * s * s);
        j->GetBodyA()->SetAwake(true);
    }
}

void HingeJoint2D::SetUseLimits(bool on) {
    useLimits_ = on;
    if (auto* j = static_cast<b2RevoluteJoint*>(native())) j->EnableLimit(on);
}

void HingeJoint2D::SetLimits(JointAngleLimits2D l) {
    // Kept as given; the order is sorted out for the native joint, which needs lower <= upper.
    // Limits of 30 and -10 become -10 to 30.
    limits_ = l;
    if (auto* j = static_cast<b2RevoluteJoint*>(native()))
        j->SetLimits(std::min(l.min, l.max) * kRad, std::max(l.min, l.max) * kRad);
}

float HingeJoint2D::jointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(native());
    return j ? j->GetJointAngle() * kDeg : 0.f;
}

float HingeJoint2D::jointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(native());
    return j ? j->GetJointSpeed() * kDeg : 0.f;
}

float HingeJoint2D::referenceAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(native());
    return j ? j->GetReferenceAngle() * kDeg : 0.f;
}

b2Joint* HingeJoint2D::Build(BuildContext& ctx) {
    Vector2 wa, wb;
    ResolveAnchors(wa, wb);
    b2RevoluteJointDef def;
    def.bodyA = ctx.bodyA;
    def.bodyB = ctx.bodyB;
    def.localAnchorA = ctx.LocalA(wa);
    def.localAnchorB = ctx.LocalB(wb);
    // Box2D measures the joint angle as B's angle minus A's minus this reference, so the pose at
    // build time reads as 0. The limits count from that pose, and a rebuild takes a new zero.
    def.referenceAngle = ctx.AngleOf(ctx.connected) - ctx.AngleOf(ctx.own);
    def.collideConnected = enableCollision();
    def.enableLimit = useLimits_;
    def.lowerAngle = std::min(limits_.min, limits_.max) * kRad;
    def.upperAngle = std::max(limits_.min, limits_.max) * kRad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kRad;
    def.maxMotorTorque = motor_.maxMotorTorque * ctx.scale * ctx.scale;
    return ctx.world->CreateJoint(&def);
}

// ---------------------------------------------------------------- distance and spring

void DistanceJoint2D::SetDistance(float d) {
    distance_ = std::max(0.f, d);
    // Switched off so that Build does not replace the value with a measured one.
    autoDistance_ = false;
    MarkDirty();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool on) {
    autoDistance_ = on;
    MarkDirty();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
    maxDistanceOnly_ = on;
    MarkDirty();
}

// With distance 2 at scale 10 the length is 20: a rod is held between 20 and 20, a rope between 0
// and 20.
b2Joint* DistanceJoint2D::Build(BuildContext& ctx) {
    Vector2 wa, wb;
    ResolveAnchors(wa, wb);
    // When the connected anchor is automatic too, both points coincide and the measured distance
    // is 0.
    if (autoDistance_) distance_ = Vector2::Distance(wa, wb);
    b2DistanceJointDef def;
    def.bodyA = ctx.bodyA;
    def.bodyB = ctx.bodyB;
    def.localAnchorA = ctx.LocalA(wa);
    def.localAnchorB = ctx.LocalB(wb);
    def.collideConnected = enableCollision();
    // Keeps the length from falling below Box2D's slop, which also covers a distance of 0.
    def.length = std::max(distance_ * ctx.scale, b2_linearSlop);
    // A zero minimum lets the anchors come together freely, so only stretching is resisted.
    def.minLength = maxDistanceOnly_ ? 0.f : def.length;
    def.maxLength = def.length;
    // With no spring, the length limits alone act, and they are rigid.
    def.stiffness = 0;
    def.damping = 0;
    return ctx.world->CreateJoint(&def);
}

void SpringJoint2D::SetDistance(float d) {
    distance_ = std::max(0.f, d);
    autoDistance_ = false;
    MarkDirty();
}

void SpringJoint2D::SetAutoConfigureDistance(bool on) {
    autoDistance_ = on;
    MarkDirty();
}

void SpringJoint2D::SetFrequency(float hz) {
    frequency_ = std::max(0.f, hz);
    MarkDirty();
}

void SpringJoint2D::SetDampingRatio(float r) {
    // A ratio of 1 is critical damping, the most this setter accepts.
    dampingRatio_ = std::clamp(r, 0.f, 1.f);
    MarkDirty();
}

b2Joint* SpringJoint2D::Build(BuildContext& ctx) {
    Vector2 wa, wb;
    ResolveAnchors(wa, wb);
    if (autoDistance_) distance_ = Vector2::Distance(wa, wb);
    b2DistanceJointDef def;
    def.bodyA = ctx.bodyA;
    def.bodyB = ctx.bodyB;
    def.localAnchorA = ctx.LocalA(wa);
    def.localAnchorB = ctx.LocalB(wb);
    def.collideConnected = enableCollision();
    def.length = std::max(distance_ * ctx.scale, b2_linearSlop);
    if (frequency_ > 0) {
        // The limits are opened wide so that the spring alone sets the distance.
        def.minLength = 0;
        def.maxLength = 1e6f;
        // Stiffness and damping are worked out from the two bodies' masses at this moment, so the
        // frequency holds for the masses at build time.
        b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, ctx.bodyA, ctx.bodyB);
    } else {
        // Frequency 0 has no spring: equal limits make a rigid rod.
        def.minLength = def.maxLength = def.length;
    }
    return ctx.world->CreateJoint(&def);
}

// ---------------------------------------------------------------- fixed

void FixedJoint2D::SetFrequency(float hz) {
    frequency_ = std::max(0.f, hz);
    MarkDirty();
}

void FixedJoint2D::SetDampingRatio(float r) {
    dampingRatio_ = std::clamp(r, 0.f, 1.f);
    MarkDirty();
}

float FixedJoint2D::referenceAngle() const {
    auto* j = static_cast<b2WeldJoint*>(native());
    return j ? j->GetReferenceAngle() * kDeg : 0.f;
}

b2Joint* FixedJoint2D::Build(BuildContext& ctx) {
    Vector2 wa, wb;
    ResolveAnchors(wa, wb);
    b2WeldJointDef def;
    def.bodyA = ctx.bodyA;
    def.bodyB = ctx.bodyB;
    def.localAnchorA = ctx.LocalA(wa);
    def.localAnchorB = ctx.LocalB(wb);
    // Records the present relative angle as the one to hold, so the bodies do not turn towards
    // each other's angle when joined.
    def.referenceAngle = ctx.AngleOf(ctx.connected) - ctx.AngleOf(ctx.own);
    def.collideConnected = enableCollision();
    // The spring softens the rotation, using the bodies' inertia; the anchor point stays rigid. At
    // frequency 0 the definition's zero stiffness remains, which Box2D treats as a rigid weld.
    if (frequency_ > 0) b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, ctx.bodyA, ctx.bodyB);
    return ctx.world->CreateJoint(&def);
}

// ---------------------------------------------------------------- target

void TargetJoint2D::SetAnchor(Vector2 a) {
    anchor_ = a;
    MarkDirty();
}

void TargetJoint2D::SetTarget(Vector2 t) {
    target_ = t;
    // Keeps a later rebuild from moving the target back to the anchor.
    autoTarget_ = false;
    if (auto* j = static_cast<b2MouseJoint*>(native())) {
        float s = system()->scale();
        j->SetTarget(b2Vec2(t.x * s, t.y * s));
    }
}

void TargetJoint2D::SetAutoConfigureTarget(bool on) {
    autoTarget_ = on;
    MarkDirty();
}

void TargetJoint2D::SetMaxForce(float f) {
    maxForce_ = std::max(0.f, f);
    // A force, so it scales once, as in Build.
    if (auto* j = static_cast<b2MouseJoint*>(native())) j->SetMaxForce(maxForce_ * system()->scale());
}

void TargetJoint2D::SetFrequency(float hz) {
    frequency_ = std::max(0.f, hz);
    MarkDirty();
}

void TargetJoint2D::SetDampingRatio(float r) {
    dampingRatio_ = std::clamp(r, 0.f, 1.f);
    MarkDirty();
}

b2Joint* TargetJoint2D::Build(BuildContext& ctx) {
    Vector2 wa = Vector2(transform()->TransformPoint(Vector3(anchor_.x, anchor_.y, 0)));
    // The target starts on the anchor, so the joint does not pull until one of them moves.
    if (autoTarget_) target_ = wa;
    b2MouseJointDef def;
    // The reverse of the other joints: a mouse joint pulls its body B, so the own body goes there
    // and the ground takes A. The connected body is not used.
    def.bodyA = ctx.ground;
    def.bodyB = ctx.bodyA;
    // The joint takes its anchor on the body from the first target.
    b2Vec2 local = ctx.LocalA(wa);
    // Uses the native body's own pose, so the point maps back to exactly this local anchor even if
    // the body and the transform differ.
    b2Rot rot(ctx.bodyA->GetAngle());
    def.target = ctx.bodyA->GetPosition() + b2Mul(rot, local);
    def.maxForce = maxForce_ * ctx.scale;
    // The minimum frequency keeps the spring from having zero stiffness, since this joint has no
    // rigid mode to fall back on.
    b2LinearStiffness(def.stiffness, def.damping, std::max(frequency_, 1e-3f), dampingRatio_, ctx.ground, ctx.bodyA);
    def.collideConnected = true;
    auto* joint = static_cast<b2MouseJoint*>(ctx.world->CreateJoint(&def));
    // The real target has to wait until the joint exists; given in the definition, it would have
    // been taken as the anchor.
    joint->SetTarget(b2Vec2(target_.x * ctx.scale, target_.y * ctx.scale));
    return joint;
}

}  // namespace engine
