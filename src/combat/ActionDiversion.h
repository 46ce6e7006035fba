#pragma once
// Sits on a soldier or a dog that an exploding barrel sends running: it sets off along
// its path at a burst of speed (four times for a soldier, two and a half for a dog) that
// eases back to its usual running speed within a second, and does not start over at the
// end of its path.
#include "combat/MovementController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class ActionDiversion : public platform::Component {
 public:
  static constexpr float kSoldierBurst = 4.f;
  static constexpr float kDogBurst = 2.5f;

  // Called by an exploding barrel for every diverted body within its blast.
  void StartMove();

 protected:
  void Awake() override;

 private:
  platform::Ref<MovementController> _movementController;
};

}  // namespace game
