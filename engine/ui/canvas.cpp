/*
 * Fits root canvases to the screen or camera, derives their scale, passes on group changes and
 * finds the graphics under a pointer. CanvasScaler turns the canvas's pixel size into a scale
 * factor, and Canvas::SetScaleFactor then lays out the root rect again. Nested canvases take
 * render mode and camera from the topmost canvas, and sorting from the nearest ancestor unless
 * they override it. For a pointer, GraphicRaycaster walks the tree from the root canvas but
 * reports only graphics owned by its own canvas, topmost first.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_cast.h"
#include "engine/ui/ui_internal.h"
#include "engine/ui/ui_system.h"

namespace engine {

RectTransform* UIBehaviour::rectTransform() const { return RectTransform::Of(gameObject()); }

// ---------------------------------------------------------------- Canvas

Canvas::Canvas(const Canvas& other)
    : Behaviour(other),
      worldCamera(other.worldCamera),
      planeDistance(other.planeDistance),
      sortingOrder(other.sortingOrder),
      sortingLayerID(other.sortingLayerID),
      overrideSorting(other.overrideSorting),
      pixelPerfect(other.pixelPerfect),
      referencePixelsPerUnit(other.referencePixelsPerUnit),
      renderMode_(other.renderMode_),
      scaleFactor_(other.scaleFactor_) {}

std::string Canvas::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }
void Canvas::SetSortingLayerName(std::string_view name) { sortingLayerID = SortingLayer::NameToID(name); }

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    // An inactive canvas only stores the mode; OnEnable lays out the root rect when it becomes
    // active.
    if (gameObject() && gameObject()->activeInHierarchy()) UpdateRootRect();
}

void Canvas::SetScaleFactor(float f) {
    // Written as a negated comparison so that NaN is refused along with zero and negatives;
    // UpdateRootRect divides by this factor.
    if (!(f > 0.f) || f == scaleFactor_) return;
    scaleFactor_ = f;
    if (gameObject() && gameObject()->activeInHierarchy()) UpdateRootRect();
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (ui_detail::Find<Canvas>(t->gameObject())) return false;
    return true;
}

// The loop doesn't stop at the first match, so the last canvas found, the topmost one, wins. With
// A over B over C, a call on C passes B and ends at A.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = ui_detail::Find<Canvas>(t->gameObject())) root = c;
    return const_cast<Canvas*>(root);
}

// Climbs to the nearest ancestor canvas and asks it in turn, until one overrides sorting or is the
// root. Under a root of order 5 and a child overriding with 20, a grandchild of order 3 without an
// override sorts at 20.
int Canvas::effectiveSortingOrder() const {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = ui_detail::Find<Canvas>(t->gameObject())) return c->effectiveSortingOrder();
    return sortingOrder;
}

// Follows the same climb as effectiveSortingOrder; the two must agree on which canvas decides, or
// layer and order would come from different ones.
int Canvas::effectiveSortingLayerID() const {
    if (overrideSorting || isRootCanvas()) return sortingLayerID;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = ui_detail::Find<Canvas>(t->gameObject())) return c->effectiveSortingLayerID();
    return sortingLayerID;
}

// Null means that pointer positions are handled as plain screen pixels. That covers overlay
// canvases and also a camera canvas with no camera assigned; world space falls back to the main
// camera instead.
Camera* Canvas::eventCameraForCanvas() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera.get();
        case RenderMode::WorldSpace:
            return root->worldCamera ? root->worldCamera.get() : Camera::main();
    }
    return nullptr;
}

Rect Canvas::pixelRect() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceCamera && root->worldCamera) return root->worldCamera->pixelRect();
    // The mode comes from the root, but the size is this canvas's own rect in its local units, not
    // pixels.
    if (root->renderMode_ == RenderMode::WorldSpace) {
        auto* rt = RectTransform::Of(gameObject());
        return rt ? Rect(Vector2::zero, rt->rect().size()) : Rect::zero;
    }
    return {0.f, 0.f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::ForceUpdateCanvases() {
    if (UISystem* s = CurrentUISystem()) s->PerformUpdate();
}

void Canvas::Awake() { ui_detail::EnsureRectTransform(gameObject()); }

void Canvas::OnEnable() {
    ui_detail::BumpHierarchyStamp();
    UISystemOf(this).AddCanvas(this);
    // Catches up with mode or scale changes that the setters only stored while the object was
    // inactive.
    UpdateRootRect();
}

void Canvas::OnDisable() {
    ui_detail::BumpHierarchyStamp();
    UISystemOf(this).RemoveCanvas(this);
}

namespace {
bool Near(const Vector3& a, const Vector3& b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
}
}  // namespace

// Sizes the rect in canvas units and lets the scale bring it back to pixels. A 1080x1920 overlay
// with factor 1.5 gets a 720x1280 rect, scale 1.5 and its centre at (540, 960). Nested and world
// space canvases keep their own transform.
void Canvas::UpdateRootRect() {
    if (!gameObject() || !isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
    RectTransform* rt = ui_detail::EnsureRectTransform(gameObject());
    Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
    Rect px = pixelRect();
    float s = scaleFactor_;
    Vector2 size = px.size() / s;
    Vector3 position;
    Quaternion rotation = Quaternion::identity;
    float worldScale = s;
    if (cam) {
        float d = planeDistance;
        position = cam->transform()->position() + cam->transform()->forward() * d;
        rotation = cam->transform()->rotation();
        float viewHeight = cam->orthographic ? 2.f * cam->orthographicSize
                                             : 2.f * d * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
        // World units per canvas unit at the plane's distance. With an orthographic size of 5 the
        // view is 10 high; at 1000 pixels and factor 2 that gives 0.02, and the 500 unit high
        // canvas fills the 10 again.
        worldScale = px.height > 0.f ? viewHeight / px.height * s : s;
    } else {
        position = {px.x + px.width * 0.5f, px.y + px.height * 0.5f, 0.f};
    }
    // From here on each value is written only when it differs, so a canvas that already fits
    // causes no transform writes.
    if (rt->anchorMin() != Vector2::zero || rt->anchorMax() != Vector2::zero)
        rt->SetAnchors(Vector2::zero, Vector2::zero);
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
    if (rt->sizeDelta().x != size.x || rt->sizeDelta().y != size.y) rt->SetSizeDelta(size);
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one;
    // Divides out the parent's scale so that the world scale comes out as computed: 1.5 under a
    // parent scaled by 3 becomes a local 0.5. A parent scale near zero can't be divided by, so the
    // value passes through unchanged.
    auto div = [](float a, float b) { return std::fabs(b) < 1e-20f ? a : a / b; };
    Vector3 local{div(worldScale, parentScale.x), div(worldScale, parentScale.y), div(worldScale, parentScale.z)};
    if (!Near(rt->localScale(), local)) rt->SetLocalScale(local);
    if (!(rt->rotation() == rotation)) rt->SetRotation(rotation);
    // Compared last, in world space, so a shift caused by the anchor, pivot, size or scale writes
    // above is corrected here.
    if (!Near(rt->position(), position)) rt->SetPosition(position);
}

// ---------------------------------------------------------------- CanvasScaler

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            // Keeps zero and negative sizes away from the divisions and logarithms below.
            if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screenSize.x <= 0.f ||
                screenSize.y <= 0.f)
                return 1.f;
            float w = screenSize.x / referenceResolution.x, h = screenSize.y / referenceResolution.y;
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Blending in log space keeps a 2x wider and 2x taller screen symmetric.
                    float logW = std::log2(w), logH = std::log2(h);
                    // A 2160x1920 screen against a 1080x1920 reference has ratios 2 and 1, logs 1
                    // and 0. Match 0 gives 2, match 1 gives 1, and 0.5 gives about 1.41.
                    return std::pow(2.f, Mathf::Lerp(logW, logH, matchWidthOrHeight));
                }
                case ScreenMatchMode::Expand:
                    // The smaller ratio keeps the canvas at least as large as the reference on
                    // both axes: ratios 2 and 1 give factor 1, and the canvas grows wider.
                    return std::min(w, h);
                case ScreenMatchMode::Shrink:
                    // The larger ratio keeps the canvas no larger than the reference on either
                    // axis: the same screen gets factor 2 and a canvas of 1080x960.
                    return std::max(w, h);
            }
            return 1.f;
        }
        case ScaleMode::ConstantPhysicalSize: {
            float dpi = Screen::dpi() > 0.f ? Screen::dpi() : fallbackScreenDPI;
            float target = 1.f;
            switch (physicalUnit) {
                case Unit::Centimeters:
                    target = 2.54f;
                    break;
                case Unit::Millimeters:
                    target = 25.4f;
                    break;
                case Unit::Inches:
                    target = 1.f;
                    break;
                case Unit::Points:
                    target = 72.f;
                    break;
                case Unit::Picas:
                    target = 6.f;
                    break;
            }
            // Pixels per chosen unit, so one canvas unit covers one physical unit: 254 dpi in
            // centimetres gives 100.
            return dpi / target;
        }
    }
    return 1.f;
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return;
    if (canvas->renderMode() == RenderMode::WorldSpace) {
        canvas->referencePixelsPerUnit = referencePixelsPerUnit;
        return;
    }
    // In the screen modes pixelRect depends on the camera or screen and not on the scale factor,
    // so running this repeatedly doesn't feed the result back into itself.
    canvas->SetScaleFactor(ComputeScaleFactor(canvas->pixelRect().size()));
    float ppu = referencePixelsPerUnit;
    if (uiScaleMode == ScaleMode::ConstantPhysicalSize) {
        // The size argument is ignored in this mode. Dividing the dpi out again leaves one over
        // the units per inch, so the next line multiplies by that count: 100 pixels per unit in
        // points, with a sprite DPI of 96, gives 100 * 72 / 96 = 75.
        float target = ComputeScaleFactor({1.f, 1.f}) / (Screen::dpi() > 0.f ? Screen::dpi() : fallbackScreenDPI);
        ppu = referencePixelsPerUnit / (target > 0.f ? target : 1.f) / defaultSpriteDPI;
    }
    canvas->referencePixelsPerUnit = ppu;
}

void CanvasScaler::OnEnable() { Handle(); }

void CanvasScaler::OnDisable() {
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->SetScaleFactor(1.f);
        canvas->referencePixelsPerUnit = 100.f;
    }
}

// ---------------------------------------------------------------- CanvasGroup

CanvasGroup::CanvasGroup(const CanvasGroup& other)
    : Behaviour(other),
      alpha_(other.alpha_),
      interactable_(other.interactable_),
      blocksRaycasts_(other.blocksRaycasts_),
      ignoreParentGroups_(other.ignoreParentGroups_) {}

// Sends no OnCanvasGroupChanged, unlike the flag setters, OnEnable and OnDisable.
void CanvasGroup::SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }

void CanvasGroup::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    if (blocksRaycasts_ == on) return;
    blocksRaycasts_ = on;
    Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (ignoreParentGroups_ == on) return;
    ignoreParentGroups_ = on;
    Changed();
}

bool CanvasGroup::IsRaycastLocationValid(Vector2, const Camera*) const { return blocksRaycasts_; }

void CanvasGroup::OnEnable() { Changed(); }
void CanvasGroup::OnDisable() { Changed(); }

void CanvasGroup::Changed() {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    // The targets are collected as Refs first, because a callback may destroy or disable
    // behaviours further down the list; each one is checked again just before its call.
    std::vector<Ref<UIBehaviour>> targets;
    for (auto* b : gameObject()->GetComponentsInChildren<UIBehaviour>()) targets.emplace_back(b);
    for (auto& b : targets)
        if (b && b->isActiveAndEnabled()) b->OnCanvasGroupChanged();
}

// Walks from the object upwards, and the first enabled group that settles the matter wins. A
// group's own interactable flag is tested before ignoreParentGroups, so a blocked group still
// blocks when it ignores its parents. With no groups, or a null object, interaction is allowed.
bool CanvasGroup::GroupsAllowInteraction(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        const GameObject* g = t->gameObject();
        for (size_t i = 0; i < g->componentCount(); ++i) {
            auto* group = ui_detail::Cast<CanvasGroup>(g->GetComponentAt(i));
            if (!group || !group->enabled()) continue;
            if (!group->interactable()) return false;
            if (group->ignoreParentGroups()) return true;
        }
    }
    return true;
}

// ---------------------------------------------------------------- GraphicRaycaster

Canvas* GraphicRaycaster::canvas() const { return ui_detail::Find<Canvas>(gameObject()); }

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c ? c->eventCameraForCanvas() : nullptr;
}

// Overlay canvases are ranked by their effective sorting order, so a nested canvas without an
// override ranks with its ancestor. The other modes use the base priority.
int GraphicRaycaster::sortOrderPriority() const {
    Canvas* c = canvas();
    if (c && c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay) return c->effectiveSortingOrder();
    return BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
    Canvas* c = canvas();
    if (c && c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay) return c->rootCanvas()->renderOrder();
    return BaseRaycaster::renderOrderPriority();
}

// Raycasters on nested canvases report the one on the root canvas, which lets them be recognised
// as one group; without one there, each stands for itself.
const BaseRaycaster* GraphicRaycaster::rootRaycaster() const {
    Canvas* c = canvas();
    if (!c) return this;
    if (auto* r = ui_detail::Find<GraphicRaycaster>(c->rootCanvas()->gameObject())) return r;
    return this;
}

namespace {

struct Hit {
    Graphic* graphic;
    int depth;
    float distance;
    Vector3 worldPosition;
};

// Walks the tree depth first, carrying the ray in each node's local space and the canvas that owns
// the node. The depth counter runs through the whole walk, parents before children and siblings in
// order, so a higher number means later in the hierarchy.
struct RayWalker {
    const Canvas* target;
    const Camera* camera;
    Vector2 screenPoint;
    Ray worldRay;
    bool ignoreReversed;
    int depth = 0;
    std::vector<Hit>* hits;

    void Walk(const Transform* t, Vector3 o, Vector3 d, const Canvas* owner, bool isRoot) {
        const GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) return;
        auto* rt = ui_detail::Cast<RectTransform>(t);
        if (rt) (void)rt->rect();
        if (!isRoot) {
            // The ray in this node's local space; the parameter along it stays the world distance.
            Quaternion inv = Quaternion::Inverse(t->localRotation());
            Vector3 s = t->localScale();
            // A flattened axis can't be inverted, so the node and its subtree are left out.
            if (std::fabs(s.x) < 1e-20f || std::fabs(s.y) < 1e-20f || std::fabs(s.z) < 1e-20f) return;
            o = inv * (o - t->localPosition());
            d = inv * d;
            o = {o.x / s.x, o.y / s.y, o.z / s.z};
            // The direction is scaled but not normalised again; doing so would change the ray
            // parameter, which is compared with the far plane and used on the world ray below.
            d = {d.x / s.x, d.y / s.y, d.z / s.z};
        }
        // The owner is settled in a pass of its own, since a canvas may come after the graphic in
        // the component list. The root is already the owner on entry, and a disabled nested canvas
        // drops its whole subtree.
        for (size_t i = 0; i < go->componentCount(); ++i) {
            Component* c = go->GetComponentAt(i);
            if (auto* canvas = ui_detail::Cast<Canvas>(c)) {
                if (isRoot) continue;
                if (!canvas->enabled()) return;
                owner = canvas;
            }
        }
        for (size_t i = 0; i < go->componentCount(); ++i) {
            auto* g = ui_detail::Cast<Graphic>(go->GetComponentAt(i));
            if (!g || !g->enabled() || g->canvasRenderer().cull) continue;
            // Counted before the filters below, so graphics of other canvases and those taking no
            // raycasts use up numbers too, and depths stay comparable between raycasters under the
            // same root.
            int myDepth = depth++;
            if (owner != target || !g->raycastTarget || !rt) continue;
            if (std::fabs(d.z) < 1e-12f) continue;
            if (ignoreReversed && d.z <= 0.f) continue;
            // The graphic lies in its local plane z = 0: an origin at z -10 with direction z 2
            // meets it at 5. A ray parallel to the plane has been dropped above.
            float tHit = -o.z / d.z;
            if (camera && tHit < 0.f) continue;
            if (camera && tHit > camera->farClipPlane) continue;
            Vector3 p = o + d * tHit;
            Rect r = rt->rect();
            Vector4 pad = g->raycastPadding;
            // Positive padding shrinks the area from the left, bottom, right and top in turn: a
            // rect from -50 to 50 with pad.x 10 starts at -40. The lower edges count as inside and
            // the upper ones don't, so two touching rects can't both claim their shared edge.
            if (p.x < r.xMin() + pad.x || p.x >= r.xMax() - pad.z || p.y < r.yMin() + pad.y || p.y >= r.yMax() - pad.w)
                continue;
            if (!g->Raycast(screenPoint, camera)) continue;
            hits->push_back({g, myDepth, camera ? tHit : 0.f, worldRay.GetPoint(tHit)});
        }
        for (int i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i), o, d, owner, false);
    }
};

}  // namespace

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    Canvas* root = c->rootCanvas();
    if (!root->isActiveAndEnabled()) return;
    Camera* cam = eventCamera();
    // Without a camera there is no view to limit the ray, so positions off the screen are turned
    // away here.
    if (!cam) {
        Vector2 p = eventData.position;
        if (p.x < 0.f || p.y < 0.f || p.x > static_cast<float>(Screen::width()) ||
            p.y > static_cast<float>(Screen::height()))
            return;
    }
    Ray ray = RectTransformUtility::ScreenPointToRay(cam, eventData.position);
    std::vector<Hit> hits;
    RayWalker w{c, cam, eventData.position, ray, ignoreReversedGraphics, 0, &hits};
    const Transform* rootT = root->transform();
    // Into the root's local space.
    Matrix4x4 toLocal = rootT->worldToLocalMatrix();
    Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
    Vector3 d = toLocal.MultiplyVector(ray.direction);
    // Starts at the root canvas even for a nested one, so that depths count from the same place;
    // the walker keeps only hits owned by c.
    w.Walk(rootT, o, d, root, true);
    // Deepest number first, which puts the graphic latest in the hierarchy at the front.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });
    int sortingLayer = c->effectiveSortingLayerID();
    int sortingOrder = c->effectiveSortingOrder();
    for (const Hit& h : hits) {
        RaycastResult r;
        r.gameObject = h.graphic->gameObject();
        r.module = this;
        r.distance = h.distance;
        // Continues from what other raycasters have already appended: with three results in the
        // list, the first one here gets index 3.
        r.index = static_cast<float>(resultAppendList.size());
        r.depth = h.depth;
        r.sortingLayer = sortingLayer;
        r.sortingOrder = sortingOrder;
        r.worldPosition = h.worldPosition;
        r.worldNormal = -(h.graphic->transform()->forward());
        r.screenPosition = eventData.position;
        resultAppendList.push_back(std::move(r));
    }
}

}  // namespace engine
