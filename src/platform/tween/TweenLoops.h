#pragma once
// Endless loops for whatever pulses or bobs to draw the eye (a prompt, a hovering drone,
// an arrow): to `scale` and back, `halfSeconds` each way; up by `rise` (down when
// negative) and back from where the object stands now. Both run until the object goes.
#include "platform/tween/Ease.h"

namespace platform {

class Transform;

void StartPulse(Transform& transform, float scale, float halfSeconds);
void StartBob(Transform& transform, float rise, float halfSeconds, Ease ease = Ease::Linear);

}  // namespace platform
