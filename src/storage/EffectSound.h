#pragma once
// A sound that belongs to a template: the crack of a rifle, the thud of a bullet in the
// dirt, the roar of an explosion, a dog's bark. With no cue it sounds once when its object
// is made (an effect template: impacts, explosions, a muzzle flash); with a cue it sounds
// each time the game calls that cue on the body it sits on ("Fire" on a rifle, "Hit" on a
// body a bullet strikes, "Bark" and "Attack" on a dog).
//
// Every sound obeys the player's sound switch and plays on an object of its own, so the
// short life of a flash or the death of a body never cuts it off.
//
// Scene settings: "clip" (a clip under "Sounds/"), "volume" (0..1), "pitch", "cue".
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace game {

class EffectSound : public platform::Component {
 public:
  // The name of the object each sound plays on.
  static constexpr const char* kSoundObjectName = "Sound";

  std::shared_ptr<platform::AudioClip> clip;
  float volume = 1.f;
  float pitch = 1.f;
  std::string cue;

  // Plays the clip once where the object stands, if sound is on.
  void Play() const;

  // Plays every sound with `cue` on `body` and its active children.
  static void PlayCue(const platform::GameObject& body, std::string_view cue);

 protected:
  void Start() override;
};

}  // namespace game
