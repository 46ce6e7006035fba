// Vehicles, barrels, drones and the tutorial as a level designer writes them in a scene
// file: every setting loads and the pieces work together with the mission around them.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "combat/ActionDiversion.h"
#include "combat/BarrelController.h"
#include "combat/DroneController.h"
#include "combat/EnemyMovementController.h"
#include "combat/VehicleController.h"
#include "mission/TutorialManager.h"
#include "mission/TutorialTriggerController.h"
#include "platform/physics/Collider.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneBuilder.h"

using namespace missiontest;

namespace {

// A mission half in code, half in a scene file: two steps, a target for the second and the ally
// are made here, and the vehicle, barrel, drone and tutorial come from WorldObjects.json. The two
// halves meet in the test, where the barrel's blast completes step 1.
class AuthoredWorldObjects : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    step = &AddStep(1, 30.f, true);
    AddStep(2, 50.f);
    // A step without completers counts as complete from the start, so step 2 needs a target to
    // stay open behind step 1.
    AddTarget(2);
    AddAlly();
    platform::SceneBuilder(scene(), "WorldObjects.json")
        .Build(platform::SceneBuilder::ReadFile(SNIPER_TEST_DATA "/mission/WorldObjects.json"));
    // Only now, with both halves in the scene, so that each can find the other on waking.
    Wake();
    game::DataState::GameState = game::GameState::IN_GAME;
  }
  // Meant for types the scene holds once: it dereferences the one found, so the type must be
  // present.
  template <class T> T& Only() { return *scene().FindObjectOfType<T>(true); }
  // `true` lets Find see inactive objects too; without it a hidden prompt would come back null and
  // could not be asked for its state.
  bool Active(const char* name) { return scene().Find(name, true)->activeSelf(); }

  game::ActionStep* step = nullptr;
};

TEST_F(AuthoredWorldObjects, LoadWithTheirSettingsAndPlayTheirPartsInTheMission) {
  auto& truck = Only<game::VehicleController>();
  EXPECT_TRUE(truck.isKillable);
  EXPECT_TRUE(truck.playAnimOnDeath);
  EXPECT_EQ("ExplosionPoint", truck.explosionPosition->gameObject().name());
  auto& drone = Only<game::DroneController>();
  ASSERT_EQ(2u, drone.blades.size());
  EXPECT_EQ("BladeRight", drone.blades[1]->gameObject().name());
  auto& barrel = Only<game::BarrelController>();
  EXPECT_FLOAT_EQ(4.f, barrel.radius);
  auto& guard = Only<game::EnemyMovementController>();

  player->transform().SetPosition({10, 0, 0});
  engine.Run(2);
  EXPECT_TRUE(Active("AimPrompt"));
  EXPECT_FALSE(Active("FirePrompt"));

  barrel.Explode();
  // The burst is applied inside Explode(), before any frame; the completed step and the missing
  // arrow are checked one frame later.
  EXPECT_FLOAT_EQ(2.f * game::ActionDiversion::kSoldierBurst, guard.speed);
  engine.Run(1);
  EXPECT_TRUE(step->isCompleted);
  // Inactive objects are searched too, so null means the arrow is gone and not merely hidden.
  EXPECT_EQ(nullptr, scene().Find("Arrow", true));

  // The swap to the burned model happens within Die(), as no frame runs before the checks.
  truck.Die(nullptr, true, false);
  EXPECT_TRUE(truck.modelBurned->gameObject().activeSelf());
  EXPECT_FALSE(truck.model->gameObject().activeSelf());
}

}  // namespace

namespace {

class WorldObjectTemplates : public MissionTest {
 protected:
  platform::GameObject& Make(const char* path) {
    const auto prefab = platform::Resources::Load<platform::Prefab>(path);
    EXPECT_TRUE(prefab) << path;
    platform::GameObject* made = prefab ? platform::Instantiate(*prefab) : nullptr;
    EXPECT_NE(nullptr, made) << path;
    return *made;
  }
};

TEST_F(WorldObjectTemplates, EachTemplateComesWiredForItsPartAndPlaysIt) {
  platform::GameObject& truck = Make("Prefabs/Level/Vehicle");
  auto* vehicle = truck.GetComponent<game::VehicleController>();
  ASSERT_NE(nullptr, vehicle);
  EXPECT_TRUE(truck.CompareTag("Enemy"));
  ASSERT_TRUE(vehicle->explosionPosition && vehicle->model && vehicle->modelBurned);
  EXPECT_FALSE(vehicle->modelBurned->gameObject().activeSelf());

  platform::GameObject& drum = Make("Prefabs/Level/Barrel");
  auto* barrel = drum.GetComponent<game::BarrelController>();
  ASSERT_NE(nullptr, barrel);
  EXPECT_TRUE(drum.CompareTag("Barrel"));
  EXPECT_EQ(platform::LayerMask::NameToLayer("Barrel"), drum.layer());
  EXPECT_TRUE(barrel->arrow);
  EXPECT_GT(barrel->radius, 0.f);

  platform::GameObject& drone = Make("Prefabs/Level/Drone");
  auto* rotors = drone.GetComponent<game::DroneController>();
  ASSERT_NE(nullptr, rotors);
  EXPECT_EQ(4u, rotors->blades.size());
  for (const auto& blade : rotors->blades) EXPECT_TRUE(blade);

  platform::GameObject& volume = Make("Prefabs/Level/TutorialTrigger");
  EXPECT_NE(nullptr, volume.GetComponent<game::TutorialTriggerController>());
  ASSERT_NE(nullptr, volume.GetComponent<platform::Collider>());
  EXPECT_TRUE(volume.GetComponent<platform::Collider>()->isTrigger);

  platform::GameObject& canvas = Make("Prefabs/UI/Tutorial");
  auto* manager = canvas.GetComponent<game::TutorialManager>();
  ASSERT_NE(nullptr, manager);
  // The template keeps its prompts hidden, so the search must include inactive children.
  const auto prompts = canvas.GetComponentsInChildren<game::TutorialUIElementController>(true);
  ASSERT_EQ(3u, prompts.size());
  for (size_t i = 0; i < prompts.size(); ++i) {
    // The search returns them in index order, 1 to 3, which is why prompts[1] below is prompt 2.
    EXPECT_EQ(static_cast<int32_t>(i + 1), prompts[i]->index);
    EXPECT_FALSE(prompts[i]->gameObject().activeSelf());
  }
  manager->SetTutorialStep(2);  // the fresh store's level is 1
  EXPECT_TRUE(prompts[1]->gameObject().activeSelf());

  // The barrel's blast is the vehicle's effect.
  barrel->Explode();
  // Set by the test so that the death does not hang on the template's setting.
  vehicle->isKillable = true;
  vehicle->Die(nullptr, true, false);
  engine.Run(1);
  // One blast from the barrel and one from the vehicle, both under the name "ExplosionVehicle";
  // effects already due for destruction are not counted.
  int blasts = 0;
  for (const platform::GameObject* object : scene().objects())
    blasts += object->name() == "ExplosionVehicle" && !object->destroyPending();
  EXPECT_EQ(2, blasts);
}

}  // namespace
