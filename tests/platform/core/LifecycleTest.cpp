/*
 * Checks which callbacks a component gets, in what order and how often, as objects are switched on
 * and off and time is scaled. A Probe writes each call to a shared ProbeLog under its own prefix;
 * the tests step the engine and then read the lines or count them. The last test leaves frames
 * aside and checks which lookups see an inactive object.
 */
#include <gtest/gtest.h>

#include "Probe.h"

using platform::Engine;
using platform::GameObject;
using test::Probe;
using test::ProbeLog;

TEST(Core, LifecycleOrderOnFirstFrames) {
  ProbeLog log;  // outlives the engine: teardown still writes to it
  Engine engine;
  engine.scene().CreateObject("A").AddComponent<Probe>(log, "a");
  // Both calls happen inside AddComponent, before any frame has run; Start waits for the first
  // step.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  engine.Step(1.f / 60.f);
  ASSERT_GE(log.lines.size(), 4u);
  EXPECT_EQ(log.lines[2], "a.Start");
  EXPECT_EQ(log.lines.back(), "a.Update");
  EXPECT_EQ(log.Count("a.Start"), 1u);
  engine.Run(5);
  EXPECT_EQ(log.Count("a.Start"), 1u);
  // One single step and five more frames make six Updates, while Start stays at one.
  EXPECT_EQ(log.Count("a.Update"), 6u);
}

TEST(Core, InactiveObjectGetsNoCallsAndStartWaitsForActivation) {
  ProbeLog log;  // outlives the engine: teardown still writes to it
  Engine engine;
  GameObject& parent = engine.scene().CreateObject("Parent");
  GameObject& child = engine.scene().CreateObject("Child");
  child.transform().SetParent(&parent.transform());
  parent.SetActive(false);
  child.AddComponent<Probe>(log, "c");
  engine.Run(10);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"c.Awake"}));  // created, nothing else

  parent.SetActive(true);
  // Switching the parent on reaches the child's component at once, inside SetActive, but its Start
  // still waits for the next frame.
  EXPECT_EQ(log.lines.back(), "c.OnEnable");
  engine.Step(1.f / 60.f);
  EXPECT_EQ(log.Count("c.Start"), 1u);
  EXPECT_EQ(log.Count("c.Update"), 1u);

  parent.SetActive(false);
  EXPECT_EQ(log.lines.back(), "c.OnDisable");
  engine.Run(3);
  EXPECT_EQ(log.Count("c.Update"), 1u);
}

TEST(Core, DisabledComponentStartsWhenEnabled) {
  ProbeLog log;  // outlives the engine: teardown still writes to it
  Engine engine;
  auto& probe = engine.scene().CreateObject("A").AddComponent<Probe>(log, "a");
  probe.SetEnabled(false);
  engine.Run(3);
  EXPECT_EQ(log.Count("a.Start"), 0u);
  probe.SetEnabled(true);
  engine.Step(1.f / 60.f);
  EXPECT_EQ(log.Count("a.Start"), 1u);
  // Once when it was added and once when it was switched back on.
  EXPECT_EQ(log.Count("a.OnEnable"), 2u);
}

TEST(Core, FixedStepsFollowScaledTime) {
  ProbeLog log;  // outlives the engine: teardown still writes to it
  Engine engine;
  engine.scene().CreateObject("A").AddComponent<Probe>(log, "a");
  engine.Run(60);  // one second
  // 50 fixed steps in a second of 60 frames means one for every 0.02 s of scaled time, so some
  // frames run none.
  EXPECT_EQ(log.Count("a.FixedUpdate"), 50u);
  platform::Time::SetTimeScale(0.f);
  engine.Run(60);
  EXPECT_EQ(log.Count("a.FixedUpdate"), 50u);
  EXPECT_FLOAT_EQ(platform::Time::deltaTime(), 0.f);
  EXPECT_GT(platform::Time::unscaledDeltaTime(), 0.f);
  platform::Time::SetTimeScale(0.5f);
  engine.Run(60);
  // A second at half speed is 0.5 s of scaled time, or 25 more steps on top of the 50; the clock
  // reads 1 + 0 + 0.5 = 1.5 s.
  EXPECT_EQ(log.Count("a.FixedUpdate"), 75u);
  EXPECT_NEAR(platform::Time::time(), 1.5f, 1e-3f);
}

TEST(Core, LookupsHonourInactiveObjects) {
  ProbeLog log;  // outlives the engine: teardown still writes to it
  Engine engine;
  auto& scene = engine.scene();
  GameObject& root = scene.CreateObject("Root");
  GameObject& hidden = scene.CreateObject("Hidden");
  hidden.transform().SetParent(&root.transform());
  hidden.SetActive(false);
  Probe& probe = hidden.AddComponent<Probe>(log, "h");

  EXPECT_EQ(scene.FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Probe>(true), &probe);
  EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &probe);
  // The search starts at the object itself, which holds the probe, so only its being inactive
  // makes this null. Passing true lets inactive objects count.
  EXPECT_EQ(hidden.GetComponentInParent<Probe>(), nullptr);
  EXPECT_EQ(hidden.GetComponentInParent<Probe>(true), &probe);
  EXPECT_EQ(scene.Find("Hidden"), nullptr);
  EXPECT_EQ(scene.Find("Hidden", true), &hidden);
}
