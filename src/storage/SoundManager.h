#pragma once
// The player of the game's catalogue of sounds (storage/Sound.h): each `Sound` names a
// clip loaded by resource path, the effects from "Sounds/", the radio voices from
// "Sounds/Voice/". One-shots play on objects of their own, so overlapping sounds never
// cut each other off.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/LevelCollaborators.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "storage/Sound.h"

namespace game {

class SoundManager : public platform::Component, public ISoundManager {
 public:
  using Sound = game::Sound;
  static constexpr int32_t kEffectCount = 8;
  static constexpr int32_t kVoiceCount = 46;
  // How long a one-shot's object lives, whatever the clip's length.
  static constexpr float kSoundLifetime = 2.f;

  // With sound on: a new object with an audio source plays the clip of `sound` once at
  // `volume` and `pitch`, and is destroyed 2 s later (cutting a longer clip short).
  void PlaySound(Sound sound, float pitch, float volume) override;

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
