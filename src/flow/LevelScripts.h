#pragma once
// The fixed radio script of each authored level: per line, the mission step, the moment
// and the voice number, in the order the lines are heard.
#include <cstdint>
#include <span>

#include "flow/VoiceTextState.h"

namespace game {

struct ScriptLine {
  int32_t stepIndex;
  VoiceTextState voiceTextState;
  int32_t voiceIndex;
};

// The lines of loop level `loopLevel` (1..20). Loop level 1 has a short introduction
// for the very first play (stored level 1) and a longer script for its repeats.
std::span<const ScriptLine> LevelScript(int32_t loopLevel, int32_t storedLevel);

}  // namespace game
