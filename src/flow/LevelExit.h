#pragma once
// Leaving a level for the loading scene, and what leaving switches off on the way out.
// The loading scene's component (LoadingManager) does the work; the end screens and the
// player's night objects call these and never name it.
#include <functional>

namespace platform {
class Scene;
}

namespace game {

// Clears the cached level script and loads "Loading" (LoadingManager::GoToLoadingMenu).
void GoToLoadingMenu();

// How night vision is switched off on every night object of a scene as the level is
// left (LoadingManager::SetNightVisionSwitchOff).
void SetNightVisionSwitchOff(std::function<void(platform::Scene&)> switchOff);

}  // namespace game
