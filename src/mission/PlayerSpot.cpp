/*
 * Stops the player at a firing spot and later sends it on. Entry spends the trigger, raises the
 * waiting flag and puts the player in SHOOTING; the step's end lowers the flag and puts it in
 * MOVING.
 */
#include "mission/PlayerSpot.h"

#include "game/MissionCollaborators.h"
#include "game/Tags.h"
#include "mission/ActionStep.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kPlayerSpotType = platform::ComponentType<PlayerSpot>("PlayerSpot");

}  // namespace

void PlayerSpot::Awake() {
  _collider = GetComponent<platform::Collider>();
  _playerController = Collaborator<IMissionPlayer>(scene().FindObjectOfType<IMissionPlayer>());
  _actionStep = GetComponentInParent<ActionStep>();
}

void PlayerSpot::OnTriggerEnter(platform::Collider& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  if (_collider) _collider->SetEnabled(false);
  // The player entering, or the scene's player when the tagged collider sits on a part.
  IMissionPlayer* player = other.GetComponentInParent<IMissionPlayer>();
  if (!player) player = _playerController.get();
  if (!player) return;
  _isPlayerWaiting = true;
  player->SetPlayerState(PlayerState::SHOOTING);
}

void PlayerSpot::Complete() {
  if (_collider) _collider->SetEnabled(false);
}

// The flag is not tested here, so the player is set moving even if it never stopped at this spot.
// Read IsPlayerWaiting before this call, which clears it.
void PlayerSpot::OnCompleteAction() {
  _isPlayerWaiting = false;
  if (_playerController) _playerController->SetPlayerState(PlayerState::MOVING);
}

}  // namespace game
