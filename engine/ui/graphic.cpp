/*
 * Builds a UI element's mesh on demand, tests pointer hits against the filters above it and fades
 * its draw colour. Changes raise verticesDirty_ or queue a layout rebuild; the mesh itself is
 * rebuilt by the next Geometry() call, so several changes in between cost one rebuild. Enabling
 * registers the graphic with the UI system and resumes a pending fade. Fades write
 * canvasRenderer_.color rather than color, so they cause no mesh rebuild.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_cast.h"
#include "engine/ui/ui_internal.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Reads start before adding, so quads can be appended: with 4 vertices present the triangles are
// 4,5,6 and 6,7,4. The corners must run around the outline, since the shared diagonal joins the
// first and third.
void VertexHelper::AddUIVertexQuad(const UIVertex quad[4]) {
    int start = currentVertCount();
    for (int i = 0; i < 4; ++i) AddVert(quad[i]);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddQuad(const Rect& position, const Rect& uv, Color32 color) {
    int start = currentVertCount();
    AddVert({position.xMin(), position.yMin(), 0.f}, color, {uv.xMin(), uv.yMin()});
    AddVert({position.xMin(), position.yMax(), 0.f}, color, {uv.xMin(), uv.yMax()});
    AddVert({position.xMax(), position.yMax(), 0.f}, color, {uv.xMax(), uv.yMax()});
    AddVert({position.xMax(), position.yMin(), 0.f}, color, {uv.xMax(), uv.yMin()});
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

// Copies the settings and the current draw colour. A running fade, the system registration, the
// cached canvas and the built mesh stay at their defaults, so a copy builds its own geometry on
// first use.
Graphic::Graphic(const Graphic& other)
    : UIBehaviour(other),
      color(other.color),
      raycastTarget(other.raycastTarget),
      raycastPadding(other.raycastPadding),
      maskable(other.maskable),
      material(other.material),
      canvasRenderer_(other.canvasRenderer_) {}

UISystem* Graphic::system() const { return &UISystemOf(this); }

std::shared_ptr<Texture> Graphic::mainTexture() const { return nullptr; }

Canvas* Graphic::canvas() const {
    uint64_t stamp = ui_detail::HierarchyStamp();
    // A cached null counts as an answer while the hierarchy is unchanged. A reference whose canvas
    // has since been destroyed still has a raw object, so it fails this test and the search runs
    // again.
    if (canvasStamp_ == stamp && (canvas_ || !canvas_.rawObject())) return canvas_.get();
    canvasStamp_ = stamp;
    canvas_ = nullptr;
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = ui_detail::Find<Canvas>(t->gameObject()); c && c->enabled()) {
            canvas_ = c;
            break;
        }
    return canvas_.get();
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
}

void Graphic::SetVerticesDirty() { verticesDirty_ = true; }

// Does nothing while inactive; OnEnable marks everything dirty, so a change made meanwhile is
// picked up then.
void Graphic::SetLayoutDirty() {
    if (!IsActive()) return;
    if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

Rect Graphic::GetPixelAdjustedRect() const {
    auto* rt = rectTransform();
    return rt ? rt->rect() : Rect::zero;
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        bool continueUp = true;
        for (size_t i = 0; i < go->componentCount(); ++i) {
            Component* c = go->GetComponentAt(i);
            // Ends the walk only after this object's remaining components are checked, so filters
            // beside the canvas still count.
            if (auto* canvas = ui_detail::Cast<Canvas>(c); canvas && canvas->overrideSorting) continueUp = false;
            auto* filter = ui_detail::Cast<ICanvasRaycastFilter>(c);
            if (!filter) continue;
            if (auto* group = ui_detail::Cast<CanvasGroup>(c)) {
                if (!group->enabled()) continue;
                // The group that sets the flag is still asked itself; groups met later are
                // skipped. Other filters, such as masks, are asked regardless of the flag.
                if (ignoreParentGroups) continue;
                if (group->ignoreParentGroups()) ignoreParentGroups = true;
                if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
                continue;
            }
            if (!ui_detail::Enabled(c)) continue;
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        if (!continueUp) break;
    }
    return true;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Rect r = GetPixelAdjustedRect();
    vh.AddQuad(r, Rect(0.f, 0.f, 1.f, 1.f), Color32(color));
}

// Relies on geometry_ being filled already: the single range spans all its indices.
void Graphic::BuildSubMeshes(std::vector<SubMesh>& out) {
    out.clear();
    out.push_back({mainTexture(), 0, static_cast<uint32_t>(geometry_.indices().size())});
}

const VertexHelper& Graphic::Geometry(bool detectChanges) {
    if (detectChanges) DetectChanges();
    if (verticesDirty_) {
        // Cleared before the build, so an OnPopulateMesh that marks the vertices dirty again gets
        // another rebuild at the next call.
        verticesDirty_ = false;
        builtColor_ = color;
        builtMaterial_ = material.get();
        OnPopulateMesh(geometry_);
        BuildSubMeshes(subMeshes_);
        ++geometryVersion_;
    }
    return geometry_;
}

// Compares the material by pointer, so assigning another material is noticed here but editing the
// same one in place is not.
void Graphic::DetectChanges() {
    if (!(color == builtColor_) || material.get() != builtMaterial_) SetVerticesDirty();
}

void Graphic::OnEnable() {
    ui_detail::EnsureRectTransform(gameObject());
    system()->AddGraphic(this);
    if (fade_.active) system()->AddFading(this);
    SetAllDirty();
}

void Graphic::OnDisable() {
    system()->RemoveGraphic(this);
    depth_ = -1;
    // Asked for directly because SetLayoutDirty returns early on an inactive graphic, and the
    // layout must still close the gap.
    if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
    // A resize made by the layout pass itself must not queue another layout; the mesh still has to
    // follow the new rect.
    if (!system()->performingLayout()) SetLayoutDirty();
}

void Graphic::OnTransformParentChanged() { SetAllDirty(); }

void Graphic::StartFade(const Color& target, float duration, bool ignoreTimeScale) {
    World* w = gameObject() ? gameObject()->world() : World::Current();
    // With no duration, or no active graphic to be ticked, the target applies at once and any
    // running fade is dropped.
    if (duration <= 0.f || !isActiveAndEnabled() || !w) {
        canvasRenderer_.color = target;
        fade_.active = false;
        return;
    }
    fade_.from = canvasRenderer_.color;
    fade_.to = target;
    fade_.duration = duration;
    fade_.ignoreTimeScale = ignoreTimeScale;
    fade_.start = ignoreTimeScale ? w->time().unscaledTime : w->time().time;
    fade_.active = true;
    system()->AddFading(this);
}

void Graphic::CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRGB) {
    Color current = canvasRenderer_.color;
    Color target = targetColor;
    // Channels left out take their present value, so the lerp holds them still. An alpha-only call
    // during a colour fade therefore replaces it and freezes the RGB where it stands.
    if (!useRGB) target.r = current.r, target.g = current.g, target.b = current.b;
    if (!useAlpha) target.a = current.a;
    // Equal colours are no reason to return while a fade runs: it would carry on past the
    // requested colour.
    if (target == current && !fade_.active) return;
    StartFade(target, duration, ignoreTimeScale);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(1.f, 1.f, 1.f, alpha), duration, ignoreTimeScale, true, false);
}

// Progress comes from absolute time: start 10, duration 2 and now 10.5 give t = 0.25. Time spent
// disabled counts too, so a fade resumed after its end jumps to the target. Returns false once
// finished, with the final colour already written.
bool Graphic::UpdateCrossFade(double time, double unscaledTime) {
    if (!fade_.active) return false;
    double now = fade_.ignoreTimeScale ? unscaledTime : time;
    float t = fade_.duration > 0.f ? static_cast<float>((now - fade_.start) / fade_.duration) : 1.f;
    t = Mathf::Clamp01(t);
    canvasRenderer_.color = Color::Lerp(fade_.from, fade_.to, t);
    if (t >= 1.f) fade_.active = false;
    return fade_.active;
}

}  // namespace engine
