/*
 * Checks when a destroyed object or component really goes. Each test builds a scene on its own
 * engine, keeps Ref handles to what it made, asks the scene to destroy something and then steps
 * frames to see the handles empty. Destroy does not remove its target on the spot, so the same
 * handle is expected to hold before a step and to be empty after it.
 */
#include <gtest/gtest.h>

#include "Probe.h"

using platform::Engine;
using platform::GameObject;
using platform::Ref;
using test::Probe;
using test::ProbeLog;

TEST(Core, DestroyIsDeferredToFrameEndAndEmptiesHandles) {
  ProbeLog log;  // outlives the engine: teardown still writes to it
  Engine engine;
  GameObject& parent = engine.scene().CreateObject("Parent");
  GameObject& child = engine.scene().CreateObject("Child");
  child.transform().SetParent(&parent.transform());
  Probe& probe = child.AddComponent<Probe>(log, "c");
  const Ref<GameObject> parentRef(parent);
  const Ref<Probe> probeRef(probe);
  engine.Step(1.f / 60.f);

  engine.scene().Destroy(parent);
  EXPECT_TRUE(parentRef);  // still there for the rest of the frame
  EXPECT_TRUE(probeRef);
  EXPECT_EQ(log.Count("c.OnDestroy"), 0u);
  engine.Step(1.f / 60.f);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(probeRef);  // children go with their parent
  EXPECT_EQ(log.Count("c.OnDisable"), 1u);
  EXPECT_EQ(log.Count("c.OnDestroy"), 1u);
  EXPECT_TRUE(engine.scene().objects().empty());
}

TEST(Core, DestroyAfterDelayUsesScaledTime) {
  Engine engine;
  const Ref<GameObject> ref(engine.scene().CreateObject("Temp"));
  engine.scene().Destroy(*ref, 0.5f);
  // 20 frames at 60 a second make about 0.33 s, short of the 0.5 s delay. The 60 frozen frames add
  // no scaled time, and the last 20 bring the total to about 0.67 s, past it.
  engine.Run(20);
  EXPECT_TRUE(ref);
  platform::Time::SetTimeScale(0.f);
  engine.Run(60);
  EXPECT_TRUE(ref);
  platform::Time::SetTimeScale(1.f);
  engine.Run(20);
  EXPECT_FALSE(ref);
}

TEST(Core, DestroyingAComponentLeavesTheObject) {
  ProbeLog log;  // outlives the engine: teardown still writes to it
  Engine engine;
  GameObject& object = engine.scene().CreateObject("A");
  Probe& probe = object.AddComponent<Probe>(log, "a");
  const Ref<Probe> ref(probe);
  engine.scene().Destroy(probe);
  EXPECT_EQ(object.GetComponent<Probe>(), nullptr);  // lookups skip it at once
  engine.Step(1.f / 60.f);
  EXPECT_FALSE(ref);
  // Destroyed before its first frame, the probe gets no Update at all, yet its OnDestroy still
  // runs once.
  EXPECT_EQ(log.Count("a.Update"), 0u);
  EXPECT_EQ(log.Count("a.OnDestroy"), 1u);
  EXPECT_EQ(engine.scene().Find("A"), &object);
}

// A component that destroys another object from its own teardown.
class ChainDestroyer : public platform::Component {
 public:
  Ref<GameObject> next;

 protected:
  void OnDestroy() override {
    // Called while the frame's end is already removing objects, so this request has to be served
    // in the same pass: the test steps only one frame.
    if (next) scene().Destroy(*next);
  }
};

TEST(Core, TeardownMayDestroyMore) {
  Engine engine;
  GameObject& a = engine.scene().CreateObject("A");
  const Ref<GameObject> b(engine.scene().CreateObject("B"));
  a.AddComponent<ChainDestroyer>().next = b;
  engine.scene().Destroy(a);
  engine.Step(1.f / 60.f);
  EXPECT_FALSE(b);
}
