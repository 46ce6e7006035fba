#include "ballistics/RiglinePathController.h"

#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

// "track" names the same setting as "path": the scene loader reads a component field
// called "path" as a template override path.
const auto kRiglineBulletPath = platform::ComponentType<RiglineBulletPathController>("RiglineBulletPathController")
                                    .Field("path", &RiglinePathController::path)
                                    .Field("track", &RiglinePathController::path);
const auto kRiglineEnemyPath = platform::ComponentType<RiglineEnemyPathController>("RiglineEnemyPathController")
                                   .Field("path", &RiglinePathController::path)
                                   .Field("track", &RiglinePathController::path);

}  // namespace

// The level designer places the bullet tracks where nothing gets in the way.
bool RiglineBulletPathController::CheckIfPathISClear(platform::Transform*, float, const platform::Quaternion&) {
  return true;
}

bool RiglineEnemyPathController::CheckIfPathISClear(platform::Transform*, float, const platform::Quaternion&) {
  return true;
}

}  // namespace game
