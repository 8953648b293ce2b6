/*
 * Keeps each transform's pose relative to its parent and works out world values on demand by
 * walking the parent links, so moving a parent rewrites nothing in its children. World setters
 * convert through the parent and store a local value. Every pose change ends in MarkChanged, which
 * gives the transform a fresh version and, if it is watched, lists it in its world. Parent links,
 * child lists and the scene's root list describe one hierarchy and must change together, as
 * SetParent does before it lets the world update activation.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// One counter serves all transforms, so a later change anywhere gets a higher number than any
// earlier one; VersionUnder depends on that.
uint64_t& VersionCounter() {
    static uint64_t counter = 1;
    return counter;
}

// An axis scaled to zero yields 0 instead of infinity, so a point flattened by such a scale cannot
// be recovered on that axis.
Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    auto div = [](float a, float b) { return std::fabs(b) < 1e-20f ? 0.f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
}  // namespace

Transform::~Transform() {
    // Without this the world's watch list would keep a pointer to freed memory.
    if (watchList_) watchList_->UnlistWatchChange(this);
}

void Transform::MarkChanged() {
    hasChanged = true;
    selfVersion_ = ++VersionCounter();
    // Listed once until the world hands its list out and clears watchList_. When the world
    // declines, watchList_ stays null and the next change tries again.
    if (watchers_ && !watchList_ && gameObject()) {
        World* w = gameObject()->world();
        if (w && w->ListWatchChange(this)) watchList_ = w;
    }
}

uint64_t Transform::VersionUnder() const {
    // The highest version on the way to the root: own 7 under a parent at 9 gives 9, and moving
    // this one next makes it at least 10. Changing any link in the chain therefore raises the
    // result without touching the descendants.
    uint64_t v = selfVersion_;
    for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->selfVersion_);
    return v;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkChanged();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = q.normalized();
    MarkChanged();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // Scale, then rotate, then move, and on up through the parents. With scale 2, no turn and
    // position (10, 0, 0), the point (0.5, 0, 0) becomes (11, 0, 0).
    Vector3 local = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::ToLocalSpace(const Vector3& parentPoint) const {
    // Undoes TransformPoint's steps in reverse order for this one level.
    return SafeDivide(Quaternion::Inverse(localRotation_) * (parentPoint - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // The recursion reaches the root first, so the outermost transform is undone before the inner
    // ones.
    return ToLocalSpace(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 p = parent_ ? parent_->InverseTransformVector(v) : v;
    return SafeDivide(Quaternion::Inverse(localRotation_) * p, localScale_);
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkChanged();
}

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

// Without a parent the rotation is normalized where it lies: a copy made first would be read back whole
// from stores made in halves, which stalls the load.
void Transform::SetRotation(const Quaternion& q) {
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
    MarkChanged();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
    MarkChanged();
}

Vector3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation, so under a turned parent with uneven scale
    // this is only an approximation.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::InvalidateSubtree() {
    MarkChanged();
    // Gives each descendant its own new version, so watched children are listed too when a link
    // above them changes.
    for (Transform* c : children_) c->InvalidateSubtree();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf also accepts the transform itself. A loop in the parent links would make every
    // walk to the root endless.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("[Transform] cannot parent '" + name() + "' under itself or its own child");
        return;
    }
    GameObject* go = gameObject();
    World* world = go->world();
    // World values must be read before the links change, as they are computed through the old
    // parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    // Remembered so that an object detached to the top becomes a root of the scene it was already
    // in.
    int oldScene = go->scene().handle;
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_->OnChildrenChanged();
    } else if (SceneData* s = world->FindScene(go->sceneHandle_)) {
        std::erase(s->roots, go);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        go->sceneHandle_ = parent_->gameObject()->scene().handle;
    } else {
        go->sceneHandle_ = oldScene;
        if (SceneData* s = world->FindScene(oldScene)) s->roots.push_back(go);
    }
    // Re-expresses the old world pose under the new parent: world x 5 under an unturned, unscaled
    // parent at x 2 becomes local x 3. Otherwise the local pose stays and the object moves in the
    // world.
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * worldRot : worldRot).normalized();
        localScale_ = parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale;
    }
    InvalidateSubtree();
    OnParentChanged();
    if (parent_) parent_->OnChildrenChanged();
    // Comes last because activation can run game callbacks, which must find links and pose
    // settled.
    world->UpdateActivation(go);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("[Transform] child index out of bounds");
        return nullptr;
    }
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    GameObject* go = gameObject();
    if (SceneData* s = go->world()->FindScene(go->sceneHandle_)) {
        auto it = std::find(s->roots.begin(), s->roots.end(), go);
        if (it != s->roots.end()) return static_cast<int>(it - s->roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        // Removed before the index is clamped, so the index counts places among the remaining
        // items: moving A to 1 in [A, B, C] gives [B, A, C].
        list.erase(it);
        int i = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + i, item);
    };
    if (parent_) {
        move(parent_->children_, this);
        parent_->OnChildrenChanged();
    } else {
        GameObject* go = gameObject();
        if (SceneData* s = go->world()->FindScene(go->sceneHandle_)) move(s->roots, go);
    }
    MarkChanged();
}

void Transform::SetAsLastSibling() {
    // Any number at or past the end works, since SetSiblingIndex clamps it; the root count is not
    // at hand here.
    int last = parent_ ? parent_->childCount() : 1 << 30;
    SetSiblingIndex(last);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    // Takes one name per turn: "a/b" looks for "a", then for "b" under it. The first match in
    // sibling order is final, so a second child named "a" is not tried if "b" is missing.
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    // An empty path finds nothing rather than this transform.
    return t == this ? nullptr : const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == parent) return true;
    return false;
}

void Transform::DetachChildren() {
    // Works on a copy, because each SetParent erases from children_.
    auto children = children_;
    for (Transform* c : children) c->SetParent(nullptr, true);
}

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

void Transform::Translate(const Vector3& delta, const Transform* relativeTo) {
    if (relativeTo)
        SetPosition(position() + relativeTo->TransformDirection(delta));
    else
        SetPosition(position() + delta);
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the arm from the point to the transform: (1, 0, 0) turned 180 degrees about y at the
    // origin lands on (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

void Transform::AdoptHierarchy(Transform& old) {
    localPosition_ = old.localPosition_;
    localRotation_ = old.localRotation_;
    localScale_ = old.localScale_;
    parent_ = old.parent_;
    children_ = std::move(old.children_);
    old.children_.clear();
    // Takes the old transform's exact place, so sibling order survives. The old one is left
    // without links, and its children must point here before it goes away.
    if (parent_) std::replace(parent_->children_.begin(), parent_->children_.end(), &old, this);
    for (Transform* c : children_) c->parent_ = this;
    old.parent_ = nullptr;
    watchers_ = old.watchers_;
    MarkChanged();
}

}  // namespace engine
