/*
 * Keeps a rect and a local position in step with anchors, pivot, size delta and the parent's rect.
 * Setters that can change the rect go through ChangeRect, which records the children, applies the
 * change, places everything again and then sends notifications. Plain moves go straight to
 * WriteLocal. The anchored position is cached with the local position it belongs to, so a move
 * made through the base Transform is noticed on the next read. The utility functions cast screen
 * points onto a rect's plane for hit tests.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_cast.h"
#include "engine/ui/ui_internal.h"

namespace engine {

namespace {
bool SameXY(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
Vector2 XY(const Vector3& v) { return {v.x, v.y}; }
// With equal anchors the size is the size delta alone, so a change of the parent's rect can move
// such a child but not resize it.
bool Stretches(const RectTransform* rt) {
    return rt->anchorMin().x != rt->anchorMax().x || rt->anchorMin().y != rt->anchorMax().y;
}
}  // namespace

RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_),
      cachedAnchored_(other.cachedAnchored_),
      cachedLocal_(other.cachedLocal_),
      rect_(other.rect_),
      fresh_(other.fresh_) {}

RectTransform* RectTransform::Of(const GameObject* go) {
    return go ? ui_detail::Cast<RectTransform>(go->transform()) : nullptr;
}

RectTransform* RectTransform::Of(const Component* c) { return c ? Of(c->gameObject()) : nullptr; }

Rect RectTransform::ParentRect() const {
    // Under a parent without a rect the zero rect makes the size equal the size delta and the
    // anchored position equal the local one.
    if (auto* p = ui_detail::Cast<RectTransform>(parent())) return p->rect();
    return Rect::zero;
}

// The point in the parent's space from which the anchored position is measured. For a parent from
// -100 to 100, anchors 0 and 1 and pivot 0.25, it is -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    Vector2 f{Mathf::Lerp(anchorMin_.x, anchorMax_.x, pivot_.x), Mathf::Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return parentRect.min() + Vector2::Scale(parentRect.size(), f);
}

// The rect is relative to the pivot, which is the local origin. With a parent 300 wide, anchors 0
// and 1, size delta -20 and pivot 0.5, the width is 280 and x starts at -140.
Rect RectTransform::ComputeRect() const {
    Vector2 parentSize = ParentRect().size();
    Vector2 size = Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    return {-Vector2::Scale(pivot_, size), size};
}

// A rect transform that replaced a plain one takes the adopted local position as its anchored position
// the first time it is used.
void RectTransform::EnsureInit() const {
    if (!fresh_) return;
    // Cleared before the work, so a nested call returns at once instead of starting the setup
    // again.
    fresh_ = false;
    auto* self = const_cast<RectTransform*>(this);
    rect_ = ComputeRect();
    self->WriteLocal(XY(localPosition()));
}

void RectTransform::WriteLocal(Vector2 anchored) {
    Vector2 local = AnchorReference(ParentRect()) + anchored;
    Vector3 lp = localPosition();
    if (lp.x != local.x || lp.y != local.y) SetLocalPosition({local.x, local.y, lp.z});
    // Both caches are written together. anchoredPosition() then returns exactly the value that was
    // set, without the rounding of adding and subtracting the reference.
    cachedAnchored_ = anchored;
    cachedLocal_ = local;
}

Rect RectTransform::rect() const {
    EnsureInit();
    return rect_;
}

Vector2 RectTransform::anchoredPosition() const {
    EnsureInit();
    Vector2 local = XY(localPosition());
    // A difference means that the local position was set directly, so the anchored position is
    // worked out anew from it.
    if (!SameXY(local, cachedLocal_)) {
        cachedAnchored_ = local - AnchorReference(ParentRect());
        cachedLocal_ = local;
    }
    return cachedAnchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    EnsureInit();
    WriteLocal(v);
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    EnsureInit();
    Vector3 lp = localPosition();
    // Depth goes first, because WriteLocal reads the local position again and keeps the z it
    // finds.
    if (lp.z != v.z) SetLocalPosition({lp.x, lp.y, v.z});
    WriteLocal(XY(v));
}

// Must run before this rect changes: a child that was moved directly gets its anchored position
// from the parent's current rect. The descent stops at children that do not stretch, since their
// size, and with it everything below them, stays the same.
void RectTransform::CaptureChildren(std::vector<Captured>& out) const {
    for (int i = 0; i < childCount(); ++i) {
        auto* c = ui_detail::Cast<RectTransform>(GetChild(i));
        if (!c) continue;
        if (!c->gameObject()) continue;
        out.push_back({c, c->anchoredPosition(), c->rect()});
        if (Stretches(c)) c->CaptureChildren(out);
    }
}

void RectTransform::Reapply(std::vector<Captured>& captured) {
    // Captured in pre-order, so every parent's rect is current before its children are placed.
    for (Captured& c : captured) {
        c.rt->rect_ = c.rt->ComputeRect();
        c.rt->WriteLocal(c.anchored);
    }
    // A second pass, so that listeners find all captured rects already in their final state.
    for (Captured& c : captured)
        if (c.rt->rect_ != c.rect) c.rt->NotifyDimensions();
}

// Shared path for changes to the rect. The anchored position is read before mutate, as it may
// depend on the old anchors and pivot; mutate may alter it through the reference. Children are
// placed again after rect_ is updated because their references come from it, and this object's own
// notification goes out last.
template <class F>
void RectTransform::ChangeRect(F&& mutate) {
    EnsureInit();
    Vector2 anchored = anchoredPosition();
    Rect before = rect_;
    std::vector<Captured> captured;
    CaptureChildren(captured);
    mutate(anchored);
    rect_ = ComputeRect();
    WriteLocal(anchored);
    Reapply(captured);
    if (rect_ != before) NotifyDimensions();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    ChangeRect([&](Vector2&) { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vector2 v) {
    ChangeRect([&](Vector2&) { anchorMax_ = v; });
}

// One ChangeRect for both anchors, so children are placed once and listeners do not see a rect
// with one old and one new anchor.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    ChangeRect([&](Vector2&) {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vector2 v) {
    ChangeRect([&](Vector2&) { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
    // An unchanged size costs no child update or notification. A fresh object still goes on, so
    // that its setup runs.
    if (!fresh_ && SameXY(v, sizeDelta_)) return;
    ChangeRect([&](Vector2&) { sizeDelta_ = v; });
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2(1.f, 1.f) - pivot_);
}

// Moves the min corner and leaves the max corner in place. With anchored 10, size delta 100 and
// pivot 0.5 the offsets are -40 and 60; setting the min to -20 gives size delta 80 and anchored
// 20, and the max is still 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    ChangeRect([&](Vector2& anchored) {
        Vector2 offset = v - (anchored - Vector2::Scale(sizeDelta_, pivot_));
        sizeDelta_ -= offset;
        anchored += Vector2::Scale(offset, Vector2(1.f, 1.f) - pivot_);
    });
}

void RectTransform::SetOffsetMax(Vector2 v) {
    ChangeRect([&](Vector2& anchored) {
        Vector2 offset = v - (anchored + Vector2::Scale(sizeDelta_, Vector2(1.f, 1.f) - pivot_));
        sizeDelta_ += offset;
        anchored += Vector2::Scale(offset, pivot_);
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 parentSize = ParentRect().size();
    Vector2 sd = sizeDelta_;
    // The anchors already supply part of the size. For 200 in a parent 300 wide with anchors 0 and
    // 0.5, the size delta is 200 - 150 = 50.
    sd[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    ChangeRect([&](Vector2& anchored) {
        float a = end ? 1.f : 0.f;
        anchorMin_[axis] = a;
        anchorMax_[axis] = a;
        sizeDelta_[axis] = size;
        // Measured from the chosen edge to the pivot. For the right edge, inset 10, size 100 and
        // pivot 0.5 it is -10 - 50 = -60, so the rect ends 10 inside the parent.
        anchored[axis] = end ? -inset - size * (1.f - pivot_[axis]) : inset + size * pivot_[axis];
    });
}

void RectTransform::SetAnchorsPositionAndSize(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition,
                                              Vector2 sizeDelta) {
    EnsureInit();
    if (SameXY(anchorMin, anchorMin_) && SameXY(anchorMax, anchorMax_) && SameXY(sizeDelta, sizeDelta_)) {
        // Position does not enter ComputeRect, so a pure move needs neither the children nor a
        // notification.
        if (!SameXY(anchoredPosition, this->anchoredPosition())) WriteLocal(anchoredPosition);
        return;
    }
    ChangeRect([&](Vector2& anchored) {
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
        sizeDelta_ = sizeDelta;
        anchored = anchoredPosition;
    });
}

void RectTransform::ForceUpdateRectTransforms() {
    // Nothing is altered, but the rect and the captured children are computed again from the
    // parent's present rect.
    ChangeRect([](Vector2&) {});
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0.f};
    corners[1] = {r.xMin(), r.yMax(), 0.f};
    corners[2] = {r.xMax(), r.yMax(), 0.f};
    corners[3] = {r.xMax(), r.yMin(), 0.f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    Matrix4x4 m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

void RectTransform::NotifyDimensions() { ui_detail::RectDimensionsChanged(this); }

void RectTransform::OnParentChanged() {
    if (fresh_) {
        EnsureInit();
    } else {
        // Children are captured against this rect as it was under the old parent.
        std::vector<Captured> captured;
        CaptureChildren(captured);
        Rect before = rect_;
        Vector2 local = XY(localPosition());
        rect_ = ComputeRect();
        // Equal means the new parent was set without touching the local position. With anchored 10
        // and a reference now at 50, the object moves to 60. Otherwise the new local position
        // stands and the anchored one is derived from it.
        if (SameXY(local, cachedLocal_)) {
            // The local position was kept: keep the anchored position instead.
            WriteLocal(cachedAnchored_);
        } else {
            cachedLocal_ = local;
            cachedAnchored_ = local - AnchorReference(ParentRect());
        }
        Reapply(captured);
        if (rect_ != before) NotifyDimensions();
    }
    ui_detail::ParentChanged(this);
}

void RectTransform::OnChildrenChanged() { ui_detail::ChildrenChanged(this); }

// ---- RectTransformUtility ----

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera) return camera->ScreenPointToRay(screenPoint);
    // Without a camera, screen coordinates serve as world x and y, and the ray runs straight along
    // z.
    return Ray({screenPoint.x, screenPoint.y, -100.f}, Vector3::forward);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    worldPoint = Vector3::zero;
    if (!rect) return false;
    Ray ray = ScreenPointToRay(camera, screenPoint);
    Vector3 normal = rect->rotation() * Vector3::back;
    float denom = Vector3::Dot(normal, ray.direction);
    // The ray runs parallel to the rect's plane, so there is no usable crossing point.
    if (std::fabs(denom) < 1e-8f) return false;
    float t = Vector3::Dot(normal, rect->position() - ray.origin) / denom;
    // Overlay canvases may sit on either side of the notional screen plane.
    if (camera && t < 0.f) return false;
    worldPoint = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    localPoint = Vector2::zero;
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    localPoint = XY(rect->InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    Rect r = rect->rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (!camera) return XY(worldPoint);
    return XY(camera->WorldToScreenPoint(worldPoint));
}

Bounds RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform* root, const Transform* child) {
    if (!root || !child) return Bounds(Vector3::zero, Vector3::zero);
    Matrix4x4 toLocal = root->worldToLocalMatrix();
    // Starts inside out, so the first corner replaces both limits.
    Vector3 vmin(1e30f, 1e30f, 1e30f), vmax(-1e30f, -1e30f, -1e30f);
    bool any = false;
    std::vector<const Transform*> stack{child};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        // Skips the whole subtree, as the children are pushed further down. A transform without a
        // rect adds no corners, but its children are still visited.
        if (!t->gameObject()->activeInHierarchy()) continue;
        if (auto* rt = ui_detail::Cast<RectTransform>(t)) {
            Vector3 corners[4];
            rt->GetWorldCorners(corners);
            for (auto& c : corners) {
                Vector3 p = toLocal.MultiplyPoint3x4(c);
                vmin = Vector3::Min(vmin, p);
                vmax = Vector3::Max(vmax, p);
            }
            any = true;
        }
        for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    }
    if (!any) return Bounds(Vector3::zero, Vector3::zero);
    Bounds b;
    b.SetMinMax(vmin, vmax);
    return b;
}

}  // namespace engine
