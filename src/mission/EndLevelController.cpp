#include "mission/EndLevelController.h"

#include "flow/DataLevel.h"
#include "flow/DataState.h"
#include "game/LevelCollaborators.h"
#include "game/MissionCollaborators.h"
#include "game/Tags.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kEndLevelControllerType = platform::ComponentType<EndLevelController>("EndLevelController");

}  // namespace

void EndLevelController::Awake() {
  _gameManager = Collaborator<IGameManager>(FindCollaboratorInScene<IGameManager>(scene()));
  _playerController = Collaborator<IMissionPlayer>(scene().FindObjectOfType<IMissionPlayer>());
}

// Only a level still being played can be won here: a level already lost (the ally walks
// on after a hostage died) or already won stays as it is.
void EndLevelController::OnTriggerEnter(platform::Collider& other) {
  if (DataState::GameState != GameState::IN_GAME) return;
  IGameManager* const gameManager = _gameManager.get();
  if (IsMountainCouchLevel() && other.CompareTag(tags::kAlly)) {
    if (gameManager) gameManager->Win(kWinDelay);
  } else if (other.CompareTag(tags::kPlayer)) {
    if (_playerController) _playerController->SetPlayerState(PlayerState::SHOOTING);
    if (gameManager) gameManager->Win(kWinDelay);
  }
}

bool EndLevelController::IsMountainCouchLevel() const {
  IGameManager* const gameManager = _gameManager.get();
  const std::shared_ptr<DataLevel> level = gameManager ? gameManager->GetDataLevel() : nullptr;
  return level && level->type == LevelType::MOUNTAIN_COUCH;
}

}  // namespace game
