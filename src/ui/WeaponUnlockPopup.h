#pragma once
// The announcement of a rifle just earned, opened by the win screen: the rifle's picture
// over a sun-burst that turns once every 4 s. Opening it gives the shop button its
// new-weapon badge.
#include <cstdint>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/resources/Texture.h"
#include "platform/ui/Image.h"
#include "ui/PopupController.h"

namespace game {

class MainMenuController;

class WeaponUnlockPopup : public PopupController {
 public:
  static constexpr float kSpinSeconds = 4.f;

  platform::Ref<platform::Image> weaponImage;
  platform::Ref<platform::Image> sunBurstImage;

  void Open() override;
  // The picture of the rifle the stored level has just earned.
  std::shared_ptr<platform::Texture> GetWeaponSprite() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Ref<MainMenuController> _mainMenu;
};

}  // namespace game
