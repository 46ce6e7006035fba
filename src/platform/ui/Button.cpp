/*
 * Raises onClick for a pointer click if the button is active, enabled and interactable at that
 * moment, and registers the type with the shared selectable fields.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/SelectableFields.h"

namespace platform {

void Button::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

namespace {
ComponentType<Button> ButtonFields() {
  ComponentType<Button> type("Button");
  AddSelectableFields(type);
  return type;
}
const ComponentType<Button> kButtonType = ButtonFields();
}  // namespace

}  // namespace platform
