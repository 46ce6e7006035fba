#pragma once
// What the HUD calls on a piece built elsewhere, found as a component implementing the
// interface and possibly missing (the call is then skipped):
//
//   IHealthBarHost   HealthPlayerController, on the HUD's own object: its health bar
#include "platform/core/GameObject.h"

namespace game {

class IHealthBarHost {
 public:
  virtual ~IHealthBarHost() = default;
  // The object of the health bar slider, or null when the scene gives none.
  virtual platform::GameObject* GetHealthBarObject() const = 0;
};

}  // namespace game
