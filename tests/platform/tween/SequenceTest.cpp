/*
 * Checks how a sequence lays out its children in time and plays them. A typical test builds a
 * timeline from float tweens, callbacks and pauses, steps the engine with Play, and compares the
 * floats with hand-computed values at chosen moments. The helpers on the test class make linear
 * tweens, so a value read part way is a plain proportion. Later tests cover loops, killing, lost
 * targets, refused children and time scale.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TweenFixture.h"

using platform::Ease;
using platform::GameObject;
using platform::LoopType;
using platform::SequenceHandle;
using platform::Time;
using platform::TweenHandle;
namespace Tweens = platform::Tweens;

namespace {

class TweenSequence : public test::TweenFixture {
 protected:
  // A linear tween of `slot` from its value when reached to `end`, tied to the fixture's
  // object unless another target is given.
  TweenHandle Linear(float& slot, float end, float seconds, const platform::Object* target = nullptr) {
    // Both lambdas hold a reference to the slot, so the float must outlive the frames in which the
    // tween plays.
    return Tweens::To<float>(
               target ? *target : object, [&slot] { return slot; }, [&slot](float v) { slot = v; }, end, seconds)
        ->SetEase(Ease::Linear);
  }
  // The same, noting when it starts and completes in game time.
  TweenHandle Timed(const std::string& name, float& slot, float seconds) {
    return Linear(slot, 1.f, seconds)
        ->OnStart([this, name] { starts[name] = Time::time(); })
        ->OnComplete([this, name] { ends[name] = Time::time(); });
  }

  // Filled by the callbacks in Timed, by child name. Looking up a name that was never noted gives
  // 0, which matches none of the expected times, so a callback that did not run fails the test.
  std::map<std::string, float> starts, ends;
};

}  // namespace

TEST_F(TweenSequence, AppendInsertJoinPrependAndIntervalsPlaceChildrenInTime) {
  float a = 0, b = 0, c = 0, d = 0;
  float calledAt = -1.f;
  // A runs 0 to 1, B 0.25 to 0.75, and C 0.25 to 2.25, so the pause after C ends at 2.75 and the
  // callback sits there. The two prepends then shift all of it by 0.5 and 0.25: A begins at 0.75,
  // B and C at 1, and the callback lands on 3.5.
  SequenceHandle s = Tweens::Sequence()
                         ->Append(Timed("A", a, 1.f))          // A at 0
                         ->Insert(0.25f, Timed("B", b, 0.5f))  // B at 0.25
                         ->Join(Timed("C", c, 2.f))            // C alongside B
                         ->AppendInterval(0.5f)                // 2.75 long
                         ->AppendCallback([&] { calledAt = Time::time(); })
                         ->PrependInterval(0.5f)  // everything 0.5 later
                         ->Prepend(Timed("D", d, 0.25f));
  EXPECT_FLOAT_EQ(s->Duration(), 3.5f);
  const std::map<std::string, std::pair<float, float>> expected = {
      {"D", {0.f, 0.25f}}, {"A", {0.75f, 1.75f}}, {"B", {1.f, 1.5f}}, {"C", {1.f, 3.f}}};

  Play(1.25f);
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_NEAR(b, 0.5f, 1e-4f);
  EXPECT_NEAR(c, 0.125f, 1e-4f);
  EXPECT_FLOAT_EQ(d, 1.f);
  Play(2.5f);
  for (const auto& [name, span] : expected) {
    SCOPED_TRACE(name);
    // The first frame shows the timeline one frame in.
    EXPECT_NEAR(starts[name], std::max(span.first, test::kFrame), 1e-4f);
    EXPECT_NEAR(ends[name], span.second, 1e-4f);
  }
  EXPECT_NEAR(calledAt, 3.5f, 1e-4f);
  EXPECT_FALSE(s->IsActive());
  EXPECT_FLOAT_EQ(a + b + c + d, 4.f);
}

TEST_F(TweenSequence, ChildrenReadTheirStartWhenReached) {
  // Two legs on the same value: the second starts where the first ended.
  Tweens::Sequence()->Append(Linear(value, 10.f, 1.f))->Append(Linear(value, 0.f, 1.f));
  // At 1.5 the second leg is half way from 10 to 0. Had it read its start while the sequence was
  // being built, it would run from 0 to 0 and show no motion.
  Play(1.5f);
  EXPECT_NEAR(value, 5.f, 1e-4f);
  Play(0.5f);
  EXPECT_FLOAT_EQ(value, 0.f);
}

TEST_F(TweenSequence, RestartingLoopsRewindAndReplayNestedCallbacks) {
  int loopsBegun = 0, innerCalls = 0;
  float x = 0.f;
  SequenceHandle inner = Tweens::Sequence()->AppendInterval(0.25f)->AppendCallback([&] { ++innerCalls; });
  // One loop is 2 s: the pause to 1.5, then half a second of x. The inner sequence starts at 0 and
  // is over by 0.25, so it adds no length.
  Tweens::Sequence()
      ->InsertCallback(0.f, [&] { ++loopsBegun; })
      ->AppendInterval(1.5f)
      ->Append(Linear(x, 1.f, 0.5f))
      ->Insert(0.f, inner)
      ->SetLoops(-1, LoopType::Restart);
  Play(1.75f);
  EXPECT_NEAR(x, 0.5f, 1e-4f);
  Play(0.1875f);
  EXPECT_NEAR(x, 0.875f, 1e-4f);
  Play(0.5625f);  // 2.5: back in the pause of the second loop, from the start again
  EXPECT_FLOAT_EQ(x, 0.f);
  // Now at 3.75, which is 1.75 into the second loop: x repeats its value from the first, and each
  // callback has run once per loop.
  Play(1.25f);
  EXPECT_NEAR(x, 0.5f, 1e-4f);
  EXPECT_EQ(loopsBegun, 2);
  EXPECT_EQ(innerCalls, 2);
}

TEST_F(TweenSequence, YoyoLoopsPlayTheTimelineBackwards) {
  float first = 0.f, second = 0.f;
  bool completed = false;
  Tweens::Sequence()
      ->Append(Linear(first, 1.f, 1.f))
      ->Append(Linear(second, 1.f, 1.f))
      ->SetLoops(2, LoopType::Yoyo)
      ->OnComplete([&] { completed = true; });
  Play(1.5f);
  EXPECT_FLOAT_EQ(first, 1.f);
  EXPECT_NEAR(second, 0.5f, 1e-4f);
  Play(1.f);  // half a second into the way back
  EXPECT_FLOAT_EQ(first, 1.f);
  EXPECT_NEAR(second, 0.5f, 1e-4f);
  // At 3.5 the way back has 0.5 s of timeline left, so the second leg is at its start again and
  // the first is half undone.
  Play(1.f);
  EXPECT_NEAR(first, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(second, 0.f);
  EXPECT_FALSE(completed);
  Play(0.5f);
  EXPECT_FLOAT_EQ(first, 0.f);
  EXPECT_TRUE(completed);
}

TEST_F(TweenSequence, KillWithAndWithoutCompleting) {
  float a = 0.f, b = 0.f;
  int completions = 0, innerCalls = 0;
  GameObject& owner = engine.scene().CreateObject("Owner");
  SequenceHandle kept = Tweens::Sequence()->Append(Linear(a, 1.f, 1.f))->SetTarget(owner);
  SequenceHandle completed = Tweens::Sequence()
                                 ->Append(Linear(b, 1.f, 1.f))
                                 ->AppendCallback([&] { ++innerCalls; })
                                 ->Append(Linear(b, 3.f, 1.f))
                                 ->OnComplete([&] { ++completions; });
  Play(0.5f);
  kept->Kill();
  completed->Kill(true);
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(b, 3.f);  // the second leg read its start from the first one's end
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(innerCalls, 0);  // the jump to the end runs only the sequence's OnComplete
  Play(1.f);
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenSequence, KillingATargetStopsOnlyItsChildren) {
  GameObject& lamp = engine.scene().CreateObject("Lamp");
  float light = 0.f, body = 0.f;
  bool completed = false;
  Tweens::Sequence()
      ->Append(Linear(light, 1.f, 1.f, &lamp))
      ->Join(Linear(body, 1.f, 1.f))
      ->OnComplete([&] { completed = true; });
  Play(0.5f);
  EXPECT_TRUE(Tweens::IsTweening(lamp));
  EXPECT_EQ(Tweens::Kill(lamp), 1);
  EXPECT_FALSE(Tweens::IsTweening(lamp));
  Play(1.f);
  EXPECT_NEAR(light, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(body, 1.f);
  EXPECT_TRUE(completed);
}

TEST_F(TweenSequence, ADestroyedTargetStopsItsChildAndTheRestPlaysOn) {
  GameObject& doomed = engine.scene().CreateObject("Doomed");
  float gone = 0.f, stays = 0.f;
  Tweens::Sequence()->Append(Linear(gone, 1.f, 1.f, &doomed))->Append(Linear(stays, 1.f, 1.f));
  Play(0.5f);
  // The second leg still starts at 1 s and is done at 2, inside the 2.5 s played. The floats are
  // locals of the test, so they can be read after the object is gone.
  engine.scene().Destroy(doomed);
  Play(2.f);
  EXPECT_NEAR(gone, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(stays, 1.f);
}

TEST_F(TweenSequence, RefusesChildrenThatPlayAlreadyOrWouldHoldItself) {
  float a = 0.f, b = 0.f;
  TweenHandle playing = Linear(a, 1.f, 1.f);
  Play(0.25f);
  SequenceHandle outer = Tweens::Sequence();
  SequenceHandle inner = Tweens::Sequence();
  // The playing tween is turned away, the empty inner sequence adds 0 s and the looping child
  // counts one loop, which makes 1 s in all.
  outer->Append(playing)->Append(inner)->Append(Linear(b, 1.f, 1.f)->SetLoops(-1));
  inner->Append(outer);  // would contain itself
  outer->Append(outer);
  EXPECT_FALSE(playing->IsNested());
  EXPECT_FALSE(outer->IsNested());
  EXPECT_FLOAT_EQ(outer->Duration(), 1.f);  // the endless child plays once inside
  Play(1.f);
  EXPECT_FLOAT_EQ(a, 1.f);  // went on by itself
  EXPECT_FLOAT_EQ(b, 1.f);
  EXPECT_FALSE(outer->IsActive());
  // Once playing, a sequence takes nothing more.
  SequenceHandle late = Tweens::Sequence()->AppendInterval(1.f);
  Play(0.25f);
  late->AppendInterval(5.f);
  EXPECT_FLOAT_EQ(late->Duration(), 1.f);
}

TEST_F(TweenSequence, TimeScaleZeroFreezesItAndRealTimeOnesRunOn) {
  float scaled = 0.f, realtime = 0.f;
  int calls = 0;
  Tweens::Sequence()->AppendInterval(0.5f)->AppendCallback([&] { ++calls; })->Append(Linear(scaled, 1.f, 1.f));
  Tweens::Sequence()->Append(Linear(realtime, 1.f, 1.f))->SetUpdate(true);
  Time::SetTimeScale(0.f);
  Play(2.f);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(scaled, 0.f);
  EXPECT_FLOAT_EQ(realtime, 1.f);
  Time::SetTimeScale(1.f);
  // Of this second the pause takes 0.5 s, and the tween gets the other half; none of the frozen 2
  // s counts.
  Play(1.f);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(scaled, 0.5f, 1e-4f);
}
