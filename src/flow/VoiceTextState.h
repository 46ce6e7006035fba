#pragma once
// The moment of a mission step at which a radio line is queued: when the level starts,
// when the step starts, or when the step is completed on a good target.
#include <cstdint>

namespace game {

enum class VoiceTextState : int32_t {
  ON_START = 0,
  ON_EXECUTE = 1,
  ON_COMPLETE = 2,
};

}  // namespace game
