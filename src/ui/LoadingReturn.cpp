/*
 * Hands the return to the loading scene to GoToLoadingMenu.
 */
#include "ui/LoadingReturn.h"

#include "flow/LevelExit.h"

namespace game {

void ReturnToLoadingScene() { GoToLoadingMenu(); }

}  // namespace game
