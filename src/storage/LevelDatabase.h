#pragma once
// The level the player is on (the next one to play). Grows by one per win, without bound.
#include <cstdint>

namespace game {

class LevelDatabase {
 public:
  LevelDatabase() = delete;
  static int32_t GetCurrentLevel();  // 1 when nothing is stored
  static void SetCurrentLevel(int32_t level);
};

}  // namespace game
