#pragma once
// The stab sphere around an enemy soldier: a trigger the player stabs the soldier from
// when its collider enters it (the soldier reacts to the trigger).
#include "platform/core/Component.h"

namespace game {

class KnifeArea : public platform::Component {
 public:
  // Radius of the sphere, in the object's own units.
  float radius = 0.f;

 protected:
  void Start() override;
};

}  // namespace game
