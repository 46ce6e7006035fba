/*
 * Adds up the money for a win and maps a level to rifle progress and a picture number, without
 * keeping any state.
 */
#include "ui/WinRewards.h"

namespace game {

WinRewards WinRewards::From(const LevelStats& stats) {
  WinRewards rewards;
  rewards.killMoney = kMoneyPerKill * stats.killCount;
  rewards.headshotMoney = kMoneyPerHeadshot * stats.headshotCount;
  rewards.unspottedMoney = stats.isSpotted ? 0 : kMoneyUnspotted;
  rewards.total = rewards.killMoney + rewards.headshotMoney + rewards.unspottedMoney;
  return rewards;
}

float WeaponPercentage(int32_t level) {
  if (level >= 50) return 100.f;
  // Each stage has `step` levels; the last stage counts from level 20 to 50 over 30.
  int32_t step = 30;
  // Adding 10 turns level 20 into 30, a whole step, so level 35 counts as 45 % 30 = 15 and gives
  // 50.
  int32_t counted = level + 10;
  if (level <= 10) {
    step = 5;
    counted = level;
  } else if (level <= 20) {
    step = 10;
    counted = level;
  }
  const float percentage = (100.f / static_cast<float>(step)) * static_cast<float>(counted % step);
  // A remainder of 0 means a finished step: level 10 gives 100, level 12 gives 20.
  return percentage == 0.f ? 100.f : percentage;
}

int32_t WeaponNumberForLevel(int32_t level) {
  if (level < 6) return 1;
  if (level <= 10) return 2;
  if (level <= 20) return 3;
  return 4;
}

}  // namespace game
