/*
 * Fills one radio line from its arguments, taking the speaker's name from a shared constant
 * instead of the caller.
 */
#include "flow/VoiceTextData.h"

#include <utility>

#include "game/Constants.h"

namespace game {

VoiceTextData::VoiceTextData(int32_t stepIndex, VoiceTextState voiceTextState, std::string contentText, Sound sound)
    : stepIndex(stepIndex),
      voiceTextState(voiceTextState),
      nameText(Constants::allyPseudo),
      contentText(std::move(contentText)),
      sound(sound) {}

}  // namespace game
