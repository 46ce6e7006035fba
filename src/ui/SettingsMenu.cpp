/*
 * Connects two switch objects to the stored sound and vibration settings. A click flips the stored
 * value first and then refreshes, so the icon is chosen from the value just written. Start runs
 * both refreshes once, which brings icons and haptics in line with storage before any tap.
 */
#include "ui/SettingsMenu.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/haptics/Haptics.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "storage/SoundService.h"

namespace game {
namespace {

using Tambrel::Sound::SoundService;

const auto kSettingsMenuType = platform::ComponentType<SettingsMenu>("SettingsMenu")
                                   .Field("SoundsButton", &SettingsMenu::SoundsButton)
                                   .Field("vibrateButton", &SettingsMenu::vibrateButton);

void ShowIcon(const platform::Ref<platform::GameObject>& switchObject, const char* iconPath) {
  // A missing switch or one without an image is skipped, so the refresh methods can call this
  // unconditionally.
  if (!switchObject) return;
  if (auto* image = switchObject->GetComponent<platform::Image>())
    image->sprite = platform::Resources::Load<platform::Texture>(iconPath);
}

}  // namespace

void SettingsMenu::Awake() { HookClick(vibrateButton, &SettingsMenu::VibrateClicked); }

void SettingsMenu::Start() {
  HookClick(SoundsButton, &SettingsMenu::SoundClicked);
  RefreshSound();
  RefreshVibrate();
}

// Takes the handler as a member pointer so both switches share one hook. The listener checks its
// reference to the menu first, so a click after the menu is gone does nothing.
void SettingsMenu::HookClick(const platform::Ref<platform::GameObject>& switchObject,
                             void (SettingsMenu::*onClick)()) {
  if (!switchObject) return;
  auto* button = switchObject->GetComponent<platform::Button>();
  if (!button) return;
  button->onClick.AddListener([self = platform::Ref<SettingsMenu>(this), onClick] {
    if (SettingsMenu* menu = self.get()) (menu->*onClick)();
  });
}

void SettingsMenu::ToggleMenu() {
  // Each switch flips from its own active state, so the two move together only if they start out
  // alike.
  for (const auto& switchObject : {SoundsButton, vibrateButton})
    if (switchObject) switchObject->SetActive(!switchObject->activeSelf());
}

void SettingsMenu::RefreshSound() {
  ShowIcon(SoundsButton, SoundService::GetStateSound() ? kSoundOnIconPath : kSoundOffIconPath);
}

void SettingsMenu::RefreshVibrate() {
  const bool vibrate = SoundService::GetStateVibrate();
  platform::Haptics::SetEnabled(vibrate);
  ShowIcon(vibrateButton, vibrate ? kVibrateOnIconPath : kVibrateOffIconPath);
}

void SettingsMenu::SoundClicked() {
  SoundService::EnableOrDisableSound();
  RefreshSound();
}

void SettingsMenu::VibrateClicked() {
  SoundService::EnableOrDisableVibrate();
  RefreshVibrate();
}

}  // namespace game
