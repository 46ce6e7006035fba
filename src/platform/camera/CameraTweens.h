#pragma once
// Tweens of a camera's lens (the scope zooms onto a target this way). The camera is the
// tween's target: destroying it stops the tween, `Tweens::Kill(camera)` kills it.
#include "platform/camera/Camera.h"
#include "platform/tween/Tween.h"

namespace platform {

// The vertical field of view, in degrees, from its value when the tween starts.
TweenHandle DOFieldOfView(Camera& camera, float end, float seconds);

}  // namespace platform
