/*
 * Animates a camera's public fieldOfView by handing the tween library a getter and a setter over
 * it.
 */
#include "platform/camera/CameraTweens.h"

#include "platform/tween/Tweens.h"

namespace platform {

TweenHandle DOFieldOfView(Camera& camera, float end, float seconds) {
  return Tweens::To<float>(
      camera, [&camera] { return camera.fieldOfView; }, [&camera](float v) { camera.fieldOfView = v; }, end, seconds);
}

}  // namespace platform
