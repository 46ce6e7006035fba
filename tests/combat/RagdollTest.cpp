/*
 * Checks the switch between an animated body and a limp one, and which bodies an explosion may
 * push. Each test builds a soldier with three bones and runs a frame so that the ragdoll sets
 * itself up before it is switched. The bones' physics settings, their layer and the animator must
 * change together.
 */
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "SoldierRig.h"
#include "combat/Ragdoll.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PrimitiveColliders.h"

using namespace combat_test;
using platform::CollisionDetectionMode;
using platform::RigidbodyInterpolation;

namespace {

class Ragdoll : public CombatTest {};

TEST_F(Ragdoll, StartsAnimatedAndSwitchesToPhysicsAndBack) {
  SoldierRig rig = BuildSoldier(scene(), {0, 0, 0});
  platform::GameObject& spare = scene().CreateObject("InactiveBone");  // not collected
  spare.transform().SetParent(&rig.root->transform(), false);
  platform::Rigidbody& spareBody = spare.AddComponent<platform::Rigidbody>();
  // Deactivated before the first frame, because that is when the ragdoll gathers its bones. The
  // body keeps its non-kinematic default as proof that it was passed over.
  spare.SetActive(false);
  engine.Run(1);
  EXPECT_FALSE(spareBody.isKinematic());  // inactive at the start: not one of the bones

  ASSERT_EQ(3u, rig.ragdoll->Rigidbodies.size());
  // The hips are the root of the chain and have no joint, so three bones give two joints.
  ASSERT_EQ(2u, rig.ragdoll->CharacterJoints.size());
  EXPECT_EQ(rig.animator, rig.ragdoll->RagdollAnimator.get());
  for (platform::Rigidbody* bone : rig.bones) {
    EXPECT_TRUE(bone->isKinematic());
    EXPECT_EQ(CollisionDetectionMode::ContinuousDynamic, bone->collisionDetectionMode());
    EXPECT_EQ(RigidbodyInterpolation::None, bone->interpolation());
  }
  EXPECT_TRUE(rig.animator->enabled());

  rig.ragdoll->ActivateRagdoll();
  for (platform::Rigidbody* bone : rig.bones) {
    EXPECT_FALSE(bone->isKinematic());
    EXPECT_EQ(CollisionDetectionMode::Discrete, bone->collisionDetectionMode());
    EXPECT_EQ(RigidbodyInterpolation::Interpolate, bone->interpolation());
    EXPECT_EQ(Layer("EnemyDie"), bone->gameObject().layer());
  }
  for (const auto& joint : rig.ragdoll->CharacterJoints) {
    EXPECT_TRUE(joint->enableProjection);
    EXPECT_FLOAT_EQ(0.01f, joint->projectionDistance);
  }
  EXPECT_FALSE(rig.animator->enabled());

  rig.ragdoll->DeactivateRagdoll();
  for (platform::Rigidbody* bone : rig.bones) EXPECT_TRUE(bone->isKinematic());
  EXPECT_TRUE(rig.animator->enabled());
}

TEST_F(Ragdoll, AnExplosionPushesOnlyTheLimpBodiesOfSoldiers) {
  SoldierRig rig = BuildSoldier(scene(), {0, 0, 0});
  platform::GameObject& crate = scene().CreateObject("Crate");  // loose, but no soldier
  crate.transform().SetPosition({1, 1.4f, 0});
  auto& crateBody = crate.AddComponent<platform::Rigidbody>();
  crateBody.SetUseGravity(false);
  crate.AddComponent<platform::BoxCollider>();
  SoldierRig alive = BuildSoldier(scene(), {0, 0, -2});  // kinematic bones: they stay
  engine.Run(1);

  rig.ragdoll->ActivateRagdoll();
  rig.soldier->AddExplosion({0, 1.4f, -1});
  engine.Run(2);
  // The blast lies behind the chest on z, so the push must point toward positive z.
  EXPECT_GT(rig.bones[1]->velocity().z, 0.5f);
  EXPECT_LT(platform::Magnitude(crateBody.velocity()), 1e-3f);
  for (platform::Rigidbody* bone : alive.bones) EXPECT_LT(platform::Magnitude(bone->velocity()), 1e-3f);
}

}  // namespace
