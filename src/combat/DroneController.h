#pragma once
// A hovering drone's idle motion: its rotor blades spin without end and its body bobs
// a quarter metre down and back. Whatever makes a drone shootable sits beside this.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TransformRef.h"

namespace game {

class DroneController : public platform::Component {
 public:
  static constexpr float kBladeTurnSeconds = 0.25f;
  static constexpr float kBobDepth = 0.25f;
  static constexpr float kBobSeconds = 1.f;

  // Scene setting: the rotor blades.
  std::vector<platform::TransformRef> blades;

 protected:
  void Awake() override;
};

}  // namespace game
