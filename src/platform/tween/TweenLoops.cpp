/*
 * Starts endless yoyo tweens on a transform's scale or local height, keeping no handle to them.
 */
#include "platform/tween/TweenLoops.h"

#include "platform/core/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace platform {

void StartPulse(Transform& transform, float scale, float halfSeconds) {
  DOScale(transform, scale, halfSeconds)->SetEase(Ease::Linear)->SetLoops(Tween::kInfiniteLoops, LoopType::Yoyo);
}

void StartBob(Transform& transform, float rise, float halfSeconds, Ease ease) {
  // The far end is fixed at the call: from 2 with a rise of 0.5, it is 2.5.
  DOLocalMoveY(transform, transform.localPosition().y + rise, halfSeconds)
      ->SetEase(ease)
      ->SetLoops(Tween::kInfiniteLoops, LoopType::Yoyo);
}

}  // namespace platform
