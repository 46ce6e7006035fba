#include "ui/Breathe.h"

#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TransformTweens.h"

namespace game {
namespace {

const auto kBreatheType = platform::ComponentType<Breathe>("Breathe").Field("scaleMax", &Breathe::scaleMax);
const auto kArrowBreatheType = platform::ComponentType<ArrowBreathe>("ArrowBreathe");

}  // namespace

void StartPulse(platform::Transform& transform, float scale, float halfSeconds) {
  platform::DOScale(transform, scale, halfSeconds)
      ->SetEase(platform::Ease::Linear)
      ->SetLoops(platform::Tween::kInfiniteLoops, platform::LoopType::Yoyo);
}

void StartBob(platform::Transform& transform, float rise, float halfSeconds, platform::Ease ease) {
  platform::DOLocalMoveY(transform, transform.localPosition().y + rise, halfSeconds)
      ->SetEase(ease)
      ->SetLoops(platform::Tween::kInfiniteLoops, platform::LoopType::Yoyo);
}

// Started on creation, so the pulse already runs when the object is first shown.
void Breathe::Awake() { StartPulse(transform(), scaleMax, kHalfPulseSeconds); }

void ArrowBreathe::Start() { StartBob(transform(), kBobHeight, kHalfBobSeconds); }

}  // namespace game
