#pragma once
// The look of a level's setting. The main menu's background follows the loop level, not this.
#include <cstdint>

namespace game {

enum class ThemeType : int32_t { DESERT = 0, JUNGLE = 1, EARTH = 2, SNOW = 3, GREY = 4 };

}  // namespace game
