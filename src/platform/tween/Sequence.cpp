/*
 * Plays child tweens and callbacks placed on one timeline, kept as entries sorted by start time.
 * The building calls place entries and stretch length_; once the sequence is locked, or when a
 * tween is not acceptable, they change nothing and still return the sequence. In play, Render
 * settles any change of loop, eases the fraction into a time and lets MoveTo carry the entries
 * from time_ to it. Callbacks can kill the sequence midway, so the loops test killed_ again and
 * again.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/TweenManager.h"

namespace platform {
namespace {
// NaN, infinity and negative times all become 0, so they cannot upset the sorted order or the
// length.
float SanitiseSeconds(float seconds) { return std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f; }
// Loops crossed within one step beyond this are skipped instead of replayed one by one.
constexpr int kMaximumReplayedLoops = 64;
}  // namespace

Sequence::Sequence() : Tween(0.f, Ease::Linear) {}

// Must be owned by a shared pointer, since Place hands children a weak link to it. Without a
// current engine it is made all the same but joins no manager.
SequenceHandle Sequence::Create() {
  auto sequence = std::make_shared<Sequence>();
  if (Engine::HasCurrent()) Engine::Current().GetSystem<TweenManager>().Add(sequence);
  return sequence;
}

bool Sequence::Accepts(const TweenHandle& tween) const {
  if (!tween || Locked() || tween.get() == this) return false;
  // A tween has one parent at most, and one that has started or been killed can no longer be
  // placed.
  if (tween->nested_ || tween->started_ || tween->killed_) return false;
  // A sequence cannot end up inside itself, however deep.
  for (auto parent = parent_.lock(); parent; parent = parent->parent_.lock())
    if (parent == tween) return false;
  return true;
}

void Sequence::Place(float at, const TweenHandle& tween) {
  tween->nested_ = true;
  tween->parent_ = weak_from_this();
  tween->position_ = 0.f;
  // A negative loop count becomes a single pass, before Span is taken for the length.
  if (tween->loops_ < 0) tween->loops_ = 1;
  // upper_bound puts an entry after those with the same time, so equal times keep the order they
  // were placed in.
  const auto later = std::upper_bound(entries_.begin(), entries_.end(), at,
                                      [](float t, const Entry& e) { return t < e.at; });
  entries_.insert(later, Entry{at, tween, nullptr});
  length_ = std::max(length_, at + Span(*tween));
  lastPlacedAt_ = at;
}

// Leaves lastPlacedAt_ alone, so Join lines up with the last tween, not the callback. After
// appending tweens of 1 s and 2 s and then a callback at 3, a joined tween starts at 1.
void Sequence::PlaceCallback(float at, TweenCallback callback) {
  const auto later = std::upper_bound(entries_.begin(), entries_.end(), at,
                                      [](float t, const Entry& e) { return t < e.at; });
  entries_.insert(later, Entry{at, nullptr, std::move(callback)});
  length_ = std::max(length_, at);
}

// Moving every entry by the same amount keeps them sorted.
void Sequence::ShiftAll(float seconds) {
  for (Entry& entry : entries_) entry.at += seconds;
  length_ += seconds;
  lastPlacedAt_ += seconds;
}

SequenceHandle Sequence::Append(const TweenHandle& tween) {
  if (Accepts(tween)) Place(length_, tween);
  return self();
}

SequenceHandle Sequence::Prepend(const TweenHandle& tween) {
  if (!Accepts(tween)) return self();
  ShiftAll(Span(*tween));
  Place(0.f, tween);
  return self();
}

SequenceHandle Sequence::Insert(float atSeconds, const TweenHandle& tween) {
  if (Accepts(tween)) Place(SanitiseSeconds(atSeconds), tween);
  return self();
}

SequenceHandle Sequence::Join(const TweenHandle& tween) {
  if (Accepts(tween)) Place(lastPlacedAt_, tween);
  return self();
}

SequenceHandle Sequence::AppendInterval(float seconds) {
  if (!Locked()) length_ += SanitiseSeconds(seconds);
  return self();
}

SequenceHandle Sequence::PrependInterval(float seconds) {
  if (!Locked()) ShiftAll(SanitiseSeconds(seconds));
  return self();
}

SequenceHandle Sequence::AppendCallback(TweenCallback callback) {
  if (!Locked() && callback) PlaceCallback(length_, std::move(callback));
  return self();
}

SequenceHandle Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
  if (!Locked() && callback) PlaceCallback(SanitiseSeconds(atSeconds), std::move(callback));
  return self();
}

int Sequence::KillChildrenOf(const Object& target, bool complete) {
  if (!HasChildOf(target)) return 0;  // the usual answer, without copying the entries
  int killed = 0;
  // The copy also holds the children alive during the loop.
  for (const Entry& entry : std::vector<Entry>(entries_)) {  // completing runs callbacks
    const TweenHandle& child = entry.tween;
    if (!child || child->killed_) continue;
    // A nested sequence that has the target itself counts as one; its children are counted only
    // when it does not.
    if (child->HasTarget(target)) {
      if (complete) child->Finish();
      child->MarkKilled();
      ++killed;
    } else if (auto* nested = dynamic_cast<Sequence*>(child.get())) {
      killed += nested->KillChildrenOf(target, complete);
    }
  }
  return killed;
}

bool Sequence::HasChildOf(const Object& target) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    if (!entry.tween || entry.tween->killed_) return false;
    if (entry.tween->HasTarget(target)) return true;
    const auto* nested = dynamic_cast<const Sequence*>(entry.tween.get());
    return nested && nested->HasChildOf(target);
  });
}

void Sequence::Killed() {
  for (const Entry& entry : entries_)
    if (entry.tween) entry.tween->MarkKilled();
}

void Sequence::Render(int loop, float fraction, bool fireCallbacks) {
  if (loop != loop_) EnterLoop(loop, fireCallbacks);
  if (killed_) return;
  const float eased = Evaluate(ease(), DirectedFraction(loop, fraction));
  // Back and Elastic eases leave [0, 1], so the time is held within the timeline.
  MoveTo(std::clamp(eased * length_, 0.f, length_), fireCallbacks);
}

void Sequence::EnterLoop(int loop, bool fireCallbacks) {
  if (loop_ < 0 || loop < loop_) {  // the first loop shown, or a rewind from outside
    loop_ = loop;
    return;
  }
  // From loop 2 to 5, loops 2, 3 and 4 are each played to their end. From 0 to 100, or without
  // callbacks, only the current loop is finished, silently, and loop_ jumps to the new one.
  const bool replayEach = fireCallbacks && loop - loop_ <= kMaximumReplayedLoops;
  while (loop_ < loop && !killed_) {
    MoveTo(DirectedFraction(loop_, 1.f) * length_, fireCallbacks && replayEach);
    if (!replayEach) loop_ = loop - 1;
    ++loop_;
    // A yoyo turns round where it stands; the other kinds start the timeline over.
    if (loopType() != LoopType::Yoyo) Rewind();
  }
}

void Sequence::MoveTo(float time, bool fireCallbacks) {
  const float from = time_;
  time_ = time;
  // Equal times count as forward: children are placed again but no callback repeats.
  if (time >= from) {
    MoveForward(from, time, fireCallbacks);
  } else {
    MoveBackward(from, time, fireCallbacks);
  }
}

void Sequence::MoveForward(float from, float to, bool fireCallbacks) {
  // Indexes, not iterators: nothing is added once playing, but a callback may kill us.
  for (size_t i = 0; i < entries_.size() && !killed_; ++i) {
    const Entry& entry = entries_[i];
    if (entry.at > to) break;
    if (entry.callback) {
      // Callbacks fire for times after `from` up to and including `to`, so one at the point where
      // the last step stopped does not fire twice.
      if (entry.at > from && fireCallbacks) Fire(entry.callback);
      continue;
    }
    Tween& child = *entry.tween;
    const float end = entry.at + Span(child);
    // Children that ended before this step are left alone; one ending exactly at `from` is visited
    // again only if its completion has not fired.
    if (child.killed_ || end < from || (end == from && child.completeFired_)) continue;
    child.GotoPosition(to - entry.at, fireCallbacks);
  }
}

void Sequence::MoveBackward(float from, float to, bool fireCallbacks) {
  for (size_t i = entries_.size(); i-- > 0 && !killed_;) {
    const Entry& entry = entries_[i];
    if (entry.at > from) continue;
    if (entry.callback) {
      // The mirror of the forward rule: going from 3 back to 1, a callback at 3 stays quiet and
      // one at 1 fires.
      if (entry.at >= to && entry.at < from && fireCallbacks) Fire(entry.callback);
      continue;
    }
    Tween& child = *entry.tween;
    if (child.killed_ || !child.started_ || entry.at + Span(child) < to) continue;
    // A child that starts after `to` is held at its own start.
    child.GotoPosition(std::max(0.f, to - entry.at), fireCallbacks);
  }
}

// Goes from last to first, so where children animate the same value, the earliest one's start is
// written last.
void Sequence::Rewind() {
  for (size_t i = entries_.size(); i-- > 0 && !killed_;) {
    const TweenHandle& child = entries_[i].tween;
    if (!child || child->killed_ || !child->started_) continue;
    child->GotoPosition(0.f, false);
  }
  ForgetTimeline();
}

// With time_ left at 0 a callback at 0 would fail the test `entry.at > from`; any negative time
// passes it.
void Sequence::ForgetTimeline() {
  // Back before the start, so the callbacks at 0 (nested ones too) run again.
  time_ = -1.f;
  for (const Entry& entry : entries_)
    if (auto* nested = dynamic_cast<Sequence*>(entry.tween.get())) nested->ForgetTimeline();
}

}  // namespace platform
