#pragma once
// The engine system that plays every tween of the running engine. It advances them after
// the delayed tasks of each frame: scaled tweens by the scaled frame time (so a time
// scale of 0 freezes them), real-time ones by the unscaled frame time.
//
// A tween made during a frame before the tweens run (in a per-frame hook, a task) plays
// its first step in that same frame; one made while the tweens run (in a tween callback)
// or later in the frame starts on the next frame. Leaving a scene kills every tween, as
// their targets and the objects their callbacks reach go with it.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

namespace platform {

class TweenManager final : public EngineSystem {
 public:
  // Starts playing `tween` (sequences take their children off the list themselves).
  void Add(const TweenHandle& tween);
  // Kills the tweens whose target is `target`, those inside sequences too; with
  // `complete` they first jump to their end. Returns how many were killed.
  int Kill(const Object& target, bool complete);
  int KillAll(bool complete);
  // True while a tween of `target` is alive (playing, paused or waiting out its delay).
  bool IsTweening(const Object& target) const;
  // Tweens alive and played by the manager itself (sequences count once).
  int activeCount() const;

  void AfterTasks() override;
  void SceneUnloading(Scene& scene) override;

 private:
  void DropFinished();

  std::vector<TweenHandle> tweens_;
  bool advancing_ = false;  // AfterTasks is walking tweens_
  std::vector<TweenHandle> killSnapshot_;
  bool killing_ = false;  // Kill is walking killSnapshot_
};

}  // namespace platform
