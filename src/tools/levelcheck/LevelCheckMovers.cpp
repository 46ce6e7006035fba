// Things that must move for the mission to go on: a guard dog needs a round to patrol,
// and a vehicle whose step waits for it to drive past needs something to set it off and a
// road that ends in a MoveTrigger.
#include <algorithm>

#include "combat/DogController.h"
#include "combat/DogMovementController.h"
#include "combat/EnemyMovementController.h"
#include "combat/VehicleController.h"
#include "mission/ActionCompleter.h"
#include "mission/MoveTrigger.h"
#include "mission/StepKinds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PrimitiveColliders.h"
#include "tools/levelcheck/LevelCheckParts.h"

namespace game::levelcheck {
namespace {

// How far a vehicle's box reaches sideways from its path.
float HalfWidth(const platform::GameObject& vehicle) {
  // Takes the shorter horizontal side as the width, whichever axis the vehicle is long on: a box
  // of 2 by 1.5 by 5 gives 1. The height plays no part.
  const auto* box = vehicle.GetComponent<platform::BoxCollider>();
  return box ? 0.5f * std::min(box->size().x, box->size().z) : 0.5f;
}

void CheckDog(const DogController& dog, const std::string& label, Problems& problems) {
  // A missing controller and a missing pathsParent both count as zero points, so they share the
  // message with a path that is too short.
  const auto* patrol = dog.GetComponent<DogMovementController>();
  const size_t points = patrol && patrol->pathsParent ? patrol->pathsParent->children().size() : 0;
  if (points >= 2) return;
  problems.push_back(label + ": dog '" + ObjectPath(dog.gameObject()) +
                     "': no path to patrol (its DogMovementController needs a pathsParent with two points or more)");
}

// Compares addresses, so only a step that refers to this very mover counts, not one naming another
// vehicle's.
bool StartedByAStep(const platform::Scene& scene, const EnemyMovementController& mover) {
  for (const WaitMoveAction* step : scene.FindObjectsOfType<WaitMoveAction>())
    if (step->enemyMovementController.get() == &mover) return true;
  return false;
}

void CheckVehicle(const platform::Scene& scene, const platform::GameObject& vehicle, const ActionCompleter& completer,
                  const std::string& label, Problems& problems) {
  const std::string where = label + ": vehicle '" + ObjectPath(vehicle) + "' (step " +
                            std::to_string(completer.actionIndex) + "): ";
  const auto* mover = vehicle.GetComponent<EnemyMovementController>();
  // Returns at once, since the checks below read the mover and need a road to follow. A vehicle
  // that nothing starts is still checked further and can get both messages.
  if (!mover || !mover->pathsParent || mover->pathsParent->children().empty()) {
    problems.push_back(where + "no road to drive (an EnemyMovementController with a pathsParent): its step never completes");
    return;
  }
  if (!mover->autoMove && !StartedByAStep(scene, *mover))
    problems.push_back(where + "nothing sets it driving (no autoMove, and no WaitMoveAction names it)");
  // Follows the road with half the vehicle's width as the radius, so a gate beside the path counts
  // if the body brushes it. One gate reached is enough; where it is entered doesn't matter.
  const auto walk = Walk(scene, vehicle);
  Entry entry;
  for (const MoveTrigger* gate : scene.FindObjectsOfType<MoveTrigger>())
    if (FirstEntry(walk, gate->gameObject(), HalfWidth(vehicle), entry)) return;
  problems.push_back(where + "its road never reaches a MoveTrigger: its step never completes");
}

}  // namespace

// Decides which check a target gets: CheckAim passes over the targets for which this is true, and
// CheckMovers examines their road instead. A target without a VehicleController is never driven.
bool IsDrivenTarget(const platform::GameObject& target) {
  const auto* vehicle = target.GetComponent<VehicleController>();
  return vehicle && !vehicle->isKillable;
}

// Vehicles are found through their completers, so one that completes no step is not examined. Dogs
// are checked whether or not a step depends on them.
void CheckMovers(const platform::Scene& scene, const std::string& label, Problems& problems) {
  for (const DogController* dog : scene.FindObjectsOfType<DogController>()) CheckDog(*dog, label, problems);
  for (const ActionCompleter* completer : scene.FindObjectsOfType<ActionCompleter>())
    if (IsDrivenTarget(completer->gameObject()))
      CheckVehicle(scene, completer->gameObject(), *completer, label, problems);
}

}  // namespace game::levelcheck
