/*
 * Implements the Rigidbody component as a thin layer over a btRigidBody that PhysicsWorld builds
 * and owns. Setters store their value in the component and push it to Bullet if a body exists, so
 * a setting made early is picked up when the body is built. Calls that need a real body go through
 * EnsureBody, which flushes queued work first. Lengths are multiplied by the world's scale on the
 * way in and divided by it on the way out. A small component at the end applies steady forces
 * through the same calls.
 */
#include <cmath>

#include "engine/physics3d/convert.h"
#include "engine/physics3d/world3d.h"

namespace engine {

namespace {
// The cast holds because BuildBody stores a btRigidBody in the object it gives to a Rigidbody.
btRigidBody* Body(const detail::Object3D* o) { return o ? static_cast<btRigidBody*>(o->object.get()) : nullptr; }
}  // namespace

// Copies the settings alone. The copy has no world, body or queued move, and gets its own body
// after OnEnable registers it.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      drag(o.drag),
      angularDrag(o.angularDrag),
      maxAngularVelocity(o.maxAngularVelocity),
      interpolation(o.interpolation),
      mass_(o.mass_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      detectCollisions_(o.detectCollisions_),
      constraints_(o.constraints_),
      detection_(o.detection_),
      sleepThreshold_(o.sleepThreshold_) {}

Rigidbody::~Rigidbody() {
    // OnDisable may already have unregistered it, and a destroyed world clears the pointer; in
    // both cases nothing is left to do.
    if (world_) world_->Unregister(this);
}

void Rigidbody::OnEnable() { gameObject()->world()->System<PhysicsWorld>().Register(this); }

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(this);
}

// Brings the body up to date on demand, which is why a const getter can cause building work. Flush
// does nothing while the world is stepping, so the body can still be missing afterwards and
// callers must check the result.
bool Rigidbody::EnsureBody() const {
    if (!world_) return false;
    if (!body_ || shapeDirty_) world_->Flush();
    return body_ != nullptr;
}

// Without a body there is nothing to push: RebuildCompound calls RefreshBody and reads the stored
// fields.
void Rigidbody::PushMotionSettings() {
    if (world_ && body_) world_->RefreshBody(this);
}

void Rigidbody::SetMass(float m) {
    // The floor keeps the mass above zero, because Bullet treats a mass of zero as a body that
    // cannot move.
    mass_ = std::max(m, 1e-7f);
    // Inertia depends on mass, so the body's compound is rebuilt rather than the mass alone
    // replaced.
    if (world_ && body_) world_->MarkShapeDirty(this);
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    PushMotionSettings();
    if (on) WakeUp();
}

void Rigidbody::SetIsKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    if (world_ && body_) {
        auto* body = Body(body_);
        if (on) {
            // A body that becomes kinematic must not keep the speed it had as a dynamic one.
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
        }
        // The flags change at once, while mass and inertia wait for the queued rebuild.
        world_->RefreshBody(this);
        world_->MarkShapeDirty(this);
    }
}

void Rigidbody::SetDetectCollisions(bool on) {
    detectCollisions_ = on;
    PushMotionSettings();
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    if (world_ && body_) {
        auto* body = Body(body_);
        int bits = int(c);
        btVector3 v = body->getLinearVelocity(), w = body->getAngularVelocity();
        for (int i = 0; i < 3; ++i) {
            // Bits 2, 4 and 8 freeze movement along x, y and z, and bits 16, 32 and 64 freeze
            // turning about them. A value of 20 therefore clears v.y and w.x. The factors set by
            // RefreshBody block later changes but do not remove speed already there.
            if (bits & (2 << i)) v[i] = 0;
            if (bits & (16 << i)) w[i] = 0;
        }
        body->setLinearVelocity(v);
        body->setAngularVelocity(w);
        PushMotionSettings();
        body->activate(true);
    }
}

void Rigidbody::SetFreezeRotation(bool on) {
    SetConstraints(on ? constraints_ | RigidbodyConstraints::FreezeRotation
                      : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    detection_ = mode;
    PushMotionSettings();
}

void Rigidbody::SetSleepThreshold(float e) {
    sleepThreshold_ = std::max(0.f, e);
    PushMotionSettings();
}

Vector3 Rigidbody::velocity() const {
    // Until a body exists, the stored value is returned; BuildBody starts the body with it.
    if (!body_) return velocity_;
    return FromBt(Body(body_)->getLinearVelocity(), world_->scale());
}

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = v;
    if (!EnsureBody() || isKinematic_) return;
    auto* body = Body(body_);
    // Setting a velocity in Bullet bypasses the axis factors, so frozen axes are masked by hand.
    btVector3 bv = ToBt(v, world_->scale()) * body->getLinearFactor();
    body->setLinearVelocity(bv);
    // A sleeping body would not move with its new velocity. A zero velocity does not wake it.
    if (!bv.fuzzyZero()) body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    if (!body_) return angularVelocity_;
    // Angular velocity is in radians per second and has no length in it, hence the scale of 1.
    return FromBt(Body(body_)->getAngularVelocity(), 1.f);
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    if (!EnsureBody() || isKinematic_) return;
    auto* body = Body(body_);
    btVector3 bw = ToBt(w, 1.f) * body->getAngularFactor();
    body->setAngularVelocity(bw);
    if (!bw.fuzzyZero()) body->activate(true);
}

Vector3 Rigidbody::position() const {
    // A transform changed since the last sync is newer than the body, so it wins.
    if (!body_ || transform()->version() != syncedVersion_) return transform()->position();
    // The Bullet body sits at its mass frame; undoing the principal offset gives the pose of the
    // game object.
    btTransform pose = Body(body_)->getWorldTransform() * body_->principal.inverse();
    return FromBt(pose.getOrigin(), world_->scale());
}

// Only the transform moves here. SyncIn sees its new version and places the body there without a
// sweep.
void Rigidbody::SetPosition(const Vector3& p) { transform()->SetPosition(p); }

Quaternion Rigidbody::rotation() const {
    if (!body_ || transform()->version() != syncedVersion_) return transform()->rotation();
    btTransform pose = Body(body_)->getWorldTransform() * body_->principal.inverse();
    return FromBt(pose.getRotation());
}

void Rigidbody::SetRotation(const Quaternion& q) { transform()->SetRotation(q); }

void Rigidbody::MovePosition(const Vector3& p) {
    // Kept until the next SyncIn with a positive time step, which consumes it; a second call
    // before then replaces the first.
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    hasMoveRotation_ = true;
    moveRotation_ = q.normalized();
}

Vector3 Rigidbody::centerOfMass() const {
    if (!EnsureBody()) return Vector3::zero;
    return FromBt(body_->principal.getOrigin(), world_->scale());
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (!EnsureBody()) return transform()->position();
    return FromBt(Body(body_)->getCenterOfMassPosition(), world_->scale());
}

Vector3 Rigidbody::inertiaTensor() const {
    if (!EnsureBody()) return Vector3::zero;
    btVector3 inv = Body(body_)->getInvInertiaDiagLocal();
    float s2 = world_->scale() * world_->scale();
    // Bullet holds the inverse, and inertia carries length squared. At scale 10 an inverse of
    // 0.002 gives 500 / 100 = 5. A zero inverse, an axis that cannot turn, is returned as 0.
    auto invert = [&](float x) { return x > 0 ? 1.f / x / s2 : 0.f; };
    return Vector3(invert(inv.x()), invert(inv.y()), invert(inv.z()));
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!EnsureBody()) return velocity_;
    auto* body = Body(body_);
    float s = world_->scale();
    // Bullet wants the point relative to the centre of mass, as the turning part of the velocity
    // is taken about it.
    btVector3 rel = ToBt(worldPoint, s) - body->getCenterOfMassPosition();
    return FromBt(body->getVelocityInLocalPoint(rel), s);
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const {
    return GetPointVelocity(transform()->TransformPoint(localPoint));
}

Vector3 Rigidbody::ClosestPointOnBounds(const Vector3& point) const {
    if (!EnsureBody()) return point;
    btVector3 lo, hi;
    Body(body_)->getAabb(lo, hi);
    float s = world_->scale();
    // Clamps the point to the world-aligned box around the body; a point inside comes back
    // unchanged.
    return Vector3::Max(FromBt(lo, s), Vector3::Min(FromBt(hi, s), point));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!EnsureBody() || isKinematic_) return;
    auto* body = Body(body_);
    float s = world_->scale();
    btVector3 f = ToBt(force, s);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels Bullet's division by it, so heavy and light bodies
            // gain the same speed.
            body->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // The velocity is changed directly, so the axis factors that Bullet applies to forces
            // and impulses are applied here.
            body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
            break;
    }
    if (!f.fuzzyZero()) body->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!EnsureBody() || isKinematic_) return;
    auto* body = Body(body_);
    float s = world_->scale();
    btVector3 f = ToBt(force, s);
    btVector3 rel = ToBt(position, s) - body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            body->applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // Mass times the wanted change, given as an impulse: the linear part is independent of
            // mass, and the offset still adds spin.
            body->applyImpulse(f * mass_, rel);
            break;
    }
    if (!f.fuzzyZero()) body->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!EnsureBody() || isKinematic_) return;
    auto* body = Body(body_);
    float s = world_->scale();
    // Torque is force times length, so it takes the scale twice: at scale 10, a torque of 2
    // becomes 200.
    btVector3 t = ToBt(torque, s * s);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // The torque for a wanted angular acceleration is the inertia times it; Bullet keeps
            // only the inverse, so it is inverted back.
            btMatrix3x3 inertia = body->getInvInertiaTensorWorld().inverse();
            body->applyTorque(inertia * ToBt(torque, 1.f));
            break;
        }
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + ToBt(torque, 1.f) * body->getAngularFactor());
            break;
    }
    if (!t.fuzzyZero()) body->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!EnsureBody() || isKinematic_) return;
    Vector3 com = worldCenterOfMass();
    float distance = (com - position).magnitude();
    if (radius > 0 && distance > radius) return;
    // The push starts from a point lowered by the modifier, which tilts it upwards, while range
    // and falloff use the real position.
    Vector3 apparent = position - Vector3(0, upwardsModifier, 0);
    Vector3 dir = (com - apparent).normalized();
    // Falls off in a straight line: at distance 4 of radius 10 the factor is 0.6. A radius of zero
    // or less means no limit and no falloff.
    float falloff = radius > 0 ? 1.f - distance / radius : 1.f;
    AddForceAtPosition(dir * (force * falloff), com, mode);
}

bool Rigidbody::IsSleeping() const {
    if (!EnsureBody()) return false;
    return !Body(body_)->isActive();
}

void Rigidbody::Sleep() {
    if (!EnsureBody() || isKinematic_) return;
    auto* body = Body(body_);
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because a plain state change is ignored on a body whose deactivation is disabled. A
    // later force or velocity wakes it again.
    body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (!EnsureBody()) return;
    auto* body = Body(body_);
    // A threshold of zero means the body must not fall asleep, so it goes back to the state that
    // forbids it rather than to the plain active one.
    if (body->getActivationState() == ISLAND_SLEEPING || body->getActivationState() == WANTS_DEACTIVATION)
        body->forceActivationState(sleepThreshold_ <= 0 ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body->activate(true);
}

void ConstantForce::FixedUpdate() {
    auto* rb = GetComponent<Rigidbody>();
    if (!rb) return;
    // A nonzero force is added again on each fixed update and so also wakes the body; zero vectors
    // are skipped.
    if (force.sqrMagnitude() > 0) rb->AddForce(force);
    if (relativeForce.sqrMagnitude() > 0) rb->AddRelativeForce(relativeForce);
    if (torque.sqrMagnitude() > 0) rb->AddTorque(torque);
    if (relativeTorque.sqrMagnitude() > 0) rb->AddRelativeTorque(relativeTorque);
}

}  // namespace engine
