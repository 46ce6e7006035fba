/*
 * Keeps pressed, hovered and selected flags from the events it receives and shows the resulting
 * state as a tint on a graphic. Handlers change their flag and refresh the tint at once. The state
 * is worked out anew at each refresh, so a change in a canvas group above appears with the next
 * one.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  RefreshTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject());
}

SelectionState Selectable::currentSelectionState() const {
  // The order of the tests is the priority: a widget both selected and hovered shows as Selected,
  // and one made non-interactable while held shows as Disabled.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Graphic* Selectable::graphic() const {
  if (Graphic* target = targetGraphic.get()) return target;
  return GetComponent<Graphic>();
}

void Selectable::RefreshTint() {
  Graphic* target = graphic();
  if (!target) return;
  if (transition != Transition::ColorTint) {
    // White leaves the graphic's colour as it is and clears any tint set under ColorTint.
    target->SetTint(Color::White());
    return;
  }
  switch (currentSelectionState()) {
    case SelectionState::Normal: target->SetTint(colors.normalColor); break;
    case SelectionState::Highlighted: target->SetTint(colors.highlightedColor); break;
    case SelectionState::Pressed: target->SetTint(colors.pressedColor); break;
    case SelectionState::Selected: target->SetTint(colors.selectedColor); break;
    case SelectionState::Disabled: target->SetTint(colors.disabledColor); break;
  }
}

void Selectable::OnPointerDown(PointerEventData&) {
  // A press that starts while interaction is off stays unpressed, even if interaction is allowed
  // before the release.
  pointerDown_ = IsInteractable();
  RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  RefreshTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  RefreshTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  RefreshTint();
}

void Selectable::OnSelect(BaseEventData&) {
  selected_ = true;
  RefreshTint();
}

void Selectable::OnDeselect(BaseEventData&) {
  selected_ = false;
  RefreshTint();
}

void Selectable::OnEnable() { RefreshTint(); }

// A widget switched off mid-press must not come back looking pressed.
void Selectable::OnDisable() {
  pointerDown_ = false;
  pointerInside_ = false;
  RefreshTint();
}

}  // namespace platform
