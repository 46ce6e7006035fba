#pragma once
// The settings drop-down: the sound and vibration switches under the settings button.
// The switches keep no state of their own: every refresh reads the stored switch and
// picks the icon, so an icon always shows what is stored. The vibration refresh also
// keeps the device's haptic feedback in step with the stored switch.
#include <memory>

#include "game/ScreenCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/resources/Texture.h"

namespace game {

class SettingsMenu : public platform::Component, public ISettingsMenu {
 public:
  static constexpr const char* kSoundOnIconPath = "Images/icon-sound-on";
  static constexpr const char* kSoundOffIconPath = "Images/icon-sound-off";
  static constexpr const char* kVibrateOnIconPath = "Images/icon-vibrate-on";
  static constexpr const char* kVibrateOffIconPath = "Images/icon-vibrate-off";

  platform::Ref<platform::GameObject> SoundsButton;   // carries a button and an image
  platform::Ref<platform::GameObject> vibrateButton;  // likewise

  // Opens or closes the drop-down by flipping both switches' objects.
  void ToggleMenu() override;
  void RefreshSound();
  void RefreshVibrate();
  void SoundClicked();
  void VibrateClicked();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void HookClick(const platform::Ref<platform::GameObject>& switchObject, void (SettingsMenu::*onClick)());
};

}  // namespace game
