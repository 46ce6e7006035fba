#pragma once
// The screens' entrances move widgets in by their anchors: both anchor points of a
// rectangle slide together, as one step of a sequence.
#include "platform/core/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace game {

// Both anchors of `rect` to `min` and `max` over `seconds`, placed at `at` in `sequence`;
// a missing rectangle adds nothing.
inline void InsertAnchors(platform::Sequence& sequence, float at, platform::RectTransform* rect,
                          const platform::Vector2& min, const platform::Vector2& max, float seconds) {
  if (!rect) return;
  sequence.Insert(at, platform::DOAnchorMin(*rect, min, seconds));
  sequence.Insert(at, platform::DOAnchorMax(*rect, max, seconds));
}

}  // namespace game
