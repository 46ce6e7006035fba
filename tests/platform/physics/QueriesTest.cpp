/*
 * Checks rays, segments, sphere overlaps and closest points against a small row of boxes along +Z.
 * SetUp places the row, and tests add shapes or move the boxes, often asking again without a step
 * in between, since queries must follow changes made in the same frame. Distances are worked out
 * from the box faces: Near begins at z = 4.5 and Far at 9.5. Triggers must not turn up in any
 * answer.
 */
#include <algorithm>

#include "PhysicsFixture.h"

namespace test {
namespace {

class PhysicsQueries : public PhysicsTest {
 protected:
  void SetUp() override {
    // The base must run first, because it makes the engine whose scene the boxes go into.
    PhysicsTest::SetUp();
    // Along +Z from the origin: a trigger, an enemy box, a ground box.
    Box("Trigger", {0.f, 0.f, 2.f}, Vector3(1.f)).isTrigger = true;
    // Fills z from 4.5 to 5.5.
    Box("Near", {0.f, 0.f, 5.f}, Vector3(1.f), "Enemy");
    // Fills z from 9.5 to 10.5, wholly hidden behind Near for a ray from the origin.
    Box("Far", {0.f, 0.f, 10.f}, Vector3(1.f), "Ground");
  }
  // Keeps the order of the hits, so the tests can check that the nearest comes first.
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& h : hits) names.push_back(h.gameObject()->name());
    return names;
  }
  // Sorted, so a test does not depend on the order in which an overlap returns its colliders.
  static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* c : colliders) names.push_back(c->gameObject().name());
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace

TEST_F(PhysicsQueries, RaycastMeetsTheFirstColliderOfTheMaskAndSkipsTriggers) {
  RaycastHit hit;
  // The direction is three units long, yet the distance must still be 4.5 in world units and not
  // 1.5.
  ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Forward() * 3.f, hit));  // direction need not be unit
  EXPECT_EQ(hit.gameObject()->name(), "Near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
  EXPECT_EQ(hit.transform(), &hit.collider->transform());
  // Near has no rigid body in this test, so the hit reports none.
  EXPECT_EQ(hit.rigidbody(), nullptr);

  ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Forward(), hit, kInfinity, LayerMask::GetMask({"Ground"})));
  EXPECT_EQ(hit.gameObject()->name(), "Far");
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

  EXPECT_FALSE(Physics::Raycast(Vector3(0.f), Forward(), 4.f));  // bounded short of it
  // The trigger is the only object on the Default layer, so this fails if triggers are hit.
  EXPECT_FALSE(Physics::Raycast(Vector3(0.f), Forward(), kInfinity, LayerMask::GetMask({"Default"})));
  EXPECT_FALSE(Physics::Raycast(Vector3(0.f), Vector3(0.f), kInfinity));  // no direction
  EXPECT_FALSE(Physics::Raycast(Vector3(0.f), -Forward()));
}

TEST_F(PhysicsQueries, RaycastAllListsEachColliderOnceNearestFirst) {
  // The ray also crosses the trigger at z = 2, which must be missing from the list.
  EXPECT_EQ(Names(Physics::RaycastAll(Vector3(0.f), Forward())), (std::vector<std::string>{"Near", "Far"}));
  EXPECT_EQ(Names(Physics::RaycastAll(Vector3(0.f), Forward(), 20.f, LayerMask::GetMask({"Ground"}))),
            (std::vector<std::string>{"Far"}));
  EXPECT_TRUE(Physics::RaycastAll(Vector3(0.f), Forward(), 4.f).empty());
}

// A caller's kept list gets the same answer as a new one, whatever it held before.
TEST_F(PhysicsQueries, RaycastAllIntoAKeptListGivesTheSameHits) {
  std::vector<RaycastHit> kept;
  // The order matters: two hits, then one, then none, then two again. The kept list has to shrink,
  // empty and grow, so an entry left from an earlier ray would show.
  const struct {
    float reach;
    int mask;
  } rays[] = {{kInfinity, Physics::kAllLayers},
                 {20.f, LayerMask::GetMask({"Ground"})},
                 {4.f, Physics::kAllLayers},
                 {kInfinity, Physics::kAllLayers}};
  for (const auto& ray : rays) {
    SCOPED_TRACE(ray.reach);
    Physics::RaycastAll(Vector3(0.f), Forward(), kept, ray.reach, ray.mask);
    const auto fresh = Physics::RaycastAll(Vector3(0.f), Forward(), ray.reach, ray.mask);
    EXPECT_EQ(Names(kept), Names(fresh));
    ASSERT_EQ(kept.size(), fresh.size());
    // Exact, because both forms ask the same question of the same scene.
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].distance, fresh[i].distance);
  }
}

TEST_F(PhysicsQueries, LinecastSeesOnlyTheSegment) {
  RaycastHit hit;
  // Ends at 4.4, just short of Near's face at 4.5.
  EXPECT_FALSE(Physics::Linecast(Vector3(0.f), {0.f, 0.f, 4.4f}, hit));
  ASSERT_TRUE(Physics::Linecast(Vector3(0.f), {0.f, 0.f, 12.f}, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Near");
  ASSERT_TRUE(Physics::Linecast({0.f, 0.f, 7.f}, {0.f, 0.f, 12.f}, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Far");
  // Measured from the start of the segment: 9.5 - 7.
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  EXPECT_FALSE(Physics::Linecast(Vector3(0.f), {0.f, 0.f, 12.f}, LayerMask::GetMask({"Default"})));
  // Both ends lie at the centre of Near, so even a point inside a collider gives no hit.
  EXPECT_FALSE(Physics::Linecast({0.f, 0.f, 5.f}, {0.f, 0.f, 5.f}));  // no length
}

TEST_F(PhysicsQueries, OverlapSphereReturnsEveryTouchedColliderOfTheMaskOnce) {
  // A body of two colliders, one of which only reaches into the sphere with its edge.
  SphereCollider& edge = Ball("Edge", {2.4f, 0.f, 5.f}, 0.5f, "Enemy");
  // Without gravity it stays in place during the step below.
  Body(edge).SetUseGravity(false);
  BoxCollider& inner = edge.gameObject().AddComponent<BoxCollider>();
  // Puts the box's centre at x = 5.4, outside the sphere although it shares a body with the ball
  // that is inside.
  inner.SetCenter({3.f, 0.f, 0.f});
  Steps(1);

  const auto around = Physics::OverlapSphere({0.f, 0.f, 5.f}, 2.f);
  EXPECT_EQ(Names(around), (std::vector<std::string>{"Edge", "Near"}));  // the trigger is not a query target
  // Counted by collider and not by object: the body's touching ball is listed once, and its
  // distant box is left out.
  EXPECT_EQ(std::count(around.begin(), around.end(), &edge), 1);
  EXPECT_EQ(std::count(around.begin(), around.end(), &inner), 0);
  // The radius covers the whole row and the mask allows the trigger's layer, so only the rule on
  // triggers keeps it out.
  EXPECT_EQ(Names(Physics::OverlapSphere({0.f, 0.f, 5.f}, 100.f, LayerMask::GetMask({"Ground", "Default"}))),
            (std::vector<std::string>{"Far"}));
  // The sphere lies wholly inside the box without reaching its surface, and that still counts as
  // touching.
  EXPECT_EQ(Names(Physics::OverlapSphere({0.f, 0.f, 5.f}, 0.1f)), (std::vector<std::string>{"Near"}));  // inside
  EXPECT_TRUE(Physics::OverlapSphere({0.f, 50.f, 0.f}, 1.f).empty());
}

TEST_F(PhysicsQueries, SeeCollidersMovedOrSwitchedEarlierInTheFrame) {
  GameObject& near = *scene().Find("Near");
  near.transform().SetPosition({0.f, 0.f, 3.f});  // the game moves it; no step in between
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Forward(), hit));
  // The box is now centred at 3, so its face is at 3 - 0.5.
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

  // A disabled collider must vanish from queries at once, leaving Far as the first hit.
  near.GetComponent<BoxCollider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Forward(), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Far");
  near.GetComponent<BoxCollider>()->SetEnabled(true);
  near.transform().SetLocalScale(Vector3(4.f));  // a scale change rebuilds the shape
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Forward(), hit));
  // Four times the size makes the half depth 2, so the face is at 3 - 2 = 1.
  EXPECT_NEAR(hit.distance, 1.f, 1e-3f);

  // Switching off the whole object hides its collider just as disabling the collider did.
  near.SetActive(false);
  ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Forward(), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Far");
}

// Colliders that stood still are not placed again; one moved only through its parent,
// or given a new centre, must still be found where it is now, steps or no steps between.
TEST_F(PhysicsQueries, SeeCollidersMovedThroughTheirParentOrTheirCentre) {
  GameObject& holder = Object("Holder", Vector3(0.f));
  GameObject& near = *scene().Find("Near");
  near.transform().SetParent(&holder.transform(), true);
  RaycastHit hit;
  // The first pass changes things within one frame and the second lets steps run after each
  // change; both must give the same distances.
  for (const bool stepped : {false, true}) {
    SCOPED_TRACE(stepped ? "with steps between" : "in one frame");
    // Undoes what the pass before left behind, so each starts with the face at 4.5.
    holder.transform().SetPosition(Vector3(0.f));
    near.GetComponent<BoxCollider>()->SetCenter(Vector3(0.f));
    Steps(2);
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Forward(), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    // Near's own local position does not change; only its parent moves, which brings the face to
    // 3.5.
    holder.transform().SetPosition({0.f, 0.f, -1.f});
    if (stepped) Steps(2);
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Forward(), hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);

    // Moves the shape within its object by one more unit, to 2.5, while no transform changes.
    near.GetComponent<BoxCollider>()->SetCenter({0.f, 0.f, -1.f});
    if (stepped) Steps(2);
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Forward(), hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  }
}

TEST_F(PhysicsQueries, ClosestPointLiesOnEachShape) {
  BoxCollider& box = Box("Turned", {10.f, 0.f, 0.f}, {2.f, 2.f, 2.f});
  box.transform().SetRotation(Euler(0.f, 45.f, 0.f));
  const Vector3 onBox = box.ClosestPoint({10.f, 0.f, 5.f});
  // Turned by 45 degrees, a square with half side 1 reaches half its diagonal along Z, which is
  // the root of 2.
  EXPECT_NEAR(onBox.z, std::sqrt(2.f), 1e-3f);  // the corner faces +Z
  EXPECT_EQ(box.ClosestPoint({10.f, 0.2f, 0.f}), Vector3(10.f, 0.2f, 0.f));  // inside: itself

  SphereCollider& ball = Ball("Ball", {0.f, 10.f, 0.f}, 1.f);
  ball.transform().SetLocalScale(Vector3(2.f));
  // The scale doubles the radius to 2, so the top of the ball is at y = 12.
  EXPECT_NEAR(glm::length(ball.ClosestPoint({0.f, 20.f, 0.f}) - Vector3(0.f, 12.f, 0.f)), 0.f, 1e-4f);

  CapsuleCollider& capsule = Object("Capsule", {0.f, 20.f, 0.f}).AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.5f);
  // The height includes both caps: half of 3 less the radius 0.5 puts their centres at 1 and the
  // tips at 1.5.
  capsule.SetHeight(3.f);
  capsule.SetDirection(2);  // along Z: caps centred at z = +-1
  EXPECT_NEAR(glm::length(capsule.ClosestPoint({0.f, 20.f, 5.f}) - Vector3(0.f, 20.f, 1.5f)), 0.f, 1e-4f);
  // Beside the straight middle part the nearest point is one radius from the axis.
  EXPECT_NEAR(glm::length(capsule.ClosestPoint({3.f, 20.f, 0.f}) - Vector3(0.5f, 20.f, 0.f)), 0.f, 1e-4f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.f, 20.f, 5.f}, -Forward(), hit));
  // From z = 5 back to the tip at 1.5, so the ray meets the same shape that ClosestPoint works
  // out.
  EXPECT_NEAR(hit.distance, 3.5f, 1e-2f);
}

}  // namespace test

namespace test {

// A shot leaves its shooter's own capsule: the ray starts inside it.
TEST_F(PhysicsQueries, RaysStartingInsideAColliderDoNotHitIt) {
  // On the same layer as the target, so the mask cannot be what leaves the shooter out.
  CapsuleCollider& shooter = Object("Shooter", {0.f, 0.f, 20.f}, "Enemy").AddComponent<CapsuleCollider>();
  Box("Target", {0.f, 0.f, 30.f}, Vector3(1.f), "Enemy");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(shooter.transform().position(), Forward(), hit, 50.f, LayerMask::GetMask({"Enemy"})));
  EXPECT_EQ(hit.gameObject()->name(), "Target");
  // Starts inside Target, which ends at 30.5, and no other collider of that layer lies further on.
  EXPECT_FALSE(Physics::Linecast({0.f, 0.f, 29.8f}, {0.f, 0.f, 40.f}, LayerMask::GetMask({"Enemy"})));
}

}  // namespace test

namespace test {

// The shape of the camera's screen ray.
struct ScreenRay {
  // The type belongs to this test, so the query has to take any ray by its origin and direction
  // members.
  Vector3 origin{0.f};
  Vector3 direction{0.f, 0.f, 1.f};
};

TEST_F(PhysicsQueries, AcceptsAnyRayAndReportsTheHitBody) {
  // Kinematic, so Near gains a body for the hit to report but does not fall.
  Body(*scene().Find("Near")->GetComponent<BoxCollider>()).SetKinematic(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ScreenRay{}, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Near");
  EXPECT_EQ(hit.rigidbody(), hit.gameObject()->GetComponent<Rigidbody>());
  // Near and Far; the trigger is skipped in this form as well.
  EXPECT_EQ(Physics::RaycastAll(ScreenRay{}, 20.f).size(), 2u);
}

}  // namespace test
