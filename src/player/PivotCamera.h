#pragma once
// A point that slides ahead of the player (of the ally in MOUNTAIN_COUCH levels) along the
// level's Bezier route: the subject's offset from the route, carried 10 (or 30) units
// further along world z. The player turns to face it when it stops to shoot.
#include "game/Characters.h"
#include "game/Collaborator.h"
#include "game/LevelCollaborators.h"
#include "platform/camera/BezierPath.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class PlayerController;

class PivotCamera : public platform::Component {
 public:
  // When set, the pivot keeps the height computed from the route instead of sitting one
  // unit above the terrain.
  bool notAdjustWithTerrain = false;

  void RefreshPosition();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool IsMountainCouch() const;
  platform::Component* Subject() const;

  platform::Ref<PlayerController> _playerController;
  Collaborator<IAllyController> _allyController;
  platform::Ref<platform::BezierPath> _routePath;
  Collaborator<IGameManager> _gameManager;
};

}  // namespace game
