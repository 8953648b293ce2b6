/*
 * Turns pointer, selection and canvas group events into one visual state for a widget. The
 * callbacks store what happened in flags, then call EvaluateAndTransitionToSelectionState, which
 * picks the highest-ranking state and hands it to DoStateTransition to tint the target graphic or
 * swap its sprite. Disabling takes another path: InstantClearState resets the flags and the
 * graphic directly. Button adds clicking on top, with pointer clicks and submit events meeting in
 * Press.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace engine {

// The hover, press and selection flags are not copied, so a copy starts untouched. Its group
// permission starts as true until OnEnable reads the real one.
Selectable::Selectable(const Selectable& other)
    : UIBehaviour(other),
      transition(other.transition),
      colors(other.colors),
      spriteState(other.spriteState),
      targetGraphic(other.targetGraphic),
      interactable_(other.interactable_) {}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) {
        // Forgetting the press keeps the widget from coming back as Pressed when it is made
        // interactable again. interactable_ is already false here, so an evaluation triggered by
        // the deselection below yields Disabled.
        pointerDown_ = false;
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const { return interactable_ && groupsAllow_; }

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order of these tests is the ranking. A widget that is both selected and hovered shows
    // Selected, and a press shows over both, but nothing shows over Disabled.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // A request made while the event system is already changing the selection is dropped, not
    // queued.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(gameObject());
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // OnDisable cleared the flags, so permission and selection are read afresh here, and the state
    // is shown without a fade.
    groupsAllow_ = CanvasGroup::GroupsAllowInteraction(gameObject());
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        hasSelection_ = true;
    pointerDown_ = false;
    EvaluateAndTransitionToSelectionState(true);
}

void Selectable::OnDisable() { InstantClearState(); }

void Selectable::OnCanvasGroupChanged() {
    bool allow = CanvasGroup::GroupsAllowInteraction(gameObject());
    // Without this test each group notification would start the transition again, even with the
    // same answer.
    if (allow == groupsAllow_) return;
    groupsAllow_ = allow;
    EvaluateAndTransitionToSelectionState();
}

// A new parent can bring different canvas groups.
void Selectable::OnTransformParentChanged() { OnCanvasGroupChanged(); }

// Writes to the graphic itself because DoStateTransition returns early once the object is inactive
// in the hierarchy. White and a null override undo the tint and the sprite swap.
void Selectable::InstantClearState() {
    pointerInside_ = false;
    pointerDown_ = false;
    hasSelection_ = false;
    switch (transition) {
        case Transition::ColorTint:
            if (targetGraphic) targetGraphic->CrossFadeColor(Color::white, 0.f, true, true);
            break;
        case Transition::SpriteSwap:
            if (Image* img = image()) img->overrideSprite = nullptr;
            break;
        default:
            break;
    }
}

void Selectable::EvaluateAndTransitionToSelectionState(bool instant) {
    if (!IsActive()) return;
    DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Color tint = colors.normalColor;
    // Stays null for Normal, which removes the override in SpriteSwap mode.
    std::shared_ptr<Sprite> sprite;
    switch (state) {
        case SelectionState::Normal:
            tint = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor, sprite = spriteState.highlightedSprite;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor, sprite = spriteState.pressedSprite;
            break;
        case SelectionState::Selected:
            tint = colors.selectedColor, sprite = spriteState.selectedSprite;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor, sprite = spriteState.disabledSprite;
            break;
    }
    switch (transition) {
        case Transition::ColorTint:
            if (targetGraphic)
                targetGraphic->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.f : colors.fadeDuration, true,
                                              true);
            break;
        case Transition::SpriteSwap:
            if (Image* img = image()) img->overrideSprite = sprite;
            break;
        default:
            break;
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    if (IsInteractable()) {
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject())
            es->SetSelectedGameObject(gameObject(), eventData);
    }
    // Set after the selection change, so the evaluation below ends in Pressed rather than
    // Selected. A widget that isn't interactable gets the flag too, but still evaluates to
    // Disabled.
    pointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // A widget selected by the press falls back to Selected, not Highlighted, even with the
    // pointer still over it.
    pointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

// ---------------------------------------------------------------- Button

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // Checked again because an onClick listener may have disabled the button. The pressed look is
    // shown without setting pointerDown_, so the next evaluation replaces it.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
}

}  // namespace engine
