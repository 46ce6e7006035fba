#pragma once
// The level the player is on (the next one to play). Grows by one per win, up to 2^31-1;
// a stored value outside 1..2^31-1 reads as 1 (see StoredRange.h).
#include <cstdint>

namespace game {

class LevelDatabase {
 public:
  LevelDatabase() = delete;
  static int32_t GetCurrentLevel();  // 1 when nothing is stored
  static void SetCurrentLevel(int32_t level);
};

}  // namespace game
