#pragma once
// The component of the loading scene, the scene every level run starts from and returns
// to. It sets the main-menu phase (which the level scene opens on), renews the reminder
// notifications, picks the level scene from the stored level and loads it in the
// background behind a progress bar and a percentage.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "flow/LoadingTask.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform {
class Scene;
}

namespace game {

class LoadingManager : public platform::Component {
 public:
  // Scene settings.
  platform::Ref<platform::Slider> slider;    // loading progress bar, 0..1
  platform::Ref<platform::Text> percentage;  // loading progress in percent

  // The most recently created loading manager; empty once its scene is gone.
  static inline platform::Ref<LoadingManager> Instance;

  // Leaves the level for the loading scene: clears the cached level script, loads
  // "Loading" (it takes over at the end of the frame) and switches night vision off on
  // what is still in the level. Static, as it needs no loading manager: the end screens
  // call it long after the loading scene that set Instance has been replaced.
  static void GoToLoadingMenu();

  // Starts the loading task; its first step runs at once, the others once per frame.
  void LoadSceneCoroutine();

  // How night vision is switched off on every night object of a scene. The night
  // objects belong to the player's side of the game, which installs this; until then
  // leaving a level has no night vision to switch off.
  using SceneAction = std::function<void(platform::Scene&)>;
  static void SetNightVisionSwitchOff(SceneAction switchOff);

  // The task following the load, while it runs (tests read its progress).
  const LoadingTask* task() const { return _task.get(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  static SceneAction& NightVisionSwitchOff();
  // The build index of the stored level's scene, or nothing when no level can be loaded.
  static std::optional<int32_t> ChooseLevelScene();

  std::unique_ptr<LoadingTask> _task;
};

}  // namespace game
