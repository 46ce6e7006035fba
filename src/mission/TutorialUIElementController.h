#pragma once
// One on-screen prompt of the first level's tutorial, known by its number. It pulses for
// as long as it exists; the tutorial manager decides when it is shown.
#include <cstdint>

#include "platform/core/Component.h"

namespace game {

class TutorialUIElementController : public platform::Component {
 public:
  static constexpr float kPulseScale = 1.25f;
  static constexpr float kPulseSeconds = 0.5f;

  // Scene setting: the prompt's number.
  int32_t index = 0;

 protected:
  void Awake() override;
};

}  // namespace game
