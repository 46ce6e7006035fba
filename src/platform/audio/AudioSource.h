#pragma once
// The audio source of a scene object: plays a clip once at a volume and a pitch. Each
// PlayOneShot starts a voice of its own, so overlapping shots do not cut each other off.
// Destroying or disabling the object stops what it plays.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;  // scene setting: the clip Play() plays
  float volume = 1.f;               // 0..1
  float pitch = 1.f;                // playback rate: 2 plays twice as fast and an octave up
  bool playOnAwake = false;         // play `clip` whenever the object becomes active

  void Play();
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.f);
  void Stop();
  bool isPlaying() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace platform
