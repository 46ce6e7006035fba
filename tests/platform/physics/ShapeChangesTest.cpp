// A collider's shape is built again when a setting that shapes it or a scale above it
// changed, and only then: a soldier's bone capsules move and turn every step without
// a new shape each time.
#include <functional>

#include "PhysicsFixture.h"
#include "platform/physics/PhysicsInternal.h"

namespace test {
namespace {

// A capsule bone (radius 0.2, height 1, along Y) on a kinematic body under a hips object,
// and a static sphere beside it: the two kinds whose shapes the world keeps.
struct Rig {
  GameObject* hips = nullptr;
  CapsuleCollider* bone = nullptr;
  SphereCollider* ball = nullptr;
};

struct ShapeCase {
  const char* what;
  std::function<void(Rig&, Scene&)> change;
  bool boneReshaped;
  bool ballReshaped;
};

class ShapeChanges : public PhysicsTest {
 protected:
  Rig Build() {
    Rig rig;
    rig.hips = &Object("Hips", {0.f, 0.f, 0.f});
    GameObject& bone = Object("Bone", {0.f, 0.f, 0.f});
    bone.transform().SetParent(&rig.hips->transform());
    rig.bone = &bone.AddComponent<CapsuleCollider>();
    rig.bone->SetRadius(0.2f);
    rig.bone->SetHeight(1.f);
    bone.AddComponent<Rigidbody>().SetKinematic(true);
    rig.ball = &Ball("Ball", {5.f, 0.f, 0.f}, 0.2f);
    rig.ball->transform().SetParent(&rig.hips->transform());
    return rig;
  }
  const btCollisionShape* ShapeOf(const Collider& c) { return world().impl().colliders.at(const_cast<Collider*>(&c))->shape.get(); }
  // Whether a ray along -Z at (x, y) meets `c`.
  static bool Hits(const Collider& c, float x, float y) {
    RaycastHit hit;
    return Physics::Raycast({x, y, 10.f}, {0.f, 0.f, -1.f}, hit) && hit.collider == &c;
  }
};

}  // namespace

TEST_F(ShapeChanges, OnlyAChangedSettingOrScaleGivesANewShape) {
  const ShapeCase cases[] = {
      {"nothing set", [](Rig&, Scene&) {}, false, false},
      {"the same radius and centre set again",
       [](Rig& r, Scene&) {
         r.bone->SetRadius(0.2f);
         r.ball->SetCenter(Vector3(0.f));
       },
       false, false},
      {"moved and turned, as animation does",
       [](Rig& r, Scene&) {
         r.bone->transform().SetLocalRotation(Euler({0.f, 40.f, 0.f}));
         r.hips->transform().SetPosition({0.f, 0.01f, 0.f});
       },
       false, false},
      {"radius", [](Rig& r, Scene&) { r.bone->SetRadius(0.9f); }, true, false},
      {"height", [](Rig& r, Scene&) { r.bone->SetHeight(3.f); }, true, false},
      {"direction", [](Rig& r, Scene&) { r.bone->SetDirection(0); }, true, false},
      {"the ball's centre", [](Rig& r, Scene&) { r.ball->SetCenter({0.f, 1.f, 0.f}); }, false, true},
      {"the bone's own scale", [](Rig& r, Scene&) { r.bone->transform().SetLocalScale(Vector3(2.f)); }, true, false},
      {"a scale above both", [](Rig& r, Scene&) { r.hips->transform().SetLocalScale(Vector3(2.f)); }, true, true},
      {"moved under a scaled parent",
       [](Rig& r, Scene& scene) {
         GameObject& big = scene.CreateObject("Big");
         big.transform().SetLocalScale(Vector3(3.f));
         r.bone->transform().SetParent(&big.transform(), false);
         r.ball->transform().SetParent(&big.transform(), false);
       },
       true, true},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Rig rig = Build();
    Steps(1);
    const btCollisionShape* bone = ShapeOf(*rig.bone);
    const btCollisionShape* ball = ShapeOf(*rig.ball);
    c.change(rig, scene());
    Steps(1);
    EXPECT_EQ(ShapeOf(*rig.bone) != bone, c.boneReshaped);
    EXPECT_EQ(ShapeOf(*rig.ball) != ball, c.ballReshaped);
  }
}

TEST_F(ShapeChanges, ANewShapeIsTheOneQueriesMeet) {
  Rig rig = Build();
  Steps(1);
  EXPECT_FALSE(Hits(*rig.bone, 0.5f, 0.f));
  rig.bone->SetRadius(0.6f);  // between steps, as a setting read from a scene would be
  Steps(1);
  EXPECT_TRUE(Hits(*rig.bone, 0.5f, 0.f));
  EXPECT_FALSE(Hits(*rig.ball, 5.f, 0.5f));
  rig.hips->transform().SetLocalScale(Vector3(3.f));  // the ball's centre goes to x = 15
  Steps(1);
  EXPECT_TRUE(Hits(*rig.ball, 15.f, 0.5f));
  EXPECT_TRUE(Hits(*rig.bone, 1.5f, 0.f));
}

}  // namespace test
