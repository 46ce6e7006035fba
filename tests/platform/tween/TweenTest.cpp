/*
 * Checks single tweens: when the start value is read, delay, easing, loops, kill and complete, and
 * the time scale. The usual path is to make a tween from a getter, a setter and an end value,
 * chain its settings, run frames with Play, and compare the value and the counts kept by
 * callbacks. Further tests change things in the middle of a frame, from components or from a
 * tween's own callbacks, and use the manager's active count to see that nothing is left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TweenFixture.h"
#include "platform/tween/TweenManager.h"

using platform::Ease;
using platform::Engine;
using platform::GameObject;
using platform::LoopType;
using platform::Time;
using platform::TweenHandle;
namespace Tweens = platform::Tweens;

// Named for what it tests: ctest -R Tween runs these.
using Tween = test::TweenFixture;

TEST_F(Tween, FloatTweenFollowsTheDefaultEaseAndReadsItsStartWhenItStarts) {
  TweenHandle tween = TweenValue(10.f, 1.f);
  value = 2.f;  // the start is read when the tween starts, not when it is made
  Play(0.5f);
  // Had the start been read when the tween was made, it would be 0 and this would be 7.5 rather
  // than 8.
  EXPECT_NEAR(value, 2.f + 8.f * 0.75f, 1e-4f);  // out-quad at half way
  Play(0.5f);
  EXPECT_FLOAT_EQ(value, 10.f);
  EXPECT_FALSE(tween->IsActive());
}

TEST_F(Tween, DelayWaitsOnceThenStartsAndCallbacksRunInOrder) {
  std::vector<std::string> calls;
  int updates = 0;
  TweenHandle tween = TweenValue(4.f, 0.5f)
                          ->SetDelay(0.25f)
                          ->SetEase(Ease::Linear)
                          ->OnStart([&] { calls.push_back("start"); })
                          ->OnUpdate([&] { ++updates; })
                          ->OnComplete([&] { calls.push_back("complete"); });
  Play(0.25f - test::kFrame);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(updates, 0);
  value = 1.f;  // moved during the delay: the tween starts from here
  // The first of these 17 frames ends the delay, and the other 16 cover half of the 0.5 s, so the
  // value is half way from 1 to 4.
  Play(test::kFrame + 0.25f);
  EXPECT_EQ(calls, std::vector<std::string>{"start"});
  EXPECT_NEAR(value, 2.5f, 1e-4f);
  Play(1.f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
  EXPECT_FLOAT_EQ(value, 4.f);
  EXPECT_EQ(updates, 33);  // the start frame and 32 more
}

TEST_F(Tween, LoopKinds) {
  struct Case {
    LoopType type;
    float atQuarter, atOneAndQuarter, atOneAndThreeQuarters, atEnd;
  };
  // 0 -> 4 over 1 s, linear, two loops.
  const Case cases[] = {
      {LoopType::Restart, 1.f, 1.f, 3.f, 4.f},
      {LoopType::Yoyo, 1.f, 3.f, 1.f, 0.f},
      {LoopType::Incremental, 1.f, 5.f, 7.f, 8.f},
  };
  // A quarter into the second loop, Restart is back at 1, Yoyo has come down from 4 to 3, and
  // Incremental has added 1 to the 4 it ended the first loop on.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Each tween reads its start from value, which the case before left at its own end.
    value = 0.f;
    int completions = 0;
    TweenHandle tween =
        TweenValue(4.f, 1.f)->SetEase(Ease::Linear)->SetLoops(2, c.type)->OnComplete([&] { ++completions; });
    Play(0.25f);
    EXPECT_NEAR(value, c.atQuarter, 1e-4f);
    Play(1.f);
    EXPECT_NEAR(value, c.atOneAndQuarter, 1e-4f);
    EXPECT_EQ(tween->CompletedLoops(), 1);
    Play(0.5f);
    EXPECT_NEAR(value, c.atOneAndThreeQuarters, 1e-4f);
    // Only 0.25 s is left, so the extra frames also show that the value stays at the end and
    // OnComplete runs once.
    Play(1.f);
    EXPECT_FLOAT_EQ(value, c.atEnd);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween->IsActive());
  }
}

TEST_F(Tween, InfiniteLoopsNeverCompleteAndKillingWithCompleteLeavesThemWhereTheyAre) {
  bool completed = false;
  TweenHandle tween = TweenValue(1.f, 0.5f)
                          ->SetEase(Ease::Linear)
                          ->SetLoops(-1, LoopType::Yoyo)
                          ->OnComplete([&] { completed = true; });
  Play(10.25f);  // twenty legs and a half: on the way out again
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  EXPECT_TRUE(tween->IsPlaying());
  EXPECT_EQ(tween->CompletedLoops(), 20);
  // An endless tween has no end to jump to, so even Kill with true only stops it; it still counts
  // as one killed.
  EXPECT_EQ(Tweens::Kill(object, true), 1);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(tween->IsActive());
}

TEST_F(Tween, KillWithoutCompletingStopsWhereItIsAndWithCompletingJumpsToTheEnd) {
  float other = 0.f;
  int completions = 0;
  TweenValue(8.f, 1.f)->SetEase(Ease::Linear)->OnComplete([&] { ++completions; });
  GameObject& second = engine.scene().CreateObject("Second");
  Tweens::To<float>(second, [&] { return other; }, [&](float v) { other = v; }, 8.f, 1.f)
      ->SetEase(Ease::Linear)
      ->OnComplete([&] { ++completions; });
  Play(0.5f);
  EXPECT_EQ(Tweens::Kill(object), 1);
  EXPECT_EQ(Tweens::Kill(second, true), 1);
  EXPECT_NEAR(value, 4.f, 1e-4f);
  EXPECT_FLOAT_EQ(other, 8.f);
  EXPECT_EQ(completions, 1);  // only the completed one
  Play(1.f);
  EXPECT_NEAR(value, 4.f, 1e-4f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens::Kill(object), 0);
  EXPECT_FALSE(Tweens::IsTweening(second));
}

TEST_F(Tween, CompleteOfADelayedTweenSetsTheEndValueAndCallsBackOnce) {
  int starts = 0, completions = 0;
  TweenHandle tween =
      TweenValue(3.f, 1.f)->SetDelay(5.f)->OnStart([&] { ++starts; })->OnComplete([&] { ++completions; });
  Play(0.5f);
  // The tween is still in its delay. The first call sets the end value and finishes it; the two
  // after it find it finished and must not call back again.
  tween->Complete();
  tween->Complete();
  tween->Kill(true);
  EXPECT_FLOAT_EQ(value, 3.f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(starts, 0);  // the jump runs no callbacks on the way
  EXPECT_FALSE(tween->IsActive());
}

TEST_F(Tween, TimeScaleZeroFreezesScaledTweensButNotRealTimeOnes) {
  float realtime = 0.f;
  TweenValue(1.f, 1.f)->SetEase(Ease::Linear);
  Tweens::To<float>(object, [&] { return realtime; }, [&](float v) { realtime = v; }, 1.f, 1.f)
      ->SetEase(Ease::Linear)
      ->SetUpdate(true);
  Play(0.25f);
  Time::SetTimeScale(0.f);
  Play(0.5f);
  EXPECT_NEAR(value, 0.25f, 1e-4f);
  EXPECT_NEAR(realtime, 0.75f, 1e-4f);
  Time::SetTimeScale(0.5f);
  // Half a second of real time at scale 0.5 is 0.25 s of game time, which takes value from 0.25 to
  // 0.5.
  Play(0.5f);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(Tween, ATweenMadeAtTimeScaleZeroWaitsWithoutMoving) {
  Time::SetTimeScale(0.f);
  int updates = 0;
  TweenValue(1.f, 1.f)->OnUpdate([&] { ++updates; });
  Play(1.f);
  EXPECT_EQ(value, 0.f);
  // Allows one update at time zero, but not one for each of the 64 frames that pass.
  EXPECT_LE(updates, 1);
}

namespace {
class Gauge : public platform::Component {
 public:
  float level = 0.f;
};

// Destroys an object from its per-frame hook at a chosen frame, before the tweens run.
class Destroyer : public platform::Component {
 public:
  GameObject* victim = nullptr;
  int framesLeft = 0;

 protected:
  void Update() override {
    // The counter goes on below 0 after the call, so the destruction is asked for once. A count
    // that starts at 0 would miss it.
    if (victim && --framesLeft == 0) scene().Destroy(*victim);
  }
};
}  // namespace

TEST_F(Tween, DestroyedTargetStopsTheTweenWithoutTouchingIt) {
  GameObject& doomed = engine.scene().CreateObject("Doomed");
  Gauge& gauge = doomed.AddComponent<Gauge>();
  const platform::Ref<Gauge> handle(gauge);
  int writes = 0;
  bool completed = false;
  // The setter reaches into the component: were it called once the gauge is gone, the
  // address sanitizer would stop the test.
  TweenHandle tween = Tweens::To<float>(
                          gauge, [&gauge] { return gauge.level; },
                          [&gauge, &writes](float v) {
                            gauge.level = v;
                            ++writes;
                          },
                          1.f, 1.f)
                          ->OnComplete([&] { completed = true; });
  Destroyer& destroyer = object.AddComponent<Destroyer>();
  destroyer.victim = &doomed;
  destroyer.framesLeft = 10;
  Play(2.f);  // frame 10 asks for the destruction in its per-frame hook
  // Frames 1 to 9 each write once. In frame 10 Destroy is called first, so the tween stops before
  // its setter runs.
  EXPECT_EQ(writes, 9);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_FALSE(completed);
  EXPECT_EQ(engine.GetSystem<platform::TweenManager>().activeCount(), 0);
}

TEST_F(Tween, ACallbackMayKillItsOwnTweenAndStartOthers) {
  // Declared before it is assigned because the update callback captures it by reference and reads
  // it only once frames run.
  TweenHandle first;
  int secondCompletions = 0;
  bool firstCompleted = false;
  first = TweenValue(1.f, 1.f)
              ->OnUpdate([&] {
                if (value < 0.5f) return;
                // Kill(true) sets value to 1 and ends the first tween, so this callback does not
                // come back to start another; the new one goes from 1 to -1.
                first->Kill(true);  // completing from inside its own update
                TweenValue(-1.f, 0.25f)->OnComplete([&] { ++secondCompletions; });
              })
              ->OnComplete([&] { firstCompleted = true; });
  Play(2.f);
  EXPECT_TRUE(firstCompleted);
  EXPECT_EQ(secondCompletions, 1);
  EXPECT_FLOAT_EQ(value, -1.f);
}

TEST_F(Tween, KillingFromItsOwnUpdateSkipsOnComplete) {
  bool completed = false;
  TweenHandle tween;
  tween = TweenValue(1.f, 0.1f)->OnUpdate([&] { tween->Kill(); })->OnComplete([&] { completed = true; });
  Play(1.f);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(tween->IsActive());
}

TEST_F(Tween, IntegerTweenRoundsAndEndsOnItsValue) {
  int percent = 0;
  std::vector<int> seen;
  Tweens::To<int>(object, [&] { return percent; }, [&](int v) { percent = v; }, 73, 1.f)
      ->OnUpdate([&] { seen.push_back(percent); });
  Play(1.f);
  EXPECT_EQ(percent, 73);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), 73);
}

TEST_F(Tween, RelativeEndIsAnOffsetFromTheStart) {
  value = 5.f;
  TweenValue(-2.f, 0.5f)->SetRelative();
  Play(1.f);
  EXPECT_FLOAT_EQ(value, 3.f);
}

namespace {
// Kills its tween of `value` and starts a new one every frame, as an aim that rests on
// a target does with the scope's zoom.
class Chaser : public platform::Component {
 public:
  float value = 60.f;

 protected:
  void Update() override {
    Tweens::Kill(*this);
    // A new tween must already move in its first frame, or value would stay at 60. One frame of 32
    // covers about 6 percent of the remaining distance under the default ease, so 32 restarts
    // bring it near 25 without reaching 20.
    Tweens::To<float>(*this, [this] { return value; }, [this](float v) { value = v; }, 20.f, 0.5f);
  }
};
}  // namespace

TEST_F(Tween, ATweenRestartedEveryFrameStillClosesIn) {
  Chaser& chaser = object.AddComponent<Chaser>();
  Play(0.5f);
  EXPECT_LT(chaser.value, 40.f);
  EXPECT_GT(chaser.value, 20.f);
  EXPECT_EQ(engine.GetSystem<platform::TweenManager>().activeCount(), 1);
}

TEST_F(Tween, LeavingTheSceneKillsEveryTween) {
  auto counter = std::make_shared<int>(0);
  // The setter holds its own copy of the shared pointer, so the use count tells whether the
  // tween's lambdas still exist.
  Tweens::To<float>([] { return 0.f; }, [counter](float) { ++*counter; }, 1.f, 10.f);
  Play(0.25f);
  const int before = *counter;
  engine.ActivateScene(std::make_unique<platform::Scene>("Next"));
  Play(0.25f);
  EXPECT_EQ(*counter, before);
  EXPECT_EQ(counter.use_count(), 1);  // the dead tween let go of its setter
}

TEST_F(Tween, BadDurationsAndDelaysReadAsNone) {
  TweenValue(2.f, -1.f);
  Tweens::To<float>(object, [] { return 0.f; }, [](float) {}, 1.f, std::numeric_limits<float>::quiet_NaN())
      ->SetDelay(std::numeric_limits<float>::infinity());
  // A single frame is enough for both: the negative and NaN durations and the infinite delay count
  // as 0.
  Play(test::kFrame);
  EXPECT_FLOAT_EQ(value, 2.f);
  EXPECT_EQ(engine.GetSystem<platform::TweenManager>().activeCount(), 0);
}

TEST_F(Tween, ACallbackMayKillTweensThatPlayLaterInTheSameFrame) {
  float other = 0.f;
  GameObject& second = engine.scene().CreateObject("Second");
  TweenValue(1.f, 0.25f)->OnComplete([&] {
    Tweens::Kill(second);
    Tweens::KillAll();
  });
  // These eight are made after the killing tween, and its callback in frame 16 removes them while
  // the manager is still working through that frame.
  for (int i = 0; i < 8; ++i)
    Tweens::To<float>(second, [&] { return other; }, [&](float v) { other = v; }, 1.f, 1.f);
  Play(0.25f);
  const float stopped = other;
  Play(0.5f);
  EXPECT_FLOAT_EQ(other, stopped);
  EXPECT_EQ(engine.GetSystem<platform::TweenManager>().activeCount(), 0);
}
