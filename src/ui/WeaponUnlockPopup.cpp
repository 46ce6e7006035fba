/*
 * Announces an earned rifle: Start sets the sun-burst turning, and Open flags the new shop item
 * and fills in the picture.
 */
#include "ui/WeaponUnlockPopup.h"

#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TransformTweens.h"
#include "storage/TutorialDatabase.h"
#include "ui/MainMenuController.h"
#include "ui/WeaponPicture.h"

namespace game {
namespace {

const auto kWeaponUnlockPopupType = platform::ComponentType<WeaponUnlockPopup>("WeaponUnlockPopup")
                                        .Base<PopupController>()
                                        .Field("weaponImage", &WeaponUnlockPopup::weaponImage)
                                        .Field("sunBurstImage", &WeaponUnlockPopup::sunBurstImage);

}  // namespace

void WeaponUnlockPopup::Awake() { _mainMenu = scene().FindObjectOfType<MainMenuController>(true); }

void WeaponUnlockPopup::Start() {
  PopupController::Start();
  if (!sunBurstImage) return;
  // FastBeyond360 lets the tween make a whole turn instead of taking the shortest way, which for
  // -360 degrees is no movement. Linear easing and a restart at the same orientation hide the
  // seam.
  platform::DORotate(sunBurstImage->transform(), {0.f, 0.f, -360.f}, kSpinSeconds, platform::RotateMode::FastBeyond360)
      ->SetEase(platform::Ease::Linear)
      ->SetLoops(platform::Tween::kInfiniteLoops, platform::LoopType::Restart);
}

void WeaponUnlockPopup::Open() {
  PopupController::Open();
  TutorialDatabase::SetNewShop(true, _mainMenu.get());
  // The picture follows the stored level at this moment, so the popup must open before the level
  // is raised, as WinController::PayRewards does.
  if (weaponImage) weaponImage->sprite = GetWeaponSprite();
}

std::shared_ptr<platform::Texture> WeaponUnlockPopup::GetWeaponSprite() const { return WeaponPictureOfStoredLevel(); }

}  // namespace game
