#include "CombatFixture.h"

#include "combat/DogMovementController.h"
#include "platform/core/Scene.h"

namespace combat_test {

void FakeDog::OnStopMove() {
  log.calls.push_back("OnStopMove");
  if (auto* patrol = GetComponent<game::DogMovementController>()) scene().Destroy(*patrol);
}

}  // namespace combat_test
