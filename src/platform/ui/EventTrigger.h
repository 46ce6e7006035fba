#pragma once
// Callbacks for pointer and selection events on one object, added at run time: each entry
// names the event it listens for and holds the handlers to call with the event's data.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IDragHandler,
                     public ISelectHandler,
                     public IDeselectHandler {
 public:
  using TriggerEvent = UIEvent<BaseEventData&>;
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    TriggerEvent callback;
  };
  std::vector<Entry> triggers;

  // Appends an entry for `type` whose callback calls `handler`.
  ListenerId AddListener(EventTriggerType type, std::function<void(BaseEventData&)> handler);

  void OnPointerEnter(PointerEventData& eventData) override { Raise(EventTriggerType::PointerEnter, eventData); }
  void OnPointerExit(PointerEventData& eventData) override { Raise(EventTriggerType::PointerExit, eventData); }
  void OnPointerDown(PointerEventData& eventData) override { Raise(EventTriggerType::PointerDown, eventData); }
  void OnPointerUp(PointerEventData& eventData) override { Raise(EventTriggerType::PointerUp, eventData); }
  void OnPointerClick(PointerEventData& eventData) override { Raise(EventTriggerType::PointerClick, eventData); }
  void OnDrag(PointerEventData& eventData) override { Raise(EventTriggerType::Drag, eventData); }
  void OnSelect(BaseEventData& eventData) override { Raise(EventTriggerType::Select, eventData); }
  void OnDeselect(BaseEventData& eventData) override { Raise(EventTriggerType::Deselect, eventData); }

 private:
  void Raise(EventTriggerType type, BaseEventData& eventData);
};

}  // namespace platform
