#pragma once
// What the event system tells a widget about a pointer or selection event.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class GameObject;

// The event kinds an EventTrigger entry can listen for (numbered as scene files write them).
enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Select = 9,
  Deselect = 10,
};

struct BaseEventData {
  virtual ~BaseEventData() = default;
  Ref<GameObject> selectedObject;  // the selection when the event was raised
  bool used = false;               // a handler may mark the event as dealt with
};

struct PointerEventData : BaseEventData {
  Vector2 position{0.f};       // pixels from the bottom-left corner
  Vector2 pressPosition{0.f};  // where the pointer went down
  Vector2 delta{0.f};          // movement since the last event (drags)
  Ref<GameObject> pointerCurrentRaycast;  // the top-most graphic's object under the pointer
  Ref<GameObject> pointerPress;           // the object that took the press
  int clickCount = 0;
};

}  // namespace platform
