/*
 * Runs rigid bodies through forces, constraints, kinematic moves, teleports, collision filtering
 * and time scaling, and checks the motion that results. A test builds its objects with the
 * fixture's helpers, changes a body, advances with Steps and reads the transform or velocity back.
 * Expected values are worked out by hand from a fixed step of 0.02 s, so 50 steps are one second.
 * Tolerances cover solver error, while exact comparisons mark cases where nothing at all may move.
 */
#include "PhysicsFixture.h"

namespace test {
namespace {

class PhysicsBodies : public PhysicsTest {
 protected:
  // A free body away from everything, without gravity unless asked.
  Rigidbody& Free(const std::string& name, const Vector3& position, float mass = 1.f, bool gravity = false) {
    // The radius of 0.25 enters later numbers: a ball at y = 8 has its top at 8.25, and a scale of
    // 0.4 makes the radius 0.1.
    Rigidbody& body = Body(Ball(name, position, 0.25f), mass);
    body.SetUseGravity(gravity);
    return body;
  }
};

}  // namespace

TEST_F(PhysicsBodies, ImpulseSetsVelocityByMassAndMovesTheObject) {
  Rigidbody& body = Free("Ball", {0.f, 5.f, 0.f}, 2.f);
  body.AddForce({4.f, 0.f, 0.f}, ForceMode::Impulse);
  // 4 / 2 kg = 2 m/s, readable before any step has run.
  EXPECT_NEAR(body.velocity().x, 2.f, 1e-4f);
  // One second at 2 m/s carries the ball to x = 2.
  Steps(50);
  EXPECT_NEAR(body.transform().position().x, 2.f, 0.05f);
  EXPECT_NEAR(body.transform().position().y, 5.f, 1e-3f);
  EXPECT_NEAR(body.position().x, body.transform().position().x, 1e-5f);

  // A disabled body keeps its velocity and what it is given until it is back.
  body.SetEnabled(false);
  // Worth 2 / 2 kg = 1 m/s along z once the body is back.
  body.AddForce({0.f, 0.f, 2.f}, ForceMode::Impulse);
  body.AddForce({0.f, 50.f, 0.f});
  const Vector3 held = body.transform().position();
  Steps(5);
  EXPECT_EQ(body.transform().position(), held);
  body.SetEnabled(true);
  Steps(1);
  EXPECT_NEAR(body.velocity().x, 2.f, 1e-4f);
  EXPECT_NEAR(body.velocity().z, 1.f, 1e-4f);
  // The held force acts for a single step: 50 / 2 kg * 0.02 s = 0.5 m/s.
  EXPECT_NEAR(body.velocity().y, 50.f / 2.f * 0.02f, 1e-4f);
}

TEST_F(PhysicsBodies, ExplosionPushesAwayAndFallsOffWithDistance) {
  // The three stand at 1, 2 and 5 from the centre of a blast of radius 3, so they get 2/3, 1/3 and
  // nothing of the force.
  Rigidbody& near = Free("Near", {1.f, 0.f, 0.f});
  Rigidbody& far = Free("Far", {0.f, 0.f, -2.f});
  Rigidbody& outside = Free("Outside", {0.f, 0.f, 5.f});
  for (Rigidbody* b : {&near, &far, &outside}) b->AddExplosionForce(500.f, Vector3(0.f), 3.f);
  // The blast is given as a force here, so it becomes velocity only when a step runs.
  Steps(1);
  EXPECT_GT(near.velocity().x, 0.f);
  EXPECT_NEAR(near.velocity().y, 0.f, 1e-4f);
  EXPECT_LT(far.velocity().z, 0.f);
  EXPECT_GT(glm::length(near.velocity()), glm::length(far.velocity()));
  // 500 N for one 0.02 s step on 1 kg at 1/3 of the radius: 2/3 of 10 m/s.
  EXPECT_NEAR(near.velocity().x, 500.f * (2.f / 3.f) * 0.02f, 0.05f);
  EXPECT_EQ(outside.velocity(), Vector3(0.f));

  Rigidbody& lifted = Free("Lifted", {-1.f, 0.f, 0.f});
  lifted.AddExplosionForce(100.f, Vector3(0.f), 0.f, 1.f, ForceMode::Impulse);  // radius 0: no fall-off
  // The upward argument tilts the push without adding to it: the body goes left and up, and its
  // speed is still 100 / 1 kg.
  EXPECT_LT(lifted.velocity().x, 0.f);
  EXPECT_GT(lifted.velocity().y, 0.f);
  EXPECT_NEAR(glm::length(lifted.velocity()), 100.f, 1e-3f);
}

TEST_F(PhysicsBodies, FrozenAxesHoldUnderPushesAndGravity) {
  Rigidbody& body = Free("Ball", {0.f, 5.f, 0.f}, 1.f, true);
  body.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY |
                      RigidbodyConstraints::FreezeRotation);
  // Of the three equal parts only z is free to act, giving 3 m/s * 0.5 s = 1.5 over the 25 steps.
  body.AddForce({3.f, 3.f, 3.f}, ForceMode::VelocityChange);
  // A spin set directly must be held by FreezeRotation too, not only one caused by contacts.
  body.SetAngularVelocity({0.f, 5.f, 0.f});
  Steps(25);
  const Vector3 p = body.transform().position();
  EXPECT_NEAR(p.x, 0.f, 1e-4f);
  EXPECT_NEAR(p.y, 5.f, 1e-4f);
  EXPECT_NEAR(p.z, 1.5f, 0.05f);
  EXPECT_LT(Angle(body.transform().rotation(), Identity()), 1e-3f);

  body.SetConstraints(RigidbodyConstraints::None);  // let go: gravity acts again
  Steps(10);
  EXPECT_LT(body.transform().position().y, 5.f);
}

TEST_F(PhysicsBodies, KinematicAndGravitySwitches) {
  Rigidbody& body = Free("Ball", {0.f, 5.f, 0.f}, 1.f, false);
  Steps(10);
  EXPECT_NEAR(body.transform().position().y, 5.f, 1e-5f);
  body.SetUseGravity(true);
  Steps(10);
  // Ten steps of gravity give about 9.81 * 0.2 = 1.96 m/s downwards, well past the bound.
  EXPECT_LT(body.velocity().y, -1.f);

  body.SetKinematic(true);
  body.AddForce({10.f, 0.f, 0.f}, ForceMode::Impulse);  // no effect on a kinematic body
  const Vector3 held = body.transform().position();
  Steps(10);
  // Exact, because a kinematic body must drop both the impulse and the fall it was in.
  EXPECT_EQ(body.transform().position(), held);

  body.transform().SetPosition({0.f, 8.f, 0.f});  // the game moves it by its transform
  Steps(1);
  RaycastHit hit;
  // The ray comes straight down and meets the top of the ball, which shows that the physics shape
  // followed the transform.
  ASSERT_TRUE(Physics::Raycast({0.f, 20.f, 0.f}, -Up(), hit));
  EXPECT_NEAR(hit.point.y, 8.25f, 1e-3f);
  // Gravity was left on above, so the body falls again as soon as it is dynamic.
  body.SetKinematic(false);
  Steps(5);
  EXPECT_LT(body.transform().position().y, 8.f);
}

TEST_F(PhysicsBodies, KinematicMovePositionCarriesAndWritesBack) {
  Floor();
  // The pusher's face is at x = 0.5 and the crate's at 0.7, so the first 0.2 of the way is free of
  // contact.
  BoxCollider& pusher = Box("Pusher", {0.f, 0.5f, 0.f}, Vector3(1.f));
  Rigidbody& kinematic = Body(pusher);
  kinematic.SetKinematic(true);
  Rigidbody& crate = Body(Box("Crate", {1.2f, 0.5f, 0.f}, Vector3(1.f)));
  // Lets the crate settle on the floor before the push begins.
  Steps(5);
  for (int i = 1; i <= 50; ++i) {
    // Each target is built on position(), so the moves add up only if it already gives the target
    // of the move before.
    kinematic.MovePosition(kinematic.position() + Vector3(0.02f, 0.f, 0.f));
    EXPECT_NEAR(kinematic.position().x, 0.02f * static_cast<float>(i), 1e-4f);  // reads the last move
    Steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 1.f, 1e-3f);
  // The pusher's face ends at 1.5, which puts the crate's centre at about 2; the bound leaves 0.1
  // for contact slack.
  EXPECT_GT(crate.transform().position().x, 1.9f);  // pushed ahead, not passed through
}

TEST_F(PhysicsBodies, DynamicBodySetByItsTransformIsTeleported) {
  Rigidbody& body = Free("Ball", {0.f, 5.f, 0.f});
  body.SetVelocity({1.f, 0.f, 0.f});
  Steps(5);
  body.transform().SetPosition({20.f, 5.f, 0.f});
  Steps(1);
  // The step goes on from the new place with the old velocity: 20 + 1 * 0.02. Had the simulated
  // position won, x would still be near 0.1.
  EXPECT_NEAR(body.transform().position().x, 20.02f, 1e-3f);
  EXPECT_NEAR(body.velocity().x, 1.f, 1e-4f);
}

TEST_F(PhysicsBodies, ContinuousDetectionStopsAFastBodyAtAThinWall) {
  // Without a body the wall is static. It fills x from 4.95 to 5.05, far thinner than one step of
  // the shot.
  Box("Wall", {5.f, 0.f, 0.f}, {0.1f, 4.f, 4.f});
  for (const auto mode : {CollisionDetectionMode::Continuous, CollisionDetectionMode::ContinuousDynamic,
                          CollisionDetectionMode::ContinuousSpeculative}) {
    Rigidbody& body = Free("Shot", {0.5f, 0.f, 0.f});
    body.transform().SetLocalScale(Vector3(0.4f));  // radius 0.1
    body.SetCollisionDetectionMode(mode);
    body.SetVelocity({250.f, 0.f, 0.f});  // 5 m per step: it would jump the wall
    Steps(3);
    EXPECT_LT(body.transform().position().x, 5.f) << static_cast<int>(mode);
    // Each shot starts at the same point, so the old one is removed, and a frame passes, before
    // the next is made.
    scene().Destroy(body.gameObject());
    Steps(1);
  }
  // The mode is left at its default. The steps end at 5.5, 10.5 and 15.5, so the ball never
  // overlaps the wall at the end of one.
  Rigidbody& discrete = Free("Discrete", {0.5f, 0.f, 0.f});
  discrete.transform().SetLocalScale(Vector3(0.4f));
  discrete.SetVelocity({250.f, 0.f, 0.f});
  Steps(3);
  EXPECT_GT(discrete.transform().position().x, 5.f);  // the reason the continuous modes exist
  EXPECT_EQ(discrete.interpolation(), RigidbodyInterpolation::None);
  discrete.SetInterpolation(RigidbodyInterpolation::Interpolate);
  EXPECT_EQ(discrete.interpolation(), RigidbodyInterpolation::Interpolate);
}

TEST_F(PhysicsBodies, LayerMatrixAndIgnoredPairsDecideContacts) {
  BoxCollider& floor = Floor();
  // All three boxes start with their underside 0.5 above the floor. One that lands rests at y =
  // 0.5; one that passes through falls about 7 in the 60 steps, far below the bound of -2.
  Rigidbody& resting = Body(Box("Resting", {-3.f, 1.f, 0.f}, Vector3(1.f)));
  Rigidbody& ghost = Body(Box("Ghost", {0.f, 1.f, 0.f}, Vector3(1.f), "Ghost"));  // Ghost and Ground never meet
  BoxCollider& ignoredBox = Box("Ignored", {3.f, 1.f, 0.f}, Vector3(1.f));
  Rigidbody& ignored = Body(ignoredBox);
  // The pair is ignored by its colliders, while both layers would otherwise meet, as the resting
  // box shows.
  Physics::IgnoreCollision(ignoredBox, floor);
  EXPECT_TRUE(world().IsIgnored(floor, ignoredBox));
  Steps(60);
  EXPECT_NEAR(resting.transform().position().y, 0.5f, 0.05f);
  EXPECT_LT(ghost.transform().position().y, -2.f);
  EXPECT_LT(ignored.transform().position().y, -2.f);
  // Queries still see an ignored collider.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3.f, 10.f, 0.f}, -Up(), hit, 20.f, LayerMask::GetMask({"Ground"})));
  EXPECT_EQ(hit.collider, &floor);

  // Ignoring again stops; a body turned corpse falls through what its new layer ignores.
  Physics::IgnoreCollision(ignoredBox, floor, false);
  ignored.transform().SetPosition({3.f, 1.f, 0.f});
  // Moving a body by its transform keeps its velocity, so the speed of the long fall is cleared
  // before it is dropped again.
  ignored.SetVelocity(Vector3(0.f));
  // The box already lies on the floor, so the new layer has to end a contact that exists, not only
  // prevent a new one.
  resting.gameObject().SetLayer(Layer("Ghost"));
  Steps(60);
  EXPECT_NEAR(ignored.transform().position().y, 0.5f, 0.05f);
  EXPECT_LT(resting.transform().position().y, -2.f);
}

TEST_F(PhysicsBodies, BodyAddedDuringPlayTakesItsCollidersAlong) {
  Floor();
  BoxCollider& weapon = Box("Weapon", {0.f, 3.f, 0.f}, {1.f, 0.2f, 0.2f});
  Steps(5);
  EXPECT_NEAR(weapon.transform().position().y, 3.f, 1e-5f);  // static until it has a body
  Rigidbody& body = weapon.gameObject().AddComponent<Rigidbody>();
  // The impulse comes before any step has seen the body, and must still act: z is checked after
  // the fall.
  body.AddForce({0.f, 0.f, 1.f}, ForceMode::Impulse);  // given the frame it was added
  EXPECT_EQ(weapon.attachedRigidbody(), &body);
  Steps(100);
  // Half the height of 0.2, so the weapon lies on the floor.
  EXPECT_NEAR(weapon.transform().position().y, 0.1f, 0.05f);
  EXPECT_GT(weapon.transform().position().z, 0.2f);

  // A collider on a child object joins the parent's body.
  GameObject& part = Object("Part", {5.f, 6.f, 0.f});
  Rigidbody& parentBody = part.AddComponent<Rigidbody>();
  GameObject& child = Object("Child", {5.f, 6.f, 0.f});
  // Parented before the collider is added, so the collider finds the body above it when it is
  // created.
  child.transform().SetParent(&part.transform());
  SphereCollider& childBall = child.AddComponent<SphereCollider>();
  EXPECT_EQ(childBall.attachedRigidbody(), &parentBody);
  Steps(100);
  // The parent has no collider of its own and would fall for ever if the child's ball were not
  // part of its body.
  EXPECT_NEAR(part.transform().position().y, 0.5f, 0.05f);  // carried by its child's ball
  EXPECT_NEAR(child.transform().position().y, 0.5f, 0.05f);
}

}  // namespace test

namespace test {

TEST_F(PhysicsBodies, KinematicBodySetByItsTransformDoesNotShove) {
  Floor();
  // The corpse's left face is at x = -0.5. The shot is put at -0.55 with radius 0.1, so it
  // overlaps that face by 0.05.
  Rigidbody& corpse = Body(Box("Corpse", {0.f, 0.5f, 0.f}, Vector3(1.f)));
  Rigidbody& shot = Body(Ball("Shot", {-10.f, 0.5f, 0.f}, 0.1f));
  shot.SetUseGravity(false);
  Steps(20);
  shot.SetKinematic(true);
  // A jump of up to 9.45 in one step would mean over 400 m/s if it were taken as motion, and would
  // throw the corpse away. It must count as a placement.
  shot.transform().SetPosition({-0.55f, 0.5f, 0.f});  // stopped at its hit point
  Steps(5);
  EXPECT_LT(glm::length(corpse.velocity()), 0.5f);
  EXPECT_NEAR(corpse.transform().position().x, 0.f, 0.05f);
}

}  // namespace test

namespace test {

TEST_F(PhysicsBodies, StepsFollowScaledTime) {
  Rigidbody& body = Body(Ball("Ball", {0.f, 50.f, 0.f}, 0.5f));
  Time::SetTimeScale(0.f);  // paused
  // Frames go by without any physics step, so the height stays exactly the same.
  engine().Run(30);
  EXPECT_EQ(body.transform().position().y, 50.f);
  Time::SetTimeScale(0.5f);  // slow motion: half as many steps
  engine().Run(60);
  // The 60 frames count as one second, of which half is simulated: 9.81 * 0.5, about 4.9 m/s.
  EXPECT_NEAR(body.velocity().y, -9.81f * 0.5f, 0.05f);
  // The scale is set by a static call and not held by the fixture, so it is put back for the tests
  // that follow.
  Time::SetTimeScale(1.f);
}

}  // namespace test
