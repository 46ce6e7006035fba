#pragma once
// This level's record of the player's kills, headshots and whether an enemy spotted it.
// Lives as long as the player, one level; the win screen pays it out.
#include <cstdint>

namespace game {

struct PlayerStats {
  // Kills made with the player's bullets.
  int32_t killCount = 0;
  // Player's bullets that hit a head.
  int32_t headshotCount = 0;
  // An alerted soldier or dog saw the player; never cleared during the level.
  bool isSpotted = false;

  void AddKill() { ++killCount; }
};

}  // namespace game
