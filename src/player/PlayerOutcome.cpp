// The player's side of the end of a level: winning and losing.
#include "flow/DataState.h"
#include "game/LevelCollaborators.h"
#include "platform/tween/TransformTweens.h"
#include "player/PlayerController.h"

namespace game {
namespace {

constexpr float kWinDelaySeconds = 2.f;
constexpr float kDeathCameraSeconds = 0.5f;

}  // namespace

void PlayerController::Win() {
  if (DataState::GameState != GameState::IN_GAME) return;
  SetPlayerState(PlayerState::MOVING);
  SetVelocity(0.f);
  if (_gameManager) _gameManager->Win(kWinDelaySeconds);
  if (IsMountainCouchLevel()) DesactivateNightVision();
}

void PlayerController::Lose(bool forceDie) {
  if (DataState::GameState != GameState::IN_GAME) return;
  // The controller goes back to its default state before the fall, so a rebind does not
  // clear the "Die" trigger the fall has just set.
  if (_animator) _animator->Rebind();
  if (forceDie) Die(nullptr, false);
  MoveCameraToDeathPose();
  if (IsMountainCouchLevel()) DesactivateNightVision();
  if (_gameManager) _gameManager->Lose();
}

void PlayerController::MoveCameraToDeathPose() {
  platform::Camera* camera = platform::Camera::main();
  const DieCameraPositionReference* pose = _dieCameraPositionReference.get();
  if (!camera || !pose) return;
  platform::DOMove(camera->transform(), pose->transform().position(), kDeathCameraSeconds);
  platform::DORotate(camera->transform(), pose->transform().eulerAngles(), kDeathCameraSeconds,
                     platform::RotateMode::Fast);
}

}  // namespace game
