#include "ui/LoadingReturn.h"

#include "flow/LoadingManager.h"

namespace game {

void ReturnToLoadingScene() { LoadingManager::GoToLoadingMenu(); }

}  // namespace game
