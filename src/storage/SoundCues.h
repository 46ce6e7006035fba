#pragma once
// A body's sound cues: the sounds its template attaches to a cue ("Fire" on a rifle, "Hit"
// on a body a bullet strikes, "Bark" and "Attack" on a dog). The bodies sound them by
// name and never hold the sounds themselves (EffectSound).
#include <string_view>

namespace platform {
class GameObject;
}

namespace game {

// Plays every sound with `cue` on `body` and its active children, if sound is on.
void PlaySoundCue(const platform::GameObject& body, std::string_view cue);

}  // namespace game
