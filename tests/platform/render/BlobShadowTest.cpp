// The ground shadow under an object: where it lies, how it fades, and that it is drawn.
#include "RenderTestScene.h"
#include "platform/graphics/Material.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/SceneExtract.h"

namespace platform::testing {
namespace {

class BlobShadows : public RenderScene {
 protected:
  // A slab of ground whose top is at y = 0, tilted by `slope` degrees about X.
  void MakeGround(float slope = 0.f) {
    GameObject& ground = engine_.scene().CreateObject("Ground");
    ground.transform().SetEulerAngles({slope, 0.f, 0.f});
    auto& box = ground.AddComponent<BoxCollider>();
    box.SetSize(Vector3(40.f, 1.f, 40.f));
    box.SetCenter(Vector3(0.f, -0.5f, 0.f));
  }
  // A soldier-like object: a capsule of its own and a collider on a child, both of
  // which its shadow must look past.
  BlobShadow& MakeStanding(const Vector3& feet) {
    GameObject& body = engine_.scene().CreateObject("Soldier");
    body.transform().SetPosition(feet);
    auto& capsule = body.AddComponent<CapsuleCollider>();
    capsule.SetCenter(Vector3(0.f, 0.9f, 0.f));
    GameObject& foot = engine_.scene().CreateObject("Foot");
    foot.transform().SetParent(&body.transform(), false);
    foot.transform().SetLocalPosition({0.f, 0.1f, 0.f});
    foot.AddComponent<SphereCollider>().SetRadius(0.15f);
    auto& shadow = body.AddComponent<BlobShadow>();
    shadow.size = Vector2(0.8f, 1.2f);
    shadow.opacity = 0.6f;
    return shadow;
  }
  void Step() { engine_.Step(1.f / 60.f); }
};

TEST_F(BlobShadows, LiesOnTheGroundUnderTheObjectPastItsOwnCollidersAndTurnsWithIt) {
  MakeGround();
  BlobShadow& shadow = MakeStanding({3.f, 0.f, 4.f});
  shadow.transform().SetEulerAngles({0.f, 90.f, 0.f});  // facing +X
  Step();
  ASSERT_TRUE(shadow.grounded());
  const Matrix4 m = shadow.ShadowMatrix();
  EXPECT_NEAR(m[3].x, 3.f, 1e-3f);
  EXPECT_NEAR(m[3].y, 0.04f, 1e-3f);  // just above the ground
  EXPECT_NEAR(m[3].z, 4.f, 1e-3f);
  EXPECT_NEAR(m[2].y, 1.f, 1e-4f);    // facing up
  EXPECT_NEAR(m[1].x, 1.2f, 1e-4f);   // its length lies along the heading
  EXPECT_NEAR(glm::length(Vector3(m[0])), 0.8f, 1e-4f);
  EXPECT_NEAR(shadow.material().color().a, 0.6f, 1e-4f);
}

TEST_F(BlobShadows, FollowsTheSlopeAndFadesAsTheObjectRises) {
  MakeGround(20.f);
  BlobShadow& shadow = MakeStanding({0.f, 0.f, 0.f});
  Step();
  ASSERT_TRUE(shadow.grounded());
  const Vector3 up(shadow.ShadowMatrix()[2]);
  EXPECT_NEAR(Angle(up, Up()), 20.f, 0.1f);
  const struct {
    float height;
    bool grounded;
    float opacity;
  } cases[] = {{1.5f, true, 0.3f}, {2.7f, true, 0.06f}, {3.5f, false, 0.f}, {0.f, true, 0.6f}};
  for (const auto& c : cases) {
    shadow.transform().SetPosition({0.f, c.height, 0.f});
    Step();
    EXPECT_EQ(shadow.grounded(), c.grounded) << c.height;
    EXPECT_NEAR(shadow.material().color().a, c.opacity, 1e-3f) << c.height;
  }
}

TEST_F(BlobShadows, AGroundedShadowIsDrawnSeeThroughAndOneWithNothingBelowIsNot) {
  Camera& camera = MakeCamera("Main Camera", {0.f, 2.f, -5.f});
  camera.transform().LookAt({0.f, 0.f, 0.f});
  MakeGround();
  BlobShadow& shadow = MakeStanding({0.f, 0.f, 0.f});
  BlobShadow& overTheEdge = MakeStanding({50.f, 0.f, 0.f});
  Step();
  EXPECT_FALSE(overTheEdge.grounded());
  const CameraView view = ExtractView(engine_.scene(), camera);
  ASSERT_EQ(view.transparent.size(), 1u);
  EXPECT_EQ(view.transparent[0].primitive, PrimitiveType::Quad);
  EXPECT_EQ(view.transparent[0].material, &shadow.material());
  shadow.SetEnabled(false);
  EXPECT_TRUE(ExtractView(engine_.scene(), camera).transparent.empty());
}

}  // namespace
}  // namespace platform::testing
