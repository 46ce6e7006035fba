#pragma once
// The floating "headshot" marker a player bullet leaves at the struck head: it pops up,
// rises and is gone after 1.25 s.
#include "game/BulletTargets.h"
#include "platform/core/Component.h"
#include "platform/core/TransformRef.h"

namespace game {

class HeadshotController : public platform::Component, public IHeadshotController {
 public:
  static constexpr float kScaleSeconds = 0.5f;
  static constexpr float kRise = 2.f;
  static constexpr float kRiseSeconds = 0.75f;
  static constexpr float kLifetime = 1.25f;

  // Template setting: the marker's visible part, scaled from 0 when shown.
  platform::TransformRef content;

  void Display() override;
};

}  // namespace game
