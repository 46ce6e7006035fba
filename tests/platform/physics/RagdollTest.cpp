#include <cmath>

#include "PhysicsFixture.h"

namespace test {
namespace {

constexpr float kSwingLimit = 30.f;
constexpr float kTwistLimit = 20.f;

// A body of capsule bones: a pelvis, a spine on it, a head on that, and two legs.
class PhysicsRagdoll : public PhysicsTest {
 protected:
  struct Bone {
    Rigidbody* body = nullptr;
    CharacterJoint* joint = nullptr;
    Vector3 parentAnchor{0.f};  // the joint's anchor in the parent bone's frame
  };

  Bone& AddBone(const std::string& name, const Vector3& position, Bone* parent, const Vector3& anchor,
                const Vector3& axis) {
    GameObject& object = Object(name, position, "EnemyDie");
    if (root_) object.transform().SetParent(&root_->transform());
    CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.12f);
    capsule.SetHeight(0.5f);
    Bone& bone = bones_.emplace_back();
    bone.body = &object.AddComponent<Rigidbody>();
    bone.body->SetMass(5.f);
    if (parent) {
      CharacterJoint& joint = object.AddComponent<CharacterJoint>();
      joint.connectedBody = Ref<Rigidbody>(parent->body);
      joint.anchor = anchor;
      joint.axis = axis;
      joint.swingAxis = Forward();
      joint.swing1Limit = joint.swing2Limit = kSwingLimit;
      joint.lowTwistLimit = -kTwistLimit;
      joint.highTwistLimit = kTwistLimit;
      joint.enableProjection = true;
      joint.projectionDistance = 0.01f;
      bone.joint = &joint;
      bone.parentAnchor = parent->body->transform().InverseTransformPoint(object.transform().TransformPoint(anchor));
    }
    return bone;
  }

  void SetUp() override {
    PhysicsTest::SetUp();
    Floor();
    root_ = &Object("Soldier", {0.f, 2.f, 0.f});
    bones_.reserve(8);
    Bone& pelvis = AddBone("Pelvis", {0.f, 2.f, 0.f}, nullptr, {}, Up());
    Bone& spine = AddBone("Spine", {0.f, 2.5f, 0.f}, &pelvis, {0.f, -0.25f, 0.f}, Up());
    AddBone("Head", {0.f, 3.f, 0.f}, &spine, {0.f, -0.25f, 0.f}, Up());
    AddBone("LeftLeg", {-0.15f, 1.5f, 0.f}, &pelvis, {0.f, 0.25f, 0.f}, Up());
    AddBone("RightLeg", {0.15f, 1.5f, 0.f}, &pelvis, {0.f, 0.25f, 0.f}, Up());
  }

  // How far each joint's two anchors are apart, and how far it swings and twists.
  struct JointState {
    float gap = 0.f;
    float swing = 0.f;
    float twist = 0.f;
  };
  // Every bone starts unturned, so its turn relative to its parent is the joint's motion.
  static JointState StateOf(const Bone& bone) {
    const Transform& own = bone.body->transform();
    const Transform& parent = bone.joint->connectedBody->transform();
    JointState state;
    state.gap = Distance(own.TransformPoint(bone.joint->anchor), parent.TransformPoint(bone.parentAnchor));
    // The turn split into a swing of the bone's axis (Y) and a twist about it.
    const Quaternion turn = glm::inverse(parent.rotation()) * own.rotation();
    const Vector3 axis = turn * Up();
    state.swing = Angle(axis, Up());
    const Vector3 pivot = glm::cross(Up(), axis);
    const Quaternion swing = glm::length(pivot) > 1e-6f ? AngleAxis(state.swing, glm::normalize(pivot)) : Identity();
    const Quaternion twist = glm::inverse(swing) * turn;
    state.twist = std::fabs(WrapAngle(glm::degrees(2.f * std::atan2(twist.y, twist.w))));
    return state;
  }

  GameObject* root_ = nullptr;
  std::vector<Bone> bones_;
};

}  // namespace

TEST_F(PhysicsRagdoll, FallsAndItsBonesStayWithinTheirJoints) {
  // A push and a spin, as a bullet gives a soldier that dies.
  bones_[2].body->AddForce({3.f, 0.f, 2.f}, ForceMode::VelocityChange);
  bones_[3].body->SetAngularVelocity({0.f, 0.f, 8.f});
  float worstGap = 0.f, worstSwing = 0.f, worstTwist = 0.f;
  for (int step = 0; step < 150; ++step) {
    Steps(1);
    for (size_t i = 1; i < bones_.size(); ++i) {
      const JointState s = StateOf(bones_[i]);
      worstGap = std::max(worstGap, s.gap);
      worstSwing = std::max(worstSwing, s.swing);
      worstTwist = std::max(worstTwist, s.twist);
    }
  }
  for (const Bone& b : bones_) {
    const float y = b.body->transform().position().y;
    EXPECT_LT(y, 0.6f) << b.body->gameObject().name();  // collapsed onto the floor
    EXPECT_GT(y, 0.f) << b.body->gameObject().name();   // and not through it
  }
  EXPECT_LT(worstGap, 0.02f);  // projected back within 0.01
  EXPECT_LT(worstSwing, kSwingLimit + 3.f);
  EXPECT_LT(worstTwist, kTwistLimit + 3.f);
}

TEST_F(PhysicsRagdoll, KinematicBonesFollowTheAnimationUntilLetGo) {
  for (Bone& b : bones_) b.body->SetKinematic(true);
  Steps(20);
  EXPECT_NEAR(bones_[0].body->transform().position().y, 2.f, 1e-5f);
  root_->transform().SetPosition({3.f, 2.f, 0.f});  // the soldier walks; the bones ride along
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3.f, 10.f, 0.f}, -Up(), hit, kInfinity, LayerMask::GetMask({"EnemyDie"})));
  EXPECT_EQ(hit.gameObject()->name(), "Head");
  for (Bone& b : bones_) b.body->SetKinematic(false);
  bones_[2].body->AddForce({2.f, 0.f, 0.f}, ForceMode::VelocityChange);
  Steps(100);
  EXPECT_LT(bones_[2].body->transform().position().y, 1.f);
  EXPECT_NEAR(bones_[0].body->transform().position().x, 3.f, 1.f);
}

}  // namespace test
