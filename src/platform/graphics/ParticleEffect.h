#pragma once
// A short burst of billboards (blood, impact dust, muzzle flash, explosion): the renderer
// scatters `count` quads of `size` and `color` from the object's position, each flying
// outwards at `speed` and fading over `lifetime` seconds. A looping effect restarts its
// burst every `lifetime`; a one-shot one stops drawing when it has run out (the code that
// made it destroys the object). Time is scaled game time, so a pause freezes it.
// Scene settings: "color", "size", "count", "lifetime", "speed", "looping", "playOnAwake".
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class ParticleEffect : public Component {
 public:
  Color color = Color::White();
  float size = 0.2f;
  int count = 12;
  float lifetime = 1.f;
  float speed = 1.f;
  bool looping = false;
  bool playOnAwake = true;

  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds into the current burst, for the renderer.
  float time() const { return time_; }
  // 0 at the start of the burst, 1 at its end.
  float normalizedTime() const { return lifetime > 0.f ? Clamp01(time_ / lifetime) : 1.f; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  float time_ = 0.f;
  bool playing_ = false;
};

}  // namespace platform
