/*
 * Drives the UI through a frame. Before the update it settles root rects and queued layouts and
 * then lets the event system process input; late in the frame it looks for changed components,
 * lays out again, advances fades and turns the root canvases into sorted draw groups. Hooks on the
 * render system later submit those groups, as overlays or for a camera's view. Components add
 * themselves to the lists here, and code that calls out to them walks copies or weak references,
 * because a callback may change those lists.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_cast.h"
#include "engine/ui/ui_internal.h"

namespace engine {

// Without a component, or with one that has no object, the current world is used. There must be
// one then, as the result is a reference; CurrentUISystem gives null instead.
UISystem& UISystemOf(const Component* c) {
    World* w = c && c->gameObject() ? c->gameObject()->world() : World::Current();
    return w->System<UISystem>();
}

UISystem* CurrentUISystem() {
    World* w = World::Current();
    return w ? &w->System<UISystem>() : nullptr;
}

// The render system may be torn down before or after this one; its hooks check that this one lives.
UISystem::~UISystem() { *self_ = nullptr; }

// ---------------------------------------------------------------- registries

namespace {
template <class T>
void EraseValue(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}
}  // namespace

void UISystem::AddCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
// Erasing in place keeps the order of the rest, which decides the drawing order of canvases with
// the same sorting layer and order.
void UISystem::RemoveCanvas(Canvas* c) { EraseValue(canvases_, c); }

void UISystem::AddGraphic(Graphic* g) {
    // The graphic stores its own index in the list, so adding twice is caught and removal needs no
    // search. A slot of -1 or less means not listed.
    if (g->systemSlot_ >= 0) return;
    g->systemSlot_ = static_cast<int>(graphics_.size());
    graphics_.push_back(g);
}

void UISystem::RemoveGraphic(Graphic* g) {
    int slot = g->systemSlot_;
    if (slot < 0 || slot >= static_cast<int>(graphics_.size()) || graphics_[slot] != g) return;
    // The last graphic fills the gap: with five listed, removing slot 1 moves the one in slot 4
    // there. If g is itself the last, the next line writes its old slot again, so -1 has to be
    // written after it.
    graphics_[slot] = graphics_.back();
    graphics_[slot]->systemSlot_ = slot;
    graphics_.pop_back();
    g->systemSlot_ = -1;
}

void UISystem::AddLayout(LayoutComponent* l) {
    if (l->systemSlot_ >= 0) return;
    l->systemSlot_ = static_cast<int>(layouts_.size());
    layouts_.push_back(l);
}

void UISystem::RemoveLayout(LayoutComponent* l) {
    int slot = l->systemSlot_;
    if (slot < 0 || slot >= static_cast<int>(layouts_.size()) || layouts_[slot] != l) return;
    // Same swap with the last entry as in RemoveGraphic, so the order of the list is not kept.
    layouts_[slot] = layouts_.back();
    layouts_[slot]->systemSlot_ = slot;
    layouts_.pop_back();
    l->systemSlot_ = -1;
}

void UISystem::AddEventSystem(EventSystem* e) {
    if (std::find(eventSystems_.begin(), eventSystems_.end(), e) == eventSystems_.end()) eventSystems_.push_back(e);
}
void UISystem::RemoveEventSystem(EventSystem* e) { EraseValue(eventSystems_, e); }

// One entry per graphic, however often a fade is started; UpdateFades takes it out again.
void UISystem::AddFading(Graphic* g) {
    for (auto& r : fading_)
        if (r.get() == g) return;
    fading_.emplace_back(g);
}

// ---------------------------------------------------------------- hooks from rect transforms

namespace ui_detail {

namespace {
template <class F>
void ForEachUIBehaviour(GameObject* go, F&& f) {
    if (!go) return;
    // The count is read anew on each step because a callback may add or remove components.
    // Components that have not been awoken yet are passed over.
    for (size_t i = 0; i < go->componentCount(); ++i) {
        auto* b = ui_detail::Cast<UIBehaviour>(go->GetComponentAt(i));
        if (b && b->awoken()) f(b);
    }
}
}  // namespace

void RectDimensionsChanged(RectTransform* rt) {
    GameObject* go = rt->gameObject();
    if (!go || !go->activeInHierarchy()) return;
    ForEachUIBehaviour(go, [](UIBehaviour* b) {
        // Only enabled behaviours hear of a new size, while the parent and children hooks below
        // reach disabled ones too.
        if (b->isActiveAndEnabled()) b->OnRectTransformDimensionsChange();
    });
}

namespace {
uint64_t& Stamp() {
    static uint64_t stamp = 1;
    return stamp;
}
}  // namespace

uint64_t HierarchyStamp() { return Stamp(); }
void BumpHierarchyStamp() { ++Stamp(); }

void ParentChanged(RectTransform* rt) {
    BumpHierarchyStamp();
    // The whole moved subtree may now sit under other canvases and canvas groups.
    std::vector<Ref<UIBehaviour>> targets;
    std::vector<Transform*> stack{rt};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        ForEachUIBehaviour(t->gameObject(), [&](UIBehaviour* b) { targets.emplace_back(b); });
        for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    }
    // The targets were collected first because these calls may change the hierarchy or destroy
    // objects; a destroyed one reads as null. All of them hear of the new parent before the first
    // is told about the canvas hierarchy.
    for (auto& b : targets)
        if (b) b->OnTransformParentChanged();
    for (auto& b : targets)
        if (b) b->OnCanvasHierarchyChanged();
}

void ChildrenChanged(RectTransform* rt) {
    ForEachUIBehaviour(rt->gameObject(), [](UIBehaviour* b) { b->OnTransformChildrenChanged(); });
}

RectTransform* EnsureRectTransform(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rt = RectTransform::Of(go)) return rt;
    return go->AddComponent<RectTransform>();
}

}  // namespace ui_detail

// ---------------------------------------------------------------- frame

void UISystem::OnPreUpdate() {
    EventSystem* es = currentEventSystem();
    // Without an event system nothing needs hit positions yet, so layout waits for the late
    // update.
    if (!es) return;
    // Pointers hit what is laid out now, including objects made since the last frame's update.
    UpdateCanvasRects();
    RunLayoutQueue();
    es->Process();
}

void UISystem::OnLateUpdate() {
    // Order matters: the draw groups are built from the rects and fade state settled by the two
    // calls before.
    PerformUpdate();
    UpdateFades();
    BuildDrawGroups();
}

void UISystem::UpdateCanvasRects() {
    // A copy, because the scaler or the rect update may run callbacks that add or remove canvases;
    // IsAlive then skips one destroyed on the way.
    auto canvases = canvases_;
    for (Canvas* c : canvases) {
        if (!IsAlive(c) || !c->isRootCanvas()) continue;
        // The scaler acts before the root rect is computed, so that the rect reflects the scale it
        // sets.
        if (auto* scaler = ui_detail::Find<CanvasScaler>(c->gameObject()); scaler && scaler->isActiveAndEnabled())
            scaler->Handle();
        c->UpdateRootRect();
    }
}

void UISystem::DetectChanges() {
    // Copies: a check may enable or disable components.
    auto layouts = layouts_;
    std::vector<Ref<LayoutComponent>> lrefs(layouts.begin(), layouts.end());
    for (auto& l : lrefs)
        if (l) l->DetectChanges();
    // Copied after the layout checks have run, so graphics enabled or disabled by them are taken
    // into account.
    auto graphics = graphics_;
    std::vector<Ref<Graphic>> grefs(graphics.begin(), graphics.end());
    for (auto& g : grefs)
        if (g) g->DetectChanges();
}

// Root rects come first as layouts are placed inside them. The change checks then queue the layout
// roots that the last step works off.
void UISystem::PerformUpdate() {
    UpdateCanvasRects();
    DetectChanges();
    RunLayoutQueue();
}

void UISystem::UpdateFades() {
    World* w = World::Current();
    if (!w) return;
    double t = w->time().time, u = w->time().unscaledTime;
    // A graphic leaves the list when it is destroyed or when UpdateCrossFade returns false.
    std::erase_if(fading_, [&](Ref<Graphic>& g) { return !g || !g->UpdateCrossFade(t, u); });
}

// ---------------------------------------------------------------- layout

namespace {
// Counts the transform itself, so a transform without a parent has depth 1 and null has 0.
int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->parent()) ++d;
    return d;
}

// Gathers sizes from the bottom up: the children report before the elements on this object, so a
// group can add up sizes that are already current. Handles one axis per call.
void CalculateLayout(RectTransform* rect, bool horizontal) {
    if (!rect || !rect->gameObject()->activeInHierarchy()) return;
    const GameObject* go = rect->gameObject();
    ILayoutElement* elements[8];
    int n = 0;
    bool group = false;
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (!ui_detail::Enabled(c)) continue;
        // At most eight elements per object take part. The scan still goes on after that, since a
        // layout group may follow.
        if (auto* e = ui_detail::Cast<ILayoutElement>(c); e && n < 8) elements[n++] = e;
        if (ui_detail::Cast<ILayoutGroup>(c)) group = true;
    }
    // A subtree without layout elements has nothing to report; deeper controllers are their own roots.
    if (n == 0 && !group) return;
    for (int i = 0; i < rect->childCount(); ++i)
        CalculateLayout(ui_detail::Cast<RectTransform>(rect->GetChild(i)), horizontal);
    for (int i = 0; i < n; ++i) {
        if (horizontal)
            elements[i]->CalculateLayoutInputHorizontal();
        else
            elements[i]->CalculateLayoutInputVertical();
    }
}

// Applies sizes from the top down, the reverse of CalculateLayout: a parent sets its children's
// rects before they arrange their own content in them. It stops at the first object without an
// enabled controller.
void ControlLayout(RectTransform* rect, bool horizontal) {
    if (!rect || !rect->gameObject()->activeInHierarchy()) return;
    const GameObject* go = rect->gameObject();
    ILayoutController* controllers[8];
    bool self[8];
    int n = 0;
    for (size_t i = 0; i < go->componentCount() && n < 8; ++i) {
        Component* c = go->GetComponentAt(i);
        auto* lc = ui_detail::Cast<ILayoutController>(c);
        if (!lc || !ui_detail::Enabled(c)) continue;
        self[n] = ui_detail::Cast<ILayoutSelfController>(c) != nullptr;
        controllers[n++] = lc;
    }
    if (n == 0) return;
    // Controllers of their own rect first, then those that place children inside it.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < n; ++i) {
            // The first pass takes the controllers flagged in self and the second the others;
            // within a pass the component order holds.
            if (self[i] != (pass == 0)) continue;
            if (horizontal)
                controllers[i]->SetLayoutHorizontal();
            else
                controllers[i]->SetLayoutVertical();
        }
    for (int i = 0; i < rect->childCount(); ++i)
        ControlLayout(ui_detail::Cast<RectTransform>(rect->GetChild(i)), horizontal);
}

// Decides how far MarkLayoutForRebuild climbs: a null parent or one without an enabled layout
// group ends the climb.
bool ValidLayoutGroup(const RectTransform* rt) {
    if (!rt) return false;
    const GameObject* go = rt->gameObject();
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (!ui_detail::Cast<ILayoutGroup>(c) || !ui_detail::Enabled(c)) continue;
        return true;
    }
    return false;
}

bool ValidController(const RectTransform* rt) {
    if (!rt) return false;
    const GameObject* go = rt->gameObject();
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (!ui_detail::Cast<ILayoutController>(c) || !ui_detail::Enabled(c)) continue;
        return true;
    }
    return false;
}
}  // namespace

void UISystem::RebuildLayoutNow(RectTransform* root) {
    if (!IsAlive(root) || !root->gameObject()->activeInHierarchy()) return;
    // Remembers whether a layout pass is already running. A nested call must leave the flag set
    // and the queue to the outer pass; an outermost call runs the queue itself and so picks up
    // what was marked meanwhile.
    bool outer = performingLayout_;
    performingLayout_ = true;
    // The horizontal axis is finished before the vertical one starts, because a height can depend
    // on the final width, as with wrapped text.
    CalculateLayout(root, true);
    ControlLayout(root, true);
    CalculateLayout(root, false);
    ControlLayout(root, false);
    performingLayout_ = outer;
    if (!outer) RunLayoutQueue();
}

void UISystem::MarkLayoutRoot(RectTransform* root) {
    if (!root) return;
    // Marks made while a pass runs go to a separate list that the next round picks up. A root
    // already in the chosen list is not added twice.
    auto& queue = performingLayout_ ? deferredLayout_ : layoutQueue_;
    for (auto& r : queue)
        if (r.get() == root) return;
    queue.emplace_back(root);
}

void UISystem::RunLayoutQueue() {
    // The running pass works off the lists itself, so a nested call has nothing to do.
    if (performingLayout_) return;
    // Rebuilds can size nested layouts that were not part of the rebuilt roots; those queue again.
    for (int round = 0; round < 8 && (!layoutQueue_.empty() || !deferredLayout_.empty()); ++round) {
        std::vector<Ref<RectTransform>> queue;
        // Both lists are emptied before any work, so whatever is in them at the end of the round
        // was marked during it and starts another round.
        queue.swap(layoutQueue_);
        for (auto& r : deferredLayout_) queue.push_back(r);
        deferredLayout_.clear();
        std::vector<std::pair<int, RectTransform*>> roots;
        for (auto& r : queue)
            if (r && r->gameObject()->activeInHierarchy()) roots.emplace_back(Depth(r.get()), r.get());
        // Outer roots go first: one at depth 2 is laid out before one at depth 5, which then works
        // within the size it was given. Equal depths keep the order in which they were queued.
        std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });
        performingLayout_ = true;
        // Laying out one root may destroy another, so the raw pointers are turned into references
        // before the first layout runs.
        std::vector<Ref<RectTransform>> alive;
        for (auto& [d, rt] : roots) alive.emplace_back(rt);
        for (auto& r : alive) {
            if (!r) continue;
            CalculateLayout(r.get(), true);
            ControlLayout(r.get(), true);
            CalculateLayout(r.get(), false);
            ControlLayout(r.get(), false);
        }
        performingLayout_ = false;
    }
    // After eight rounds anything still queued is dropped, so layouts that keep marking each other
    // cannot hold up the frame for ever.
    layoutQueue_.clear();
    deferredLayout_.clear();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!IsAlive(rect)) return;
    UISystemOf(rect).RebuildLayoutNow(rect);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!IsAlive(rect) || !rect->gameObject()->activeInHierarchy()) return;
    RectTransform* root = rect;
    // Climbs while the parent has an enabled layout group, since a changed child can resize all of
    // them. For a label in a row group inside a list group on a plain panel, the list group is
    // marked.
    for (;;) {
        auto* parent = ui_detail::Cast<RectTransform>(root->parent());
        if (!ValidLayoutGroup(parent)) break;
        root = parent;
    }
    // With no group above it and no controller on it, nothing would place or size this rect, so no
    // rebuild is queued.
    if (root == rect && !ValidController(root)) return;
    UISystemOf(rect).MarkLayoutRoot(root);
}

// ---------------------------------------------------------------- drawing

struct GraphicAccess {
    static void SetDepth(Graphic* g, int d) { g->depth_ = d; }
    static const VertexHelper& Geometry(Graphic* g) { return g->Geometry(false); }
};

namespace {

// A vertex in canvas space with its tint already applied. The colour stays in floats so that
// clipping can blend it, and is packed to bytes only when it enters a batch.
struct ClipVertex {
    Vector3 p;
    Vector2 uv;
    Color c;
};

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
    return {Vector3::LerpUnclamped(a.p, b.p, t), Vector2::LerpUnclamped(a.uv, b.uv, t),
            Color::LerpUnclamped(a.c, b.c, t)};
}

// Sutherland-Hodgman against one axis-aligned edge.
void ClipEdge(std::vector<ClipVertex>& in, std::vector<ClipVertex>& out, int axis, float bound, bool keepBelow) {
    out.clear();
    size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % n];
        // Signed distances to the edge, zero or more meaning inside. With bound 10, keepBelow and
        // corners at 4 and 14, da is 6 and db is -4, so the cut lies at 6 / 10 of the way, which
        // is 10. The division only happens when the signs differ, so it cannot be by zero.
        float da = keepBelow ? bound - a.p[axis] : a.p[axis] - bound;
        float db = keepBelow ? bound - b.p[axis] : b.p[axis] - bound;
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) out.push_back(Lerp(a, b, da / (da - db)));
    }
}

// Walks one root canvas and appends its graphics to the draw groups. depth numbers the graphics in
// paint order within this canvas, and sequence numbers the groups. poly and tmp are kept as
// members so that clipping reuses their memory.
struct Walker {
    std::vector<UIDrawGroup>* groups = nullptr;
    Canvas* rootCanvas = nullptr;
    Matrix4x4 canvasToWorld = Matrix4x4::identity;
    int depth = 0;
    int sequence = 0;
    std::vector<ClipVertex> poly, tmp;

    // What an object hands down to its children. It is passed by value, so a mask, an alpha or a
    // new group affects the subtree and not the siblings.
    struct State {
        Matrix4x4 toCanvas = Matrix4x4::identity;
        float alpha = 1.f;
        bool clipped = false;
        Rect clip;
        // An index and not a pointer, because NewGroup may move the groups in memory.
        size_t group = 0;
    };

    static Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
        float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        // Rects that do not meet give an empty one instead of a negative size: 0..10 and 20..30
        // give 20..20.
        return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }

    // A mask's rect on the canvas; a rotated mask clips to its bounding box.
    static Rect CanvasRectOf(const Matrix4x4& toCanvas, const Rect& local) {
        Vector3 c[4] = {{local.xMin(), local.yMin(), 0},
                        {local.xMin(), local.yMax(), 0},
                        {local.xMax(), local.yMax(), 0},
                        {local.xMax(), local.yMin(), 0}};
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (auto& p : c) {
            // Under rotation any corner can be the outermost, so all four are transformed. A 10 by
            // 10 mask turned by 45 degrees clips to a box about 14.1 wide.
            Vector3 q = toCanvas.MultiplyPoint3x4(p);
            x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
        }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }

    // The sorting values come from the canvas that asked for the group, while root stays the
    // canvas that decides where the group is drawn.
    size_t NewGroup(Canvas* sorter) {
        UIDrawGroup g;
        g.canvas = sorter;
        g.root = rootCanvas;
        g.sortingLayerValue = SortingLayer::GetLayerValueFromID(sorter->effectiveSortingLayerID());
        g.sortingOrder = sorter->effectiveSortingOrder();
        g.sequence = sequence++;
        groups->push_back(std::move(g));
        return groups->size() - 1;
    }

    void Emit(UIDrawGroup& g, Graphic* graphic, const State& st) {
        const VertexHelper& geo = GraphicAccess::Geometry(graphic);
        const auto& subs = graphic->subMeshes();
        if (geo.vertices().empty()) return;
        Color tint = graphic->canvasRenderer().color;
        // Group alpha scales the graphic's own: 0.5 under 0.5 gives 0.25. At zero nothing is
        // emitted, though Walk has already given the graphic its depth.
        tint.a *= st.alpha;
        if (tint.a <= 0.f) return;
        // A graphic that is not maskable ignores the masks above it.
        bool clip = st.clipped && graphic->maskable;
        Material* mat = graphic->material.get();
        for (const auto& sub : subs) {
            if (sub.indexCount == 0) continue;
            Texture* tex = sub.texture.get();
            // Only the latest batch can be extended, as joining an earlier one would change the
            // paint order. Textures A, A, B, A with one material make three batches.
            if (g.batches.empty() || g.batches.back().texture.get() != tex || g.batches.back().material.get() != mat) {
                UIBatch b;
                b.texture = sub.texture;
                b.material = graphic->material;
                b.firstVertex = static_cast<uint32_t>(g.vertices.size());
                b.firstIndex = static_cast<uint32_t>(g.indices.size());
                g.batches.push_back(std::move(b));
            }
            UIBatch& batch = g.batches.back();
            size_t before = g.indices.size();
            const auto& verts = geo.vertices();
            const auto& idx = geo.indices();
            auto toBatch = [&](const ClipVertex& v) {
                BatchVertex bv;
                bv.position = canvasToWorld.MultiplyPoint3x4(v.p);
                bv.color = Color32(v.c);
                bv.uv = v.uv;
                g.vertices.push_back(bv);
                // Indices count from the batch's first vertex because the vertex span submitted
                // for it starts there: with firstVertex 100, a vertex stored at 104 gets index 4.
                return static_cast<uint32_t>(g.vertices.size() - 1 - batch.firstVertex);
            };
            auto load = [&](uint32_t i) {
                const UIVertex& u = verts[i];
                Color c = Color(u.color) * tint;
                return ClipVertex{st.toCanvas.MultiplyPoint3x4(u.position), u.uv0, c};
            };
            if (!clip) {
                // Shared vertices stay shared.
                uint32_t base = static_cast<uint32_t>(g.vertices.size()) - batch.firstVertex;
                uint32_t lo = UINT32_MAX, hi = 0;
                for (uint32_t k = sub.firstIndex; k < sub.firstIndex + sub.indexCount; ++k)
                    lo = std::min(lo, idx[k]), hi = std::max(hi, idx[k]);
                // Copies the whole range from lo to hi, including vertices in between that this
                // sub-mesh does not use, which keeps the mapping a plain offset.
                for (uint32_t i = lo; i <= hi; ++i) toBatch(load(i));
                for (uint32_t k = sub.firstIndex; k < sub.firstIndex + sub.indexCount; ++k)
                    g.indices.push_back(base + idx[k] - lo);
            } else {
                const Rect& r = st.clip;
                // Clipping works per triangle, so shared vertices are duplicated here. One or two
                // indices left over at the end are ignored.
                for (uint32_t k = sub.firstIndex; k + 2 < sub.firstIndex + sub.indexCount; k += 3) {
                    ClipVertex a = load(idx[k]), b = load(idx[k + 1]), c = load(idx[k + 2]);
                    float x0 = std::min({a.p.x, b.p.x, c.p.x}), x1 = std::max({a.p.x, b.p.x, c.p.x});
                    float y0 = std::min({a.p.y, b.p.y, c.p.y}), y1 = std::max({a.p.y, b.p.y, c.p.y});
                    // Quick tests on the bounds: a triangle outside or merely touching the clip
                    // rect is dropped, and one wholly inside is copied as it is. Only the rest
                    // need cutting.
                    if (x1 <= r.xMin() || x0 >= r.xMax() || y1 <= r.yMin() || y0 >= r.yMax()) continue;
                    if (x0 >= r.xMin() && x1 <= r.xMax() && y0 >= r.yMin() && y1 <= r.yMax()) {
                        uint32_t ia = toBatch(a), ib = toBatch(b), ic = toBatch(c);
                        g.indices.insert(g.indices.end(), {ia, ib, ic});
                        continue;
                    }
                    poly = {a, b, c};
                    // The two buffers swap roles with each edge, so after four cuts the result is
                    // back in poly.
                    ClipEdge(poly, tmp, 0, r.xMin(), false);
                    ClipEdge(tmp, poly, 0, r.xMax(), true);
                    ClipEdge(poly, tmp, 1, r.yMin(), false);
                    ClipEdge(tmp, poly, 1, r.yMax(), true);
                    if (poly.size() < 3) continue;
                    uint32_t first = toBatch(poly[0]);
                    uint32_t prev = toBatch(poly[1]);
                    // Cutting a triangle with a rect leaves a convex polygon, so a fan from the
                    // first corner covers it. Five corners give the triangles 0 1 2, 0 2 3 and 0 3
                    // 4.
                    for (size_t i = 2; i < poly.size(); ++i) {
                        uint32_t cur = toBatch(poly[i]);
                        g.indices.insert(g.indices.end(), {first, prev, cur});
                        prev = cur;
                    }
                }
            }
            batch.indexCount += static_cast<uint32_t>(g.indices.size() - before);
            // The batch is the last in its group, so its vertices run to the end of the list and
            // the count can be taken from there.
            batch.vertexCount = static_cast<uint32_t>(g.vertices.size()) - batch.firstVertex;
        }
    }

    // Visits an object before its children, and the children in order, so later ones paint over
    // earlier ones. It handles the components in three steps: collect state, emit graphics, then
    // set the clip for the children.
    void Walk(Transform* t, State st, bool isRoot) {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) return;
        auto* rt = ui_detail::Cast<RectTransform>(t);
        if (rt) (void)rt->rect();  // settles a rect transform that was just added
        // The root's own transform is already in canvasToWorld, so positions in canvas space start
        // from identity.
        if (!isRoot)
            st.toCanvas = st.toCanvas * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
        Graphic* graphicsHere[8];
        int graphicCount = 0;
        Mask* mask = nullptr;
        RectMask2D* rectMask = nullptr;
        for (size_t i = 0; i < go->componentCount(); ++i) {
            Component* c = go->GetComponentAt(i);
            if (auto* canvas = ui_detail::Cast<Canvas>(c)) {
                if (isRoot) continue;
                // A disabled nested canvas hides its whole subtree, whether or not it overrides
                // sorting.
                if (!canvas->enabled()) return;
                // A canvas that sorts on its own starts a new group and leaves the masks above it
                // behind; the inherited alpha still applies.
                if (canvas->overrideSorting) {
                    st.group = NewGroup(canvas);
                    st.clipped = false;
                }
            } else if (auto* group = ui_detail::Cast<CanvasGroup>(c)) {
                // A group at 0.4 under one at 0.5 gives 0.2, or 0.4 when it ignores its parents.
                if (group->enabled())
                    st.alpha = group->ignoreParentGroups() ? group->alpha() : st.alpha * group->alpha();
            } else if (auto* g = ui_detail::Cast<Graphic>(c)) {
                if (graphicCount < 8) graphicsHere[graphicCount++] = g;
            } else if (auto* m = ui_detail::Cast<Mask>(c)) {
                mask = m;
            } else if (auto* m2 = ui_detail::Cast<RectMask2D>(c)) {
                rectMask = m2;
            }
        }
        // Emitted only after all components were read, so a canvas group or a sorting canvas also
        // applies to graphics that come before it in the component list.
        for (int i = 0; i < graphicCount; ++i) {
            Graphic* g = graphicsHere[i];
            if (!g->enabled() || g->canvasRenderer().cull) {
                // -1 marks a graphic that is not drawn this frame.
                GraphicAccess::SetDepth(g, -1);
                continue;
            }
            GraphicAccess::SetDepth(g, depth++);
            // The hidden graphic of a mask has already taken its depth and is only left out of the
            // mesh.
            if (mask && mask->enabled() && !mask->showMaskGraphic && mask->graphic() == g) continue;
            Emit((*groups)[st.group], g, st);
        }
        if (rt) {
            bool masks = false;
            Rect clipLocal;
            if (mask && mask->MaskEnabled()) {
                clipLocal = rt->rect();
                masks = true;
            }
            // With both kinds of mask on one object, the rect mask's area replaces the other one.
            if (rectMask && rectMask->enabled()) {
                clipLocal = rectMask->clipRect();
                masks = true;
            }
            if (masks) {
                // Set after the object's own graphics were emitted, so a mask clips its children
                // and not itself. Nested masks narrow the area further.
                Rect r = CanvasRectOf(st.toCanvas, clipLocal);
                st.clip = st.clipped ? Intersect(st.clip, r) : r;
                st.clipped = true;
            }
        }
        for (int i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i), st, false);
    }
};

}  // namespace

void UISystem::BuildDrawGroups() {
    groups_.clear();
    lastBatchCount_ = 0;
    lastVertexCount_ = 0;
    int sequence = 0;
    bool anyOverlay = false, anyCamera = false;
    for (Canvas* c : canvases_) {
        if (!IsAlive(c) || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        auto* rt = RectTransform::Of(c);
        if (!rt) continue;
        Walker w;
        w.groups = &groups_;
        w.rootCanvas = c;
        w.canvasToWorld = rt->localToWorldMatrix();
        // Numbering goes on from the previous canvas, so sequence values stay unique across the
        // frame and can settle ties in the sort below.
        w.sequence = sequence;
        Walker::State st;
        st.group = w.NewGroup(c);
        w.Walk(rt, st, true);
        sequence = w.sequence;
        // Has to match the test in SubmitOverlays: without an event camera and not in world space,
        // the canvas is drawn over the screen.
        bool overlay = c->eventCameraForCanvas() == nullptr && c->renderMode() != RenderMode::WorldSpace;
        (overlay ? anyOverlay : anyCamera) = true;
    }
    // Overlay order: sorting layer, then order, then walk order.
    std::stable_sort(groups_.begin(), groups_.end(), [](const UIDrawGroup& a, const UIDrawGroup& b) {
        if (a.sortingLayerValue != b.sortingLayerValue) return a.sortingLayerValue < b.sortingLayerValue;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.sequence < b.sequence;
    });
    int order = 0;
    for (auto& g : groups_) {
        // Nested canvases have groups of their own and count in the order, but only root canvases
        // store their position.
        if (g.canvas && g.canvas->isRootCanvas()) g.canvas->renderOrder_ = order;
        ++order;
        lastBatchCount_ += static_cast<int>(g.batches.size());
        lastVertexCount_ += static_cast<int>(g.vertices.size());
    }
    // Laying text out during the walk may have added glyphs.
    UploadGlyphPages();
    if (anyOverlay || anyCamera) HookRenderer();
}

void UISystem::HookRenderer() {
    // The hooks are added once and stay; the frame's groups are read anew each time they run.
    if (hooked_) return;
    World* w = World::Current();
    if (!w) return;
    hooked_ = true;
    RenderSystem& rs = w->System<RenderSystem>();
    // The hooks share ownership of a cell that points to this system. The destructor sets the cell
    // to null, so a hook that runs later does nothing.
    std::shared_ptr<UISystem*> self = self_;
    rs.AddOverlay([self](ScreenBatch& b) {
        if (*self) (*self)->SubmitOverlays(b);
    });
    rs.AddCameraHook([self](const RenderView& v, DrawList& l) {
        if (*self) (*self)->SubmitCamera(v, l);
    });
}

// Draws in the order the groups were sorted into. The canvas is checked again because it may have
// been destroyed or disabled after the groups were built.
void UISystem::SubmitOverlays(ScreenBatch& batch) {
    for (auto& g : groups_) {
        Canvas* root = g.root.get();
        if (!root || !root->isActiveAndEnabled()) continue;
        if (root->renderMode() == RenderMode::WorldSpace || root->eventCameraForCanvas()) continue;
        for (auto& b : g.batches) {
            if (b.indexCount == 0) continue;
            std::span<const BatchVertex> verts(g.vertices.data() + b.firstVertex, b.vertexCount);
            std::span<const uint32_t> idx(g.indices.data() + b.firstIndex, b.indexCount);
            // Batches without a texture use the white one, so the vertex colour shows unchanged.
            Texture* tex = b.texture ? b.texture.get() : Texture2D::whiteTexture().get();
            batch.Draw(verts, idx, tex, b.material.get(), nullptr);
        }
    }
}

void UISystem::SubmitCamera(const RenderView& view, DrawList& list) {
    if (!view.camera) return;
    for (auto& g : groups_) {
        Canvas* root = g.root.get();
        if (!root || !root->isActiveAndEnabled()) continue;
        bool world = root->renderMode() == RenderMode::WorldSpace;
        Camera* cam = root->eventCameraForCanvas();
        // A canvas outside world space is drawn only for its own camera. A world space one goes to
        // every camera whose culling mask has its layer's bit, which is 32 for layer 5.
        if (!world && (!cam || cam != view.camera)) continue;
        if (world && !(view.camera->cullingMask & (1 << root->gameObject()->layer()))) continue;
        DrawSort sort;
        sort.sortingLayer = g.sortingLayerValue;
        sort.sortingOrder = g.sortingOrder;
        sort.queue = RenderQueue::Transparent;
        auto* rt = RectTransform::Of(root);
        // World canvases sort by their distance in this view, the others by the fixed plane
        // distance set on the canvas.
        sort.distance = world ? view.SortDistance(rt->position()) : root->planeDistance;
        for (auto& b : g.batches) {
            if (b.indexCount == 0) continue;
            std::span<const BatchVertex> verts(g.vertices.data() + b.firstVertex, b.vertexCount);
            std::span<const uint32_t> idx(g.indices.data() + b.firstIndex, b.indexCount);
            Material* mat = b.material ? b.material.get() : Material::Default("UI/Default").get();
            Texture* tex = b.texture ? b.texture.get() : Texture2D::whiteTexture().get();
            list.DrawTriangles(verts, idx, mat, tex, sort);
        }
    }
}

// ---------------------------------------------------------------- glyph atlas

std::shared_ptr<Texture2D> UISystem::GlyphTexture(int page) {
    // Negative pages count as page 0. Pages up to the one asked for are created as well, so asking
    // for page 2 first makes 0, 1 and 2.
    if (page < 0) page = 0;
    while (static_cast<int>(glyphPages_.size()) <= page) {
        // Alpha8 samples as white with the coverage as alpha.
        auto tex = Texture2D::Create(GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, TextureFormat::Alpha8);
        tex->name = "GlyphAtlas" + std::to_string(glyphPages_.size());
        tex->SetWrapMode(TextureWrapMode::Clamp);
        tex->MarkAllDirty();
        glyphPages_.push_back(std::move(tex));
        // This value means not uploaded yet and makes UploadGlyphPages copy the whole page.
        glyphVersions_.push_back(~uint64_t{0});
    }
    return glyphPages_[static_cast<size_t>(page)];
}

void UISystem::UploadGlyphPages() {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // The atlas is shared by every world; the dirty rows are only enough for the world that uploaded
    // the page's previous version, the others copy it whole.
    static std::vector<uint64_t> clearedAt;
    for (int i = 0; i < atlas.pageCount(); ++i) {
        const GlyphAtlas::Page& page = atlas.page(i);
        auto tex = GlyphTexture(i);
        auto idx = static_cast<size_t>(i);
        if (glyphVersions_[idx] == page.version) continue;
        if (clearedAt.size() <= idx) clearedAt.resize(idx + 1, ~uint64_t{0});
        if (tex->width() != page.width || tex->height() != page.height) tex->Reinitialize(page.width, page.height);
        // If one world uploaded version 5 while another still holds 4, the dirty rows at version 6
        // cover only what changed since 5. The second world's 4 differs from clearedAt, so it
        // copies all rows.
        bool all = glyphVersions_[idx] == ~uint64_t{0} || glyphVersions_[idx] != clearedAt[idx];
        int y0 = all ? 0 : std::max(0, page.dirtyMin),
            y1 = all ? page.height - 1 : std::min(page.height - 1, page.dirtyMax);
        auto raw = tex->rawData();
        for (int y = y0; y <= y1; ++y) {
            size_t row = static_cast<size_t>(y) * page.width;
            // One byte per pixel, so the row offset is the same in the page and in the texture.
            std::copy_n(page.pixels.data() + row, page.width, raw.data() + row);
        }
        if (y1 >= y0) tex->MarkDirty(y0, y1);
        tex->Apply(false);
        glyphVersions_[idx] = page.version;
        // Goes together with clearing the dirty rows: from here on they describe changes since
        // exactly this version.
        clearedAt[idx] = page.version;
        atlas.ClearDirty(i);
    }
}

}  // namespace engine
