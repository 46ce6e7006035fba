#include "ui/Breathe.h"

#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TransformTweens.h"

namespace game {
namespace {

const auto kBreatheType = platform::ComponentType<Breathe>("Breathe").Field("scaleMax", &Breathe::scaleMax);
const auto kArrowBreatheType = platform::ComponentType<ArrowBreathe>("ArrowBreathe");

}  // namespace

// Started on creation, so the pulse already runs when the object is first shown.
void Breathe::Awake() {
  platform::DOScale(transform(), scaleMax, kHalfPulseSeconds)
      ->SetEase(platform::Ease::Linear)
      ->SetLoops(platform::Tween::kInfiniteLoops, platform::LoopType::Yoyo);
}

void ArrowBreathe::Start() {
  platform::DOLocalMoveY(transform(), transform().localPosition().y + kBobHeight, kHalfBobSeconds)
      ->SetEase(platform::Ease::Linear)
      ->SetLoops(platform::Tween::kInfiniteLoops, platform::LoopType::Yoyo);
}

}  // namespace game
