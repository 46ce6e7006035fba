#pragma once
// The single global phase of the game. Screens poll it every frame; gameplay acts only
// while it is IN_GAME.
#include <cstdint>

namespace game {

enum class GameState : int32_t {
  MAIN_MENU = 0,     // main menu shown, level loaded but not started
  IN_GAME = 1,       // the level is being played
  WIN = 2,           // win screen shown
  LOSE = 3,          // lose screen shown
  IS_LOSING = 5,     // lose sequence running, no screen
  IS_WINNING = 7,    // win sequence running, no screen
  IS_STARTING = 8,   // the ally takes its rifle in hand, no screen
};

}  // namespace game
