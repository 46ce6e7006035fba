/*
 * Drives the path movers of enemies, the player, an ally and a dog through engine frames and
 * compares where each body ends up with what its mover reports. The fixture turns a list of points
 * into marker children and attaches a mover with known speeds; the tests then run frames and read
 * the position, path index, current speed or the owner's call log. A mover puts the place where it
 * stands in front of its markers, so index 0 is the start and index 1 the first marker.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "combat/AllyMovementController.h"
#include "combat/DogMovementController.h"
#include "combat/EnemyMovementController.h"
#include "combat/PlayerMovementController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Terrain.h"
#include "platform/resources/SceneBuilder.h"

using namespace combat_test;
using platform::Vector3;

namespace {

class Movement : public CombatTest {
 protected:
  // A path holder with one child marker per point.
  platform::Transform& Path(const std::vector<Vector3>& points) {
    platform::GameObject& holder = Create("Path");
    // Markers are created in list order, because a mover visits the holder's children by index. An
    // empty list leaves a holder without children, which is a different case from passing no
    // holder at all.
    for (const Vector3& p : points) Create("Point", p).transform().SetParent(&holder.transform(), true);
    return holder.transform();
  }

  // The shared settings are written first and extra runs last, so a test can override one of them
  // or switch off autoMove or autoRestart. The speed of 3 given here is also what GetMaxSpeed
  // reports later, once the ramp has begun to change the speed field.
  template <class Mover, class F>
  Mover& Walker(platform::GameObject& body, platform::Transform* path, F&& extra) {
    return AddConfigured<Mover>(body, [&](Mover& m) {
      m.speed = 3.f;
      m.speedRotation = 10.f;
      m.pathsParent = path;
      extra(m);
    });
  }
  template <class Mover>
  Mover& Walker(platform::GameObject& body, platform::Transform* path) {
    return Walker<Mover>(body, path, [](Mover&) {});
  }
};

// The circuit is 10 + 10 + about 14.1 units, roughly 34 in all, which takes about 11.4 seconds at
// speed 3 plus the ramp. The loop's 960 frames are 16 seconds at 60 frames a second, enough to get
// home and set off for index 1 again.
TEST_F(Movement, SoldierPatrolWalksItsCircuitAndLoopsBackToItsStart) {
  platform::GameObject& soldier = Create("Soldier");
  FakeEnemy& enemy = soldier.AddComponent<FakeEnemy>();
  auto& patrol = Walker<game::EnemyMovementController>(soldier, &Path({{0, 0, 10}, {10, 0, 10}}));

  std::vector<int> visited;
  // Starts far above any distance in this circuit, so the check at the end fails if the soldier
  // never turns for home.
  float closestToStartAfterLoop = 1e9f;
  for (int frame = 0; frame < 60 * 16; ++frame) {
    engine.Run(1);
    const int index = patrol.GetCurrentPathIndex();
    if (visited.empty() || visited.back() != index) visited.push_back(index);
    // Distance is sampled only once the third target is index 0. The soldier spawns at the origin,
    // so sampling from the first frame would give zero without any loop having happened.
    if (visited.size() >= 3 && visited[2] == 0)
      closestToStartAfterLoop = std::min(closestToStartAfterLoop, platform::Magnitude(soldier.transform().position()));
  }
  // This has to be an ASSERT: the next line reads four elements from the vector and would run past
  // its end if fewer were visited.
  ASSERT_GE(visited.size(), 4u);
  EXPECT_EQ((std::vector<int>{1, 2, 0, 1}), std::vector<int>(visited.begin(), visited.begin() + 4));
  EXPECT_LT(closestToStartAfterLoop, 1.f);
  EXPECT_TRUE(patrol.IsMoving());
  EXPECT_EQ(1, enemy.log.Count("Walk"));  // started by itself from its first frame
  EXPECT_EQ(0, enemy.log.Count("Idle"));
}

// The lone marker is 6 units away and counts as reached within 1 unit, so about 5 units are walked
// and 5 seconds leave plenty of time. The position is then compared exactly after another second,
// so even a slow drift in the idle pose would fail.
TEST_F(Movement, SoldierWithoutRestartStopsAtTheLastPointInItsIdlePose) {
  platform::GameObject& soldier = Create("Soldier");
  FakeEnemy& enemy = soldier.AddComponent<FakeEnemy>();
  auto& patrol = Walker<game::EnemyMovementController>(soldier, &Path({{0, 0, 6}}),
                                                       [](auto& m) { m.autoRestart = false; });
  RunFor(5.f);
  const Vector3 stoppedAt = soldier.transform().position();
  EXPECT_FALSE(patrol.IsMoving());
  EXPECT_EQ("Idle", enemy.log.Last());
  EXPECT_LT(platform::Distance(stoppedAt, {0, 0, 6}), 1.f);
  RunFor(1.f);
  EXPECT_EQ(stoppedAt, soldier.transform().position());
}

// The marker is 50 units away and at most 7.5 can be covered in the 2.5 seconds run here, so the
// measured second contains neither an arrival nor a turn.
TEST_F(Movement, WalksStraightTowardThePointAtItsSpeedAndFacesIt) {
  platform::GameObject& soldier = Create("Soldier");
  auto& patrol = Walker<game::EnemyMovementController>(soldier, &Path({{0, 30, 40}}));
  RunFor(1.5f);  // the ramp is over
  const Vector3 before = soldier.transform().position();
  RunFor(1.f);
  const Vector3 step = soldier.transform().position() - before;
  EXPECT_NEAR(3.f, platform::Magnitude(step), 0.05f);
  EXPECT_NEAR(0.f, platform::Angle(step, Vector3(0, 30, 40)), 0.5f);  // climbs in 3D
  EXPECT_NEAR(0.f, platform::Angle(soldier.transform().forward(), Vector3(0, 30, 40)), 1.f);
  EXPECT_FLOAT_EQ(3.f, patrol.GetMaxSpeed());
}

TEST_F(Movement, StartMoveRampsFromStandstillAndStartMoveCanRunFromTheCurrentSpeed) {
  platform::GameObject& soldier = Create("Soldier");
  FakeEnemy& enemy = soldier.AddComponent<FakeEnemy>();
  // With autoMove off the speed changes only through this test's own StartMove calls, and the
  // marker 100 units away is too far to be reached and end the walk early.
  auto& patrol = Walker<game::EnemyMovementController>(soldier, &Path({{0, 0, 100}}),
                                                       [](auto& m) { m.autoMove = false; });
  engine.Run(1);
  EXPECT_FALSE(patrol.IsMoving());

  // A speed other than zero is planted first, so that the zero read after StartMove shows a reset
  // and not a leftover value.
  patrol.speed = 2.f;
  patrol.StartMove();
  EXPECT_FLOAT_EQ(0.f, patrol.speed);
  RunFor(0.5f);
  EXPECT_GT(patrol.speed, 0.f);
  EXPECT_LT(patrol.speed, 3.f);
  // Together with the half second above this makes 1.1 seconds, by which time the ramp must have
  // ended exactly at the maximum speed.
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(3.f, patrol.speed);

  patrol.speed = 2.f;
  // Passing true keeps the current speed as the start of the ramp and makes the owner run, while
  // false makes it walk. The speed must therefore never fall below 2 on the next frame.
  patrol.StartMove(true);
  EXPECT_FLOAT_EQ(2.f, patrol.speed);
  engine.Run(1);
  EXPECT_GE(patrol.speed, 2.f);
  RunFor(1.1f);
  EXPECT_FLOAT_EQ(3.f, patrol.speed);
  EXPECT_EQ("Run", enemy.log.Last());
  patrol.StartMove(false);
  EXPECT_EQ("Walk", enemy.log.Last());
}

TEST_F(Movement, APointWithinOneUnitCountsAsReachedWithoutStepping) {
  platform::GameObject& soldier = Create("Soldier");
  // 0.99 sits just inside the arrival radius of one unit. The index stays at 1, the only marker,
  // and the position must be exactly the origin because no step is taken.
  auto& patrol = Walker<game::EnemyMovementController>(soldier, &Path({{0, 0, 0.99f}}),
                                                       [](auto& m) { m.autoRestart = false; });
  RunFor(1.f);
  EXPECT_FALSE(patrol.IsMoving());
  EXPECT_EQ(1, patrol.GetCurrentPathIndex());
  EXPECT_EQ(Vector3(0.f), soldier.transform().position());
}

TEST_F(Movement, WaypointsAreDroppedOntoTheTerrainUnlessTheDesignerOptsOut) {
  // The ground spans -50 to 50 on x and z, so the markers lie over it. Its surface is at the
  // object's y plus the height share times the size: 1 + 0.5 * 10 = 6.
  platform::GameObject& ground = Create("Terrain", {-50, 1, -50});
  auto& terrain = AddConfigured<platform::Terrain>(ground, [](platform::Terrain& t) {
    t.size = {100, 10, 100};
    t.heights = {{0.5f, 0.5f}, {0.5f, 0.5f}};
  });
  ASSERT_EQ(&terrain, platform::Terrain::activeTerrain());

  // One marker hangs above the surface at 6 and one lies below it, so the adjustment is checked
  // both downward and upward.
  platform::Transform& path = Path({{0, 20, 5}, {0, -3, 10}});
  platform::GameObject& soldier = Create("Soldier");
  auto& patrol = Walker<game::EnemyMovementController>(soldier, &path, [](auto& m) { m.autoMove = false; });
  platform::Transform& keptPath = Path({{0, 20, 5}});
  platform::GameObject& flier = Create("Flier");
  auto& kept = Walker<game::EnemyMovementController>(flier, &keptPath, [](auto& m) {
    m.autoMove = false;
    m.notAdjustWithTerrain = true;
  });
  // One frame is enough to prepare the paths, and with autoMove off nobody walks away from the
  // starting points being compared.
  engine.Run(1);

  ASSERT_EQ(3u, patrol.GetPaths().size());
  EXPECT_EQ(Vector3(0.f), patrol.GetPaths()[0]);  // its own standing point, as it is
  for (int i = 0; i < 2; ++i) {
    // The extra 1 skips the standing point, which stays at y 0 even though the ground there is at
    // 6.
    EXPECT_NEAR(6.f, patrol.GetPaths()[size_t(i) + 1].y, 1e-4f);
    EXPECT_NEAR(6.f, path.GetChild(i).position().y, 1e-4f);  // the marker moves too
  }
  EXPECT_FLOAT_EQ(20.f, kept.GetPaths()[1].y);
}

TEST_F(Movement, PlayerWalksThroughItsBodyAndStopsAtTheEndOfItsPath) {
  platform::GameObject& player = Create("Player");
  FakePlayer& owner = player.AddComponent<FakePlayer>();
  platform::Rigidbody& body = player.AddComponent<platform::Rigidbody>();
  body.SetKinematic(true);
  // The two legs add up to 8 units, under 3 seconds at full speed, so the 6 seconds below cover
  // the ramp as well. Passing the corner must not log anything: the owner hears one Run and one
  // Idle.
  auto& walk = Walker<game::PlayerMovementController>(player, &Path({{0, 0, 4}, {4, 0, 4}}));
  engine.Run(1);
  EXPECT_FALSE(walk.IsMoving());  // the player waits to be started

  walk.StartMove();
  RunFor(6.f);
  EXPECT_FALSE(walk.IsMoving());
  EXPECT_EQ((std::vector<std::string>{"Run", "Idle"}), owner.log.calls);
  const Vector3 stoppedAt = player.transform().position();
  EXPECT_LT(platform::Distance(stoppedAt, {4, 0, 4}), 1.f);

  walk.StartMove();  // already at its last point: it stops again at once
  RunFor(0.5f);
  EXPECT_FALSE(walk.IsMoving());
  EXPECT_EQ("Idle", owner.log.Last());
  EXPECT_LT(platform::Distance(player.transform().position(), stoppedAt), 1e-3f);
}

TEST_F(Movement, AllySlingsItsRifleAndStandsAtTheEndOfItsPath) {
  platform::GameObject& ally = Create("Ally");
  FakeAlly& owner = ally.AddComponent<FakeAlly>();
  ally.AddComponent<platform::Rigidbody>().SetKinematic(true);
  auto& walk = Walker<game::AllyMovementController>(ally, &Path({{3, 0, 0}}));
  // Started before any frame has run, unlike the player above. The whole log is compared, so the
  // order of the three calls matters as much as their presence.
  walk.StartMove();
  RunFor(4.f);
  EXPECT_FALSE(walk.IsMoving());
  EXPECT_EQ((std::vector<std::string>{"OnStartMove", "PutRifleInBack", "SetVelocity(0)"}), owner.log.calls);
  EXPECT_LT(platform::Distance(ally.transform().position(), {3, 0, 0}), 1.f);
}

TEST_F(Movement, AFrozenMoverStandsStillAndWalksOnWhenRestored) {
  platform::GameObject& soldier = Create("Soldier");
  platform::GameObject& model = Create("Model");
  model.transform().SetParent(&soldier.transform(), false);
  // The animator sits on a child of the mover's object, as a model would, and the mover still has
  // to find it.
  platform::Animator& animator = model.AddComponent<platform::Animator>();
  auto& patrol = Walker<game::EnemyMovementController>(soldier, &Path({{0, 0, 50}}));
  RunFor(1.5f);
  ASSERT_EQ(&animator, patrol.GetAnimator());

  // A freeze is done from outside by zeroing the two speeds. The 1.5 seconds before it outlast the
  // ramp, which would otherwise still be raising the mover's speed.
  patrol.speed = 0.f;
  patrol.GetAnimator()->speed = 0.f;
  const Vector3 frozenAt = soldier.transform().position();
  RunFor(1.f);
  EXPECT_EQ(frozenAt, soldier.transform().position());

  // GetMaxSpeed keeps the configured 3 while speed is zero, which is what makes the restore
  // possible. No ramp follows, so the next second covers the full 3 units.
  patrol.speed = patrol.GetMaxSpeed();
  patrol.GetAnimator()->speed = 1.f;
  RunFor(1.f);
  EXPECT_NEAR(3.f, platform::Distance(frozenAt, soldier.transform().position()), 0.05f);
}

TEST_F(Movement, TimeScaleZeroHoldsEveryMover) {
  platform::GameObject& soldier = Create("Soldier");
  auto& patrol = Walker<game::EnemyMovementController>(soldier, &Path({{0, 0, 50}}));
  // Half a second stops inside the ramp, so both the position and the speed would still be
  // changing if scaled time went on.
  RunFor(0.5f);
  const Vector3 pausedAt = soldier.transform().position();
  const float pausedSpeed = patrol.speed;
  platform::Time::SetTimeScale(0.f);
  RunFor(1.f);
  EXPECT_EQ(pausedAt, soldier.transform().position());
  EXPECT_FLOAT_EQ(pausedSpeed, patrol.speed);  // the ramp is held too
}

TEST_F(Movement, AMoverWithoutPathNeverMovesEvenWhenStarted) {
  platform::GameObject& soldier = Create("Soldier", {1, 2, 3});
  // Two kinds of missing path are covered. No holder leaves the path list empty, while a holder
  // without markers leaves only the standing point, so the started player arrives at once.
  auto& patrol = Walker<game::EnemyMovementController>(soldier, nullptr);
  platform::GameObject& player = Create("Player");
  auto& walk = Walker<game::PlayerMovementController>(player, &Path({}));  // holder without points
  walk.StartMove();
  RunFor(2.f);
  EXPECT_TRUE(patrol.GetPaths().empty());
  EXPECT_EQ(Vector3(1, 2, 3), soldier.transform().position());
  EXPECT_EQ(Vector3(0.f), player.transform().position());
  EXPECT_FALSE(walk.IsMoving());  // its only point is where it stands
}

TEST_F(Movement, ADogThatStopsGivesUpItsPatrolMidRamp) {
  platform::GameObject& dog = Create("Dog");
  FakeDog& owner = dog.AddComponent<FakeDog>();
  auto& patrol = Walker<game::DogMovementController>(dog, &Path({{0, 0, 30}}));
  // Two frames let the patrol start itself and leave its ramp unfinished when StopMove comes.
  engine.Run(2);
  EXPECT_EQ("Walk", owner.log.Last());
  patrol.StopMove();  // the ramp started at its first frame is still running
  EXPECT_EQ("OnStopMove", owner.log.Last());
  // The wait outlasts the ramp, so a ramp that is still running would show up here. The component
  // is gone afterwards, so the patrol reference must not be used past this point.
  RunFor(1.5f);
  EXPECT_EQ(nullptr, dog.GetComponent<game::DogMovementController>());
}

TEST_F(Movement, PatrolLoadsItsSettingsAndPathFromASceneFile) {
  platform::SceneBuilder(scene(), "Patrol.json")
      .Build(platform::SceneBuilder::ReadFile(SNIPER_TEST_DATA "/combat/Patrol.json"));
  platform::GameObject* soldier = scene().Find("Soldier");
  ASSERT_TRUE(soldier);
  auto* patrol = soldier->GetComponent<game::EnemyMovementController>();
  ASSERT_TRUE(patrol);
  engine.Run(1);
  EXPECT_FLOAT_EQ(2.5f, patrol->GetMaxSpeed());
  EXPECT_FALSE(patrol->autoRestart);
  EXPECT_TRUE(patrol->notAdjustWithTerrain);
  // Two markers from the file plus the standing point make three. The ASSERT protects the access
  // to index 2 on the next line.
  ASSERT_EQ(3u, patrol->GetPaths().size());
  EXPECT_EQ(Vector3(10, 0, 20), patrol->GetPaths()[2]);
  EXPECT_FALSE(patrol->IsMoving());  // autoMove is off in the file
}

}  // namespace
