/*
 * Builds the setting tables of both graphic effects from one template, as UIOutline adds no
 * settings to those it inherits from Shadow.
 */
#include "platform/ui/UIEffects.h"

#include "platform/resources/ComponentRegistry.h"

namespace platform {
namespace {

template <class T> ComponentType<T> EffectFields(const char* name) {
  ComponentType<T> type(name);
  // For UIOutline these are pointers to members of Shadow, which convert to the derived class.
  type.template Field<Color>("effectColor", &T::effectColor)
      .template Field<Vector2>("effectDistance", &T::effectDistance)
      .template Field<bool>("useGraphicAlpha", &T::useGraphicAlpha);
  return type;
}

const ComponentType<Shadow> kShadowType = EffectFields<Shadow>("Shadow");
const ComponentType<UIOutline> kUIOutlineType = EffectFields<UIOutline>("UIOutline");

}  // namespace
}  // namespace platform
