#pragma once
// What the mission script calls on collaborators that live elsewhere. Each is found in
// the scene as a component implementing the interface and may be missing; a missing one
// turns its call into nothing.
//
//   ITargetIndicatorHost  InGameController (the HUD): one on-screen indicator per target
//   ISpotLightStep        MoveSpotLightAction: the step a searchlight is turned for
#include <cstdint>

#include "platform/core/GameObject.h"

namespace game {

class ITargetIndicatorHost {
 public:
  virtual ~ITargetIndicatorHost() = default;
  // `actionIndex` is the step the target belongs to, -1 for none; `isAlly` picks the
  // ally's indicator.
  virtual void AddTargetIndicator(platform::GameObject& target, int32_t actionIndex, bool isAlly) = 0;
};

// A mission step that waits for a searchlight to be turned to an angle.
class ISpotLightStep {
 public:
  virtual ~ISpotLightStep() = default;
  // The step's `index`.
  virtual int32_t GetStepIndex() const = 0;
  // The angle about z, in degrees, the light's parent must reach.
  virtual float GetTargetAngleZ() const = 0;
};

}  // namespace game
