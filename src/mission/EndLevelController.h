#pragma once
// The trigger volume at the end of a level. The player walking in wins the level (the
// win screen follows 1 second later); in a MOUNTAIN_COUCH level, where the player never
// moves, the ally walking in wins it instead.
#include "game/Collaborator.h"
#include "game/LevelCollaborators.h"
#include "game/MissionCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace game {


class EndLevelController : public platform::Component {
 public:
  // Seconds from reaching the end to the win screen.
  static constexpr float kWinDelay = 1.f;

 protected:
  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  bool IsMountainCouchLevel() const;

  Collaborator<IGameManager> _gameManager;
  Collaborator<IMissionPlayer> _playerController;
};

}  // namespace game
