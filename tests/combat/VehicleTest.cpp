// Vehicles: the blast and the wreck of a killable one, the bullet's effects alone on one
// that is not, a rider's death blowing up what he rides, and settings left empty.
#include <string>

#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "SoldierRig.h"
#include "ballistics/BulletController.h"
#include "combat/Explosion.h"
#include "combat/VehicleController.h"
#include "platform/core/Scene.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

using namespace combat_test;
using platform::GameObject;
using platform::Vector3;

namespace {

constexpr Vector3 kVehicleAt{0, 0, 20};
// Off-centre on z as well as raised, so a blast placed at the truck's origin or computed without
// its rotation would miss the expected point.
constexpr Vector3 kBlastLocal{0, 1.5f, 0.5f};
constexpr Vector3 kBlastScale{2, 2, 2};

// Non-owning pointers into the scene. The model and burned pointers stay null for an incomplete
// vehicle, so only tests that build a complete one may follow them.
struct VehicleParts {
  GameObject* root = nullptr;
  game::VehicleController* vehicle = nullptr;
  GameObject* model = nullptr;
  GameObject* burned = nullptr;
  platform::Collider* collider = nullptr;
};

class Vehicle : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    player = &Create("Player").AddComponent<FakePlayer>();
  }

  // Places the child relative to its parent and leaves its tag and layer at their defaults, so
  // only the truck's root is marked as an enemy.
  GameObject& Child(GameObject& parent, const char* name, const Vector3& local) {
    GameObject& child = scene().CreateObject(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(local);
    return child;
  }

  // A truck with its collider tagged "Enemy"; `complete` gives it its blast point and both models.
  VehicleParts BuildVehicle(bool isKillable, bool complete = true) {
    VehicleParts parts;
    GameObject& root = Create("Truck", kVehicleAt);
    root.SetTag("Enemy");
    root.SetLayer(Layer("Enemy"));
    auto& box = root.AddComponent<platform::BoxCollider>();
    box.SetSize({2, 2, 4});
    // Raises the box so that it rests on the ground: y runs from 0 to 2 and, with the truck at z
    // 20, z runs from 18 to 22.
    box.SetCenter({0, 1, 0});
    parts.root = &root;
    parts.collider = &box;
    platform::Transform* point = nullptr;
    if (complete) {
      parts.model = &Child(root, "Model", Vector3(0.f));
      parts.burned = &Child(root, "ModelBurned", Vector3(0.f));
      // The wreck starts hidden, so finding it active later shows that the death swapped the
      // models.
      parts.burned->SetActive(false);
      point = &Child(root, "ExplosionPoint", kBlastLocal).transform();
      // The blast is expected to take over this scale, so it differs from the default of 1.
      point->SetLocalScale(kBlastScale);
    }
    parts.vehicle = &AddConfigured<game::VehicleController>(root, [&](game::VehicleController& v) {
      v.isKillable = isKillable;
      v.explosionPosition = platform::TransformRef(point);
      // A missing model becomes an empty reference, which is how a setting left blank is
      // reproduced. The same goes for the point, which is passed on as a null transform.
      v.model = parts.model ? platform::TransformRef(parts.model) : platform::TransformRef();
      v.modelBurned = parts.burned ? platform::TransformRef(parts.burned) : platform::TransformRef();
    });
    // Lets the vehicle start up before a test shoots at it.
    engine.Run(1);
    return parts;
  }

  // The player's bullet from its template, flying at the vehicle.
  game::BulletController& PlayerBullet() {
    const auto prefab = platform::Resources::Load<platform::Prefab>("Prefabs/Bullet");
    // Starts at z 17, one unit short of the box's near face at 18. The tests don't wait for it to
    // fly there but hand the collider straight to its trigger handler, so the hit doesn't depend
    // on speed or timing.
    GameObject* object = platform::Instantiate(*prefab, kVehicleAt + Vector3(0, 1, -3), platform::Identity());
    // Tag and layer are set by hand on the new instance, so the bullet counts as the player's
    // whatever the template says.
    object->SetTag("PlayerBullet");
    object->SetLayer(Layer("PlayerBullet"));
    return *object->GetComponent<game::BulletController>();
  }

  // Objects already marked for destruction are left out, so a count taken in the same frame as a
  // removal doesn't include them.
  std::vector<GameObject*> Named(const std::string& name) {
    std::vector<GameObject*> found;
    for (GameObject* object : scene().objects())
      if (object->name() == name && !object->destroyPending()) found.push_back(object);
    return found;
  }
  int Blasts() { return static_cast<int>(Named("ExplosionVehicle").size()); }

  FakePlayer* player = nullptr;
};

TEST_F(Vehicle, AKillableVehicleBlowsUpOnceAtItsPointAndStaysAsAWreck) {
  const VehicleParts truck = BuildVehicle(true);
  platform::Component& bullet = MakeBullet(scene(), "PlayerBullet", kVehicleAt - Vector3(0, 0, 3));
  // Turning the truck moves its blast point from (0, 1.5, 20.5) to about (0.5, 1.5, 20). The blast
  // must follow the point's position but not the truck's rotation.
  truck.root->transform().SetRotation(platform::Euler({0, 90, 0}));
  truck.vehicle->Die(&bullet, true, false);
  engine.Run(1);

  EXPECT_TRUE(truck.vehicle->IsDead());
  EXPECT_FALSE(truck.collider->enabled());
  EXPECT_EQ(1, player->kills);
  EXPECT_FALSE(truck.model->activeSelf());
  EXPECT_TRUE(truck.burned->activeSelf());
  const std::vector<GameObject*> blasts = Named("ExplosionVehicle");
  // Must be an ASSERT, since the next line takes the first element and an empty vector has none.
  ASSERT_EQ(1u, blasts.size());
  const platform::Transform& blast = blasts.front()->transform();
  const Vector3 point = scene().Find("ExplosionPoint")->transform().position();
  EXPECT_NEAR(0.f, platform::Distance(point, blast.position()), 1e-4f);
  EXPECT_TRUE(kBlastScale == blast.localScale());
  EXPECT_TRUE(blast.rotation() == platform::Identity()) << "upright, not turned with the truck";

  // A second death (a rider shot later) neither counts nor blasts again.
  truck.vehicle->Die(&bullet, true, false);
  // The kill count and the number of blasts are read again after a frame, so a second blast would
  // have had time to appear. The first one is still alive, which is why one is expected and not
  // zero.
  engine.Run(1);
  EXPECT_EQ(1, player->kills);
  EXPECT_EQ(1, Blasts());

  // The extra tenth of a second puts the check clearly past the end of the blast's life.
  RunFor(game::kExplosionLifetime + 0.1f);
  EXPECT_EQ(0, Blasts()) << "the blast clears away";
  EXPECT_NE(nullptr, scene().Find("Truck")) << "the wreck stays";
}

// The hit goes through the bullet's own handler and not through Die, because the blood and impact
// effects come from the bullet. The vehicle must keep its collider and its intact model and give
// no kill.
TEST_F(Vehicle, AVehicleThatIsNotKillableShowsOnlyTheBulletsBloodAndImpact) {
  const VehicleParts truck = BuildVehicle(false);
  PlayerBullet().OnTriggerEnterFixed(truck.collider);
  engine.Run(1);

  EXPECT_FALSE(truck.vehicle->IsDead());
  EXPECT_TRUE(truck.collider->enabled());
  EXPECT_EQ(0, player->kills);
  EXPECT_TRUE(truck.model->activeSelf());
  EXPECT_FALSE(truck.burned->activeSelf());
  EXPECT_EQ(0, Blasts());
  EXPECT_EQ(1u, Named("Blood").size());
  EXPECT_EQ(1u, Named("EnemyImpact").size());
}

TEST_F(Vehicle, ABulletInASoldierRidingAKillableVehicleBlowsUpTheVehicleToo) {
  const VehicleParts truck = BuildVehicle(true);
  SoldierRig rider = BuildSoldier(scene(), kVehicleAt + Vector3(0, 2, 0));
  // The rider is built at its world position, 2 units above the truck's origin, and keeps that
  // place when attached. Being a child of the truck is what links its death to the vehicle.
  rider.root->transform().SetParent(&truck.root->transform(), true);
  engine.Run(1);

  // Only the rider's collider is hit. The truck is never touched directly, so its death and the
  // second kill must come from the rider's.
  PlayerBullet().OnTriggerEnterFixed(rider.root->GetComponent<platform::Collider>());
  engine.Run(1);
  EXPECT_TRUE(rider.soldier->IsDead());
  EXPECT_TRUE(truck.vehicle->IsDead());
  EXPECT_EQ(1, Blasts());
  EXPECT_EQ(2, player->kills) << "the rider and the vehicle";
}

// Without a blast point there is nowhere to put the explosion, so it is skipped, but the death and
// the kill still count. The missing models must not stop the death either.
TEST_F(Vehicle, AKillableVehicleWithoutItsPointOrModelsStillDiesWithoutABlast) {
  const VehicleParts truck = BuildVehicle(true, /*complete=*/false);
  PlayerBullet().OnTriggerEnterFixed(truck.collider);
  engine.Run(1);
  EXPECT_TRUE(truck.vehicle->IsDead());
  EXPECT_EQ(1, player->kills);
  EXPECT_EQ(0, Blasts());
}

}  // namespace
