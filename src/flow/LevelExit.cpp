/*
 * Forwards both calls to LoadingManager, so that callers depend on this small header and not on
 * the component.
 */
#include "flow/LevelExit.h"

#include <utility>

#include "flow/LoadingManager.h"

namespace game {

void GoToLoadingMenu() { LoadingManager::GoToLoadingMenu(); }

void SetNightVisionSwitchOff(std::function<void(platform::Scene&)> switchOff) {
  LoadingManager::SetNightVisionSwitchOff(std::move(switchOff));
}

}  // namespace game
