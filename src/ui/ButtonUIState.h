#pragma once
// Marks an on-screen button the finger is on, so aiming leaves that touch alone. A button
// counts as pressed from the moment a touch selects it until the selection moves
// elsewhere, not merely while the finger is down.
#include <functional>

#include "game/WeaponCollaborators.h"
#include "platform/core/Component.h"
#include "platform/ui/EventTrigger.h"

namespace game {

class ButtonUIState : public platform::Component, public IButtonUIState {
 public:
  bool IsPressed() const override { return _isPressed; }
  void OnPointerEnter(platform::BaseEventData& eventData);
  void OnPointerExit(platform::BaseEventData& eventData);

  // Appends to `trigger` an entry for `eventType` that hands the event to `callback`.
  static void AddEventTriggerListener(platform::EventTrigger& trigger, platform::EventTriggerType eventType,
                                      std::function<void(platform::BaseEventData&)> callback);

 protected:
  void Awake() override;

 private:
  bool _isPressed = false;
};

}  // namespace game
