#pragma once
// A trigger volume that completes the mission target walking into it (an object that
// carries an ActionCompleter). Anything else passes through unnoticed.
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"

namespace game {

class MoveTrigger : public platform::Component {
 protected:
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace game
