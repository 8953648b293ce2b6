/*
 * Owns the Box2D world and keeps it in step with the components. Registering or changing a
 * component only queues it; Flush then builds bodies, colliders, masses and joints in that order.
 * Step flushes, brings moved transforms in, runs Box2D, writes poses back, breaks overloaded
 * joints, then compares this step's touching pairs with the last one's to send enter, stay and
 * exit calls. Lengths crossing into Box2D are multiplied by scale_. Component lists hold raw
 * pointers kept valid by Unregister, while the queues hold references that can turn null.
 */
#include "engine/physics2d/world2d.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr float kDeg = 180.f / 3.14159265358979f;
constexpr float kRad = 3.14159265358979f / 180.f;

// Angle of the rotated x axis as seen in the xy plane, in degrees from -180 to 180. It also gives
// an answer for transforms tilted out of that plane.
float ZAngle(const Transform* t) {
    Vector3 r = t->rotation() * Vector3::right;
    return std::atan2(r.y, r.x) * kDeg;
}

// A quaternion with no x or y part turns about z alone. SyncOut may then replace the rotation
// outright without losing a tilt.
bool PureZ(const Quaternion& q) { return std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f; }

// Box2D leaves the filter data to the contact filter, which is ours: it holds the collider's layer.
b2Filter LayerFilter(int layer) {
    b2Filter f;
    // Holds the layer's number, not a bit for it: layer 5 is stored as 5. Filter::ShouldCollide
    // must therefore be the one to read it, as Box2D's default filter would take it for a mask.
    f.categoryBits = static_cast<uint16>(layer & 31);
    return f;
}

}  // namespace

template <class T>
void Physics2DWorld::SwapRemove(std::vector<T*>& list, T* item) {
    int i = item->index_;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[i] != item) return;
    list[i] = list.back();
    list[i]->index_ = i;
    list.pop_back();
    // Must come last: when the item is itself the last in the list, the line that updates the
    // moved item's index_ has just written to this same object.
    item->index_ = -1;
}

class Physics2DWorld::Filter : public b2ContactFilter {
public:
    explicit Filter(Physics2DWorld& w) : w_(w) {}
    // Every fixture is a collider's and carries its layer in the filter data (see LayerFilter), so the
    // common answer reads no collider.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        if (!w_.LayersCollide(fa->GetFilterData().categoryBits, fb->GetFilterData().categoryBits)) return false;
        if (w_.ignoredPairs_.empty()) return true;
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        // Reached only when some pair is ignored. A fixture without a collider is taken to
        // collide.
        return !a || !b || !w_.IgnoresCollision(a, b);
    }

private:
    Physics2DWorld& w_;
};

// Joints die with their bodies inside Box2D; the component then rebuilds it when it can.
class Physics2DWorld::Destruction : public b2DestructionListener {
public:
    explicit Destruction(Physics2DWorld& w) : w_(w) {}
    void SayGoodbye(b2Joint* joint) override {
        auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);
        // Clears the component only if it still points at the dying joint. DestroyJoint nulls
        // joint_ beforehand, so a joint removed on purpose is not queued for rebuilding here.
        if (j && j->joint_ == joint) {
            j->joint_ = nullptr;
            w_.MarkDirty(j);
        }
    }
    void SayGoodbye(b2Fixture*) override {}

private:
    Physics2DWorld& w_;
};

Physics2DWorld::Physics2DWorld() {
    world_ = std::make_unique<b2World>(b2Vec2(gravity_.x, gravity_.y));
    filter_ = std::make_unique<Filter>(*this);
    destruction_ = std::make_unique<Destruction>(*this);
    world_->SetContactFilter(filter_.get());
    world_->SetDestructionListener(destruction_.get());
    b2BodyDef def;
    // A static body without fixtures that stands in as the second body of joints connected to
    // nothing. It also means an otherwise empty world has a body count of 1, which Flush relies
    // on.
    ground_ = world_->CreateBody(&def);
    // All bits set: at the start each layer collides with all 32.
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), -1);
}

Physics2DWorld::~Physics2DWorld() {
    // Components may outlive the system only during teardown; leave them with no natives.
    for (auto* rb : bodies_) {
        rb->body_ = nullptr;
        // With world_ null, the component's own disable and destructor no longer call back into
        // this world.
        rb->world_ = nullptr;
        rb->index_ = -1;
        rb->colliders_.clear();
    }
    for (auto* c : colliders_) {
        c->fixtures_.clear();
        c->ownBody_ = nullptr;
        c->body_ = nullptr;
        c->world_ = nullptr;
        c->index_ = -1;
    }
    for (auto* j : joints_) {
        j->joint_ = nullptr;
        j->world_ = nullptr;
        j->index_ = -1;
    }
    // From here no goodbye callback can reach the joint components or queue them again.
    world_->SetDestructionListener(nullptr);
}

// ---------------------------------------------------------------- settings

void Physics2DWorld::SetGravity(Vector2 g) {
    // gravity_ stays in world units. Whoever changes scale_ must call this again so that the Box2D
    // value follows; at scale 0.01, -10 becomes -0.1.
    gravity_ = g;
    world_->SetGravity(b2Vec2(g.x * scale_, g.y * scale_));
}

void Physics2DWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("[Physics2D] layer numbers must be 0..31");
        return;
    }
    if (ignore) {
        // Both masks are changed to keep the table symmetric. Ignoring layers 3 and 5 clears bit 5
        // in mask 3 and bit 3 in mask 5, so the order of fixtures in ShouldCollide does not
        // matter.
        layerMasks_[a] &= ~(1 << b);
        layerMasks_[b] &= ~(1 << a);
    } else {
        layerMasks_[a] |= 1 << b;
        layerMasks_[b] |= 1 << a;
    }
    // Box2D caches the filter's answer in its contacts, so fixtures must be refiltered before
    // pairs already in contact are asked about again.
    for (auto* c : colliders_)
        for (auto* f : c->fixtures_) f->Refilter();
}

void Physics2DWorld::SetLayerMask(int layer, int mask) {
    if (layer < 0 || layer > 31) return;
    // Bit n of the mask decides whether this layer meets layer n: a mask of 5 leaves layers 0 and
    // 2. Since the table is symmetric, the masks of the other layers change too.
    for (int other = 0; other < 32; ++other) IgnoreLayerCollision(layer, other, !((mask >> other) & 1));
}

void Physics2DWorld::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!IsAlive(a) || !IsAlive(b)) return;
    // Drops the pair in either order, along with pairs whose colliders are gone. Adding afterwards
    // therefore never stores a pair twice, and the list empties again, which restores the quick
    // path in ShouldCollide.
    std::erase_if(ignoredPairs_, [&](const auto& p) {
        const Collider2D* pa = p.first.get();
        const Collider2D* pb = p.second.get();
        return !pa || !pb || (pa == a && pb == b) || (pa == b && pb == a);
    });
    if (ignore) ignoredPairs_.emplace_back(a, b);
    // Refiltering one side is enough, because a contact between the two is on the contact list of
    // a's body as well.
    for (auto* f : a->fixtures_) f->Refilter();
}

bool Physics2DWorld::IgnoresCollision(const Collider2D* a, const Collider2D* b) const {
    for (auto& p : ignoredPairs_)
        if ((p.first.get() == a && p.second.get() == b) || (p.first.get() == b && p.second.get() == a)) return true;
    return false;
}

// Box2D's tolerances (slop, maximum move per step, sleep and bounce thresholds) are compiled into the
// library for objects of 0.1 to 10 m, while our games use colliders from a thousandth of a unit to
// canvas pixels. So each world maps units to meters by a power of ten chosen from the median collider
// size whenever it starts empty; everything crossing into Box2D is multiplied by that scale.
void Physics2DWorld::ChooseScale() {
    // Looks at the queued colliders alone, which is sufficient because Flush calls this while
    // Box2D holds nothing but the ground body.
    std::vector<float> sizes;
    for (auto& ref : dirtyColliders_) {
        Collider2D* c = ref.get();
        if (!c || c->world_ != this) continue;
        Vector3 s = c->transform()->lossyScale();
        float size = c->localSize() * std::max(std::fabs(s.x), std::fabs(s.y));
        // Zero, infinite and NaN sizes would spoil the logarithm, so they are left out. If none
        // remain, the present scale is kept.
        if (size > 0 && std::isfinite(size)) sizes.push_back(size);
    }
    if (sizes.empty()) return;
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
    float median = sizes[sizes.size() / 2];
    // A median of 100 has logarithm 2 and gives scale 0.01, so that collider is 1 m in Box2D. A
    // median of 0.003 has -2.52, rounds to -3 and gives 1000, or 3 m. The clamp keeps the scale
    // between a millionth and a million.
    float exponent = std::clamp(std::round(std::log10(median)), -6.f, 6.f);
    float s = std::pow(10.f, -exponent);
    if (s != scale_) {
        scale_ = s;
        // scale_ must be set first, since SetGravity multiplies by it.
        SetGravity(gravity_);
    }
}

// Zero or less returns to the automatic choice. The present scale then stays until Flush next
// finds an empty world. A new positive value rebuilds at once, because existing bodies and shapes
// are stored in the old meters.
void Physics2DWorld::SetLengthScale(float metersPerUnit) {
    scaleOverride_ = metersPerUnit > 0 ? metersPerUnit : 0;
    if (scaleOverride_ > 0 && scaleOverride_ != scale_) RebuildAll();
}

// Takes down all natives and queues them again under the new scale. Joints go first because they
// hold bodies, then fixtures, then bodies. The components stay registered throughout, so the lists
// are not changed.
void Physics2DWorld::RebuildAll() {
    for (auto* j : joints_) DestroyJoint(j);
    for (auto* rb : bodies_) {
        if (rb->body_) {
            // Read while scale_ is still the old one, as velocity() divides by it. BuildBody
            // multiplies the saved value by the new scale.
            rb->velocity_ = rb->velocity();
            rb->angularVelocity_ = rb->angularVelocity();
        }
    }
    for (auto* c : colliders_) DestroyFixtures(c);
    for (auto* rb : bodies_) DestroyBody(rb);
    if (scaleOverride_ > 0) scale_ = scaleOverride_;
    SetGravity(gravity_);
    for (auto* rb : bodies_) {
        rb->pending_ = true;
        pendingBodies_.emplace_back(rb);
    }
    for (auto* c : colliders_) MarkDirty(c);
    for (auto* j : joints_) MarkDirty(j);
    anyPending_ = true;
    Flush();
}

// ---------------------------------------------------------------- registration

void Physics2DWorld::Register(Rigidbody2D* rb) {
    rb->world_ = this;
    rb->index_ = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
    rb->syncTransform_ = rb->transform();
    rb->syncTransform_->Watch();
    // Both flags start true so that the first SyncIn compares this body in any case; it then sets
    // parented_ from the real parent.
    rb->syncCheck_ = rb->parented_ = true;
    rb->pending_ = true;
    pendingBodies_.emplace_back(rb);
    anyPending_ = true;
}

void Physics2DWorld::Unregister(Rigidbody2D* rb) {
    if (rb->world_ != this) return;
    if (rb->body_) {
        // Saved so that a body that is disabled and enabled again resumes with the motion it had.
        rb->velocity_ = rb->velocity();
        rb->angularVelocity_ = rb->angularVelocity();
    }
    // Copied because DestroyBody empties the body's own list.
    std::vector<Collider2D*> attached = rb->colliders_;
    DestroyBody(rb);
    SwapRemove(bodies_, rb);
    rb->syncTransform_->Unwatch();
    rb->syncTransform_ = nullptr;
    rb->world_ = nullptr;
    rb->pending_ = false;
    // Colliders left behind attach to another body or become static.
    for (auto* c : attached)
        if (c->world_ == this) MarkDirty(c);
    for (auto* j : joints_)
        if (j->connectedBody_.get() == rb || j->gameObject() == rb->gameObject()) MarkDirty(j);
}

void Physics2DWorld::Register(Collider2D* c) {
    c->world_ = this;
    c->index_ = static_cast<int>(colliders_.size());
    // A new serial for each registration. DispatchContacts compares it, so a collider switched off
    // and on again gets a fresh enter rather than a stay.
    c->serial_ = nextSerial_++;
    colliders_.push_back(c);
    c->syncTransform_ = c->transform();
    c->syncTransform_->Watch();
    c->syncCheck_ = c->parented_ = true;
    checkColliders_.push_back(c);
    parentedKnown_ = false;
    ForgetReceivers(c);
    MarkDirty(c);
}

// Entries left in dirtyColliders_ are harmless to Flush: it skips them while world_ is null. If
// the collider registers again first, it has two entries, and the second is passed over because
// BuildCollider cleared dirty_.
void Physics2DWorld::Unregister(Collider2D* c) {
    if (c->world_ != this) return;
    DestroyFixtures(c);
    SwapRemove(colliders_, c);
    c->syncTransform_->Unwatch();
    c->syncTransform_ = nullptr;
    // This list and parentedColliders_ hold raw pointers. The collider is erased from the first,
    // and clearing parentedKnown_ has the second rebuilt before it is next read.
    std::erase(checkColliders_, c);
    parentedKnown_ = false;
    c->world_ = nullptr;
    c->dirty_ = false;
    listenersKnown_ = false;
}

void Physics2DWorld::ForgetReceivers(Collider2D* c) {
    c->receiversKnown_ = false;
    listenersKnown_ = false;
}

// Receivers are the behaviours on a collider's object and on its body's object.
// A new transform (a rect transform in place of the plain one) is watched as the old one was.
void Physics2DWorld::OnComponentsChanged(GameObject* go) {
    if (colliders_.empty() && bodies_.empty()) return;
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* comp = go->GetComponentAt(i);
        if (auto* c = dynamic_cast<Collider2D*>(comp); c && c->world_ == this) {
            ForgetReceivers(c);
            // The cached pointer spares SyncIn a lookup, so it must follow when the object's
            // transform component is replaced.
            c->syncTransform_ = go->transform();
        }
        if (auto* rb = dynamic_cast<Rigidbody2D*>(comp); rb && rb->world_ == this) {
            for (auto* c : rb->colliders_) ForgetReceivers(c);
            rb->syncTransform_ = go->transform();
            // Set without checking: at worst SyncOut notes versions for colliders that did not
            // need it.
            rb->otherColliderTransforms_ = true;
        }
    }
}

void Physics2DWorld::Register(Joint2D* j) {
    j->world_ = this;
    j->index_ = static_cast<int>(joints_.size());
    joints_.push_back(j);
    MarkDirty(j);
}

void Physics2DWorld::Unregister(Joint2D* j) {
    if (j->world_ != this) return;
    DestroyJoint(j);
    SwapRemove(joints_, j);
    j->world_ = nullptr;
    j->dirty_ = false;
}

void Physics2DWorld::MarkDirty(Collider2D* c) {
    // dirty_ doubles as "already queued", which keeps one entry per collider until BuildCollider
    // or Unregister clears it.
    if (c->world_ != this || c->dirty_) return;
    c->dirty_ = true;
    dirtyColliders_.emplace_back(c);
    anyPending_ = true;
}

void Physics2DWorld::MarkDirty(Joint2D* j) {
    if (j->world_ != this || j->dirty_) return;
    j->dirty_ = true;
    dirtyJoints_.emplace_back(j);
    anyPending_ = true;
}

void Physics2DWorld::MarkMassDirty(Rigidbody2D* rb) {
    if (rb->massDirty_) return;
    rb->massDirty_ = true;
    massDirty_.emplace_back(rb);
    anyPending_ = true;
}

// ---------------------------------------------------------------- building

void Physics2DWorld::Flush() {
    // Box2D forbids creating or destroying bodies inside its Step, so queued work waits while
    // stepping_ is set.
    if (!anyPending_ || stepping_) return;
    // Cleared before the work, not after, so that anything queued by the builds below sets it
    // again and leads to another pass.
    anyPending_ = false;
    // A count of 1 is the ground body alone. The scale may change only then, because existing
    // bodies are already stored in it.
    if (scaleOverride_ == 0 && world_->GetBodyCount() <= 1) ChooseScale();
    for (size_t i = 0; i < pendingBodies_.size(); ++i) {
        Rigidbody2D* rb = pendingBodies_[i].get();
        if (rb && rb->world_ == this && rb->pending_ && !rb->body_) BuildBody(rb);
    }
    pendingBodies_.clear();
    // Walked by index because building can append to this vector and invalidate iterators.
    // Colliders added on the way are handled by the same loop.
    for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
        Collider2D* c = dirtyColliders_[i].get();
        if (c && c->world_ == this && c->dirty_) BuildCollider(c);
    }
    dirtyColliders_.clear();
    for (size_t i = 0; i < massDirty_.size(); ++i) {
        Rigidbody2D* rb = massDirty_[i].get();
        if (rb && rb->massDirty_) UpdateMass(rb);
    }
    massDirty_.clear();
    for (size_t i = 0; i < dirtyJoints_.size(); ++i) {
        Joint2D* j = dirtyJoints_[i].get();
        if (j && j->world_ == this && j->dirty_) BuildJoint(j);
    }
    dirtyJoints_.clear();
    // Building a body marks its mass dirty, which sets anyPending_ again. The extra pass ends as
    // soon as it queues nothing new.
    if (anyPending_) Flush();
}

// Walks from the collider's own object up to the root, so the nearest registered body wins. Bodies
// that are disabled have no world_ and are passed over.
Rigidbody2D* Physics2DWorld::FindBodyFor(Collider2D* c) const {
    for (Transform* t = c->transform(); t; t = t->parent()) {
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>(); rb && rb->world_ == this) return rb;
    }
    return nullptr;
}

// Creates the native body from the stored settings and the transform's pose. It makes no fixtures:
// it queues the colliders that belong to it, and BuildCollider attaches them.
void Physics2DWorld::BuildBody(Rigidbody2D* rb) {
    Transform* t = rb->transform();
    Vector3 p = t->position();
    float angle = ZAngle(t);
    b2BodyDef def;
    def.type = rb->bodyType_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : rb->bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                             : b2_staticBody;
    def.position.Set(p.x * scale_, p.y * scale_);
    def.angle = angle * kRad;
    def.linearVelocity.Set(rb->velocity_.x * scale_, rb->velocity_.y * scale_);
    def.angularVelocity = rb->angularVelocity_ * kRad;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.gravityScale = rb->gravityScale_;
    def.fixedRotation = rb->freezeRotation();
    def.bullet = rb->detection_ == CollisionDetectionMode2D::Continuous;
    def.allowSleep = rb->sleepMode_ != RigidbodySleepMode2D::NeverSleep;
    def.awake = rb->sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    def.enabled = rb->simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_->CreateBody(&def);
    rb->pending_ = false;
    // The body was just built from this pose. Noting it keeps the next SyncIn from writing the
    // same pose again and waking the body, which would undo StartAsleep.
    rb->syncedVersion_ = t->version();
    rb->writtenAngle_ = angle;
    // Colliders on this object and below now ride on this body.
    for (auto* c : rb->gameObject()->GetComponentsInChildren<Collider2D>())
        if (c->world_ == this && c->body_ != rb && FindBodyFor(c) == rb) MarkDirty(c);
    MarkMassDirty(rb);
}

void Physics2DWorld::DestroyBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    for (b2JointEdge* e = rb->body_->GetJointList(); e;) {
        b2Joint* joint = e->joint;
        // Moves on before the joint is destroyed, because the edge is stored inside the joint and
        // goes with it.
        e = e->next;
        auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);
        if (j && j->joint_ == joint) {
            DestroyJoint(j);
            // DestroyJoint only removes the native joint; queuing the component lets it be rebuilt
            // when a body is there again.
            MarkDirty(j);
        }
    }
    // DestroyFixtures erases from rb->colliders_, so the loop needs a copy.
    std::vector<Collider2D*> attached = rb->colliders_;
    for (auto* c : attached) {
        DestroyFixtures(c);
        MarkDirty(c);
    }
    world_->DestroyBody(rb->body_);
    rb->body_ = nullptr;
    rb->colliders_.clear();
    rb->otherColliderTransforms_ = false;
}

// Gives the collider's position in the body's unscaled frame and its angle relative to the body.
// BuildCollider stores the result and CheckCollider compares against it, which tells riding along
// with the body from moving on it.
void Physics2DWorld::PoseOf(const Collider2D* c, Vector3& relPos, float& relAngle) const {
    const Transform* ct = c->transform();
    const Transform* bt = c->body_ ? c->body_->transform() : nullptr;
    if (!bt || bt == ct) {
        relPos = Vector3::zero;
        relAngle = 0;
        return;
    }
    relPos = Quaternion::Inverse(bt->rotation()) * (ct->position() - bt->position());
    relAngle = ZAngle(ct) - ZAngle(bt);
}

namespace {

// Convex hull with Box2D's welding, so that a shape Box2D would reject is caught first.
bool ConvexHull(std::vector<b2Vec2>& pts) {
    // Points closer than half the slop count as one. Comparing squared distances avoids a square
    // root.
    const float weld = 0.5f * b2_linearSlop;
    std::vector<b2Vec2> unique;
    for (auto& p : pts) {
        bool dup = false;
        for (auto& q : unique)
            if (b2DistanceSquared(p, q) < weld * weld) dup = true;
        if (!dup) unique.push_back(p);
    }
    if (unique.size() < 3) return false;
    std::sort(unique.begin(), unique.end(),
              [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Monotone chain: the lower side is built left to right, then the upper side right to left. A
    // turn with cross product of zero or less is popped, which also drops points lying on a
    // straight edge. For a unit square the result is (0,0), (1,0), (1,1), (0,1).
    std::vector<b2Vec2> hull(unique.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < unique.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
        hull[k++] = unique[i];
    }
    // t stops the upper pass from popping into the finished lower side.
    for (size_t i = unique.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], unique[i - 1]) <= 0) --k;
        hull[k++] = unique[i - 1];
    }
    // The upper pass ends on the starting point, so the last entry repeats the first and is cut
    // off.
    hull.resize(k - 1);
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices) return false;
    float area = 0;
    for (size_t i = 0; i < hull.size(); ++i) area += b2Cross(hull[i], hull[(i + 1) % hull.size()]);
    // The cross products sum to twice the area. With Box2D's usual slop of 0.005, anything below
    // 0.0001 square meters is refused.
    if (area * 0.5f < 4 * b2_linearSlop * b2_linearSlop) return false;
    pts = std::move(hull);
    return true;
}

}  // namespace

void Physics2DWorld::BuildCollider(Collider2D* c) {
    // Starting from nothing lets one routine serve first builds, changed shapes, new scales and
    // moves to another body. It also clears c->body_, which is set again below.
    DestroyFixtures(c);
    c->dirty_ = false;
    Transform* ct = c->transform();
    Rigidbody2D* rb = FindBodyFor(c);
    b2Body* target = nullptr;
    if (rb) {
        if (!rb->body_) BuildBody(rb);
        target = rb->body_;
        c->body_ = rb;
        rb->colliders_.push_back(c);
        // Tells SyncOut that this body carries colliders on other objects, whose transform
        // versions it must note after moving the body.
        if (c->syncTransform_ != rb->syncTransform_) rb->otherColliderTransforms_ = true;
        MarkMassDirty(rb);
    } else {
        // A collider with no body above it gets a private body; b2BodyDef is static unless told
        // otherwise.
        b2BodyDef def;
        Vector3 p = ct->position();
        def.position.Set(p.x * scale_, p.y * scale_);
        def.angle = ZAngle(ct) * kRad;
        def.userData.pointer = 0;
        c->ownBody_ = world_->CreateBody(&def);
        target = c->ownBody_;
    }
    // The version, scale and relative pose recorded from here on are the baseline CheckCollider
    // uses to decide between doing nothing, moving and rebuilding. PoseOf must run after body_ is
    // set, since it measures against it.
    c->syncedVersion_ = ct->version();
    ForgetReceivers(c);
    c->layer_ = c->gameObject()->layer();
    c->builtScale_ = ct->lossyScale();
    PoseOf(c, c->builtRelPos_, c->builtRelAngle_);

    std::vector<detail::Shape2D> shapes;
    c->BuildShapes(shapes);
    const Vector3 s = c->builtScale_;
    // The larger axis decides, so a circle stays a circle under uneven scaling: scale (2, 3) with
    // radius 0.5 gives 1.5 units.
    const float radiusScale = std::max(std::fabs(s.x), std::fabs(s.y)) * scale_;
    const b2Transform xf = target->GetTransform();
    auto toBody = [&](Vector2 local) {
        // Goes through the full 3D transform, so parents, scaling and tilt are included, then
        // drops z and expresses the point in the target body's frame.
        Vector3 w = ct->TransformPoint(Vector3(local.x, local.y, 0));
        return b2MulT(xf, b2Vec2(w.x * scale_, w.y * scale_));
    };

    b2FixtureDef fd;
    // Area grows with the square of the scale, so dividing by it keeps mass the same. At scale 10,
    // a 2 by 3 box of density 1 covers 600 square meters at density 0.01, which is still mass 6.
    fd.density = c->density_ / (scale_ * scale_);
    fd.friction = c->friction();
    fd.restitution = c->bounciness();
    fd.isSensor = c->isTrigger_;
    fd.filter = LayerFilter(c->layer_);
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    bool degenerate = false;
    for (auto& shape : shapes) {
        switch (shape.kind) {
            case detail::Shape2D::Kind::Circle: {
                b2CircleShape circle;
                circle.m_p = toBody(shape.points[0]);
                circle.m_radius = std::max(shape.radius * radiusScale, b2_linearSlop);
                fd.shape = &circle;
                // CreateFixture clones the shape, so shapes on the stack are enough here.
                c->fixtures_.push_back(target->CreateFixture(&fd));
                break;
            }
            case detail::Shape2D::Kind::Polygon: {
                std::vector<b2Vec2> pts;
                for (auto& p : shape.points) pts.push_back(toBody(p));
                if (!ConvexHull(pts)) {
                    // Too small or flat for Box2D: keep a circle round its centre so it still collides.
                    degenerate = true;
                    b2Vec2 lo = pts.empty() ? b2Vec2_zero : pts[0], hi = lo;
                    for (auto& p : pts) lo = b2Min(lo, p), hi = b2Max(hi, p);
                    b2CircleShape circle;
                    circle.m_p = 0.5f * (lo + hi);
                    circle.m_radius = std::max(0.5f * std::max(hi.x - lo.x, hi.y - lo.y), b2_linearSlop);
                    fd.shape = &circle;
                    c->fixtures_.push_back(target->CreateFixture(&fd));
                    break;
                }
                b2PolygonShape poly;
                poly.Set(pts.data(), static_cast<int32>(pts.size()));
                if (shape.radius > 0) poly.m_radius = shape.radius * radiusScale;
                fd.shape = &poly;
                c->fixtures_.push_back(target->CreateFixture(&fd));
                break;
            }
            case detail::Shape2D::Kind::Edge: {
                b2Vec2 a = toBody(shape.points[0]), b = toBody(shape.points[1]);
                // An edge shorter than the slop has no usable direction and is left out, with no
                // substitute.
                if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) break;
                b2EdgeShape edge;
                edge.SetTwoSided(a, b);
                edge.m_radius = std::max(shape.radius * radiusScale, b2_polygonRadius);
                fd.shape = &edge;
                c->fixtures_.push_back(target->CreateFixture(&fd));
                break;
            }
        }
    }
    // A static body cannot wake, so its neighbours are woken instead. A moving body is woken
    // itself, to react to its new shape.
    if (c->ownBody_)
        WakeAround(c->ownBody_);
    else
        target->SetAwake(true);
    if (degenerate)
        Log::Warning("[Physics2D] collider on '" + c->gameObject()->name +
                     "' is too small or flat for a polygon; using a circle");
}

// Sleeping bodies do not notice a static shape appearing or moving next to them.
void Physics2DWorld::WakeAround(b2Body* body) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        struct Callback : b2QueryCallback {
            b2Body* self;
            bool ReportFixture(b2Fixture* g) override {
                // The other dynamic bodies whose boxes overlap are woken, touching or not, which
                // costs little as idle ones fall asleep again. Returning true keeps the query
                // going.
                if (g->GetBody() != self && g->GetBody()->GetType() == b2_dynamicBody) g->GetBody()->SetAwake(true);
                return true;
            }
        } cb;
        cb.self = body;
        world_->QueryAABB(&cb, f->GetAABB(0));
    }
}

// Removes the native side of a collider and detaches it from its body. It stays registered, so a
// caller that wants it back must queue or rebuild it.
void Physics2DWorld::DestroyFixtures(Collider2D* c) {
    if (c->ownBody_) {
        // Must happen before the body goes: the search uses its fixtures, and bodies resting on
        // them have to wake to fall.
        WakeAround(c->ownBody_);
        world_->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    } else if (c->body_ && c->body_->body_) {
        for (auto* f : c->fixtures_) c->body_->body_->DestroyFixture(f);
    }
    c->fixtures_.clear();
    if (Rigidbody2D* rb = c->body_) {
        std::erase(rb->colliders_, c);
        // The body's mass was partly made up of these fixtures, so it has to be worked out again.
        MarkMassDirty(rb);
        c->body_ = nullptr;
        ForgetReceivers(c);
    }
}

// Pushes the stored settings into an existing body. Without one there is nothing to do, as
// BuildBody reads the same fields.
void Physics2DWorld::ApplyBodySettings(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b) return;
    b2BodyType type = rb->bodyType_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                      : rb->bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                    : b2_staticBody;
    // Type and fixed rotation are touched only when they differ, since changing them makes Box2D
    // reset the mass data. The mass set by UpdateMass is then lost and must be applied again.
    if (b->GetType() != type) {
        b->SetType(type);
        MarkMassDirty(rb);
    }
    b->SetLinearDamping(rb->drag_);
    b->SetAngularDamping(rb->angularDrag_);
    b->SetGravityScale(rb->gravityScale_);
    if (b->IsFixedRotation() != rb->freezeRotation()) {
        b->SetFixedRotation(rb->freezeRotation());
        MarkMassDirty(rb);
    }
    b->SetBullet(rb->detection_ == CollisionDetectionMode2D::Continuous);
    b->SetSleepingAllowed(rb->sleepMode_ != RigidbodySleepMode2D::NeverSleep);
    if (b->IsEnabled() != rb->simulated_) b->SetEnabled(rb->simulated_);
}

// Sets mass, centre and inertia from the fixtures and the mass settings. The flag is cleared
// first, also for bodies that are absent or not dynamic, because mass means nothing to them in
// Box2D.
void Physics2DWorld::UpdateMass(Rigidbody2D* rb) {
    rb->massDirty_ = false;
    b2Body* b = rb->body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Recomputes from the fixtures, which discards any mass set earlier; the rescaling below must
    // start from the shapes' own values.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    bool hasShape = false;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        if (f->GetDensity() > 0) hasShape = true;
    if (!hasShape || md.mass <= 0) {
        // A body without shapes still turns, like a unit disc of its mass.
        md.mass = rb->useAutoMass_ ? 1.f : std::max(rb->mass_, 1e-6f);
        md.center.SetZero();
        // Inertia of a disc is half its mass times radius squared, here with a radius of half a
        // unit (the 0.25) in meters. Mass 2 at scale 1 gives 0.25.
        md.I = b->IsFixedRotation() ? 0.f : md.mass * 0.5f * scale_ * scale_ * 0.25f;
    } else if (!rb->useAutoMass_) {
        float m = std::max(rb->mass_, 1e-6f);
        float cc = b2Dot(md.center, md.center);
        // Box2D gives inertia about the body's origin. The part due to the centre's offset is
        // taken off, the rest is scaled by the mass ratio, and the offset is added for the new
        // mass. With mass 2, offset 1 and inertia 3, a new mass of 4 gives 1 * 2 + 4 = 6.
        float iCenter = md.I - md.mass * cc;
        md.I = b->IsFixedRotation() ? 0.f : iCenter * (m / md.mass) + m * cc;
        md.mass = m;
    }
    b->SetMassData(&md);
}

// ---------------------------------------------------------------- joints

void Physics2DWorld::BuildJoint(Joint2D* j) {
    DestroyJoint(j);
    j->dirty_ = false;
    Rigidbody2D* own = j->attachedRigidbody();
    if (!own || own->world_ != this) {
        // Warns once per component, since a joint can be queued and fail many times.
        if (!j->warned_)
            Log::Warning("[Physics2D] joint on '" + j->gameObject()->name + "' needs a Rigidbody2D on its object");
        j->warned_ = true;
        return;
    }
    if (!own->body_) BuildBody(own);
    Rigidbody2D* connected = j->connectedBody_.get();
    // A connected body that is in another world, or is the joint's own body, counts as none, and
    // the joint is tied to the ground body.
    if (connected && connected->world_ != this) connected = nullptr;
    if (connected && !connected->body_) BuildBody(connected);
    if (connected == own) connected = nullptr;
    Joint2D::BuildContext ctx;
    ctx.world = world_.get();
    ctx.bodyA = own->body_;
    ctx.bodyB = connected ? connected->body_ : ground_;
    ctx.ground = ground_;
    ctx.own = own;
    ctx.connected = connected;
    ctx.scale = scale_;
    j->joint_ = j->Build(ctx);
    if (j->joint_) {
        // Lets DestroyBody and SayGoodbye find the component from the native joint.
        j->joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(j);
        ctx.bodyA->SetAwake(true);
        ctx.bodyB->SetAwake(true);
    }
}

void Physics2DWorld::DestroyJoint(Joint2D* j) {
    if (!j->joint_) return;
    b2Joint* joint = j->joint_;
    // Cleared before the native joint is destroyed, so the component never points at a freed
    // joint.
    j->joint_ = nullptr;
    world_->DestroyJoint(joint);
}

void Physics2DWorld::BreakJoints(float dt) {
    if (dt <= 0) return;
    for (size_t i = 0; i < joints_.size(); ++i) {
        Joint2D* j = joints_[i];
        // Infinite limits cannot be exceeded, so such joints skip the reaction queries.
        if (!j->joint_ || (std::isinf(j->breakForce) && std::isinf(j->breakTorque))) continue;
        // Box2D keeps the impulse of the last step, and the inverse of dt turns it into a force,
        // so dt must be that step's. An impulse of 0.2 over 0.02 s is a force of 10.
        b2Vec2 f = j->joint_->GetReactionForce(1.f / dt);
        float force = f.Length() / scale_;
        // Torque holds length squared, so the scale is divided out twice, against once for force.
        float torque = std::fabs(j->joint_->GetReactionTorque(1.f / dt)) / (scale_ * scale_);
        if (force > j->breakForce || torque > j->breakTorque) {
            DestroyJoint(j);
            Object::Destroy(j);
        }
    }
}

// ---------------------------------------------------------------- stepping

void Physics2DWorld::SyncTransforms() {
    // Bodies must exist before poses can be copied into them. The zero dt below brings in poses
    // but leaves velocities and requested moves alone.
    Flush();
    SyncIn(0);
}

// Which bodies and colliders sit on transforms whose own pose changed since the last sync.
void Physics2DWorld::TakeTransformChanges() {
    if (World* w = world()) w->TakeWatchChanges(changedTransforms_);
    for (Transform* t : changedTransforms_) {
        GameObject* go = t->gameObject();
        if (!go) continue;
        for (size_t i = 0; i < go->componentCount(); ++i) {
            Component* comp = go->GetComponentAt(i);
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp)) {
                if (rb->world_ == this) rb->syncCheck_ = true;
            } else if (auto* c = dynamic_cast<Collider2D*>(comp); c && c->world_ == this && !c->syncCheck_) {
                c->syncCheck_ = true;
                checkColliders_.push_back(c);
            }
        }
    }
    changedTransforms_.clear();
}

// Copies transform changes into Box2D. With a positive dt it also readies each body for the step:
// requested moves become velocities, frozen axes are stopped, and the starting state is noted for
// SyncOut and the contact calls.
void Physics2DWorld::SyncIn(float dt) {
    // Without an owning world nothing is listed: every transform is compared.
    const bool compareAll = world() == nullptr;
    TakeTransformChanges();
    for (auto* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b) continue;
        // The change list covers a transform's own pose only, so bodies under a parent are
        // compared at each sync in case the parent moved.
        if (compareAll || rb->syncCheck_ || rb->parented_) {
            Transform* t = rb->syncTransform_;
            uint64_t v = t->version();
            if (v != rb->syncedVersion_) {
                Vector3 p = t->position();
                float angle = ZAngle(t);
                b->SetTransform(b2Vec2(p.x * scale_, p.y * scale_), angle * kRad);
                // Setting a transform does not wake a body, and a sleeping one would stay where it
                // was put, even in mid-air.
                if (b->GetType() != b2_staticBody) b->SetAwake(true);
                rb->syncedVersion_ = v;
                rb->writtenAngle_ = angle;
            }
            rb->syncCheck_ = false;
            rb->parented_ = t->parent() != nullptr;
        }
        if (dt <= 0) continue;
        rb->restoreVelocity_ = rb->restoreAngular_ = false;
        if (rb->hasMovePosition_) {
            rb->hasMovePosition_ = false;
            b2Vec2 target(rb->movePosition_.x * scale_, rb->movePosition_.y * scale_);
            b2Vec2 cur = b->GetPosition();
            // Saved in Box2D's meters, unlike preStepVelocity_. SyncOut puts it back, so the move
            // does not leave the body flying on.
            rb->savedVelocity_ = Vector2(b->GetLinearVelocity().x, b->GetLinearVelocity().y);
            rb->restoreVelocity_ = true;
            // Moving by velocity lets the solver push and collide on the way, which a jump would
            // not. One unit in 0.02 s needs 50 units per second.
            b->SetLinearVelocity((1.f / dt) * (target - cur));
            b->SetAwake(true);
        }
        if (rb->hasMoveRotation_) {
            rb->hasMoveRotation_ = false;
            rb->savedAngular_ = b->GetAngularVelocity();
            rb->restoreAngular_ = true;
            b->SetAngularVelocity((rb->moveRotation_ * kRad - b->GetAngle()) / dt);
            b->SetAwake(true);
        }
        // Comes after the requested moves, so that MovePosition cannot drive a frozen axis either.
        if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePosition)) {
            b2Vec2 vel = b->GetLinearVelocity();
            if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX)) vel.x = 0;
            if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY)) vel.y = 0;
            b->SetLinearVelocity(vel);
        }
        // Taken last, once the velocity is what the step will start with. Enter calls report this
        // one, since the solver has already changed the velocity by the time they are sent.
        b2Vec2 vel = b->GetLinearVelocity();
        rb->preStepVelocity_ = Vector2(vel.x / scale_, vel.y / scale_);
        rb->preStepPos_ = Vector2(b->GetPosition().x, b->GetPosition().y);
        rb->preStepAngle_ = b->GetAngle();
    }
    std::vector<Rigidbody2D*> massChanged;
    // The counter avoids looking at all colliders when no layer changed anywhere. Dirty colliders
    // are passed over, as BuildCollider reads the layer itself.
    if (World* w = world(); compareAll || !w || w->layerChanges() != layerChangesSeen_) {
        if (w) layerChangesSeen_ = w->layerChanges();
        for (auto* c : colliders_) {
            int layer = c->gameObject()->layer();
            if (c->dirty_ || layer == c->layer_) continue;
            c->layer_ = layer;
            for (auto* f : c->fixtures_) f->SetFilterData(LayerFilter(layer));
        }
    }
    if (compareAll) {
        for (size_t i = 0; i < colliders_.size(); ++i) CheckCollider(colliders_[i], massChanged);
    } else {
        // Colliders under a parent are polled for the same reason as bodies. The list is rebuilt
        // only after a registration, removal or change of parent.
        if (!parentedKnown_) {
            parentedColliders_.clear();
            for (auto* c : colliders_)
                if (c->parented_) parentedColliders_.push_back(c);
            parentedKnown_ = true;
        }
        for (size_t i = 0; i < parentedColliders_.size(); ++i) CheckCollider(parentedColliders_[i], massChanged);
        // Parented colliders were handled by the loop above, so they are skipped here.
        for (size_t i = 0; i < checkColliders_.size(); ++i)
            if (!checkColliders_[i]->parented_) CheckCollider(checkColliders_[i], massChanged);
        for (auto* c : checkColliders_) c->syncCheck_ = false;
        checkColliders_.clear();
    }
    // Flush has already run, so masses changed by rebuilt colliders are applied now, before the
    // step. A body listed twice is updated once, because UpdateMass clears the flag.
    for (auto* rb : massChanged)
        if (rb->massDirty_) UpdateMass(rb);
}

// Picks the cheapest answer to a changed transform: nothing if the collider just rode along with
// its body, a move for a static collider, a rebuild if scale or placement on the body changed.
void Physics2DWorld::CheckCollider(Collider2D* c, std::vector<Rigidbody2D*>& massChanged) {
    if (c->dirty_ || c->world_ != this) return;
    Transform* ct = c->syncTransform_;
    const bool parented = ct->parent() != nullptr;
    if (parented != c->parented_) {
        c->parented_ = parented;
        parentedKnown_ = false;
    }
    uint64_t v = ct->version();
    if (v == c->syncedVersion_) return;
    c->syncedVersion_ = v;
    Vector3 scale = ct->lossyScale();
    // Scale is baked into the fixtures, so a new one needs new shapes. The limit is on the squared
    // difference and stands for a change of about a millionth.
    bool rebuild = (scale - c->builtScale_).sqrMagnitude() > 1e-12f;
    if (c->ownBody_) {
        if (!rebuild) {
            Vector3 p = ct->position();
            c->ownBody_->SetTransform(b2Vec2(p.x * scale_, p.y * scale_), ZAngle(ct) * kRad);
            WakeAround(c->ownBody_);
        }
    } else if (c->body_) {
        Vector3 relPos;
        float relAngle;
        PoseOf(c, relPos, relAngle);
        // Fixtures are fixed in the body's frame, so a collider that shifted or turned relative to
        // its body must be rebuilt. Small differences are let through, as world poses carry
        // rounding.
        if ((relPos - c->builtRelPos_).sqrMagnitude() > 1e-12f || std::fabs(relAngle - c->builtRelAngle_) > 1e-4f)
            rebuild = true;
    }
    if (rebuild) {
        BuildCollider(c);
        if (c->body_) massChanged.push_back(c->body_);
    }
}

void Physics2DWorld::SyncOut() {
    // The poses written back are the bodies' own: not changes to bring in at the next sync.
    struct Unwatched {
        World* w;
        explicit Unwatched(World* world) : w(world) {
            if (w) w->PauseWatch(true);
        }
        ~Unwatched() {
            if (w) w->PauseWatch(false);
        }
    } unwatched(world());
    for (auto* rb : bodies_) {
        b2Body* b = rb->body_;
        // Static and disabled bodies are not moved by the step, so they have no pose to return.
        if (!b || b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        if (rb->restoreVelocity_) b->SetLinearVelocity(b2Vec2(rb->savedVelocity_.x, rb->savedVelocity_.y));
        if (rb->restoreAngular_) b->SetAngularVelocity(rb->savedAngular_);
        rb->restoreVelocity_ = rb->restoreAngular_ = false;
        if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePosition)) {
            b2Vec2 pos = b->GetPosition(), vel = b->GetLinearVelocity();
            if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX))
                pos.x = rb->preStepPos_.x, vel.x = 0;
            if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY))
                pos.y = rb->preStepPos_.y, vel.y = 0;
            // Contacts and joints can still push a frozen axis during the step, so it is put back
            // to where it started.
            if (pos.x != b->GetPosition().x || pos.y != b->GetPosition().y) b->SetTransform(pos, b->GetAngle());
            b->SetLinearVelocity(vel);
        }
        b2Vec2 pos = b->GetPosition();
        float angle = b->GetAngle();
        // An exact comparison is meant: a body the solver did not move has the very same numbers,
        // and leaving its transform alone keeps the version unchanged.
        if (pos.x == rb->preStepPos_.x && pos.y == rb->preStepPos_.y && angle == rb->preStepAngle_) continue;
        Transform* t = rb->syncTransform_;
        Vector3 cur = t->position();
        // The body knows no depth, so z is taken from the transform.
        Vector3 p(pos.x / scale_, pos.y / scale_, cur.z);
        float deg = angle * kDeg;
        if (std::fabs(deg - rb->writtenAngle_) > 1e-5f) {
            Quaternion q = t->rotation();
            // An upright object takes the angle directly. A tilted one is turned about the world's
            // z axis by the change alone, keeping its tilt: from 30 to 35 degrees it turns by 5.
            q = PureZ(q) ? Quaternion::EulerZ(deg)
                         : Quaternion::AngleAxis(deg - rb->writtenAngle_, Vector3::forward) * q;
            t->SetPositionAndRotation(p, q);
            rb->writtenAngle_ = deg;
        } else {
            t->SetPosition(p);
        }
        // Read after the write, so that SyncIn does not take the body's own move for a change made
        // from outside.
        rb->syncedVersion_ = t->version();
        // Colliders on the body's own transform are compared only when it is listed as changed: no
        // need to note the body's moves in them, unless the transform sits under a parent and is polled.
        if (rb->parented_ || rb->otherColliderTransforms_)
            for (auto* c : rb->colliders_) c->syncedVersion_ = c->syncTransform_->version();
    }
}

// Runs one full cycle. With a dt of zero or less nothing is simulated, but transforms are still
// brought in and contacts are gathered and sent.
void Physics2DWorld::Step(float dt) {
    if (stepping_) return;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    Flush();
    SyncIn(dt);
    double simulate = 0;
    if (dt > 0) {
        lastDt_ = dt;
        stepping_ = true;
        const auto before = Clock::now();
        world_->Step(dt, std::max(1, velocityIterations), std::max(1, positionIterations));
        simulate = std::chrono::duration<double>(Clock::now() - before).count();
        // Cleared before SyncOut and the callbacks, so that code run by them can flush and build
        // again.
        stepping_ = false;
        SyncOut();
        // Must follow the step directly, with the same dt, because reaction forces come from the
        // impulses it left behind.
        BreakJoints(dt);
    }
    GatherContacts();
    // Callbacks run last, when poses, velocities and joints are settled.
    DispatchContacts();
    stepTimes_ = {std::chrono::duration<double>(Clock::now() - start).count(), simulate};
}

// ---------------------------------------------------------------- contacts

uint64_t Physics2DWorld::PairKey(const Collider2D* a, const Collider2D* b) {
    return (uint64_t(a->slot()) << 32) | b->slot();
}

// The behaviours on the collider's object and on its body's object; cached until either object's
// component list changes.
const std::vector<Ref<Behaviour>>& Physics2DWorld::ReceiversOf(Collider2D* c) {
    if (c->receiversKnown_) return c->receivers_;
    GameObject* go = c->gameObject();
    GameObject* bgo = c->body_ ? c->body_->gameObject() : nullptr;
    // A collider on the body's own object would otherwise list its behaviours twice and call them
    // twice.
    if (bgo == go) bgo = nullptr;
    c->receiversKnown_ = true;
    c->receivers_.clear();
    for (GameObject* g : {go, bgo}) {
        if (!g) continue;
        for (size_t i = 0; i < g->componentCount(); ++i) {
            Component* comp = g->GetComponentAt(i);
            if (dynamic_cast<Collider2D*>(comp) || dynamic_cast<Joint2D*>(comp)) continue;
            if (auto* b = dynamic_cast<Behaviour*>(comp)) c->receivers_.emplace_back(b);
        }
    }
    return c->receivers_;
}

// Merges all contacts between two colliders into one pair, however many fixtures they have. A null
// contact records an overlap without points.
void Physics2DWorld::AddContact(Collider2D* ca, Collider2D* cb, b2Contact* contact) {
    bool flip = ca->slot() > cb->slot();
    if (flip) std::swap(ca, cb);
    uint64_t key = PairKey(ca, cb);
    // The index is that of the pair about to be pushed. If the key is already there, nothing is
    // inserted and the points join the existing pair.
    auto [it, inserted] = currentIndex_.try_emplace(key, current_.size());
    if (inserted) {
        Pair p;
        p.a = ca;
        p.b = cb;
        p.serialA = ca->serial_;
        p.serialB = cb->serial_;
        p.trigger = ca->isTrigger_ || cb->isTrigger_;
        current_.push_back(std::move(p));
    }
    Pair& pair = current_[it->second];
    // A pair with a trigger on either side reports only who overlaps, so no points are gathered.
    if (pair.trigger || !contact) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const b2Manifold* m = contact->GetManifold();
    Vector2 normal(wm.normal.x, wm.normal.y);
    // Box2D's normal points from its fixture A to fixture B. Turning it when the two were swapped
    // keeps it pointing from pair.a to pair.b, which DispatchContacts counts on.
    if (flip) normal = -normal;
    for (int i = 0; i < m->pointCount; ++i) {
        ContactPoint2D cp;
        cp.point = Vector2(wm.points[i].x / scale_, wm.points[i].y / scale_);
        cp.normal = normal;
        cp.separation = wm.separations[i] / scale_;
        cp.normalImpulse = m->points[i].normalImpulse / scale_;
        cp.tangentImpulse = m->points[i].tangentImpulse / scale_;
        pair.points.push_back(cp);
    }
}

void Physics2DWorld::RefreshListeners() {
    // Any change to components or attachments clears the flag, and the count is then made anew
    // from the receivers.
    if (listenersKnown_) return;
    listeners_ = 0;
    for (auto* c : colliders_) {
        c->listens_ = !ReceiversOf(c).empty();
        listeners_ += c->listens_;
    }
    listenersKnown_ = true;
}

void Physics2DWorld::GatherContacts() {
    // Last step's pairs become the previous ones, and swapping reuses the memory. This happens
    // before the early return, so pairs do not linger when nobody listens.
    std::swap(previous_, current_);
    std::swap(previousIndex_, currentIndex_);
    current_.clear();
    currentIndex_.clear();
    RefreshListeners();
    // Contacts only matter to colliders with receivers.
    if (listeners_ == 0) return;
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching()) continue;
        Collider2D* ca = ColliderOf(contact->GetFixtureA());
        Collider2D* cb = ColliderOf(contact->GetFixtureB());
        if (!ca || !cb || ca == cb) continue;
        if (!ca->listens_ && !cb->listens_) continue;
        AddContact(ca, cb, contact);
    }
    // Box2D makes no contacts between bodies that are not dynamic; triggers still report them.
    for (auto* rb : bodies_) {
        if (!rb->body_ || rb->body_->GetType() != b2_kinematicBody || !rb->body_->IsEnabled()) continue;
        for (auto* c : rb->colliders_) {
            for (b2Fixture* f : c->fixtures_) {
                auto visit = [&](b2Fixture* g) {
                    b2Body* other = g->GetBody();
                    if (other == rb->body_ || other->GetType() == b2_dynamicBody || !other->IsEnabled()) return true;
                    Collider2D* co = ColliderOf(g);
                    if (!co || (!c->isTrigger_ && !co->isTrigger_)) return true;
                    if (!filter_->ShouldCollide(f, g)) return true;
                    if (!c->listens_ && !co->listens_) return true;
                    // Two kinematic bodies find each other from both sides, and several fixtures
                    // can meet the same collider; one entry is enough.
                    if (currentIndex_.count(c->slot() < co->slot() ? PairKey(c, co) : PairKey(co, c))) return true;
                    // The query only compares bounding boxes, so the real shapes are tested before
                    // the pair counts.
                    if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, rb->body_->GetTransform(),
                                      other->GetTransform()))
                        AddContact(c, co, nullptr);
                    return true;
                };
                struct Callback : b2QueryCallback {
                    decltype(visit)* fn;
                    bool ReportFixture(b2Fixture* g) override { return (*fn)(g); }
                } cb;
                cb.fn = &visit;
                world_->QueryAABB(&cb, f->GetAABB(0));
            }
        }
    }
}

namespace {

enum class Phase { Enter, Stay, Exit };

}  // namespace

void Physics2DWorld::DispatchContacts() {
    struct Event {
        Phase phase;
        Ref<Collider2D> a, b;
        bool trigger;
        std::vector<ContactPoint2D> points;
    };
    // All events are collected before any callback runs, since a callback may destroy colliders or
    // change the lists being read here.
    std::vector<Event> events;
    for (auto& p : current_) {
        auto it = previousIndex_.find(PairKey(p.a.get(), p.b.get()));
        // A pair is a stay only if both serials match. If a collider was registered again in
        // between, or its slot went to another, the pair is an enter.
        bool stay = it != previousIndex_.end() && previous_[it->second].serialA == p.serialA &&
                    previous_[it->second].serialB == p.serialB;
        // The points can be moved out, because the next step needs only the pair's identity from
        // current_.
        events.push_back({stay ? Phase::Stay : Phase::Enter, p.a, p.b, p.trigger, std::move(p.points)});
    }
    for (auto& p : previous_) {
        Collider2D* a = p.a.get();
        Collider2D* b = p.b.get();
        if (!a || !b) continue;
        if (currentIndex_.count(PairKey(a, b))) continue;
        // A collider that was switched off or left the simulation ends its contacts silently.
        auto live = [this](Collider2D* c, uint32_t serial) {
            return c->world_ == this && c->serial_ == serial && !c->dirty_ &&
                   (!c->body_ || (c->body_->simulated_ && c->body_->body_));
        };
        if (!live(a, p.serialA) || !live(b, p.serialB)) continue;
        events.push_back({Phase::Exit, p.a, p.b, p.trigger, {}});
    }
    if (events.empty()) return;

    std::vector<Ref<Behaviour>> receivers;
    Collision2D col;
    for (auto& e : events) {
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider2D>& otherRef = side == 0 ? e.b : e.a;
            Collider2D* self = side == 0 ? e.a.get() : e.b.get();
            Collider2D* other = otherRef.get();
            if (!self || !other) break;
            if (!self->gameObject()->activeInHierarchy()) continue;
            // A copy, since a callback may add or remove components and so rebuild the cached list
            // during the loop.
            receivers = ReceiversOf(self);
            if (receivers.empty()) continue;
            if (e.trigger) {
                for (auto& r : receivers) {
                    Behaviour* b = r.get();
                    Collider2D* o = otherRef.get();
                    // Checked again for each receiver, because the one before it may have
                    // destroyed or switched off what is needed here.
                    if (!b || !b->gameObject()->activeInHierarchy() || !o) continue;
                    switch (e.phase) {
                        case Phase::Enter:
                            b->OnTriggerEnter2D(o);
                            break;
                        case Phase::Stay:
                            b->OnTriggerStay2D(o);
                            break;
                        case Phase::Exit:
                            b->OnTriggerExit2D(o);
                            break;
                    }
                }
                continue;
            }
            col.contacts.clear();
            col.collider = other;
            col.otherCollider = self;
            col.rigidbody = other->attachedRigidbody();
            col.otherRigidbody = self->attachedRigidbody();
            Rigidbody2D* orb = col.rigidbody.get();
            Rigidbody2D* srb = col.otherRigidbody.get();
            auto vel = [&](Rigidbody2D* rb) {
                if (!rb || !rb->body_) return Vector2::zero;
                // On enter the impact speed is wanted, which the solver has already used up, so
                // the velocity from before the step is taken.
                return e.phase == Phase::Enter ? rb->preStepVelocity_ : rb->velocity();
            };
            // The other's velocity as seen from self: falling at (0, -5) onto a resting floor
            // gives (0, 5).
            col.relativeVelocity = vel(orb) - vel(srb);
            for (auto& cp : e.points) {
                ContactPoint2D c = cp;
                // Stored normals point from a to b. For side 0 self is a, so turning them makes
                // the normal point from the other collider towards self on both sides.
                if (side == 0) c.normal = -c.normal;
                c.collider = other;
                c.otherCollider = self;
                c.rigidbody = orb;
                c.otherRigidbody = srb;
                c.relativeVelocity = col.relativeVelocity;
                col.contacts.push_back(c);
            }
            for (auto& r : receivers) {
                Behaviour* b = r.get();
                if (!b || !b->gameObject()->activeInHierarchy() || !otherRef.get()) continue;
                switch (e.phase) {
                    case Phase::Enter:
                        b->OnCollisionEnter2D(col);
                        break;
                    case Phase::Stay:
                        b->OnCollisionStay2D(col);
                        break;
                    case Phase::Exit:
                        b->OnCollisionExit2D(col);
                        break;
                }
            }
        }
    }
}

// Decides whether a query may return this collider. Layer and trigger rules come first; the
// transform is read only when a depth limit is set, and both limits are inclusive.
bool Physics2DWorld::Accepts(const Collider2D* c, int layerMask, float minDepth, float maxDepth) const {
    if (!c || !((layerMask >> (c->gameObject()->layer() & 31)) & 1)) return false;
    if (c->isTrigger_ && !queriesHitTriggers) return false;
    if (minDepth > -Physics2D::Infinity || maxDepth < Physics2D::Infinity) {
        float z = c->transform()->position().z;
        if (z < minDepth || z > maxDepth) return false;
    }
    return true;
}

}  // namespace engine
