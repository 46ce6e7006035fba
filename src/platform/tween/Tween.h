#pragma once
// A tween: something that changes over time once started, with a delay, an ease, loops
// and callbacks. Tweens are held by `TweenHandle` (a shared pointer); the setters are
// chainable:
//
//   DOMove(transform, target, 0.5f)->SetEase(Ease::OutBack)->SetDelay(0.2f)
//       ->OnComplete([this] { Arrived(); });
//
// A tween plays by itself from the frame it is made (the `TweenManager` advances it after
// the delayed tasks of every frame), on scaled game time unless `SetUpdate(true)`. Once it
// completes, or is killed, it is inactive for good. A tween added to a `Sequence` is driven
// by the sequence instead.
//
// Callbacks may kill tweens (this one too), start new ones and destroy objects. A tween
// whose target (`SetTarget`) has been destroyed stops silently without calling its setter.
#include <functional>
#include <limits>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace platform {

class Tween;
class Sequence;
class TweenManager;
using TweenHandle = std::shared_ptr<Tween>;
using TweenCallback = std::function<void()>;

enum class LoopType {
  Restart,      // each loop starts over from the start value
  Yoyo,         // back and forth; each leg is one loop
  Incremental,  // each loop carries on from the end of the last, adding the difference
};

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  static constexpr int kInfiniteLoops = -1;

  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  TweenHandle SetEase(Ease ease);
  // Seconds to wait before starting; waited once, not before every loop.
  TweenHandle SetDelay(float seconds);
  // `count` loops in all (-1 = forever; 0 reads as 1).
  TweenHandle SetLoops(int count, LoopType type = LoopType::Restart);
  // After the last loop; never for infinite loops, never for killed tweens.
  TweenHandle OnComplete(TweenCallback callback);
  // After every change of value.
  TweenHandle OnUpdate(TweenCallback callback);
  // Once, when the delay is over and before the first change of value.
  TweenHandle OnStart(TweenCallback callback);
  // True: advances on real time, so a time scale of 0 does not stop it.
  TweenHandle SetUpdate(bool realtime);
  // Ties the tween to an object: destroying the object stops it, and KillTweensOf finds it.
  TweenHandle SetTarget(const Object& target);
  // The end value is read as an offset from the start value.
  TweenHandle SetRelative(bool relative = true);

  // Stops for good. With `complete`, first jumps to the end (end value set, OnComplete
  // run); that part is skipped for infinite loops, which have no end.
  void Kill(bool complete = false);
  // Jumps to the end, runs OnComplete and stops. Does nothing for infinite loops or inside
  // a sequence (the sequence decides its children's time).
  void Complete();
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && !paused_ && !IsComplete(); }
  bool IsComplete() const { return completeFired_; }
  bool IsNested() const { return nested_; }
  bool IsRealtime() const { return realtime_; }
  bool HasTarget(const Object& target) const;

  float Delay() const { return delay_; }
  int Loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  Ease ease() const { return ease_; }
  int CompletedLoops() const;
  // One loop, or every loop (infinity for infinite loops). The delay is not included.
  float Duration(bool includeLoops = true) const;
  // Time played since the delay ended, over every loop or within the current one.
  float Elapsed(bool includeLoops = true) const;

 protected:
  explicit Tween(float duration, Ease ease);

  // Called once, when the delay is over: value tweens read their start value here.
  virtual void Startup() {}
  // Shows the state `fraction` (0..1, not yet eased) through loop `loop`.
  virtual void Render(int loop, float fraction, bool fireCallbacks) = 0;
  virtual float LoopDuration() const { return duration_; }
  // The tween has just been killed (sequences kill their children with them).
  virtual void Killed() {}
  // Progress through a loop as the value sees it: backwards on the return legs of a yoyo.
  float DirectedFraction(int loop, float fraction) const;

  float duration_ = 0.f;
  bool relative_ = false;

 private:
  friend class TweenManager;
  friend class Sequence;

  int EffectiveLoops() const;
  float FullDuration() const { return LoopDuration() * static_cast<float>(EffectiveLoops()); }
  // The target is gone, or is being destroyed this frame: the tween must not touch it.
  bool TargetLost() const;
  // Moves to `position` seconds after the tween was started (delay included) and renders.
  void GotoPosition(float position, bool fireCallbacks);
  // The manager's step: `seconds` more of play; kills the tween once it has completed.
  void Advance(float seconds);
  void MarkKilled();
  // Jumps to the end without the callbacks on the way, runs OnComplete and stops.
  void Finish();
  void Fire(const TweenCallback& callback) const;

  Ease ease_;
  float delay_ = 0.f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool realtime_ = false;
  bool paused_ = false;
  bool killed_ = false;
  bool started_ = false;
  bool rendered_ = false;
  bool completeFired_ = false;
  bool nested_ = false;
  bool hasTarget_ = false;
  float position_ = 0.f;  // seconds since made, delay included
  std::weak_ptr<Object> target_;
  std::weak_ptr<Tween> parent_;
  TweenCallback onComplete_;
  TweenCallback onUpdate_;
  TweenCallback onStart_;
};

}  // namespace platform
