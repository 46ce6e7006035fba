/*
 * Shows one upgrade and sells it. SetUpgradeItem stores the item and draws its state, the button
 * calls OnUpgrade, and a purchase ends with the items being loaded again. Until SetUpgradeItem has
 * run there is no item, and CanUpgrade answers false.
 */
#include "ui/UpgradeItemController.h"

#include "game/ScreenCollaborators.h"
#include "game/TextFormat.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/ComponentRegistry.h"
#include "storage/MoneyDatabase.h"
#include "storage/StoredRange.h"
#include "storage/UpgradeItemDatabase.h"
#include "ui/MainMenuController.h"

namespace game {
namespace {

const auto kUpgradeItemControllerType = platform::ComponentType<UpgradeItemController>("UpgradeItemController")
                                            .Field("upgradeType", &UpgradeItemController::type)  // "type" names the component in scene files
                                            .Field("levelText", &UpgradeItemController::levelText)
                                            .Field("priceText", &UpgradeItemController::priceText)
                                            .Field("upgradeButton", &UpgradeItemController::upgradeButton)
                                            .Field("interactableMask", &UpgradeItemController::interactableMask);

}  // namespace

void UpgradeItemController::Awake() { _mainMenuController = GetComponentInParent<MainMenuController>(true); }

void UpgradeItemController::Start() {
  if (upgradeButton) upgradeButton->onClick.AddListener([this] { OnUpgrade(); });
}

void UpgradeItemController::SetUpgradeItem(const UpgradeItem& item) {
  // Kept first, because CanUpgrade and OnUpgrade work from this copy and not from the texts.
  _upgradeItem = item;
  if (ICharacteristics* characteristics = FindCollaboratorInScene<ICharacteristics>(scene()))
    characteristics->SetValue(item);
  if (levelText) levelText->text = Format("LV.{0}", item.level);
  if (priceText) priceText->text = Format("{0}", item.price);
  // Money equal to the price is enough. The button and the mask take opposite values, so both must
  // follow this one test.
  const bool affordable = MoneyDatabase::GetMoney() >= item.price;
  if (upgradeButton) upgradeButton->SetInteractable(affordable);
  if (interactableMask) interactableMask->SetActive(!affordable);
}

bool UpgradeItemController::CanUpgrade() const {
  return _upgradeItem && MoneyDatabase::GetMoney() >= _upgradeItem->price;
}

void UpgradeItemController::OnUpgrade() {
  // Checked again at the click, since the money may have changed since the button was drawn. It
  // also guards the optional, which is dereferenced below.
  if (!CanUpgrade()) return;
  {
    // The price and the new level are kept together: a purchase is never half made.
    const platform::PlayerPrefs::Transaction purchase;
    // The price is widened before it is negated. With 250 in money and a price of 100, 150 is
    // stored.
    MoneyDatabase::SetMoney(SaturatingAdd(MoneyDatabase::GetMoney(), -static_cast<int64_t>(_upgradeItem->price)));
    _upgradeItem->level = SaturatingAdd(_upgradeItem->level, 1);
    UpgradeItemDatabase::SetCurrentLevel(type, _upgradeItem->level);
  }
  // The transaction's block has closed by now, so the reload comes after the purchase. The stored
  // copy still holds the old price until SetUpgradeItem replaces it.
  if (MainMenuController* menu = _mainMenuController.get())
    menu->LoadUpgradeItems();
  else
    SetUpgradeItem(UpgradeItem(type));  // no menu to rebuild the buttons: at least this one shows the new price
}

}  // namespace game
