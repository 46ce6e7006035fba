#include "CombatFixture.h"

#include "combat/DogMovementController.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"

namespace combat_test {
namespace {

// Lets scene files in the test data give a soldier its awareness stand-in.
const auto kFakeEnemy = platform::ComponentType<FakeEnemy>("FakeEnemy");

}  // namespace

void FakeDog::OnStopMove() {
  log.calls.push_back("OnStopMove");
  if (auto* patrol = GetComponent<game::DogMovementController>()) scene().Destroy(*patrol);
}

}  // namespace combat_test
