#pragma once
// The kill camera's slow motion: the engine time scale of its last, slow stage.
// Scene setting: "slowTimeScale".
#include "platform/core/Component.h"

namespace game {

class TimeScale : public platform::Component {
 public:
  float slowTimeScale = 0.2f;

  void SlowDownTime() const;
  void SpeedUpTime() const;
};

}  // namespace game
