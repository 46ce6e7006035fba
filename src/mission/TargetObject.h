#pragma once
// Marks something that gets an on-screen target indicator once the player starts the
// level: a target of a mission step, or the ally himself.
#include "game/MissionCollaborators.h"
#include "game/PlayerCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class ActionCompleter;
class AllyController;

class TargetObject : public platform::Component, public ITargetObject {
 public:
  // The player has started the level: the HUD adds this object's indicator, with the
  // step of its completer (-1 without one) and whether it marks the ally.
  void OnGameStart() override;

 protected:
  void Awake() override;

 private:
  platform::Ref<ActionCompleter> _actionCompleter;
  platform::Ref<AllyController> _allyController;
};

}  // namespace game
