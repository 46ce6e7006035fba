#include "platform/ui/EventTrigger.h"

#include "platform/resources/ComponentRegistry.h"

namespace platform {

ListenerId EventTrigger::AddListener(EventTriggerType type, std::function<void(BaseEventData&)> handler) {
  Entry entry;
  entry.eventID = type;
  const ListenerId id = entry.callback.AddListener(std::move(handler));
  triggers.push_back(std::move(entry));
  return id;
}

// Callbacks may add entries (or destroy this object) while they run: walk by index over
// the entries there were, calling a copy of each.
void EventTrigger::Raise(EventTriggerType type, BaseEventData& eventData) {
  const size_t count = triggers.size();
  for (size_t i = 0; i < count && i < triggers.size(); ++i) {
    if (triggers[i].eventID != type) continue;
    const TriggerEvent callback = triggers[i].callback;
    callback.Invoke(eventData);
  }
}

namespace {
const ComponentType<EventTrigger> kEventTriggerType = ComponentType<EventTrigger>("EventTrigger");
}  // namespace

}  // namespace platform
