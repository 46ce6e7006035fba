/*
 * Checks terrain and mesh colliders, and the building of physics components from scene JSON,
 * against heights and positions worked out by hand. Four of the tests write a small scene as a
 * JSON string, which the fixture's Build turns into objects in the test's scene; they then reach
 * the terrain through Terrain::activeTerrain() or the components through the returned roots. Where
 * a terrain has a collider, the ground is measured twice, by SampleHeight and by a ray cast down,
 * so that the two cannot drift apart.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/resources/SceneBuilder.h"

namespace test {
namespace {

class PhysicsTerrain : public PhysicsTest {
 protected:
  // Returns the top-level objects in the order the JSON lists them, which is what lets a test
  // index them. Malformed JSON makes parse throw, which fails the test.
  std::vector<GameObject*> Build(const char* json) {
    return SceneBuilder(scene(), "test scene").Build(nlohmann::json::parse(json));
  }
};

// Heights.png is 5 x 4: pixel (c, r) = 40 c + 20 r, r counted from the top of the picture.
float PixelHeight(int c, int r, float height) { return static_cast<float>(40 * c + 20 * r) / 255.f * height; }

}  // namespace

TEST_F(PhysicsTerrain, SamplingMatchesTheHeightMapAndTheCollider) {
  Build(R"({"objects": [{"name": "Land", "tag": "Ground", "position": [10, 2, -5], "components": [
      {"type": "Terrain", "heightmap": "Images/Heights", "size": [40, 8, 30]},
      {"type": "TerrainCollider"}]}]})");
  Terrain* terrain = Terrain::activeTerrain();
  ASSERT_NE(terrain, nullptr);
  ASSERT_EQ(terrain->columns(), 5);
  ASSERT_EQ(terrain->rows(), 4);
  const Vector3 origin(10.f, 2.f, -5.f);
  // Grid points: 10 apart along X, 10 apart along Z.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) {
      // Samples span the size from edge to edge, so five columns over 40 give 40 / 4 = 10 and four
      // rows over 30 give 30 / 3 = 10. Row 0 lies at the terrain's own Z, with later rows further
      // along +Z.
      const Vector3 at = origin + Vector3(10.f * static_cast<float>(c), 0.f, 10.f * static_cast<float>(r));
      // Heights are relative to the terrain's object: at c = 4, r = 3 the pixel is 220, giving 220
      // / 255 * 8 = 6.9, without the object's Y of 2. That is why the ray check below adds
      // origin.y.
      EXPECT_NEAR(terrain->SampleHeight(at), PixelHeight(c, r, 8.f), 1e-4f) << c << "," << r;
    }
  // Between grid points the ground is a plane here (the map is linear).
  EXPECT_NEAR(terrain->SampleHeight(origin + Vector3(15.f, 0.f, 5.f)), (40.f * 1.5f + 20.f * 0.5f) / 255.f * 8.f, 1e-4f);
  // Outside it reads the edge.
  EXPECT_NEAR(terrain->SampleHeight(origin + Vector3(-50.f, 0.f, 100.f)), PixelHeight(0, 3, 8.f), 1e-4f);

  // A ray straight down lands where sampling says, anywhere on the terrain.
  for (const Vector2 xz : {Vector2(0.5f, 0.5f), Vector2(13.f, 7.f), Vector2(27.3f, 21.9f), Vector2(39.f, 29.f)}) {
    const Vector3 above = origin + Vector3(xz.x, 50.f, xz.y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(above, -Up(), hit)) << xz.x << "," << xz.y;
    EXPECT_NEAR(hit.point.y, origin.y + terrain->SampleHeight(above), 0.02f) << xz.x << "," << xz.y;
    EXPECT_TRUE(hit.gameObject()->CompareTag("Ground"));
    // This expects the ground straight below, not the geometrically nearest point: from 50 up, the
    // nearest point of this slope would lie uphill, for instance about 0.9 higher at (13, 7).
    const Vector3 onGround = hit.collider->ClosestPoint(above);
    EXPECT_NEAR(onGround.y, hit.point.y, 0.02f);
  }
}

TEST_F(PhysicsTerrain, InlineRowsAreSampledOnTheColliderTriangles) {
  Build(R"({"objects": [{"name": "Land", "components": [
      {"type": "Terrain", "heights": [[0, 1], [1, 0]], "size": [10, 4, 10]},
      {"type": "TerrainCollider"}]}]})");
  Terrain& terrain = *Terrain::activeTerrain();
  // A ridge along the diagonal from (10, 0) to (0, 10); each half slopes down to a corner.
  for (const Vector2 xz : {Vector2(2.f, 2.f), Vector2(8.f, 8.f), Vector2(4.f, 6.f), Vector2(7.f, 1.f)}) {
    const Vector3 above(xz.x, 20.f, xz.y);
    // Tells the two triangles from a bilinear blend of the corners: at (2, 2) the triangle gives 4
    // * 4 / 10 = 1.6, where a blend would give 1.28.
    const float expected = 4.f * (xz.x + xz.y <= 10.f ? (xz.x + xz.y) / 10.f : (20.f - xz.x - xz.y) / 10.f);
    EXPECT_NEAR(terrain.SampleHeight(above), expected, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(above, -Up(), hit));
    EXPECT_NEAR(hit.point.y, expected, 0.02f);
  }
  // A ball dropped on the terrain rests on it.
  Rigidbody& ball = Body(Ball("Ball", {2.f, 5.f, 2.f}, 0.25f));
  // Held in X and Z, the ball cannot roll down the slope, so it settles over (2, 2), where the
  // ground is 1.6 high.
  ball.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ);
  Steps(100);
  EXPECT_NEAR(ball.transform().position().y, 1.6f + 0.25f * std::sqrt(1.f + 0.32f * 0.32f), 0.05f);
}

TEST_F(PhysicsTerrain, ActiveTerrainLayersAndBadHeightMaps) {
  EXPECT_EQ(Terrain::activeTerrain(), nullptr);
  testing::internal::CaptureStderr();
  Build(R"({"objects": [{"name": "Land", "components": [
      {"type": "Terrain", "heightmap": "Images/Missing", "size": [10, 4, 10],
       "terrainLayers": [{"diffuseTexture": "Images/Heights", "tileSize": [5, 5]}]}]}]})");
  Terrain& terrain = *Terrain::activeTerrain();
  EXPECT_EQ(terrain.SampleHeight({3.f, 0.f, 3.f}), 0.f);  // flat, and said so
  EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("height map 'Images/Missing' not found"));
  ASSERT_NE(terrain.diffuseTexture(), nullptr);
  // Heights.png is 5 wide, so this shows that the first layer's picture was loaded even though the
  // height map was missing.
  EXPECT_EQ(terrain.diffuseTexture()->width(), 5);
  EXPECT_EQ(terrain.terrainLayers[0].tileSize, Vector2(5.f));
  // Four bytes for each of the 2 x 2 pixels make 16.
  auto night = std::make_shared<Texture>(2, 2, std::vector<uint8_t>(16, 0), "Night");
  terrain.SetDiffuseTexture(night);  // night vision swaps the ground texture
  EXPECT_EQ(terrain.diffuseTexture(), night);
  terrain.SetEnabled(false);
  EXPECT_EQ(Terrain::activeTerrain(), nullptr);
}

TEST_F(PhysicsTerrain, SceneFilesDeclareCollidersBodiesAndJoints) {
  const auto roots = Build(R"({"objects": [
      {"id": "hip", "name": "Hip", "layer": "Enemy", "position": [0, 3, 0], "components": [
        {"type": "CapsuleCollider", "center": [0, 0.1, 0], "radius": 0.2, "height": 0.8, "direction": 0},
        {"type": "Rigidbody", "mass": 12, "isKinematic": true, "useGravity": false, "constraints": 112,
         "collisionDetectionMode": 2, "interpolation": 1, "drag": 0.5, "angularDrag": 0.1}]},
      {"name": "Thigh", "position": [0, 2.5, 0], "components": [
        {"type": "BoxCollider", "center": [0, 0, 0], "size": [0.2, 0.6, 0.2], "isTrigger": false},
        {"type": "Rigidbody"},
        {"type": "CharacterJoint", "connectedBody": {"ref": "hip"}, "anchor": [0, 0.3, 0], "axis": [0, 1, 0],
         "swingAxis": [0, 0, 1], "lowTwistLimit": -10, "highTwistLimit": 10, "swing1Limit": 25,
         "swing2Limit": 15, "enableProjection": true, "projectionDistance": 0.01}]},
      {"name": "Rock", "components": [{"type": "MeshCollider", "primitive": "Cube", "convex": true},
                                       {"type": "SphereCollider", "radius": 2, "isTrigger": true}]}]})");
  ASSERT_EQ(roots.size(), 3u);
  const Rigidbody& hip = *roots[0]->GetComponent<Rigidbody>();
  EXPECT_EQ(hip.mass(), 12.f);
  EXPECT_TRUE(hip.isKinematic());
  EXPECT_FALSE(hip.useGravity());
  // Scene files hold these settings as bare numbers: 112 must read as FreezeRotation, mode 2 as
  // ContinuousDynamic and interpolation 1 as Interpolate. Renumbering the enums would change what
  // such files mean.
  EXPECT_EQ(hip.constraints(), RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(hip.collisionDetectionMode(), CollisionDetectionMode::ContinuousDynamic);
  EXPECT_EQ(hip.interpolation(), RigidbodyInterpolation::Interpolate);
  EXPECT_EQ(roots[0]->GetComponent<CapsuleCollider>()->direction(), 0);
  const CharacterJoint& joint = *roots[1]->GetComponent<CharacterJoint>();
  // The file's reference names the hip object by its id; the builder must resolve it to the
  // Rigidbody on that object.
  EXPECT_EQ(joint.connectedBody.get(), &hip);
  EXPECT_EQ(joint.swing1Limit, 25.f);
  EXPECT_TRUE(joint.enableProjection);
  EXPECT_TRUE(roots[2]->GetComponent<SphereCollider>()->isTrigger);

  Steps(50);  // the thigh hangs from the kinematic hip
  // The thigh is dynamic with nothing under it but the rock well below, so only the joint can keep
  // it at its starting height.
  EXPECT_NEAR(roots[1]->transform().position().y, 2.5f, 0.05f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.f, 10.f, 0.f}, -Up(), hit, kInfinity, LayerMask::GetMask({"Enemy"})));
  // 3 + 0.1 for the centre + 0.2 for the radius. Had the direction been ignored and the capsule
  // stood along Y, half its height would count instead and the top would be 3.5.
  EXPECT_NEAR(hit.point.y, 3.3f, 1e-3f);  // top of the hip capsule lying along X
  ASSERT_TRUE(Physics::Raycast({5.f, 0.f, 0.f}, -Right(), hit, kInfinity, LayerMask::GetMask({"Default"})));
  EXPECT_EQ(hit.gameObject()->name(), "Rock");
  // From x = 5 to the face at x = 0.5; stopping at the trigger sphere of radius 2 would give 3.
  EXPECT_NEAR(hit.distance, 4.5f, 0.05f);  // the cube's face, not the trigger sphere
}

TEST_F(PhysicsTerrain, StaticMeshCollidersAreHitOnTheirTriangles) {
  MeshCollider& ramp = Object("Ramp", {0.f, 0.f, 0.f}).AddComponent<MeshCollider>();
  // A square sloping at 45 degrees, where the height equals x.
  ramp.vertices = {{0.f, 0.f, 0.f}, {4.f, 4.f, 0.f}, {4.f, 4.f, 4.f}, {0.f, 0.f, 4.f}};
  ramp.triangles = {0, 1, 2, 0, 2, 3};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1.f, 10.f, 2.f}, -Up(), hit));
  EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);
  // The sign of the normal depends on the triangles' winding, so only its size is checked.
  EXPECT_NEAR(std::fabs(hit.normal.x), std::sqrt(0.5f), 1e-3f);

  testing::internal::CaptureStderr();
  // Index 9 is past the four vertices. The mesh's one triangle is unusable, so the ray that hit
  // before must now miss, and the warning must name both object and triangle.
  ramp.triangles = {0, 1, 9};
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::Raycast({1.f, 10.f, 2.f}, -Up(), 20.f));
  EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("MeshCollider on 'Ramp': triangle 0"));
}

}  // namespace test
