#pragma once
// The 46 radio lines the ally can say, by voice number.
#include <cstdint>

#include "flow/VoiceTextData.h"

namespace game {

class VoiceTextHelper {
 public:
  VoiceTextHelper() = delete;

  static constexpr int32_t kVoiceCount = 46;

  // Line `index` (1..46) with its recorded voice; any other index gives the empty text
  // and the first voice.
  static VoiceTextData GetVoiceTextData(int32_t stepIndex, VoiceTextState voiceTextState, int32_t index);
};

}  // namespace game
