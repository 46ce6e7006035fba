#pragma once
// A firing spot: a trigger volume under a mission step where the player stops to shoot.
// It serves once: it goes off when the player enters it or when its step completes,
// whichever comes first, and never comes back on.
#include "game/Collaborator.h"
#include "game/MissionCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace game {

class ActionStep;

class PlayerSpot : public platform::Component {
 public:
  // The step is complete: a player arriving late no longer stops here.
  void Complete();
  // The step's completion sequence ran: the player runs on along its path.
  void OnCompleteAction();

  ActionStep* GetActionStep() const { return _actionStep.get(); }
  // The player stopped here and has not been sent on yet.
  bool IsPlayerWaiting() const { return _isPlayerWaiting; }

 protected:
  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  platform::Ref<platform::Collider> _collider;
  Collaborator<IMissionPlayer> _playerController;
  platform::Ref<ActionStep> _actionStep;
  bool _isPlayerWaiting = false;
};

}  // namespace game
