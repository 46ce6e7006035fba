#pragma once
// What the screens call on collaborators that live elsewhere: the HUD, the popups, the
// settings drop-down, the player's statistics and upgrade values. Each is looked up as a
// component that implements the interface and may be missing, in which case the call is
// skipped. The classes behind them implement these:
//
//   IGameStarter       InGameController (the HUD): StartGame when play is pressed
//   IPopup             ShopPopup, WeaponUnlockPopup: Open
//   ISettingsMenu      SettingsMenu: ToggleMenu
//   ICharacteristics   CharacteristicsController: SetValue(UpgradeItem)
//   IPlayerStatsSource PlayerController: this level's kills, headshots and spotted flag
#include <cstdint>

#include "game/Collaborator.h"

namespace game {

class UpgradeItem;

class IGameStarter {
 public:
  virtual ~IGameStarter() = default;
  virtual void StartGame() = 0;
};

class IPopup {
 public:
  virtual ~IPopup() = default;
  virtual void Open() = 0;
};

class ISettingsMenu {
 public:
  virtual ~ISettingsMenu() = default;
  virtual void ToggleMenu() = 0;
};

class ICharacteristics {
 public:
  virtual ~ICharacteristics() = default;
  virtual void SetValue(const UpgradeItem& item) = 0;
};

// The player's statistics of the level, as the win screen pays them out.
struct LevelStats {
  int32_t killCount = 0;
  int32_t headshotCount = 0;
  bool isSpotted = false;
};

class IPlayerStatsSource {
 public:
  virtual ~IPlayerStatsSource() = default;
  virtual LevelStats GetLevelStats() const = 0;
};

}  // namespace game
