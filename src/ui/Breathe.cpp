#include "ui/Breathe.h"

#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TweenLoops.h"

namespace game {
namespace {

const auto kBreatheType = platform::ComponentType<Breathe>("Breathe").Field("scaleMax", &Breathe::scaleMax);
const auto kArrowBreatheType = platform::ComponentType<ArrowBreathe>("ArrowBreathe");

}  // namespace

// Started on creation, so the pulse already runs when the object is first shown.
void Breathe::Awake() { platform::StartPulse(transform(), scaleMax, kHalfPulseSeconds); }

void ArrowBreathe::Start() { platform::StartBob(transform(), kBobHeight, kHalfBobSeconds); }

}  // namespace game
