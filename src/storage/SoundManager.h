#pragma once
// The game's catalogue of sounds: each `Sound` names a clip loaded by resource path, the
// effects from "Sounds/", the radio voices from "Sounds/Voice/". One-shots play on
// objects of their own, so overlapping sounds never cut each other off.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace game {

class SoundManager : public platform::Component {
 public:
  enum class Sound : int32_t {
    CLASSIC_SHOT = 0, ENEMY_SHOT, MISSILE_SHOT, VEHICLE_EXPLOSION, VEHICLE_IMPACT, GROUND_IMPACT, WHEEL_EXPLOSION,
    SOLDIER_IMPACT,
    VOICE_1 = 8, VOICE_2, VOICE_3, VOICE_4, VOICE_5, VOICE_6, VOICE_7, VOICE_8, VOICE_9, VOICE_10,
    VOICE_11, VOICE_12, VOICE_13, VOICE_14, VOICE_15, VOICE_16, VOICE_17, VOICE_18, VOICE_19, VOICE_20,
    VOICE_21, VOICE_22, VOICE_23, VOICE_24, VOICE_25, VOICE_26, VOICE_27, VOICE_28, VOICE_29, VOICE_30,
    VOICE_31, VOICE_32, VOICE_33, VOICE_34, VOICE_35, VOICE_36, VOICE_37, VOICE_38, VOICE_39, VOICE_40,
    VOICE_41, VOICE_42, VOICE_43, VOICE_44, VOICE_45, VOICE_46,
  };
  static constexpr int32_t kEffectCount = 8;
  static constexpr int32_t kVoiceCount = 46;
  // How long a one-shot's object lives, whatever the clip's length.
  static constexpr float kSoundLifetime = 2.f;

  // With sound on: a new object with an audio source plays the clip of `sound` once at
  // `volume` and `pitch`, and is destroyed 2 s later (cutting a longer clip short).
  void PlaySound(Sound sound, float pitch, float volume);

  // The clip of `sound`; null for a value outside the catalogue or a missing file.
  std::shared_ptr<platform::AudioClip> GetAudioClipByEnum(Sound sound) const;
  // Loads "Sounds/Voice/<key>" when `isVoice`, else "Sounds/<key>".
  std::shared_ptr<platform::AudioClip> GetAudioClipByKey(std::string_view key, bool isVoice) const;
  // "classic-shot" ... "soldier-impact", "voice-1" ... "voice-46"; empty outside the catalogue.
  static std::string ClipName(Sound sound);

 protected:
  void Awake() override;

 private:
  platform::Ref<platform::AudioSource> _audioSource;  // the manager's own source; playback does not use it
};

}  // namespace game
