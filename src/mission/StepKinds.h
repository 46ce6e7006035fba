#pragma once
// The four kinds of mission step. Each adds its own action to the plain step's, which
// queues the step's ON_EXECUTE lines.
//
//   ShootAction          the ally aims; when the step completes he shoots `targetAlly`
//   MoveSpotLightAction  the ally aims; a searchlight of the step completes at the angle
//                        `targetRotation.z`
//   WaitMoveAction       the ally crouches, then an enemy sets off walking
//   WaitShootAction      the ally crouches
#include "combat/EnemyMovementController.h"
#include "game/MissionCollaborators.h"
#include "mission/ActionStep.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class ShootAction : public ActionStep {
 public:
  // Scene setting: what the ally shoots once the player's target is down.
  platform::Ref<platform::GameObject> targetAlly;

  void Execute(AllyController& allyController) override;
};

class MoveSpotLightAction : public ActionStep, public ISpotLightStep {
 public:
  // Scene setting: Euler angles; only z is read, by the searchlight.
  platform::Vector3 targetRotation{0.f};

  int32_t GetStepIndex() const override { return index; }
  float GetTargetAngleZ() const override { return targetRotation.z; }

  void Execute(AllyController& allyController) override;
};

class WaitMoveAction : public ActionStep {
 public:
  // Scene setting: the patrol set walking when the ally arrives; may be empty.
  platform::Ref<EnemyMovementController> enemyMovementController;

  void Execute(AllyController& allyController) override;
};

class WaitShootAction : public ActionStep {
 public:
  void Execute(AllyController& allyController) override;
};

}  // namespace game
