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
//   IScreenPlayer      PlayerController: what the HUD and the weapon shop do with him
//   IScreenAlly        AllyController: what the HUD does with the ally
#include <cstdint>
#include <optional>

#include "game/Collaborator.h"
#include "game/PlayerState.h"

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

class IScreenPlayer {
 public:
  virtual ~IScreenPlayer() = default;
  // The level starts for the player (the HUD's play in a fixed-spot level).
  virtual void OnStartGame() = 0;
  // What he is doing: the HUD shows the target indicators only while he is SHOOTING.
  virtual PlayerState GetPlayerState() const = 0;
  // The rifle chosen in the weapon shop replaces the one in his hands.
  virtual void LoadWeapon() = 0;
};

class IScreenAlly {
 public:
  virtual ~IScreenAlly() = default;
  // The level starts: he slings his rifle.
  virtual void PlayTakeRifleInBack() = 0;
  // The current step's `index`, or nothing when he has no current step.
  virtual std::optional<int32_t> GetCurrentActionStepIndex() const = 0;
};

}  // namespace game
