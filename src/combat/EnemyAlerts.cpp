/*
 * Finds whom an alert is about and passes it on. AlertTargets::Find takes one snapshot of player,
 * ally and level type, and a sweep hands it to AlertSoldier for the colliders it reaches. The icon
 * and the target-down report serve soldiers and dogs alike.
 */
#include "combat/EnemyAlerts.h"

#include "combat/EnemyController.h"
#include "flow/DataLevel.h"
#include "game/Announcements.h"
#include "game/Characters.h"
#include "game/LevelCollaborators.h"
#include "game/Tags.h"
#include "platform/core/Scene.h"
#include "platform/tween/TransformTweens.h"

namespace game {
namespace {

constexpr float kSpottedImageSeconds = 0.5f;

}  // namespace

AlertTargets AlertTargets::Find(const platform::Component& from) {
  const platform::Scene& scene = from.scene();
  AlertTargets targets;
  // The search yields an interface, so a cast is needed to reach the game object; when nothing is
  // found the cast gives null and the field stays null.
  if (const auto* player = dynamic_cast<const platform::Component*>(scene.FindObjectOfType<IPlayerTarget>()))
    targets.player = &player->gameObject();
  if (const auto* ally = dynamic_cast<const platform::Component*>(scene.FindObjectOfType<IAllyBody>()))
    targets.ally = &ally->gameObject();
  if (IGameManager* gameManager = scene.FindObjectOfType<IGameManager>())
    if (const auto dataLevel = gameManager->GetDataLevel()) targets.levelType = dataLevel->type;
  return targets;
}

void AlertSoldier(platform::Collider& collider, const AlertTargets& targets) {
  if (!collider.CompareTag(tags::kEnemy)) return;
  EnemyController* enemy = collider.GetComponent<EnemyController>();
  if (!enemy) return;
  if (targets.levelType == LevelType::CLASSIC) {
    enemy->SeeThePlayer(targets.player);
  } else if (!enemy->GetTakeHostage()) {
    // The hostage check matters because SeeThePlayer makes a holder kill its hostage. The CLASSIC
    // branch has no such check, so there an alerted holder does kill it.
    enemy->SeeThePlayer(targets.ally);
  }
}

platform::GameObject* CreateSpottedImage(const platform::Prefab* prefab, platform::Transform& parent) {
  if (!prefab) return nullptr;
  platform::GameObject* icon = platform::Instantiate(*prefab, parent.position(), platform::Identity(), &parent);
  if (icon) platform::DOScaleY(icon->transform(), 1.f, kSpottedImageSeconds)->SetEase(platform::Ease::OutElastic);
  return icon;
}

void AnnounceTargetDown(platform::GameObject& body) { Announcements::TargetDown().Invoke(body, false); }

}  // namespace game
