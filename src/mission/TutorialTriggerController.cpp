/*
 * Starts the tutorial when the player enters the volume. The player's body is frozen first, then
 * the manager is asked for the first prompt, and last the trigger's own collider is destroyed so
 * that it cannot fire again. The freeze does not depend on the level, unlike the prompt.
 */
#include "mission/TutorialTriggerController.h"

#include "game/MissionCollaborators.h"
#include "game/Tags.h"
#include "mission/TutorialManager.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kTutorialTriggerController = platform::ComponentType<TutorialTriggerController>("TutorialTriggerController");

}  // namespace

void TutorialTriggerController::Awake() {
  _tutorialManager = scene().FindObjectOfType<TutorialManager>();
  _playerController = Collaborator<IMissionPlayer>(scene().FindObjectOfType<IMissionPlayer>());
  _collider = GetComponent<platform::Collider>();
}

void TutorialTriggerController::OnTriggerEnter(platform::Collider& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  TutorialManager* const tutorial = _tutorialManager.get();
  // Leaving before the freeze matters: without a manager the player would be held with no prompt
  // to follow.
  if (!tutorial) return;
  FreezePlayer();
  // SetTutorialStep itself does nothing away from level 1.
  tutorial->StartTutorial();
  if (platform::Collider* own = _collider.get()) scene().Destroy(*own);
}

// Held completely still; the player's next walk sets its usual constraints back.
void TutorialTriggerController::FreezePlayer() const {
  const IMissionPlayer* player = _playerController.get();
  // A missing player or a player without a body simply skips the freeze.
  if (platform::Rigidbody* body = player ? player->GetRigidbody() : nullptr)
    body->SetConstraints(platform::RigidbodyConstraints::FreezeAll);
}

}  // namespace game
