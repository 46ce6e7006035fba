#pragma once
// The marker that the weapon shop has news: -1 never set, 1 news, 0 seen.
#include <cstdint>

namespace game {

class TutorialDatabase {
 public:
  TutorialDatabase() = delete;
  static int32_t IsNewShop();  // as stored; -1 when nothing is stored

  // Stores 1 or 0, then has the main menu refresh its shop badge. A template so the
  // records do not depend on the screens: any menu with RefreshShopNewIcon() will do,
  // and a missing menu (null) only skips the refresh.
  template <class MainMenu> static void SetNewShop(bool newShop, MainMenu* mainMenu) {
    StoreNewShop(newShop);
    if (mainMenu) mainMenu->RefreshShopNewIcon();
  }

  static void StoreNewShop(bool newShop);
};

}  // namespace game
