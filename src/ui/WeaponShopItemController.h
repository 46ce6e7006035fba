#pragma once
// One rifle's card in the weapon shop: its picture, and either the level that unlocks it
// under a black silhouette and a padlock, or (once unlocked) a tap that selects it. The
// selected card is orange and reads "Selected".
#include <optional>

#include "game/Collaborator.h"
#include "game/ScreenCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "storage/WeaponShopItem.h"

namespace game {

class ShopPopup;

class WeaponShopItemController : public platform::Component, public platform::IPointerClickHandler {
 public:
  static constexpr const char* kUnlockFormat = "Unlock at level {0}";
  static constexpr const char* kSelectedText = "Selected";
  static constexpr float kSelectedGradientAlpha = 200.f / 255.f;
  static constexpr float kNotSelectedGradientAlpha = 100.f / 255.f;

  platform::Ref<platform::Image> background;
  platform::Ref<platform::Image> backgroundGradient;
  platform::Ref<platform::Image> weaponImage;
  platform::Ref<platform::Text> levelRequired;  // the unlock level, or "Selected"
  platform::Ref<platform::GameObject> lockIcon;

  void SetItem(const WeaponShopItem& item);
  void Lock();
  void UnLock();
  void Select();
  void DeSelect();
  bool CanSelect() const { return !_isLock; }
  void OnPointerClick(platform::PointerEventData& eventData) override;

  const std::optional<WeaponShopItem>& item() const { return _weaponShopItem; }

 protected:
  void Awake() override;

 private:
  void ShowLevelLabel(bool shown, const std::string& text) const;
  void SetGradientAlpha(float alpha) const;

  std::optional<WeaponShopItem> _weaponShopItem;
  platform::Ref<ShopPopup> _shopPopup;
  bool _isLock = false;
  platform::Color _selectedColor{1.f, 165.f / 255.f, 0.f, 1.f};
  platform::Color _notSelectedColor{50.f / 255.f, 50.f / 255.f, 70.f / 255.f, 1.f};
  Collaborator<IScreenPlayer> _playerController;
};

}  // namespace game
