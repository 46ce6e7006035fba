/*
 * Checks when delayed and per-frame tasks run and what stops them. A component schedules the task,
 * and nothing happens until the engine steps frames, so each test schedules, runs frames and then
 * looks at what its lambda recorded. Run advances a sixtieth of a second a frame, which makes 30
 * frames half a second.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using platform::Engine;
using platform::GameObject;
using platform::Time;

namespace {
class Host : public platform::Component {};
}  // namespace

TEST(Tasks, ZeroSecondWaitResumesOnALaterFrame) {
  Engine engine;
  Host& host = engine.scene().CreateObject("Host").AddComponent<Host>();
  engine.Step(1.f / 60.f);
  int runs = 0;
  long ranOnFrame = -1;
  // A wait of zero still does not run inside the call that schedules it; the next step runs it.
  host.DelayTask(0.f, [&] {
    ++runs;
    ranOnFrame = Time::frameCount();
  });
  EXPECT_EQ(runs, 0);
  const long madeOnFrame = Time::frameCount();
  engine.Step(1.f / 60.f);
  EXPECT_EQ(runs, 1);
  EXPECT_GT(ranOnFrame, madeOnFrame);
}

TEST(Tasks, ScaledWaitsFreezeAtTimeScaleZeroAndRealtimeOnesDoNot) {
  Engine engine;
  Host& host = engine.scene().CreateObject("Host").AddComponent<Host>();
  bool scaled = false, realtime = false;
  host.DelayTask(0.25f, [&] { scaled = true; });
  host.DelayTaskRealtime(0.25f, [&] { realtime = true; });
  // Set after both tasks were scheduled, so a wait already under way freezes too. The 30 frames
  // cover 0.5 s, past the 0.25 s that the realtime task needs.
  Time::SetTimeScale(0.f);
  engine.Run(30);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(realtime);
  Time::SetTimeScale(1.f);
  engine.Run(30);
  EXPECT_TRUE(scaled);
}

TEST(Tasks, CancelAndOwnerDestructionStopTasks) {
  Engine engine;
  Host& kept = engine.scene().CreateObject("Kept").AddComponent<Host>();
  GameObject& doomed = engine.scene().CreateObject("Doomed");
  Host& doomedHost = doomed.AddComponent<Host>();
  int cancelledRuns = 0, doomedRuns = 0, frames = 0;
  kept.DelayTask(0.1f, [&] { ++cancelledRuns; });
  kept.CancelTasks();
  doomedHost.DelayTask(0.1f, [&] { ++doomedRuns; });
  doomedHost.StartFrameTask([&] { return ++frames < 1000; });
  engine.scene().Destroy(doomed);
  // Half a second is well past both 0.1 s waits, so the zeros mean stopped and not merely still
  // waiting.
  engine.Run(30);
  EXPECT_EQ(cancelledRuns, 0);
  EXPECT_EQ(doomedRuns, 0);
  EXPECT_EQ(frames, 0);
}

TEST(Tasks, FrameTaskRunsEachFrameUntilItReturnsFalse) {
  Engine engine;
  Host& host = engine.scene().CreateObject("Host").AddComponent<Host>();
  int calls = 0;
  // Returns true at 1 and 2 and false at 3, so the third call is the last.
  host.StartFrameTask([&] { return ++calls < 3; });
  engine.Run(10);
  EXPECT_EQ(calls, 3);
}

TEST(Tasks, DeactivatingTheObjectCancelsItsTasks) {
  Engine engine;
  GameObject& object = engine.scene().CreateObject("Host");
  Host& host = object.AddComponent<Host>();
  bool ran = false;
  host.DelayTask(0.1f, [&] { ran = true; });
  // Switching off cancels for good: switching on again does not bring the task back.
  object.SetActive(false);
  object.SetActive(true);
  engine.Run(30);
  EXPECT_FALSE(ran);
}

TEST(Tasks, ATaskMayScheduleAnother) {
  Engine engine;
  Host& host = engine.scene().CreateObject("Host").AddComponent<Host>();
  std::vector<long> frames;
  host.DelayTask(0.f, [&] {
    frames.push_back(Time::frameCount());
    host.DelayTask(0.f, [&] { frames.push_back(Time::frameCount()); });
  });
  engine.Run(5);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_GT(frames[1], frames[0]);
}
