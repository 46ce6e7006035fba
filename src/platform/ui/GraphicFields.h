#pragma once
// Scene settings every graphic type shares, for the registration tables of its kinds.
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Graphic.h"

namespace platform {

template <class T> ComponentType<T>& AddGraphicFields(ComponentType<T>& type) {
  return type.template Field<Color>("color", &T::color).template Field<bool>("raycastTarget", &T::raycastTarget);
}

}  // namespace platform
