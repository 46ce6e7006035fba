#pragma once
// The characteristics of one rifle model ("Prefabs/Weapons/Sniper0" to "Sniper4"). The
// template sets them; the player only reads them to size the magazine and the zoom.
#include <cstdint>

#include "platform/core/Component.h"

namespace game {

class WeaponController : public platform::Component {
 public:
  // The rifle's number in the weapon catalogue.
  int32_t index = 0;
  // Bullets this rifle adds to the magazine.
  int32_t ammo = 0;
  // Degrees by which this rifle narrows the scope's field of view.
  float zoom = 0.f;
};

}  // namespace game
