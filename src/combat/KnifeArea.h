#pragma once
// The stab sphere around an enemy soldier: a trigger the player stabs the soldier from
// when its collider enters it (the soldier reacts to the trigger).
// The soldier template puts it on the CharacterTrigger layer, which meets only the player's
// and the ally's bodies: on Default it was tested against the soldier's own animated bones
// every physics step.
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
