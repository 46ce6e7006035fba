#pragma once
// The two kinds of level. A MOUNTAIN_COUCH level (every fifth) is played from one fixed
// spot: the player starts scoped in, zooms to a fixed field of view, sees through night
// vision while scoped and never runs out of rounds.
#include <cstdint>

namespace game {

enum class LevelType : int32_t {
  CLASSIC = 0,
  MOUNTAIN_COUCH = 1,
};

}  // namespace game
