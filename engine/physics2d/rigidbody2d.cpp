/*
 * Puts a component face on a Box2D body: settings are kept here as fields, and a Physics2DWorld
 * owns the b2Body they are pushed into. Enabling registers the component, but the body is built
 * later, by the world's Flush, so setters store their value first and pass it on if a body or
 * world is there. Calls that need the real body go through EnsureBody, which forces that build.
 * Lengths are multiplied by the world's scale on the way into Box2D and divided on the way out;
 * angles are degrees here and radians there.
 */
#include <cmath>

#include "engine/physics2d/world2d.h"

namespace engine {

namespace {
constexpr float kDeg = 180.f / 3.14159265358979f;
constexpr float kRad = 3.14159265358979f / 180.f;
// B takes world units to Box2D meters and V takes them back, so both need the same world scale. At
// scale 0.01, (200, 50) becomes (2, 0.5).
b2Vec2 B(Vector2 v, float s) { return b2Vec2(v.x * s, v.y * s); }
Vector2 V(b2Vec2 v, float s) { return Vector2(v.x / s, v.y / s); }
}  // namespace

// Copies settings only. The world, the body, the velocities and any pending move are left out, so
// the copy gets its own body once it is enabled and registered.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      interpolation(o.interpolation),
      constraints_(o.constraints_),
      bodyType_(o.bodyType_),
      simulated_(o.simulated_),
      mass_(o.mass_),
      useAutoMass_(o.useAutoMass_),
      gravityScale_(o.gravityScale_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      detection_(o.detection_),
      sleepMode_(o.sleepMode_) {}

Rigidbody2D::~Rigidbody2D() {
    // Unregister clears world_, so a component that was disabled first is not unregistered twice.
    if (world_) world_->Unregister(this);
}

Physics2DWorld* Rigidbody2D::system() const { return world_; }

void Rigidbody2D::OnEnable() { gameObject()->world()->System<Physics2DWorld>().Register(this); }

void Rigidbody2D::OnDisable() {
    if (world_) world_->Unregister(this);
}

// Flush builds pending bodies but returns at once during a Box2D step, so the result can be null
// even with a world. Callers must test it.
b2Body* Rigidbody2D::EnsureBody() const {
    if (!world_) return nullptr;
    if (!body_) world_->Flush();
    return body_;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (world_) world_->ApplyBodySettings(this);
}

void Rigidbody2D::SetSimulated(bool on) {
    simulated_ = on;
    if (world_) world_->ApplyBodySettings(this);
}

// Reads the live mass without forcing a build. Without a dynamic body it returns the stored
// setting, which automatic mass does not change.
float Rigidbody2D::mass() const {
    if (b2Body* b = body_; b && b->GetType() == b2_dynamicBody) {
        if (massDirty_) world_->UpdateMass(const_cast<Rigidbody2D*>(this));
        return b->GetMass();
    }
    return mass_;
}

void Rigidbody2D::SetMass(float m) {
    // Keeps the mass above zero, since Box2D divides by it.
    mass_ = std::max(m, 1e-4f);
    if (world_) world_->MarkMassDirty(this);
}

void Rigidbody2D::SetUseAutoMass(bool on) {
    useAutoMass_ = on;
    if (world_) world_->MarkMassDirty(this);
}

float Rigidbody2D::inertia() const {
    b2Body* b = EnsureBody();
    if (!b) return 0;
    if (massDirty_) world_->UpdateMass(const_cast<Rigidbody2D*>(this));
    float s = world_->scale();
    // Inertia is mass times length squared, and mass is the same in both systems, so the scale is
    // divided out twice.
    return b->GetInertia() / (s * s);
}

Vector2 Rigidbody2D::centerOfMass() const {
    b2Body* b = EnsureBody();
    if (!b) return {};
    if (massDirty_) world_->UpdateMass(const_cast<Rigidbody2D*>(this));
    return V(b->GetLocalCenter(), world_->scale());
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    b2Body* b = EnsureBody();
    if (!b) return position();
    if (massDirty_) world_->UpdateMass(const_cast<Rigidbody2D*>(this));
    return V(b->GetWorldCenter(), world_->scale());
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    // A sleeping body is not integrated, so without the wake the new gravity scale would have no
    // effect until something else touched it.
    if (body_) body_->SetGravityScale(scale), body_->SetAwake(true);
}

void Rigidbody2D::SetDrag(float d) {
    drag_ = std::max(0.f, d);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag_ = std::max(0.f, d);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
    constraints_ = c;
    if (world_) world_->ApplyBodySettings(this);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    SetConstraints(on ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                      : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    // The bullet flag makes Box2D sweep this body against other moving bodies as well, not just
    // against static ones.
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    sleepMode_ = mode;
    if (body_) body_->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

Vector2 Rigidbody2D::velocity() const { return body_ ? V(body_->GetLinearVelocity(), world_->scale()) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 v) {
    // Stored before EnsureBody, because BuildBody starts the body from this field. With no world
    // the value waits here for a later registration.
    velocity_ = v;
    if (b2Body* b = EnsureBody()) b->SetLinearVelocity(B(v, world_->scale()));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kDeg : angularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float w) {
    angularVelocity_ = w;
    if (b2Body* b = EnsureBody()) b->SetAngularVelocity(w * kRad);
}

Vector2 Rigidbody2D::position() const {
    // Equal versions mean the transform has not moved since the last sync, so the body's pose is
    // current. Otherwise the transform holds a newer pose that SyncIn has yet to bring in, and it
    // wins.
    if (body_ && transform()->version() == syncedVersion_) return V(body_->GetPosition(), world_->scale());
    return Vector2(transform()->position());
}

void Rigidbody2D::SetPosition(Vector2 p) {
    Transform* t = transform();
    t->SetPosition(Vector3(p.x, p.y, t->position().z));
    if (b2Body* b = EnsureBody()) {
        b->SetTransform(B(p, world_->scale()), b->GetAngle());
        if (b->GetType() != b2_staticBody) b->SetAwake(true);
        // Recording the versions tells the next SyncIn that this move is already in Box2D. The
        // colliders are carried by the body, so theirs are recorded too.
        syncedVersion_ = t->version();
        for (auto* c : colliders_) c->syncedVersion_ = c->transform()->version();
    }
}

float Rigidbody2D::rotation() const {
    // The body's angle keeps counting past a full turn, while the transform path below gives a
    // value from -180 to 180.
    if (body_ && transform()->version() == syncedVersion_) return body_->GetAngle() * kDeg;
    Vector3 r = transform()->rotation() * Vector3::right;
    return std::atan2(r.y, r.x) * kDeg;
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform* t = transform();
    t->SetRotation(Quaternion::Euler(0, 0, degrees));
    if (b2Body* b = EnsureBody()) {
        b->SetTransform(b->GetPosition(), degrees * kRad);
        if (b->GetType() != b2_staticBody) b->SetAwake(true);
        syncedVersion_ = t->version();
        // SyncOut turns tilted transforms by the difference from this angle, so it must match what
        // the transform now holds.
        writtenAngle_ = degrees;
        for (auto* c : colliders_) c->syncedVersion_ = c->transform()->version();
    }
}

// Only notes the target. The next step with a positive dt turns it into a velocity that reaches it
// in that step; a second call before then replaces the first.
void Rigidbody2D::MovePosition(Vector2 p) {
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasMoveRotation_ = true;
    moveRotation_ = degrees;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* b = EnsureBody();
    if (!b || b->GetType() != b2_dynamicBody) return;
    // An impulse changes velocity at once by impulse over mass, so a pending mass change must be
    // applied first.
    if (massDirty_) world_->UpdateMass(this);
    b2Vec2 f = B(force, world_->scale());
    if (mode == ForceMode2D::Force)
        b->ApplyForceToCenter(f, true);
    else
        b->ApplyLinearImpulseToCenter(f, true);
}

void Rigidbody2D::AddRelativeForce(Vector2 force, ForceMode2D mode) { AddForce(GetRelativeVector(force), mode); }

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
    b2Body* b = EnsureBody();
    if (!b || b->GetType() != b2_dynamicBody) return;
    if (massDirty_) world_->UpdateMass(this);
    float s = world_->scale();
    if (mode == ForceMode2D::Force)
        b->ApplyForce(B(force, s), B(position, s), true);
    else
        b->ApplyLinearImpulse(B(force, s), B(position, s), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* b = EnsureBody();
    if (!b || b->GetType() != b2_dynamicBody) return;
    if (massDirty_) world_->UpdateMass(this);
    float s = world_->scale();
    // Torque is force times length, so the scale enters twice: at scale 10, a torque of 2 is
    // passed as 200.
    if (mode == ForceMode2D::Force)
        b->ApplyTorque(torque * s * s, true);
    else
        b->ApplyAngularImpulse(torque * s * s, true);
}

// Undoes the body's position and rotation but not the transform's scale. With the body at (1, 0)
// turned 90 degrees, world point (1, 2) gives d = (0, 2) and the result (2, 0).
Vector2 Rigidbody2D::GetPoint(Vector2 worldPoint) const {
    float a = -rotation() * kRad;
    Vector2 d = worldPoint - position();
    return {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

Vector2 Rigidbody2D::GetRelativePoint(Vector2 localPoint) const { return position() + GetRelativeVector(localPoint); }

Vector2 Rigidbody2D::GetVector(Vector2 v) const {
    float a = -rotation() * kRad;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

Vector2 Rigidbody2D::GetRelativeVector(Vector2 v) const {
    float a = rotation() * kRad;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
    b2Body* b = EnsureBody();
    // Without a body the spin is left out and the stored linear velocity stands for all points.
    if (!b) return velocity_;
    float s = world_->scale();
    return V(b->GetLinearVelocityFromWorldPoint(B(worldPoint, s)), s);
}

bool Rigidbody2D::IsAwake() const {
    b2Body* b = EnsureBody();
    return b ? b->IsAwake() : sleepMode_ != RigidbodySleepMode2D::StartAsleep;
}

void Rigidbody2D::Sleep() {
    // Box2D also zeroes the velocities and pending forces of a body put to sleep this way.
    if (b2Body* b = EnsureBody()) b->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = EnsureBody()) b->SetAwake(true);
}

bool Rigidbody2D::IsTouching(const Collider2D* other) const {
    // Called for its side effect: colliders_ is filled when the world builds the colliders, so it
    // may be empty before the body exists.
    EnsureBody();
    for (auto* c : colliders_)
        if (c->IsTouching(other)) return true;
    return false;
}

bool Rigidbody2D::IsTouchingLayers(int mask) const {
    EnsureBody();
    for (auto* c : colliders_)
        if (c->IsTouchingLayers(mask)) return true;
    return false;
}

}  // namespace engine
