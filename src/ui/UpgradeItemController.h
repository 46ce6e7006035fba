#pragma once
// One upgrade button of the main menu (zoom, ammunition or health): its level and price,
// greyed out under a mask while the money does not cover the price. A purchase pays,
// raises the stored upgrade level and has the menu rebuild every button.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "storage/UpgradeItem.h"
#include "storage/UpgradeType.h"

namespace game {

class MainMenuController;

class UpgradeItemController : public platform::Component {
 public:
  UpgradeType type = UpgradeType::ZOOM;
  platform::Ref<platform::Text> levelText;
  platform::Ref<platform::Text> priceText;
  platform::Ref<platform::Button> upgradeButton;
  platform::Ref<platform::GameObject> interactableMask;

  // Shows the item and hands its value to the player's characteristics.
  void SetUpgradeItem(const UpgradeItem& item);
  void OnUpgrade();
  bool CanUpgrade() const;
  const std::optional<UpgradeItem>& GetUpgradeItem() const { return _upgradeItem; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Ref<MainMenuController> _mainMenuController;
  std::optional<UpgradeItem> _upgradeItem;
};

}  // namespace game
