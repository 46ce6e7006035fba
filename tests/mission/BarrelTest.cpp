// Barrels: one blast that completes the barrel's step, sends the bodies whose colliders
// reach into it running and removes the barrel and its arrow, hurting nobody; the
// bullet's hit on a barrel; a barrel with nothing but itself.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "ballistics/BulletController.h"
#include "combat/ActionDiversion.h"
#include "combat/BarrelController.h"
#include "combat/EnemyMovementController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"

using namespace missiontest;
using platform::GameObject;
using platform::Vector3;

namespace {

constexpr Vector3 kBarrelAt{5, 0, 40};
constexpr float kBlastRadius = 3.f;
constexpr float kPatrolSpeed = 3.f;

class Barrel : public MissionTest {
 protected:
  // The marker is what ties the barrel to step 1; without it the barrel belongs to no step. The
  // initialiser captures the local arrow by reference, and with no arrow the reference is built
  // from a null pointer.
  game::BarrelController& AddBarrel(bool withMarker, bool withArrow) {
    GameObject& object = Create("Barrel", kBarrelAt);
    object.SetTag("Barrel");
    object.SetLayer(platform::LayerMask::NameToLayer("Barrel"));
    Add<platform::BoxCollider>(object);
    if (withMarker) Add<game::ActionCompleter>(object, [](game::ActionCompleter& c) { c.actionIndex = 1; });
    GameObject* arrow = nullptr;
    if (withArrow) {
      arrow = &Create("Arrow", kBarrelAt + Vector3(0, 2, 0));
      // With true the arrow keeps its world position, 2 m above the barrel, and as a child it goes
      // when the barrel goes.
      arrow->transform().SetParent(&object.transform(), true);
    }
    return Add<game::BarrelController>(object, [&](game::BarrelController& b) {
      b.radius = kBlastRadius;
      b.arrow = platform::TransformRef(arrow);
    });
  }

  // A patrolling soldier whose capsule (radius 0.5) stands `offset` from the barrel.
  game::EnemyMovementController& AddSoldier(const char* name, const Vector3& offset, bool diversionOnCollider = true) {
    GameObject& route = Create(std::string(name) + "Route");
    // The only patrol point lies 100 m ahead. At 3 m/s that is over half a minute of walking, so
    // no soldier arrives during a test and changes his speed for that reason.
    Create("Point", kBarrelAt + offset + Vector3(0, 0, 100)).transform().SetParent(&route.transform(), true);
    GameObject& body = Create(name, kBarrelAt + offset);
    body.SetLayer(platform::LayerMask::NameToLayer("Enemy"));
    GameObject* colliderObject = &body;
    // The diversion below always goes on the body. Moving just the collider to a child gives a
    // soldier whom the blast touches but whose diversion is not on the touched object.
    if (!diversionOnCollider) {
      colliderObject = &Create(std::string(name) + "Part", kBarrelAt + offset);
      colliderObject->transform().SetParent(&body.transform(), true);
    }
    Add<platform::CapsuleCollider>(*colliderObject);
    auto& mover = Add<game::EnemyMovementController>(body, [&](game::EnemyMovementController& m) {
      m.speed = kPatrolSpeed;
      m.pathsParent = platform::TransformRef(&route);
      m.notAdjustWithTerrain = true;
    });
    Add<game::ActionDiversion>(body);
    return mover;
  }

  int Named(const char* name) {
    int n = 0;
    // Objects already marked for destruction are left out. Names must match in full, so
    // "EdgeRoute" does not count as "Edge".
    for (const GameObject* object : scene().objects()) n += object->name() == name && !object->destroyPending();
    return n;
  }
};

// Three soldiers mark the limits of the blast radius of 3. Edge's near side is 3.3 - 0.5 = 2.8 m
// away, so he is reached though his centre is outside; Far's is 5.5 m away; Part is well inside,
// but with his collider on a child.
TEST_F(Barrel, ExplodesOnceCompletingItsStepDivertingWhatReachesItsBlastAndVanishing) {
  game::ActionStep& step = AddStep(1, 30.f, true);
  game::BarrelController& barrel = AddBarrel(true, true);
  AddStep(2, 55.f);
  AddTarget(2);
  AddAlly();
  // Centre 3.3 m away, capsule reaching 0.3 m into the blast.
  game::EnemyMovementController& edge = AddSoldier("Edge", {3.3f, 0, 0});
  game::EnemyMovementController& far = AddSoldier("Far", {6.f, 0, 0});
  game::EnemyMovementController& part = AddSoldier("Part", {1.f, 0, 0}, /*diversionOnCollider=*/false);
  Wake();
  game::DataState::GameState = game::GameState::IN_GAME;
  engine.Run(1);  // standing where they were put, at their patrol speed
  // The barrel is the step's sole outstanding completer, so its explosion alone must complete the
  // step.
  ASSERT_EQ(1u, step.OutstandingCompleters());
  // Taken while the barrel exists. The plain reference must not be used once the frame after the
  // explosion has run, whereas the Ref can still be asked whether its object is there.
  const platform::Ref<game::BarrelController> alive(barrel);

  barrel.Explode();
  barrel.Explode();  // the same frame: already exploded
  EXPECT_TRUE(barrel.HasExploded());
  // The burst multiplies the patrol speed, so a second diversion from the repeated Explode would
  // show up as the factor applied twice.
  EXPECT_FLOAT_EQ(kPatrolSpeed * game::ActionDiversion::kSoldierBurst, edge.speed) << "diverted once, by its collider";
  EXPECT_FALSE(edge.autoRestart);
  EXPECT_FLOAT_EQ(kPatrolSpeed, far.speed);
  EXPECT_FLOAT_EQ(kPatrolSpeed, part.speed) << "its diversion is not on the collider's own object";
  // The explosion's effects on the scene are checked after this frame, when the step has taken the
  // report and the barrel and its arrow have been removed.
  engine.Run(1);

  EXPECT_TRUE(step.isCompleted);
  EXPECT_FALSE(alive) << "the barrel is gone";
  EXPECT_EQ(0, Named("Arrow"));
  // Exactly one, although Explode was called twice.
  EXPECT_EQ(1, Named("ExplosionVehicle"));
  const GameObject* blast = scene().Find("ExplosionVehicle");
  ASSERT_NE(nullptr, blast);
  EXPECT_LT(platform::Distance(kBarrelAt, blast->transform().position()), 1e-4f);
  EXPECT_EQ(0, player->GetPlayerStats().killCount) << "a barrel counts no kill";
  EXPECT_EQ(1, Named("Edge")) << "and hurts nobody";
}

TEST_F(Barrel, APlayersBulletSetsOffABarrelWithNoMarkerOrArrowAndLeavesNoBlood) {
  game::BarrelController& barrel = AddBarrel(false, false);
  Wake();
  const auto prefab = platform::Resources::Load<platform::Prefab>("Prefabs/Bullet");
  GameObject* shot = platform::Instantiate(*prefab, kBarrelAt - Vector3(0, 0, 2), platform::Identity());
  shot->SetTag("PlayerBullet");
  shot->SetLayer(platform::LayerMask::NameToLayer("PlayerBullet"));
  // The hit is delivered by calling the trigger handler directly, so the test depends neither on
  // the bullet's flight nor on its speed.
  shot->GetComponent<game::BulletController>()->OnTriggerEnterFixed(barrel.GetComponent<platform::Collider>());
  // The barrel can still be referenced here because its removal waits for the frame below.
  const platform::Ref<game::BarrelController> alive(barrel);
  engine.Run(1);

  EXPECT_FALSE(alive);
  EXPECT_EQ(1, Named("ExplosionVehicle"));
  EXPECT_EQ(0, Named("Blood"));
  EXPECT_EQ(0, Named("EnemyImpact"));
  // The line runs 2 m either side of the barrel's position along z, straight through where its box
  // stood, so a collider left behind would be hit.
  EXPECT_FALSE(platform::Physics::Linecast(kBarrelAt - Vector3(0, 0, 2), kBarrelAt + Vector3(0, 0, 2)))
      << "a second bullet finds no barrel";
}

}  // namespace
