// What the engine keeps between reads (world poses, active in hierarchy, the components
// a frame calls) must follow every change made to the objects.
#include <gtest/gtest.h>

#include <functional>

#include "Probe.h"
#include "platform/core/Engine.h"

using platform::Component;
using platform::Engine;
using platform::GameObject;
using platform::Matrix4;
using platform::Quaternion;
using platform::Transform;
using platform::Vector3;

namespace {

// The world matrix worked out from the local values alone.
Matrix4 WalkedWorld(const Transform& t) {
  // Read from right to left: a point is scaled, then turned, then moved. Another order would let
  // the object's own scale or rotation change its offset from the parent.
  const Matrix4 local = glm::translate(Matrix4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                        glm::scale(Matrix4(1.f), t.localScale());
  // The parent's matrix goes on the left, because the local one takes a point into the parent's
  // space first. An object without a parent ends the recursion.
  return t.parent() ? WalkedWorld(*t.parent()) * local : local;
}

// Multiplies the rotations alone, from the root down, so scale above the object plays no part in
// the expected value.
Quaternion WalkedRotation(const Transform& t) {
  return t.parent() ? WalkedRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

// Compares what the engine keeps with values worked out afresh from the locals, through each way
// of reading a pose: matrix, position, rotation and inverse.
void ExpectPoseFollowsLocals(const Transform& t) {
  const Matrix4 expected = WalkedWorld(t);
  const Matrix4 kept = t.localToWorldMatrix();
  // glm indexes by column first, so kept[3] is the translation column; the position checks below
  // read x, y and z from it.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(kept[c][r], expected[c][r]) << "column " << c << " row " << r;
  const Vector3 position = t.position();
  EXPECT_FLOAT_EQ(position.x, expected[3][0]);
  EXPECT_FLOAT_EQ(position.y, expected[3][1]);
  EXPECT_FLOAT_EQ(position.z, expected[3][2]);
  const Quaternion rotation = WalkedRotation(t);
  // For unit quaternions the dot product reaches 1 only when the two are equal, so one number
  // compares all four parts. A quaternion of opposite sign would give -1 and fail, although it
  // stands for the same turn.
  EXPECT_FLOAT_EQ(glm::dot(t.rotation(), rotation), glm::dot(rotation, rotation));
  // An object's own position is the origin of its local space, so the inverse must give zero. The
  // looser tolerance leaves room for the rounding of an inverse.
  const Vector3 inverse = t.InverseTransformPoint(position);
  EXPECT_NEAR(inverse.x, 0.f, 1e-3f);
  EXPECT_NEAR(inverse.y, 0.f, 1e-3f);
  EXPECT_NEAR(inverse.z, 0.f, 1e-3f);
}

// Calls a scripted action on every Update.
class Scripted : public Component {
 public:
  explicit Scripted(std::function<void()> onUpdate) : onUpdate_(std::move(onUpdate)) {}

 protected:
  void Update() override { onUpdate_(); }

 private:
  std::function<void()> onUpdate_;
};

// Overrides nothing, so it gives Plain a component with no Update of its own.
class Inert : public Component {};

}  // namespace

TEST(Core, WorldPoseFollowsEveryChangeAbove) {
  struct Case {
    const char* change;
    // `other` stands outside the chain and serves as the new parent in the case that moves the
    // middle away from the root.
    std::function<void(GameObject& root, GameObject& middle, GameObject& leaf, GameObject& other)> apply;
  };
  const Case cases[] = {
      {"root moved", [](GameObject& r, GameObject&, GameObject&, GameObject&) { r.transform().SetPosition({3, -2, 7}); }},
      {"root turned", [](GameObject& r, GameObject&, GameObject&, GameObject&) { r.transform().Rotate({0, 35, 10}); }},
      {"root scaled", [](GameObject& r, GameObject&, GameObject&, GameObject&) { r.transform().SetLocalScale({2, 1, 0.5f}); }},
      {"middle moved in the world",
       [](GameObject&, GameObject& m, GameObject&, GameObject&) { m.transform().SetPosition({-4, 1, 0}); }},
      {"middle moved under another parent",
       [](GameObject&, GameObject& m, GameObject&, GameObject& o) { m.transform().SetParent(&o.transform(), false); }},
      {"middle taken to the root", [](GameObject&, GameObject& m, GameObject&, GameObject&) { m.transform().SetParent(nullptr, false); }},
      {"leaf moved itself", [](GameObject&, GameObject&, GameObject& l, GameObject&) { l.transform().Translate({0, 0, 2}); }},
      {"leaf turned about a point",
       [](GameObject&, GameObject&, GameObject& l, GameObject&) { l.transform().RotateAround({1, 0, 0}, {0, 1, 0}, 90); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // A new scene for each case, so one change cannot hide or add to another.
    Engine engine;
    GameObject& root = engine.scene().CreateObject("Root");
    GameObject& middle = engine.scene().CreateObject("Middle");
    GameObject& leaf = engine.scene().CreateObject("Leaf");
    GameObject& other = engine.scene().CreateObject("Other");
    other.transform().SetPosition({0, 10, 0});
    other.transform().SetEulerAngles({0, 0, 45});
    root.transform().SetPosition({1, 2, 3});
    root.transform().SetEulerAngles({0, 90, 0});
    middle.transform().SetParent(&root.transform(), false);
    middle.transform().SetLocalPosition({0, 1, 0});
    leaf.transform().SetParent(&middle.transform(), false);
    leaf.transform().SetLocalPosition({2, 0, 0});
    ExpectPoseFollowsLocals(leaf.transform());  // read once, so the next read must see the change
    c.apply(root, middle, leaf, other);
    ExpectPoseFollowsLocals(leaf.transform());
    // Middle is read only after the change, so its pose is checked without an earlier read of it
    // by the test.
    ExpectPoseFollowsLocals(middle.transform());
  }
}

TEST(Core, ActiveInHierarchyFollowsAncestorsAndParents) {
  Engine engine;
  GameObject& top = engine.scene().CreateObject("Top");
  GameObject& middle = engine.scene().CreateObject("Middle");
  GameObject& leaf = engine.scene().CreateObject("Leaf");
  GameObject& hidden = engine.scene().CreateObject("Hidden");
  middle.transform().SetParent(&top.transform());
  leaf.transform().SetParent(&middle.transform());
  hidden.SetActive(false);
  // Reads the answer while everything is on, so the checks after it would catch a kept value that
  // was not refreshed.
  EXPECT_TRUE(leaf.activeInHierarchy());

  top.SetActive(false);
  EXPECT_FALSE(leaf.activeInHierarchy());
  EXPECT_FALSE(middle.activeInHierarchy());
  top.SetActive(true);
  EXPECT_TRUE(leaf.activeInHierarchy());

  // No SetActive call here: the new parent alone must turn off the leaf two levels below it, and
  // leaving that parent must turn it on again.
  middle.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(leaf.activeInHierarchy());
  EXPECT_TRUE(top.activeInHierarchy());
  middle.transform().SetParent(nullptr);
  EXPECT_TRUE(leaf.activeInHierarchy());
  leaf.SetActive(false);
  EXPECT_FALSE(leaf.activeInHierarchy());
  // The switch works downwards only, so an inactive leaf leaves its parent active.
  EXPECT_TRUE(middle.activeInHierarchy());
}

TEST(Core, UpdatesReachTheComponentsAsTheyAreWhenReached) {
  test::ProbeLog log;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  GameObject& first = engine.scene().CreateObject("First");
  GameObject& plain = engine.scene().CreateObject("Plain");
  GameObject& last = engine.scene().CreateObject("Last");
  plain.AddComponent<Inert>();
  std::function<void()> script = [] {};
  // Holds `script` by reference, so the test can swap what runs in Update between frames without
  // touching the component.
  first.AddComponent<Scripted>([&script] { script(); });
  auto& lastProbe = last.AddComponent<test::Probe>(log, "last");
  engine.Step(1.f / 60.f);
  engine.Step(1.f / 60.f);
  EXPECT_EQ(log.Count("last.Update"), 2u);

  // A component added ahead of the one being called waits for its start next frame; the
  // rest of this frame's walk still calls each component once.
  script = [&] {
    // Plain was created between First, which is running now, and Last, so this component lands
    // ahead of the walk while Last is still to be called.
    plain.AddComponent<test::Probe>(log, "added");
    engine.scene().CreateObject("Spawned").AddComponent<test::Probe>(log, "spawned");
    // Makes the script run once, so the next frame adds nothing more. It comes last because the
    // assignment replaces the closure being run, captures included.
    script = [] {};
  };
  // Counts start afresh here: the two Updates expected of Last further down are those of the next
  // two frames.
  log.lines.clear();
  engine.Step(1.f / 60.f);
  EXPECT_EQ(log.Count("last.Update"), 1u);
  EXPECT_EQ(log.Count("added.Update"), 0u);
  engine.Step(1.f / 60.f);
  EXPECT_EQ(log.Count("added.Start"), 1u);
  EXPECT_EQ(log.Count("added.Update"), 1u);
  EXPECT_EQ(log.Count("spawned.Update"), 1u);
  EXPECT_EQ(log.Count("last.Update"), 2u);

  // Switched off, destroyed or hidden by a component called before it: not called.
  const std::function<void()> stops[] = {
      [&] { lastProbe.SetEnabled(false); },
      [&] { last.SetActive(false); },
      [&] { engine.scene().Destroy(lastProbe); },
  };
  // The destroying case has to stay last. Each round begins by switching the probe and its object
  // on again, which undoes the first two stops, but a destroyed probe is gone at frame end and
  // cannot be reused.
  for (const auto& stop : stops) {
    lastProbe.SetEnabled(true);
    last.SetActive(true);
    log.lines.clear();
    script = [&] {
      // First runs before Last in the same frame, so the stop has to count at once and not from
      // the next frame on.
      stop();
      script = [] {};
    };
    engine.Step(1.f / 60.f);
    EXPECT_EQ(log.Count("last.Update"), 0u);
  }
}
