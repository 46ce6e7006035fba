/*
 * Adds the scene settings common to pressable widgets to the table of a concrete kind T. It
 * returns a reference to the table, so a kind such as Slider can chain its own settings after
 * these.
 */
#pragma once
// Scene settings every selectable widget shares, for the registration tables of its kinds.
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace platform {

template <class T> ComponentType<T>& AddSelectableFields(ComponentType<T>& type) {
  // The switch goes through SetInteractable because its flag is private. The colours need setters
  // because they sit inside `colors`, where a pointer to a member of T cannot reach.
  return type.template Setter<bool>("interactable", [](T& s, bool on) { s.SetInteractable(on); })
      .template Field<Ref<Graphic>>("targetGraphic", &T::targetGraphic)
      .template Field<Transition>("transition", &T::transition)
      .template Setter<Color>("normalColor", [](T& s, Color c) { s.colors.normalColor = c; })
      .template Setter<Color>("highlightedColor", [](T& s, Color c) { s.colors.highlightedColor = c; })
      .template Setter<Color>("pressedColor", [](T& s, Color c) { s.colors.pressedColor = c; })
      .template Setter<Color>("selectedColor", [](T& s, Color c) { s.colors.selectedColor = c; })
      .template Setter<Color>("disabledColor", [](T& s, Color c) { s.colors.disabledColor = c; });
}

}  // namespace platform
