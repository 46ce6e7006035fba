/*
 * Builds the rifle cards and keeps them in a list whose order drives layout and selection. Awake
 * loads the card template and finds the main menu, Start hooks the close button through the base
 * class and calls LoadWeapon, and that makes, locks or unlocks, places and finally selects cards.
 * Open adds the clearing of the new-weapon flag to the base slide.
 */
#include "ui/ShopPopup.h"

#include <iostream>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "storage/LevelDatabase.h"
#include "storage/TutorialDatabase.h"
#include "storage/WeaponDatabase.h"
#include "ui/MainMenuController.h"
#include "ui/WeaponPicture.h"
#include "ui/WeaponShopItemController.h"

namespace game {
namespace {

const auto kShopPopupType = platform::ComponentType<ShopPopup>("ShopPopup")
                                .Base<PopupController>()
                                .Field("itemParent", &ShopPopup::itemParent);

// The shop makes its cards, each with its rifle's picture, as the level starts: the
// template and the pictures are read while the loading bar fills, not in that frame.
const bool kShopWarmup = (platform::SceneManager::AddWarmup([](platform::Scene& scene) {
                            // Scenes without a shop skip the loading altogether.
                            if (scene.FindObjectsOfType<ShopPopup>(true).empty()) return;
                            (void)platform::Resources::Load<platform::Prefab>(ShopPopup::kItemPrefabPath);
                            for (const WeaponShopItem& item : ShopPopup::GenerateWeaponItem()) (void)WeaponPicture(item.index);
                          }),
                          true);

}  // namespace

void ShopPopup::Awake() {
  _weaponShopItemControllers.clear();
  _itemPrefab = platform::Resources::Load<platform::Prefab>(kItemPrefabPath);
  _mainMenu = scene().FindObjectOfType<MainMenuController>(true);
}

void ShopPopup::Start() {
  PopupController::Start();
  LoadWeapon();
}

void ShopPopup::Open() {
  PopupController::Open();
  // The menu found in Awake is passed along with the cleared flag; it is null when the scene has
  // none.
  TutorialDatabase::SetNewShop(false, _mainMenu.get());
}

std::vector<WeaponShopItem> ShopPopup::GenerateWeaponItem() {
  // The first number is the rifle's index and the second the level it needs. LoadWeapon uses the
  // stored choice as a position in the card list, so the order here has to follow the indices.
  return {WeaponShopItem(0, 1), WeaponShopItem(1, 5), WeaponShopItem(2, 10), WeaponShopItem(3, 20),
          WeaponShopItem(4, 50)};
}

void ShopPopup::LoadWeapon() {
  if (!_itemPrefab || !itemParent) {
    std::cerr << "ShopPopup on '" << gameObject().name() << "': "
              << (_itemPrefab ? std::string("no itemParent set") : "no card template \"" + std::string(kItemPrefabPath) + "\"")
              << "; the shop shows no rifles\n";
    return;
  }
  const int32_t currentLevel = LevelDatabase::GetCurrentLevel();
  const std::vector<WeaponShopItem> catalogue = GenerateWeaponItem();
  for (const WeaponShopItem& item : catalogue)
    if (WeaponShopItemController* card = MakeCard(item, currentLevel)) _weaponShopItemControllers.emplace_back(card);
  // Placed after the loop because centring needs the final number of cards.
  PlaceCardsInRow();
  if (_weaponShopItemControllers.empty()) return;
  // A stored choice outside the shop's rifles selects none rather than reading past the cards.
  const int32_t selected = WeaponDatabase::GetSelectedWeapon();
  // With five cards, 0 to 4 are accepted; -1 or 5 leaves the shop without a selected card.
  if (selected < 0 || selected >= static_cast<int32_t>(_weaponShopItemControllers.size())) return;
  if (WeaponShopItemController* card = _weaponShopItemControllers[static_cast<size_t>(selected)].get()) card->Select();
}

WeaponShopItemController* ShopPopup::MakeCard(const WeaponShopItem& item, int32_t currentLevel) {
  platform::GameObject* made = platform::Instantiate(*_itemPrefab, &itemParent->transform());
  if (!made) return nullptr;
  auto* card = made->GetComponent<WeaponShopItemController>();
  if (!card) {
    std::cerr << "ShopPopup on '" << gameObject().name() << "': \"" << kItemPrefabPath
              << "\" has no WeaponShopItemController on its root; the card is left out\n";
    // The instance already sits under itemParent, so it is destroyed here or it would stay there
    // as a stray object outside the list.
    scene().Destroy(*made);
    return nullptr;
  }
  card->SetItem(item);
  // Reaching the requirement is enough: a rifle that needs level 5 is locked at 4 and unlocked at
  // 5.
  if (currentLevel < item.levelRequired)
    card->Lock();
  else
    card->UnLock();
  return card;
}

// The cards side by side, centred on `itemParent`, in shop order from the left.
void ShopPopup::PlaceCardsInRow() const {
  const float count = static_cast<float>(_weaponShopItemControllers.size());
  float column = 0.f;
  for (const auto& card : _weaponShopItemControllers) {
    auto* rect = card ? card->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) continue;
    const float step = rect->sizeDelta().x + kCardSpacing;
    // Subtracting (count - 1) / 2 centres the row. Five cards 200 wide give a step of 200 + 24 =
    // 224 and x positions of -448, -224, 0, 224 and 448. The step comes from the card's own width,
    // so even spacing relies on cards of equal width. The height set in the template is kept.
    rect->SetAnchoredPosition({(column - (count - 1.f) / 2.f) * step, rect->anchoredPosition().y});
    column += 1.f;
  }
}

void ShopPopup::DeSelectAll(const WeaponShopItemController* except) {
  for (const auto& card : _weaponShopItemControllers)
    if (card && card.get() != except) card->DeSelect();
}

std::vector<WeaponShopItemController*> ShopPopup::items() const {
  std::vector<WeaponShopItemController*> cards;
  for (const auto& card : _weaponShopItemControllers)
    if (card) cards.push_back(card.get());
  return cards;
}

}  // namespace game
