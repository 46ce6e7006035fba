#pragma once
// The counting records (levels) hold 1..2^31-1. A stored value outside that range, or one
// that is not an integer at all (a hand-edited or damaged store), reads as 1, with one line
// naming the key, so the player starts over at the first level rather than in a level no
// scene can win. Sums that could pass the 32-bit limit (money, the next level) stop at it.
#include <cstdint>
#include <iostream>
#include <limits>
#include <string_view>

#include "platform/prefs/PlayerPrefs.h"

namespace game {

inline int32_t ReadCountingRecord(std::string_view key) {
  bool malformed = false;
  const auto stored = platform::PlayerPrefs::GetStoredInt(key, malformed);
  if (!stored && !malformed) return 1;
  if (stored && *stored >= 1 && *stored <= std::numeric_limits<int32_t>::max()) return static_cast<int32_t>(*stored);
  std::cerr << "prefs: \"" << key << "\" holds ";
  if (stored)
    std::cerr << *stored;
  else
    std::cerr << "a value that is not a whole number";
  std::cerr << ", outside 1.." << std::numeric_limits<int32_t>::max() << "; reading it as 1\n";
  return 1;
}

inline int32_t SaturatingAdd(int32_t a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace game
