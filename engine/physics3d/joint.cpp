/*
 * Implements the joints that tie bodies together in the Bullet simulation. Setters store values in
 * world units and degrees, then either mark the joint dirty for a rebuild or, for the hinge's
 * motor and active limits, write straight into the live constraint. Build turns the stored
 * settings into a native constraint, taking hinge and spring anchors from ResolveAnchors.
 * ApplyForces adds the hinge spring and the whole effect of a spring joint, which has no
 * constraint and relies on the anchors its Build stored.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics3d/convert.h"
#include "engine/physics3d/world3d.h"

namespace engine {

namespace {
constexpr float kRad = 3.14159265358979f / 180.f;
constexpr float kDeg = 180.f / 3.14159265358979f;
}  // namespace

// Copies settings only. The world, native constraint and body pointers keep their null defaults,
// so a clone never unregisters or drives the source's constraint.
Joint::Joint(const Joint& o)
    : Behaviour(o),
      breakForce(o.breakForce),
      breakTorque(o.breakTorque),
      connectedBody_(o.connectedBody_),
      anchor_(o.anchor_),
      axis_(o.axis_),
      connectedAnchor_(o.connectedAnchor_),
      autoConfigure_(o.autoConfigure_),
      enableCollision_(o.enableCollision_) {}

Joint::~Joint() {
    if (world_) world_->Unregister(this);
}

void Joint::OnEnable() { gameObject()->world()->System<PhysicsWorld>().Register(this); }

void Joint::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Joint::MarkDirty() {
    // Without a world there is nothing to rebuild; the stored settings are read when Build runs.
    if (world_) world_->MarkDirty(this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    MarkDirty();
}

void Joint::SetAnchor(const Vector3& a) {
    anchor_ = a;
    MarkDirty();
}

void Joint::SetAxis(const Vector3& a) {
    // A zero vector has no direction to normalise in Build, so it falls back to the x axis.
    axis_ = a.sqrMagnitude() > 0 ? a : Vector3::right;
    MarkDirty();
}

void Joint::SetConnectedAnchor(const Vector3& a) {
    connectedAnchor_ = a;
    // Left on, the next ResolveAnchors would overwrite the value just given.
    autoConfigure_ = false;
    MarkDirty();
}

void Joint::SetAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    MarkDirty();
}

void Joint::SetEnableCollision(bool on) {
    enableCollision_ = on;
    MarkDirty();
}

// With auto-configuration both anchors start at the same world point. Own object at (2,0,0),
// anchor (0,1,0) and an unrotated, unscaled connected body at (5,0,0) give world point (2,1,0) and
// connected anchor (-3,1,0).
void Joint::ResolveAnchors(Vector3& worldA, Vector3& worldB) {
    worldA = transform()->TransformPoint(anchor_);
    Rigidbody* other = connectedBody();
    if (autoConfigure_) {
        worldB = worldA;
        connectedAnchor_ = other ? other->transform()->InverseTransformPoint(worldA) : worldA;
    } else {
        worldB = other ? other->transform()->TransformPoint(connectedAnchor_) : connectedAnchor_;
    }
}

// ---------------------------------------------------------------- hinge

void HingeJoint::SetUseMotor(bool on) {
    useMotor_ = on;
    PushMotor();
}

void HingeJoint::SetMotor(JointMotor m) {
    motor_ = m;
    PushMotor();
}

void HingeJoint::SetUseLimits(bool on) {
    useLimits_ = on;
    // Rebuilds because Build sets limits only when they are on, so a fresh constraint is free
    // again after switching off.
    MarkDirty();
}

void HingeJoint::SetLimits(JointLimits l) {
    limits_ = l;
    // Sorted because Bullet treats a low limit above the high one as no limit: 90 and -45 become
    // -45..90 degrees.
    if (auto* h = static_cast<btHingeConstraint*>(native()); h && useLimits_)
        h->setLimit(std::min(l.min, l.max) * kRad, std::max(l.min, l.max) * kRad);
}

void HingeJoint::PushMotor() {
    auto* h = static_cast<btHingeConstraint*>(native());
    if (!h) return;
    float s = system()->scale();
    // Bullet caps the motor by impulse per step, not torque. Torque grows with length squared,
    // hence scale twice: force 50, scale 0.1 and a 0.02 s step give 50 * 0.01 * 0.02 = 0.01.
    float impulse = motor_.force * s * s * system()->lastStep();
    h->enableAngularMotor(useMotor_, motor_.targetVelocity * kRad, impulse);
    // A sleeping body would not respond to the new motor settings.
    h->getRigidBodyA().activate(true);
    h->getRigidBodyB().activate(true);
}

float HingeJoint::angle() const {
    auto* h = static_cast<btHingeConstraint*>(native());
    return h ? h->getHingeAngle() * kDeg : 0.f;
}

float HingeJoint::velocity() const {
    auto* h = static_cast<btHingeConstraint*>(native());
    if (!h) return 0;
    // Bullet's hinge axis is the z column of the constraint frame, turned here into world space.
    btVector3 axis =
        h->getRigidBodyA().getCenterOfMassTransform().getBasis() * h->getFrameOffsetA().getBasis().getColumn(2);
    btVector3 rel = h->getRigidBodyA().getAngularVelocity() - h->getRigidBodyB().getAngularVelocity();
    return rel.dot(axis) * kDeg;
}

void* HingeJoint::Build(BuildContext& ctx) {
    Vector3 wa, wb;
    ResolveAnchors(wa, wb);
    Vector3 axisWorld = transform()->TransformDirection(axis().normalized());
    btRigidBody& b = ctx.bodyB ? *ctx.bodyB : btTypedConstraint::getFixedBody();
    auto* h = new btHingeConstraint(*ctx.bodyA, b, ctx.LocalPoint(ctx.bodyA, wa), ctx.LocalPoint(ctx.bodyB, wb),
                                    ctx.LocalDirection(ctx.bodyA, axisWorld), ctx.LocalDirection(ctx.bodyB, axisWorld));
    if (useLimits_) h->setLimit(std::min(limits_.min, limits_.max) * kRad, std::max(limits_.min, limits_.max) * kRad);
    float impulse = motor_.force * ctx.scale * ctx.scale * ctx.dt;
    h->enableAngularMotor(useMotor_, motor_.targetVelocity * kRad, impulse);
    return h;
}

namespace {
// Bullet keeps the forces put on a kinematic (or static) body, never integrating or clearing them, and
// hands them all over in one step when the body turns dynamic: only a moving body is pushed.
bool Pushable(const btRigidBody* body) { return body && !body->isStaticOrKinematicObject(); }
}  // namespace

void HingeJoint::ApplyForces(BuildContext& ctx) {
    auto* h = static_cast<btHingeConstraint*>(native());
    // The motor takes precedence over the spring, and a zero spring constant switches off the
    // damper too.
    if (!h || !useSpring_ || useMotor_ || spring_.spring == 0) return;
    btVector3 axis = ctx.bodyA->getCenterOfMassTransform().getBasis() * h->getFrameOffsetA().getBasis().getColumn(2);
    btVector3 rel =
        ctx.bodyA->getAngularVelocity() - (ctx.bodyB ? ctx.bodyB->getAngularVelocity() : btVector3(0, 0, 0));
    float error = h->getHingeAngle() - spring_.targetPosition * kRad;
    // The minus sign drives the angle back to the target: spring 10, scale 1, at rest 30 degrees
    // past it gives -10 * 0.5236 = -5.24.
    float torque = -(spring_.spring * error + spring_.damper * rel.dot(axis)) * ctx.scale * ctx.scale;
    if (Pushable(ctx.bodyA)) {
        ctx.bodyA->applyTorque(axis * torque);
        ctx.bodyA->activate(true);
    }
    if (Pushable(ctx.bodyB)) {
        ctx.bodyB->applyTorque(axis * -torque);
        ctx.bodyB->activate(true);
    }
}

// ---------------------------------------------------------------- spring

void* SpringJoint::Build(BuildContext& ctx) {
    Vector3 wa, wb;
    ResolveAnchors(wa, wb);
    // Acts by forces each step; the anchors are kept in each body's centre-of-mass frame.
    localA_ = FromBt(ctx.LocalPoint(ctx.bodyA, wa), 1.f);
    // Scale 1 because LocalPoint's result is already in Bullet units.
    localB_ = FromBt(ctx.LocalPoint(ctx.bodyB, wb), 1.f);
    return nullptr;
}

void SpringJoint::ApplyForces(BuildContext& ctx) {
    btVector3 pa = ctx.bodyA->getCenterOfMassTransform() * ToBt(localA_, 1.f);
    // Without a connected body, localB_ is itself the world position.
    btVector3 pb = ctx.bodyB ? ctx.bodyB->getCenterOfMassTransform() * ToBt(localB_, 1.f) : ToBt(localB_, 1.f);
    btVector3 d = pb - pa;
    float dist = d.length();
    float lo = minDistance * ctx.scale, hi = std::max(minDistance, maxDistance) * ctx.scale;
    // Signed distance outside the slack range. With limits 1..3 at scale 1, a distance of 5 gives
    // 2, 0.5 gives -0.5 and 2 gives 0.
    float stretch = dist > hi ? dist - hi : dist < lo ? dist - lo : 0.f;
    // Coinciding anchors give no direction, so no force acts, even with a minDistance above zero.
    btVector3 dir = dist > 1e-9f ? d / dist : btVector3(0, 0, 0);
    // Bullet expects the offset from the centre of mass in world axes here, as applyForce does
    // below.
    btVector3 va = ctx.bodyA->getVelocityInLocalPoint(pa - ctx.bodyA->getCenterOfMassPosition());
    btVector3 vb =
        ctx.bodyB ? ctx.bodyB->getVelocityInLocalPoint(pb - ctx.bodyB->getCenterOfMassPosition()) : btVector3(0, 0, 0);
    // Positive while the anchors move apart, which adds to the pull; damping also acts inside the
    // slack range.
    float closing = (vb - va).dot(dir);
    float magnitude = spring * stretch + damper * closing;
    if (magnitude == 0 || dir.fuzzyZero()) return;
    btVector3 f = dir * magnitude;
    // Small stretches do not wake the bodies, so a nearly settled spring lets them sleep.
    if (std::fabs(stretch) > tolerance * ctx.scale) {
        ctx.bodyA->activate(true);
        if (ctx.bodyB) ctx.bodyB->activate(true);
    }
    if (Pushable(ctx.bodyA)) ctx.bodyA->applyForce(f, pa - ctx.bodyA->getCenterOfMassPosition());
    if (Pushable(ctx.bodyB)) ctx.bodyB->applyForce(-f, pb - ctx.bodyB->getCenterOfMassPosition());
}

// ---------------------------------------------------------------- fixed

void* FixedJoint::Build(BuildContext& ctx) {
    btTransform frameA = btTransform::getIdentity();
    btTransform worldA = ctx.bodyA->getCenterOfMassTransform();
    // Expresses A's current pose in B's frame, so the pose at build time is the one held; the
    // joint's anchors play no part. Unrotated bodies with A at x = 5 and B at x = 2 give an offset
    // of 3.
    btTransform frameB = ctx.bodyB ? ctx.bodyB->getCenterOfMassTransform().inverse() * worldA : worldA;
    btRigidBody& b = ctx.bodyB ? *ctx.bodyB : btTypedConstraint::getFixedBody();
    return new btFixedConstraint(*ctx.bodyA, b, frameA, frameB);
}

}  // namespace engine
