#pragma once
// A timeline of tweens, callbacks and pauses, played as one tween. Children are placed
// in time (Append after everything so far, Insert at a time, Join alongside the last one
// placed, Prepend before everything) and are driven by the sequence only: its delay,
// loops, ease, pause and kill govern them all. Sequences nest.
//
//   auto s = Tweens::Sequence();
//   s->AppendInterval(1.5f);
//   s->Append(DOLocalMoveX(sweep, endX, 0.65f)->SetEase(Ease::Linear));
//   s->SetLoops(-1, LoopType::Restart);
//
// Children are added before the sequence first plays (the frame it is made); later
// additions are ignored, as are tweens that already play or sit in another sequence
// (a refused tween goes on playing by itself).
// A child's own delay offsets it within the sequence; its infinite loops play once.
// Starting values are read when each child is first reached, not when it is added.
// Finish a sequence before nesting it in another: the outer one takes its length then.
// Incremental loops of a sequence replay it like restarting ones.
// Callbacks run when the timeline passes them, forwards or (on a yoyo's return) back;
// Complete and Kill(true) jump to the end running only the sequence's own OnComplete.
// `Tweens::Kill(target)` reaches the children of a target and leaves the rest playing.
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform {

class Sequence;
using SequenceHandle = std::shared_ptr<Sequence>;

class Sequence final : public Tween {
 public:
  // A new, empty sequence that the running engine's TweenManager plays.
  static SequenceHandle Create();

  SequenceHandle Append(const TweenHandle& tween);
  SequenceHandle Prepend(const TweenHandle& tween);
  SequenceHandle Insert(float atSeconds, const TweenHandle& tween);
  SequenceHandle Join(const TweenHandle& tween);
  SequenceHandle AppendInterval(float seconds);
  SequenceHandle PrependInterval(float seconds);
  SequenceHandle AppendCallback(TweenCallback callback);
  SequenceHandle InsertCallback(float atSeconds, TweenCallback callback);

  // The chainable setters again, keeping the sequence type for more Appends after them.
  SequenceHandle SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
  SequenceHandle SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
  SequenceHandle SetLoops(int count, LoopType type = LoopType::Restart) { return Self(Tween::SetLoops(count, type)); }
  SequenceHandle OnComplete(TweenCallback callback) { return Self(Tween::OnComplete(std::move(callback))); }
  SequenceHandle OnUpdate(TweenCallback callback) { return Self(Tween::OnUpdate(std::move(callback))); }
  SequenceHandle OnStart(TweenCallback callback) { return Self(Tween::OnStart(std::move(callback))); }
  SequenceHandle SetUpdate(bool realtime) { return Self(Tween::SetUpdate(realtime)); }
  SequenceHandle SetTarget(const Object& target) { return Self(Tween::SetTarget(target)); }

  // Kills the children (nested ones included) whose target is `target`; with `complete`
  // each first jumps to its end and runs its OnComplete. Returns how many were killed.
  int KillChildrenOf(const Object& target, bool complete);
  bool HasChildOf(const Object& target) const;
  // The length of one loop of the timeline, in seconds.
  float length() const { return length_; }

  Sequence();  // use Create (or Tweens::Sequence); public for make_shared

 protected:
  void Render(int loop, float fraction, bool fireCallbacks) override;
  float LoopDuration() const override { return length_; }
  void Killed() override;

 private:
  struct Entry {
    float at = 0.f;
    TweenHandle tween;      // or
    TweenCallback callback;
  };

  static SequenceHandle Self(const TweenHandle& handle) { return std::static_pointer_cast<Sequence>(handle); }
  SequenceHandle self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }
  bool Accepts(const TweenHandle& tween) const;
  bool Locked() const { return started_ || killed_; }
  void Place(float at, const TweenHandle& tween);
  void PlaceCallback(float at, TweenCallback callback);
  void ShiftAll(float seconds);
  static float Span(const Tween& tween) { return tween.delay_ + tween.FullDuration(); }

  // Crosses from the loop last shown into `loop`, finishing the loops in between.
  void EnterLoop(int loop, bool fireCallbacks);
  // Moves the timeline from `time_` to `time` within the current loop: forwards it
  // renders the children the span reaches in order and runs the callbacks passed,
  // backwards (a yoyo's return) the same in reverse.
  void MoveTo(float time, bool fireCallbacks);
  void MoveForward(float from, float to, bool fireCallbacks);
  void MoveBackward(float from, float to, bool fireCallbacks);
  // Puts every child back to its start (a restarting loop), so the loop plays anew.
  void Rewind();
  void ForgetTimeline();

  std::vector<Entry> entries_;  // in order of their start time
  float length_ = 0.f;
  float lastPlacedAt_ = 0.f;
  float time_ = -1.f;  // timeline time last rendered; before the start at first
  int loop_ = -1;      // loop last rendered
};

}  // namespace platform
