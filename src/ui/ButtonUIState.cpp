/*
 * Turns the UI's select and deselect events into one pressed flag. Awake adds an event trigger to
 * the object and hooks both handlers to it; Select sets the flag, Deselect clears it, and
 * IsPressed hands it to the aiming code.
 */
#include "ui/ButtonUIState.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kButtonUIStateType = platform::ComponentType<ButtonUIState>("ButtonUIState");

}  // namespace

void ButtonUIState::Awake() {
  auto& trigger = gameObject().AddComponent<platform::EventTrigger>();
  // The trigger keeps these callbacks, so they hold a checked handle rather than a bare this: an
  // event that arrives after the component is gone does nothing.
  const platform::Ref<ButtonUIState> self(this);
  AddEventTriggerListener(trigger, platform::EventTriggerType::Select, [self](platform::BaseEventData& data) {
    if (self) self->OnPointerEnter(data);
  });
  AddEventTriggerListener(trigger, platform::EventTriggerType::Deselect, [self](platform::BaseEventData& data) {
    if (self) self->OnPointerExit(data);
  });
}

void ButtonUIState::OnPointerEnter(platform::BaseEventData&) { _isPressed = true; }

void ButtonUIState::OnPointerExit(platform::BaseEventData&) { _isPressed = false; }

void ButtonUIState::AddEventTriggerListener(platform::EventTrigger& trigger, platform::EventTriggerType eventType,
                                            std::function<void(platform::BaseEventData&)> callback) {
  trigger.AddListener(eventType, std::move(callback));
}

}  // namespace game
