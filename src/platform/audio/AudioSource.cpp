/*
 * Forwards play and stop requests to the current engine's AudioMixer, which holds the playing
 * voices; the component itself keeps only settings. Volume and pitch are handed over when a voice
 * starts, so changing them later affects only later voices. Without a current engine nothing
 * plays.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {
namespace {

const auto kAudioSourceType = ComponentType<AudioSource>("AudioSource")
                                  .Field("clip", &AudioSource::clip)
                                  .Field("volume", &AudioSource::volume)
                                  .Field("pitch", &AudioSource::pitch)
                                  .Field("playOnAwake", &AudioSource::playOnAwake);

AudioMixer* Mixer() { return Engine::HasCurrent() ? &Engine::Current().GetSystem<AudioMixer>() : nullptr; }

}  // namespace

// Ends all voices of this source, overlapping one-shots included, before the clip starts again.
void AudioSource::Play() {
  Stop();
  PlayOneShot(clip);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  // A volume of 0.8 with a scale of 1.5 gives 1.2, which is clamped to 1.
  if (AudioMixer* mixer = Mixer()) mixer->Play(*this, std::move(oneShot), std::clamp(volume * volumeScale, 0.f, 1.f), pitch);
}

void AudioSource::Stop() {
  // FindSystem: stopping must not bring a mixer into being (nor during engine teardown).
  if (AudioMixer* mixer = Engine::HasCurrent() ? Engine::Current().FindSystem<AudioMixer>() : nullptr) mixer->Stop(*this);
}

bool AudioSource::isPlaying() const {
  const AudioMixer* mixer = Engine::HasCurrent() ? Engine::Current().FindSystem<AudioMixer>() : nullptr;
  return mixer && mixer->IsPlaying(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace platform
