/*
 * Checks where the camera's pivot places itself along a level's route. Each test lays a straight
 * route along +z, puts a player or an ally beside it, calls RefreshPosition and compares the
 * result with a position worked out by hand. The route and the character to follow are in the
 * scene before the pivot is made. Because the route is straight, the distance ahead shows up in z
 * alone, and the sideways offset can be read directly from x.
 */
#include <gtest/gtest.h>

#include "WeaponRig.h"
#include "game/Characters.h"
#include "platform/camera/BezierPath.h"
#include "platform/physics/Terrain.h"
#include "player/PivotCamera.h"

namespace firing_test {
namespace {

using platform::Vector3;

// The methods do nothing because the pivot tests use only where the ally stands.
class FakeAlly : public platform::Component, public game::IAllyController {
 public:
  void OnStartMove() override {}
  void SetVelocity(float) override {}
  void PutRifleInBack() override {}
};

class Pivot : public FiringTest {
 protected:
  // A straight route along +z from the origin, 100 units long.
  void MakeRoute() {
    auto& route = scene().CreateObject("Route").AddComponent<platform::BezierPath>();
    route.points = {{0, 0, 0}, {0, 0, 33}, {0, 0, 66}, {0, 0, 100}};
  }
  game::PivotCamera& MakePivot(bool notAdjustWithTerrain) {
    return AddConfigured<game::PivotCamera>(scene().CreateObject("Pivot"),
                                            [&](auto& p) { p.notAdjustWithTerrain = notAdjustWithTerrain; });
  }
  static void ExpectAt(const Vector3& expected, const Vector3& actual) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
  }
};

TEST_F(Pivot, RunsTenUnitsAheadOfThePlayerKeepingItsOffsetFromTheRoute) {
  MakeRoute();
  PlayerRig rig = BuildPlayer(scene());
  // The player stands 2 to the side and 0.5 above the route at z = 20, so the pivot belongs at z =
  // 30 with the same x and y.
  rig.root->transform().SetPosition({2.f, 0.5f, 20.f});
  game::PivotCamera& pivot = MakePivot(true);
  pivot.RefreshPosition();
  ExpectAt({2.f, 0.5f, 30.f}, pivot.transform().position());
}

TEST_F(Pivot, FollowsTheAllyThirtyAheadInAMountainCouchLevel) {
  MakeMountainCouchLevel();
  MakeRoute();
  // The player is present too, but the expected position comes from the ally: z = 5 + 30.
  BuildPlayer(scene());
  AddFake<FakeAlly>("Ally").transform().SetPosition({-1.f, 0.f, 5.f});
  game::PivotCamera& pivot = MakePivot(true);
  pivot.RefreshPosition();
  ExpectAt({-1.f, 0.f, 35.f}, pivot.transform().position());
}

TEST_F(Pivot, SitsOneUnitAboveTheTerrainUnlessToldNotTo) {
  MakeRoute();
  platform::GameObject& ground = scene().CreateObject("Terrain");
  ground.transform().SetPosition({-50.f, 2.f, -50.f});
  auto& terrain = ground.AddComponent<platform::Terrain>();
  terrain.size = {100.f, 10.f, 200.f};
  // Heights are shares of the terrain's size: 0.5 x 10 = 5, plus the ground's own 2, plus the
  // pivot's 1, gives y = 8. All four are equal, so the ground is flat and the spot does not
  // matter. The unadjusted pivot keeps the player's 3.
  terrain.SetHeights(2, 2, {0.5f, 0.5f, 0.5f, 0.5f});  // 5 above the terrain's own height
  PlayerRig rig = BuildPlayer(scene());
  rig.root->transform().SetPosition({0.f, 3.f, 10.f});
  game::PivotCamera& adjusted = MakePivot(false);
  adjusted.RefreshPosition();
  ExpectAt({0.f, 8.f, 20.f}, adjusted.transform().position());
  game::PivotCamera& kept = MakePivot(true);
  kept.RefreshPosition();
  ExpectAt({0.f, 3.f, 20.f}, kept.transform().position());
}

}  // namespace
}  // namespace firing_test
