#pragma once
// One radio line of a level's script: the mission step it belongs to, the moment of that
// step at which it is queued, who speaks, what is said and the recorded voice.
#include <cstdint>
#include <string>

#include "flow/VoiceTextState.h"
#include "storage/Sound.h"

namespace game {

struct VoiceTextData {
  using Sound = game::Sound;

  // The speaker is always the ally.
  VoiceTextData(int32_t stepIndex, VoiceTextState voiceTextState, std::string contentText, Sound sound);

  int32_t stepIndex;
  VoiceTextState voiceTextState;
  std::string nameText;
  std::string contentText;
  Sound sound;
};

}  // namespace game
