// Triggers and static colliders that have not moved keep the answer they had; anything
// that changes either side (a move, a new size) is tested again. Rays stop at the edge of
// what the world holds, which must not change what they hit.
#include "PhysicsFixture.h"

namespace test {
namespace {

class StillPairs : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    BoxCollider& box = Box("Step", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f});
    box.isTrigger = true;
    trigger = &box;
    stepLog = &box.gameObject().AddComponent<TriggerLog>();
  }
  BoxCollider* trigger = nullptr;
  TriggerLog* stepLog = nullptr;
};

}  // namespace

TEST_F(StillPairs, AStaticColliderInsideEntersOnceAndAgainOnlyAfterLeaving) {
  BoxCollider& crate = Box("Crate", {0.5f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f});
  Steps(50);
  EXPECT_EQ(stepLog->entered, (std::vector<std::string>{"Crate"}));

  crate.SetSize(Vector3(0.01f));  // shrunk where it stands: a new shape, no move
  crate.transform().SetPosition({1.4f, 0.f, 0.f});
  Steps(2);
  crate.transform().SetPosition({0.5f, 0.f, 0.f});  // back in
  Steps(2);
  EXPECT_EQ(stepLog->entered.size(), 2u);

  crate.transform().SetPosition({8.f, 0.f, 0.f});
  Steps(2);
  crate.SetSize(Vector3(20.f));  // grown over the trigger without moving
  Steps(2);
  EXPECT_EQ(stepLog->entered.size(), 3u);
}

TEST_F(StillPairs, ATriggerMovedOntoAStillColliderEntersIt) {
  Box("Crate", {6.f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f});
  Steps(5);
  EXPECT_TRUE(stepLog->entered.empty());
  trigger->transform().SetPosition({6.f, 0.f, 0.f});
  Steps(1);
  EXPECT_EQ(stepLog->entered, (std::vector<std::string>{"Crate"}));
}

TEST_F(StillPairs, RaysFromFarOutsideAndOfUnlimitedLengthStillHit) {
  Box("Far wall", {0.f, 0.f, 900.f}, {4.f, 4.f, 1.f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.f, 0.f, -5000.f), Vector3(0.f, 0.f, 1.f), hit));
  EXPECT_NEAR(hit.distance, 5000.f + 899.5f, 0.05f);
  ASSERT_TRUE(Physics::Raycast(Vector3(0.f, 0.f, 10.f), Vector3(0.f, 0.f, 1.f), hit));
  EXPECT_NEAR(hit.point.z, 899.5f, 0.02f);
  EXPECT_FALSE(Physics::Raycast(Vector3(0.f, 0.f, 10.f), Vector3(0.f, 0.f, 1.f), hit, 800.f));
  // Past everything, and beside it: nothing to hit.
  EXPECT_FALSE(Physics::Raycast(Vector3(0.f, 0.f, 1000.f), Vector3(0.f, 0.f, 1.f), hit));
  EXPECT_FALSE(Physics::Raycast(Vector3(0.f, 500.f, 0.f), Vector3(1.f, 0.f, 0.f), hit));
  EXPECT_EQ(Physics::RaycastAll(Vector3(0.f, 0.f, -5000.f), Vector3(0.f, 0.f, 1.f)).size(), 1u);
}

}  // namespace test
