#pragma once
// A pressable widget: a press released over the same button calls its onClick handlers,
// unless the button is not interactable.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler {
 public:
  using ButtonClickedEvent = UIEvent<>;
  ButtonClickedEvent onClick;

  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace platform
