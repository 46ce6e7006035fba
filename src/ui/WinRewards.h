#pragma once
// What a won level pays, from the player's statistics of the level, and how far the
// stored level stands towards the next rifle (earned at levels 5, 10, 20 and 50).
#include <cstdint>

#include "game/ScreenCollaborators.h"

namespace game {

struct WinRewards {
  static constexpr int32_t kMoneyPerKill = 2;
  static constexpr int32_t kMoneyPerHeadshot = 4;
  static constexpr int32_t kMoneyUnspotted = 15;

  static WinRewards From(const LevelStats& stats);

  int32_t killMoney = 0;
  int32_t headshotMoney = 0;
  int32_t unspottedMoney = 0;
  int32_t total = 0;
};

// Percent (0..100, not rounded) of the way from the last rifle level to the next one;
// 100 on a rifle level itself and from level 50 on.
float WeaponPercentage(int32_t level);

// The rifle picture number the win at `level` shows: 1 up to level 5, 2 up to 10,
// 3 up to 20, 4 beyond.
int32_t WeaponNumberForLevel(int32_t level);

}  // namespace game
