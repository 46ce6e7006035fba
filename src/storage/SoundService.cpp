/*
 * Reads and flips the two stored switches, and lets them decide whether playback and vibration
 * happen. No state is cached here: each check asks the preference store, so a change counts from
 * the next call.
 */
#include "storage/SoundService.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "storage/PreferenceService.h"

namespace Tambrel::Sound {

using Tambrel::Storage::PreferenceService;

bool SoundService::GetStateSound() { return PreferenceService::Get<bool>(SOUND_KEY, true); }
void SoundService::SetStateSound(bool state) { PreferenceService::Set<bool>(SOUND_KEY, state); }
bool SoundService::GetStateVibrate() { return PreferenceService::Get<bool>(VIBRATE_KEY, true); }
void SoundService::SetStateVibrate(bool state) { PreferenceService::Set<bool>(VIBRATE_KEY, state); }

void SoundService::EnableOrDisableSound(const std::function<void(bool)>& onChange) {
  // The new state is stored before the callback runs, so a callback that calls GetStateSound reads
  // the value it was given.
  const bool state = !GetStateSound();
  SetStateSound(state);
  if (onChange) onChange(state);
}

void SoundService::EnableOrDisableVibrate() { SetStateVibrate(!GetStateVibrate()); }

void SoundService::PlaySound(std::shared_ptr<platform::AudioClip> audioClip) {
  // A static method has no scene of its own, so without a current engine there is nowhere to play.
  if (!GetStateSound() || !audioClip || !platform::Engine::HasCurrent()) return;
  platform::Scene& scene = platform::Engine::Current().scene();
  platform::GameObject& object = scene.CreateObject("Sound");
  // Read before the move below, after which audioClip may no longer hold the clip.
  const float length = audioClip->length();
  object.AddComponent<platform::AudioSource>().PlayOneShot(std::move(audioClip));
  // Gone once the clip has played, so repeated calls do not pile up objects.
  scene.Destroy(object, length);
}

void SoundService::Vibrate() {
  if (GetStateVibrate()) platform::Haptics::Vibrate();
}

}  // namespace Tambrel::Sound
