/*
 * Checks the transform hierarchy: world and local poses across a change of parent, the sense of
 * rotations, and the order and lookup of children. Positions set on an object are read back
 * through its parent chain, with vectors compared to within 1e-4 because rotations leave rounding
 * errors.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using platform::Engine;
using platform::GameObject;
using platform::Vector3;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Core, ReparentingKeepsWorldPoseOrLocalPose) {
  Engine engine;
  GameObject& parent = engine.scene().CreateObject("Parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale(Vector3(2.f));
  GameObject& child = engine.scene().CreateObject("Child");
  child.transform().SetPosition({10, 0, 5});

  // True keeps the world pose and works out a new local one. The child lies 5 along world Z, which
  // is the turned parent's local -X, and the parent's scale of 2 halves that to -2.5.
  child.transform().SetParent(&parent.transform(), true);
  ExpectNear(child.transform().position(), {10, 0, 5});
  // The world scale stays 1 under a parent scaled by 2, so the local scale must have become 0.5.
  ExpectNear(child.transform().lossyScale(), Vector3(1.f));
  // Left-handed, Y up: +90 degrees about Y turns forward (+Z) into +X.
  ExpectNear(child.transform().localPosition(), {-2.5f, 0, 0});

  child.transform().SetParent(nullptr, true);
  ExpectNear(child.transform().position(), {10, 0, 5});

  // False keeps the local numbers instead, so the child, at (10, 0, 5) as a root, moves in the
  // world.
  child.transform().SetParent(&parent.transform(), false);
  ExpectNear(child.transform().localPosition(), {10, 0, 5});
}

TEST(Core, EulerAnglesForwardAndLookAt) {
  Engine engine;
  auto& t = engine.scene().CreateObject("T").transform();
  t.SetEulerAngles({0, 90, 0});
  ExpectNear(t.forward(), {1, 0, 0});
  ExpectNear(t.eulerAngles(), {0, 90, 0});
  t.SetEulerAngles({-30, 0, 0});
  ExpectNear(t.eulerAngles(), {330, 0, 0});  // angles read back in [0, 360)
  EXPECT_GT(t.forward().y, 0.f);           // negative pitch looks up
  t.SetPosition({0, 0, 0});
  t.LookAt(Vector3(0, 0, -10));
  ExpectNear(t.forward(), {0, 0, -1});
  t.Translate({0, 0, 2});  // along its own forward
  ExpectNear(t.position(), {0, 0, -2});
}

TEST(Core, ChildrenOrderAndFindByPath) {
  Engine engine;
  auto& scene = engine.scene();
  GameObject& root = scene.CreateObject("Root");
  for (const char* name : {"A", "B", "C"}) scene.CreateObject(name).transform().SetParent(&root.transform());
  scene.CreateObject("Deep").transform().SetParent(root.transform().Find("B"));
  EXPECT_EQ(root.transform().GetChild(2).gameObject().name(), "C");
  // Index 0 moves C to the front, turning A, B, C into C, A, B.
  root.transform().Find("C")->SetSiblingIndex(0);
  EXPECT_EQ(root.transform().GetChild(0).gameObject().name(), "C");
  // A slash steps down one level, and a part that does not match gives null.
  ASSERT_NE(root.transform().Find("B/Deep"), nullptr);
  EXPECT_EQ(root.transform().Find("B/Missing"), nullptr);
  // A parent cannot become its own descendant's child.
  root.transform().SetParent(root.transform().Find("B/Deep"));
  EXPECT_EQ(root.transform().parent(), nullptr);
}
