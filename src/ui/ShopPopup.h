#pragma once
// The weapon shop: one card per rifle under `itemParent`, built once before the shop's
// first frame. A rifle is locked until the stored level reaches its requirement; tapping
// an unlocked card selects that rifle, stores the choice and puts it in the player's hands.
// Opening the shop marks its news as seen.
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/resources/Prefab.h"
#include "platform/ui/RectTransform.h"
#include "storage/WeaponShopItem.h"
#include "ui/PopupController.h"

namespace game {

class MainMenuController;
class WeaponShopItemController;

class ShopPopup : public PopupController {
 public:
  static constexpr const char* kItemPrefabPath = "Prefabs/UI/WeaponShop/ItemTemplate";
  static constexpr float kCardSpacing = 24.f;  // between two cards, canvas units

  platform::Ref<platform::RectTransform> itemParent;  // where the cards are made

  void Open() override;
  void LoadWeapon();
  // The five rifles in shop order, each with the level that unlocks it.
  static std::vector<WeaponShopItem> GenerateWeaponItem();
  // DeSelect on every card but `except` (on all of them when it is null).
  void DeSelectAll(const WeaponShopItemController* except = nullptr);

  // The cards in shop order.
  std::vector<WeaponShopItemController*> items() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  WeaponShopItemController* MakeCard(const WeaponShopItem& item, int32_t currentLevel);
  void PlaceCardsInRow() const;

  std::vector<platform::Ref<WeaponShopItemController>> _weaponShopItemControllers;
  std::shared_ptr<platform::Prefab> _itemPrefab;
  platform::Ref<MainMenuController> _mainMenu;
};

}  // namespace game
