/*
 * Drives one rifle card between locked, unlocked and selected. SetItem supplies the rifle, Lock
 * and UnLock set the flag that Select, DeSelect and taps obey, and Select stores the choice and
 * has the player load it. A locked card must be unlocked before it can be selected.
 */
#include "ui/WeaponShopItemController.h"

#include "game/ScreenCollaborators.h"
#include "game/TextFormat.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "storage/WeaponDatabase.h"
#include "ui/ShopPopup.h"
#include "ui/WeaponPicture.h"

namespace game {
namespace {

const auto kWeaponShopItemControllerType =
    platform::ComponentType<WeaponShopItemController>("WeaponShopItemController")
        .Field("background", &WeaponShopItemController::background)
        .Field("backgroundGradient", &WeaponShopItemController::backgroundGradient)
        .Field("weaponImage", &WeaponShopItemController::weaponImage)
        .Field("levelRequired", &WeaponShopItemController::levelRequired)
        .Field("lockIcon", &WeaponShopItemController::lockIcon);

const platform::Color kBlack{0.f, 0.f, 0.f, 1.f};
const platform::Color kWhite{1.f, 1.f, 1.f, 1.f};

}  // namespace

void WeaponShopItemController::Awake() {
  _shopPopup = GetComponentInParent<ShopPopup>(true);
  _playerController = Collaborator<IScreenPlayer>(FindCollaboratorInScene<IScreenPlayer>(scene()));
}

// Fills in the card without touching the lock state or the label's visibility; Lock and UnLock
// decide those.
void WeaponShopItemController::SetItem(const WeaponShopItem& item) {
  _weaponShopItem = item;
  if (weaponImage)
    weaponImage->sprite = WeaponPicture(item.index);
  if (levelRequired) levelRequired->text = Format(kUnlockFormat, item.levelRequired);
}

void WeaponShopItemController::Lock() {
  _isLock = true;
  if (lockIcon) lockIcon->SetActive(true);
  // The text is written again because Select may have replaced it with "Selected". Without an item
  // the level reads 0.
  ShowLevelLabel(true, Format(kUnlockFormat, _weaponShopItem ? _weaponShopItem->levelRequired : 0));
  if (weaponImage) weaponImage->color = kBlack;
}

void WeaponShopItemController::UnLock() {
  _isLock = false;
  if (lockIcon) lockIcon->SetActive(false);
  if (levelRequired) levelRequired->gameObject().SetActive(false);
  if (weaponImage) weaponImage->color = kWhite;
}

void WeaponShopItemController::Select() {
  if (_isLock) return;
  if (background) background->color = _selectedColor;
  SetGradientAlpha(kSelectedGradientAlpha);
  ShowLevelLabel(true, kSelectedText);
  // LoadWeapon is given no index, so the choice is stored before it is called.
  if (_weaponShopItem) WeaponDatabase::SetSelectedWeapon(_weaponShopItem->index);
  if (_playerController) _playerController->LoadWeapon();
}

void WeaponShopItemController::DeSelect() {
  // A locked card returns here, which keeps its unlock level visible; the label is hidden only on
  // unlocked cards.
  if (_isLock) return;
  if (background) background->color = _notSelectedColor;
  SetGradientAlpha(kNotSelectedGradientAlpha);
  if (levelRequired) levelRequired->gameObject().SetActive(false);
}

void WeaponShopItemController::OnPointerClick(platform::PointerEventData&) {
  if (_isLock) return;
  // The other cards are cleared before this one is selected; the other way round, clearing them
  // all could undo the new selection.
  if (_shopPopup) _shopPopup->DeSelectAll();
  Select();
}

void WeaponShopItemController::ShowLevelLabel(bool shown, const std::string& text) const {
  if (!levelRequired) return;
  levelRequired->gameObject().SetActive(shown);
  levelRequired->text = text;
}

void WeaponShopItemController::SetGradientAlpha(float alpha) const {
  if (backgroundGradient) backgroundGradient->color = platform::Color{1.f, 1.f, 1.f, alpha};
}

}  // namespace game
