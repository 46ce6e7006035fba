#pragma once
// The player's sound and vibration switches, kept as booleans in the typed preference
// store (integer 1 or 0; both on when absent), with playback and vibration that obey them.
#include <functional>
#include <memory>
#include <string_view>

namespace platform {
class AudioClip;
}

namespace Tambrel::Sound {

class SoundService {
 public:
  SoundService() = delete;

  static constexpr std::string_view SOUND_KEY = "SOUND_KEY";
  static constexpr std::string_view VIBRATE_KEY = "VIBRATE_KEY";

  static bool GetStateSound();
  static void SetStateSound(bool state);
  static bool GetStateVibrate();
  static void SetStateVibrate(bool state);

  // Stores the opposite of the sound switch, then tells `onChange` (when given) the new state.
  static void EnableOrDisableSound(const std::function<void(bool)>& onChange = nullptr);
  static void EnableOrDisableVibrate();

  // With sound on, plays `audioClip` once on a new scene object named "Sound", which is
  // removed when the clip has played. With sound off, or no clip, nothing happens.
  static void PlaySound(std::shared_ptr<platform::AudioClip> audioClip);
  // With vibration on, vibrates the device.
  static void Vibrate();
};

}  // namespace Tambrel::Sound
