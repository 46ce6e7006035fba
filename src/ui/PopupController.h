#pragma once
// Base of the sliding popups (the weapon shop, the weapon-unlock announcement). Closed,
// the panel sits one screen height above the screen with its object inactive; Open slides
// it down to fill the screen and Close slides it back up, 0.15 s each way. The close
// button calls Close and nothing else.
#include "game/ScreenCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace game {

class PopupController : public platform::Component, public IPopup {
 public:
  static constexpr float kSlideSeconds = 0.15f;

  platform::Ref<platform::RectTransform> content;  // the popup's panel
  platform::Ref<platform::Button> closeButton;

  void Open() override;
  void Close();
  virtual void OnClosed() {}
  virtual void OnOpened() {}

 protected:
  // Makes Close the close button's only handler: handlers left on it in the scene go.
  void Start() override;
  void OnDestroy() override;

 private:
  // Slides the panel's anchors to `min`..`max`, then runs `onEnd` if the popup is still there.
  void Slide(const platform::Vector2& min, const platform::Vector2& max, void (PopupController::*onEnd)());
  void FinishOpen();
  void FinishClose();
};

}  // namespace game
