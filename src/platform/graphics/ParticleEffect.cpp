/*
 * Keeps the clock of a particle burst and draws nothing itself. Awake may call Play, which rewinds
 * and starts the clock; Update then advances it, and isPlaying judges from it whether the burst is
 * still running.
 */
#include "platform/graphics/ParticleEffect.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {
namespace {
const ComponentType<ParticleEffect> kParticleEffectType = ComponentType<ParticleEffect>("ParticleEffect")
                                                              .Field("color", &ParticleEffect::color)
                                                              .Field("size", &ParticleEffect::size)
                                                              .Field("count", &ParticleEffect::count)
                                                              .Field("lifetime", &ParticleEffect::lifetime)
                                                              .Field("speed", &ParticleEffect::speed)
                                                              .Field("looping", &ParticleEffect::looping)
                                                              .Field("playOnAwake", &ParticleEffect::playOnAwake);
}  // namespace

void ParticleEffect::Awake() {
  if (playOnAwake) Play();
}

void ParticleEffect::Play() {
  time_ = 0.f;
  playing_ = true;
}

void ParticleEffect::Stop() { playing_ = false; }

// playing_ stays true until Stop, so a one-shot burst ends through its clock passing lifetime.
bool ParticleEffect::isPlaying() const { return playing_ && (looping || time_ < lifetime); }

void ParticleEffect::Update() {
  if (!playing_) return;
  time_ += Time::deltaTime();
  // The remainder carries over into the next loop: with a lifetime of 1, 1.25 becomes 0.25. A zero
  // lifetime is kept out because fmod by zero gives NaN.
  if (looping && lifetime > 0.f) time_ = std::fmod(time_, lifetime);
}

}  // namespace platform
