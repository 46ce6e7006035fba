/*
 * Plays a template's sounds, either once from Start when the cue is empty or on demand when
 * PlayCue finds a matching cue under a body. Both routes end in Play, which checks the sound
 * switch and builds a temporary object at the component's position.
 */
#include "storage/EffectSound.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"
#include "storage/SoundCues.h"
#include "storage/SoundService.h"

namespace game {
namespace {

const auto kEffectSoundType = platform::ComponentType<EffectSound>("EffectSound")
                                  .Field("clip", &EffectSound::clip)
                                  .Field("volume", &EffectSound::volume)
                                  .Field("pitch", &EffectSound::pitch)
                                  .Field("cue", &EffectSound::cue);

// The sound's object outlives its clip a little, whatever the pitch.
constexpr float kLifetimeMargin = 0.1f;
// Floor for the lifetime's divisor only; the source still gets the raw pitch. At pitch 0 a 2 s
// clip gives 2 / 0.1 + 0.1 = 20.1 s.
constexpr float kLowestPitch = 0.1f;

}  // namespace

void EffectSound::Start() {
  if (cue.empty()) Play();
}

void EffectSound::Play() const {
  if (!clip || !Tambrel::Sound::SoundService::GetStateSound()) return;
  platform::GameObject& object = scene().CreateObject(kSoundObjectName);
  object.transform().SetPosition(transform().position());
  auto& source = object.AddComponent<platform::AudioSource>();
  source.volume = volume;
  source.pitch = pitch;
  source.PlayOneShot(clip);
  const float played = clip->length() / std::max(pitch, kLowestPitch);
  scene().Destroy(object, played + kLifetimeMargin);
}

void EffectSound::PlayCue(const platform::GameObject& body, std::string_view cue) {
  // An empty cue would match the sounds that Start already plays, so it ends here.
  if (cue.empty()) return;
  for (const EffectSound* sound : body.GetComponentsInChildren<EffectSound>())
    if (sound->cue == cue) sound->Play();
}

void PlaySoundCue(const platform::GameObject& body, std::string_view cue) { EffectSound::PlayCue(body, cue); }

}  // namespace game
