/*
 * Turns a voice number into a complete radio line by using that number twice: as a position in the
 * sentence table and as an offset from the first voice in the Sound enum. Table order and enum
 * order therefore have to agree, or a caption would show one sentence while another is heard. Step
 * and moment pass through unchanged.
 */
#include "flow/VoiceTextHelper.h"

#include <array>
#include <string_view>

namespace game {
namespace {

// Voice n is said by the clip of the same number.
constexpr std::array<std::string_view, VoiceTextHelper::kVoiceCount> kVoiceTexts = {
    "Follow me and be discreet!",               // 1
    "Don't get spotted by the enemies.",        // 2
    "Kill the enemy in front of me!",           // 3
    "Good Job!",                                // 4
    "Come on!",                                 // 5
    "Let's carry on.",                          // 6
    "Destroy the light on the right.",          // 7
    "Perfect!",                                 // 8
    "Now let's get out of here.",               // 9
    "Approach the enemy to kill him.",          // 10
    "Use your weapon to kill the next enemy.",  // 11
    "Great!",                                   // 12
    "Amazing!",                                 // 13
    "Let's do this.",                           // 14
    "Beautiful.",                               // 15
    "Kill the enemy on the right.",             // 16
    "Kill the enemy on the left.",              // 17
    "I'll drop the other.",                     // 18
    "Stick close.",                             // 19
    "Stay hidden!",                             // 20
    "There's a vehicle incoming.",              // 21
    "Find cover quickly.",                      // 22
    "I spotted a group of enemies!",            // 23
    "Target eliminated.!",                      // 24
    "Take the shot.",                           // 25
    "He's down.",                               // 26
    "Take the enemy on the roof.",              // 27
    "Stay quiet.",                              // 28
    "Let's create a distraction.",              // 29
    "Shoot the barrel!",                        // 30
    "Stay behind me and stay silent.",          // 31
    "Follow my lead and stay hidden.",          // 32
    "Eliminate the target on the right",        // 33
    "Shoot the enemy to your left.",            // 34
    "Stab the enemy!",                          // 35
    "Kill the dog.",                            // 36
    "Take the enemy on the watchtower.",        // 37
    "Cover me from afar.",                      // 38
    "Kill the moving enemy.",                   // 39
    "Avoid the light.",                         // 40
    "Destroy the drone.",                       // 41
    "Destroy the light.",                       // 42
    "Eliminate the enemy soldier.",             // 43
    "Don't kill the hostage!",                  // 44
    "Kill enemies on the bridge.",              // 45
    "Destroy the right light.",                 // 46
};

// The voices follow the eight effects in the sound catalogue: voice n is value n + 7.
constexpr int32_t kFirstVoiceValue = static_cast<int32_t>(Sound::VOICE_1);

}  // namespace

// `stepIndex` and `voiceTextState` are not checked here; only `index` is.
VoiceTextData VoiceTextHelper::GetVoiceTextData(int32_t stepIndex, VoiceTextState voiceTextState, int32_t index) {
  // Numbers start at 1 while the table starts at 0, so this test must come before the lookup: 0
  // would read position -1 and 47 position 46, one past the end. The fallback record keeps its
  // step and state, so a filter on those still selects it.
  if (index < 1 || index > kVoiceCount) return {stepIndex, voiceTextState, "", Sound::VOICE_1};
  // Relies on the voices having consecutive enum values. Index 3 gives VOICE_1 plus 2, the third
  // voice, and index 46 gives VOICE_1 plus 45.
  const auto sound = static_cast<Sound>(kFirstVoiceValue + index - 1);
  // The same shift by one picks the text: index 3 reads position 2, "Kill the enemy in front of
  // me!". The view is copied into a string because the record owns its text.
  return {stepIndex, voiceTextState, std::string(kVoiceTexts[index - 1]), sound};
}

}  // namespace game
