#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// A non-finite or negative time from a caller reads as none.
float SanitiseSeconds(float seconds) { return std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f; }
}  // namespace

Tween::Tween(float duration, Ease ease) : duration_(SanitiseSeconds(duration)), ease_(ease) {}

TweenHandle Tween::SetEase(Ease ease) {
  ease_ = ease;
  return shared_from_this();
}

TweenHandle Tween::SetDelay(float seconds) {
  delay_ = SanitiseSeconds(seconds);
  return shared_from_this();
}

TweenHandle Tween::SetLoops(int count, LoopType type) {
  // Inside a sequence a loop has to end for the sequence to go on: forever becomes once.
  if (count < 0) count = nested_ ? 1 : kInfiniteLoops;
  loops_ = count == 0 ? 1 : count;
  loopType_ = type;
  return shared_from_this();
}

TweenHandle Tween::OnComplete(TweenCallback callback) {
  onComplete_ = std::move(callback);
  return shared_from_this();
}

TweenHandle Tween::OnUpdate(TweenCallback callback) {
  onUpdate_ = std::move(callback);
  return shared_from_this();
}

TweenHandle Tween::OnStart(TweenCallback callback) {
  onStart_ = std::move(callback);
  return shared_from_this();
}

TweenHandle Tween::SetUpdate(bool realtime) {
  realtime_ = realtime;
  return shared_from_this();
}

TweenHandle Tween::SetTarget(const Object& target) {
  // Objects are always owned by shared pointers (scene objects, components).
  target_ = const_cast<Object&>(target).weak_from_this();
  hasTarget_ = true;
  return shared_from_this();
}

TweenHandle Tween::SetRelative(bool relative) {
  relative_ = relative;
  return shared_from_this();
}

bool Tween::TargetLost() const {
  if (!hasTarget_) return false;
  const std::shared_ptr<Object> target = target_.lock();
  return !target || target->destroyPending();
}

bool Tween::HasTarget(const Object& target) const {
  return hasTarget_ && target_.lock().get() == &target;
}

int Tween::EffectiveLoops() const {
  // A loop that takes no time cannot repeat forever: it completes at once.
  if (loops_ < 0) return LoopDuration() > 0.f ? kInfiniteLoops : 1;
  return loops_;
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return LoopDuration();
  if (EffectiveLoops() < 0) return std::numeric_limits<float>::infinity();
  return FullDuration();
}

float Tween::Elapsed(bool includeLoops) const {
  const float played = std::max(0.f, position_ - delay_);
  if (includeLoops) return played;
  const float loop = LoopDuration();
  if (loop <= 0.f) return 0.f;
  if (IsComplete()) return loop;
  return std::fmod(played, loop);
}

int Tween::CompletedLoops() const {
  const float loop = LoopDuration();
  const float played = std::max(0.f, position_ - delay_);
  if (loop <= 0.f) return IsComplete() ? EffectiveLoops() : 0;
  const int done = static_cast<int>(std::floor(played / loop));
  const int loops = EffectiveLoops();
  return loops < 0 ? done : std::min(done, loops);
}

float Tween::DirectedFraction(int loop, float fraction) const {
  const bool returning = loopType_ == LoopType::Yoyo && loop % 2 == 1;
  return returning ? 1.f - fraction : fraction;
}

void Tween::Fire(const TweenCallback& callback) const {
  if (!callback) return;
  // A callback may replace itself on this tween; run a copy so it outlives that.
  const TweenCallback call = callback;
  call();
}

void Tween::GotoPosition(float position, bool fireCallbacks) {
  if (killed_) return;
  if (TargetLost()) {
    MarkKilled();
    return;
  }
  const int loops = EffectiveLoops();
  const float loopDuration = LoopDuration();
  const float end = delay_ + (loops < 0 ? 0.f : FullDuration());
  position_ = std::max(0.f, loops < 0 ? position : std::min(position, end));
  if (!started_) {
    if (position_ < delay_) return;
    started_ = true;
    Startup();
    if (fireCallbacks) Fire(onStart_);
    if (killed_) return;
  }

  const float played = std::max(0.f, position_ - delay_);
  const bool atEnd = loops >= 0 && position_ >= end;
  int loop = 0;
  float fraction = 1.f;
  if (atEnd) {
    loop = loops - 1;
  } else if (loopDuration > 0.f) {
    loop = static_cast<int>(std::floor(played / loopDuration));
    fraction = std::clamp((played - static_cast<float>(loop) * loopDuration) / loopDuration, 0.f, 1.f);
  }
  Render(loop, fraction, fireCallbacks);
  rendered_ = true;
  if (killed_) return;
  if (fireCallbacks) Fire(onUpdate_);
  if (killed_) return;  // killed from its own OnUpdate: no OnComplete
  if (!atEnd) {
    completeFired_ = false;  // a sequence has rewound it for another loop
    return;
  }
  if (completeFired_) return;
  completeFired_ = true;
  if (fireCallbacks) Fire(onComplete_);
}

void Tween::Advance(float seconds) {
  if (killed_ || paused_ || nested_) return;
  // A stopped clock (time scale 0) changes nothing once the tween has shown its start.
  if (!(seconds > 0.f) && rendered_) return;
  GotoPosition(position_ + seconds, true);
  if (completeFired_) MarkKilled();
}

void Tween::MarkKilled() {
  if (killed_) return;
  killed_ = true;
  Killed();
  // A dead tween never calls back; dropping the callbacks also frees whatever they hold
  // (often a handle to this very tween). A running callback survives: Fire runs a copy.
  onComplete_ = nullptr;
  onUpdate_ = nullptr;
  onStart_ = nullptr;
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  const TweenHandle keepAlive = shared_from_this();
  if (complete && !nested_ && EffectiveLoops() >= 0) Complete();
  MarkKilled();
}

void Tween::Complete() {
  if (nested_) return;
  Finish();
}

void Tween::Finish() {
  if (killed_ || EffectiveLoops() < 0) return;
  const TweenHandle keepAlive = shared_from_this();
  const bool wasComplete = completeFired_;
  // The jump itself runs no callbacks (a sequence's inner ones included); OnComplete does.
  GotoPosition(std::numeric_limits<float>::max(), false);
  if (killed_) return;
  if (!wasComplete && completeFired_) Fire(onComplete_);
  MarkKilled();
}

}  // namespace platform

