#pragma once
// The pause button. A press stops the game's clock (time scale 0: every scaled timer,
// tween and physics step holds still), swaps the button's icon for the play icon and pops
// the pause panel up; the next press restores all three, the clock at the pace it ran
// before the pause. The game phase is left alone.
#include <memory>

#include "game/WeaponCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/resources/Texture.h"
#include "platform/ui/Image.h"

namespace game {

class PauseController : public platform::Component, public IPauseController {
 public:
  static constexpr const char* kPauseIconPath = "Images/icon-pause";
  static constexpr const char* kPlayIconPath = "Images/icon-play";

  platform::Ref<platform::Image> imageButton;  // the button's icon
  platform::Ref<platform::GameObject> pausePopup;

  void OnPause();
  bool IsPause() const override { return _isPause; }

 protected:
  void Start() override;

 private:
  void ShowPaused(bool paused);

  bool _isPause = false;
  float _resumeTimeScale = 1.f;
  std::shared_ptr<platform::Texture> pauseIcon;
  std::shared_ptr<platform::Texture> playIcon;
};

}  // namespace game
