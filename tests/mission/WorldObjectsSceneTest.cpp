// Vehicles, barrels, drones and the tutorial as a level designer writes them in a scene
// file: every setting loads and the pieces work together with the mission around them.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "combat/BarrelController.h"
#include "combat/DroneController.h"
#include "combat/EnemyMovementController.h"
#include "combat/VehicleController.h"
#include "mission/ActionDiversion.h"
#include "mission/TutorialManager.h"
#include "platform/resources/SceneBuilder.h"

using namespace missiontest;

namespace {

class AuthoredWorldObjects : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    step = &AddStep(1, 30.f, true);
    AddStep(2, 50.f);
    AddTarget(2);
    AddAlly();
    platform::SceneBuilder(scene(), "WorldObjects.json")
        .Build(platform::SceneBuilder::ReadFile(SNIPER_TEST_DATA "/vehtut/WorldObjects.json"));
    Wake();
    game::DataState::GameState = game::GameState::IN_GAME;
  }
  template <class T> T& Only() { return *scene().FindObjectOfType<T>(true); }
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
  EXPECT_FLOAT_EQ(2.f * game::ActionDiversion::kSoldierBurst, guard.speed);
  engine.Run(1);
  EXPECT_TRUE(step->isCompleted);
  EXPECT_EQ(nullptr, scene().Find("Arrow", true));

  truck.Die(nullptr, true, false);
  EXPECT_TRUE(truck.modelBurned->gameObject().activeSelf());
  EXPECT_FALSE(truck.model->gameObject().activeSelf());
}

}  // namespace
