/*
 * Runs an immediate-mode GUI pass after LateUpdate and keeps the resulting quads for an overlay
 * callback to draw. OnLateUpdate samples the pointer, sets g_active and calls each enabled
 * behaviour's OnGUI; the controls reach the system through g_active and do nothing outside a pass.
 * Controls have no objects of their own: an id is the call's position in the pass, and hot holds
 * the id that owns the press from frame to frame. The same controls must therefore be called in
 * the same order while a press lasts.
 */
#include "engine/ui/gui.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {
GuiSystem* g_active = nullptr;

// The right and bottom edges are excluded, so a point on the border of two touching rectangles
// hits one of them, and an empty rectangle hits none.
bool Inside(const Rect& r, Vector2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

}  // namespace

Color GUI::color = Color::white;

const GUIStyle& GUIStyle::none() {
    static const GUIStyle blank{};
    return blank;
}

void GUI::DrawTexture(const Rect& position, std::shared_ptr<Texture> image) {
    if (GuiSystem* s = GuiSystem::active(); s && image) s->Draw(position, std::move(image), color);
}

bool GUI::Button(const Rect& position, const GUIStyle& style) {
    GuiSystem* s = GuiSystem::active();
    if (!s) return false;
    // Taken before any drawing or input test, so the ids of later controls don't depend on this
    // one's state.
    const int id = s->NextControlId();
    if (style.background) s->Draw(position, style.background, color * style.color);
    const auto& p = s->pointer();
    if (p.down && s->hot == 0 && Inside(position, p.position)) s->hot = id;
    // Tested after the press, so a press and release within one frame still click. Lifting outside
    // gives up the pointer and returns false.
    if (p.up && s->hot == id) {
        s->hot = 0;
        return Inside(position, p.position);
    }
    return false;
}

float GUI::HorizontalSlider(const Rect& position, float value, float left, float right, const GUIStyle& slider,
                            const GUIStyle& thumb) {
    GuiSystem* s = GuiSystem::active();
    if (!s) return value;
    const int id = s->NextControlId();
    const float thumbWidth = thumb.fixedWidth > 0 ? thumb.fixedWidth : position.height;
    // The distance the thumb's left edge can move, kept at 1 or more so the division below is
    // valid when the thumb fills the slider.
    const float travel = std::max(1.f, position.width - thumbWidth);
    const auto& p = s->pointer();
    if (p.down && s->hot == 0 && Inside(position, p.position)) s->hot = id;
    if (s->hot == id) {
        if (p.held || p.down || p.up) {
            // Centres the thumb on the pointer. With x 100, width 200, thumb 20 and the pointer at
            // 200: (200 - 100 - 10) / 180 = 0.5, which in 0..1000 gives 500.
            const float f = std::clamp((p.position.x - position.x - thumbWidth * 0.5f) / travel, 0.f, 1.f);
            value = left + (right - left) * f;
        }
        if (p.up || !p.held) s->hot = 0;
    }
    const float range = right - left;
    // Works with left greater than right too: value 5 in 10..0 gives -5 / -10 = 0.5. Only the
    // drawn thumb is clamped; an out-of-range value is returned as it came unless the slider is
    // dragged.
    const float f = range != 0 ? std::clamp((value - left) / range, 0.f, 1.f) : 0.f;
    if (slider.background) s->Draw(position, slider.background, color * slider.color);
    if (thumb.background)
        s->Draw(Rect(position.x + travel * f, position.y, thumbWidth, position.height), thumb.background,
                color * thumb.color);
    return value;
}

int GUI::hotControl() {
    GuiSystem* s = GuiSystem::active();
    return s ? s->hot : 0;
}

void GuiBehaviour::OnEnable() {
    if (World* w = gameObject() ? gameObject()->world() : nullptr) {
        guiWorld_ = w;
        w->System<GuiSystem>().Register(this);
    }
}

void GuiBehaviour::OnDisable() {
    // Uses the world remembered by OnEnable, so the behaviour leaves the system it joined.
    if (guiWorld_)
        if (auto* s = guiWorld_->FindSystem<GuiSystem>()) s->Unregister(this);
    guiWorld_ = nullptr;
}

GuiSystem::GuiSystem() : self_(std::make_shared<GuiSystem*>(this)) {}
GuiSystem::~GuiSystem() {
    if (g_active == this) g_active = nullptr;
    *self_ = nullptr;
}

GuiSystem* GuiSystem::active() { return g_active; }

void GuiSystem::Register(GuiBehaviour* b) { behaviours_.emplace_back(b); }
void GuiSystem::Unregister(GuiBehaviour* b) {
    std::erase_if(behaviours_, [b](const Ref<GuiBehaviour>& r) { return !r || r.get() == b; });
}

// Flips y for the overlay batch: on a screen 720 high, y 10 with height 60 becomes 720 - 10 - 60 =
// 650.
void GuiSystem::Draw(const Rect& r, std::shared_ptr<Texture> texture, Color color) {
    const float h = static_cast<float>(Screen::height());
    quads_.push_back({Rect(r.x, h - r.y - r.height, r.width, r.height), std::move(texture), color});
}

void GuiSystem::OnLateUpdate() {
    quads_.clear();
    std::erase_if(behaviours_, [](const Ref<GuiBehaviour>& r) { return !r; });
    if (behaviours_.empty()) {
        hot = 0;
        return;
    }
    // The hook is added once, when there is first something to run. It holds a shared cell instead
    // of this, and the destructor nulls the cell, so a later draw finds null and returns.
    if (!overlay_) {
        World* w = World::Current();
        if (!w) return;
        overlay_ = w->System<RenderSystem>().AddOverlay(
            [self = self_](ScreenBatch& batch) {
                if (!*self) return;
                for (const Quad& q : (*self)->quads()) batch.DrawQuad(q.screen, Color32(q.color), q.texture.get());
            },
            -100);
    }
    // The pointer of this pass: the mouse, which finger 0 also drives.
    const float h = static_cast<float>(Screen::height());
    const Vector3 m = Input::mousePosition();
    pointer_.position = Vector2(m.x, h - m.y);
    pointer_.held = Input::GetMouseButton(0);
    pointer_.down = Input::GetMouseButtonDown(0);
    pointer_.up = Input::GetMouseButtonUp(0);
    // Ownership is decided on the press frame alone; dragging off the canvas element later does
    // not hand the press to a control.
    if (pointer_.down) {
        EventSystem* es = EventSystem::current();
        pressTaken_ = es && es->IsPointerOverGameObject();
    }
    if (pressTaken_) {
        // Dropped on the release frame, but the flags below are still blanked in this pass, so
        // controls don't see that release.
        if (!pointer_.held) pressTaken_ = false;
        pointer_.down = pointer_.held = pointer_.up = false;
    }
    controlId_ = 0;
    g_active = this;
    // Entries added during the pass first run next frame; removed ones remain in the copy, hence
    // the checks in the loop.
    auto behaviours = behaviours_;  // an OnGUI may switch GUI behaviours on or off
    for (auto& r : behaviours) {
        GuiBehaviour* b = r.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        GUI::color = Color::white;
        b->OnGUI();
    }
    g_active = nullptr;
    // Frees the pointer when the owning control was not called to release it itself, which would
    // otherwise block every later press.
    if (!pointer_.held && !pointer_.up) hot = 0;
}

}  // namespace engine
