#include "ui/WeaponUnlockPopup.h"

#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/tween/TransformTweens.h"
#include "storage/LevelDatabase.h"
#include "storage/TutorialDatabase.h"
#include "ui/MainMenuController.h"
#include "ui/TextFormat.h"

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
  platform::DORotate(sunBurstImage->transform(), {0.f, 0.f, -360.f}, kSpinSeconds, platform::RotateMode::FastBeyond360)
      ->SetEase(platform::Ease::Linear)
      ->SetLoops(platform::Tween::kInfiniteLoops, platform::LoopType::Restart);
}

void WeaponUnlockPopup::Open() {
  PopupController::Open();
  TutorialDatabase::SetNewShop(true, _mainMenu.get());
  if (weaponImage) weaponImage->sprite = GetWeaponSprite();
}

int32_t WeaponUnlockPopup::WeaponNumberForLevel(int32_t level) {
  if (level < 6) return 1;
  if (level <= 10) return 2;
  if (level <= 20) return 3;
  return 4;
}

std::shared_ptr<platform::Texture> WeaponUnlockPopup::GetWeaponSprite() const {
  const int32_t weapon = WeaponNumberForLevel(LevelDatabase::GetCurrentLevel());
  return platform::Resources::Load<platform::Texture>(Format(kWeaponImagePath, weapon));
}

}  // namespace game
