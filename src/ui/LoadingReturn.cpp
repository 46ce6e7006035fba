#include "ui/LoadingReturn.h"

#include "flow/LevelHandlers.h"
#include "platform/resources/SceneManager.h"

namespace game {

void ReturnToLoadingScene() {
  LevelHandlers::ResetInstance();
  platform::SceneManager::LoadScene("Loading");
}

}  // namespace game
