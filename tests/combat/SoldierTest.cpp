/*
 * Kills soldiers by bullet and by stab and checks what becomes of the weapon, the ragdoll, the
 * animator and the player's kill count. Tests that kill run one frame first so that the parts are
 * set up, call Die directly, and then run a few frames where a push has to show up as velocity.
 * Bone gravity is off in the soldiers built in code, so any motion of their bones comes from the
 * push.
 */
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "SoldierRig.h"
#include "platform/core/Scene.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/SceneBuilder.h"

using namespace combat_test;
using platform::Vector3;

namespace {

class Soldier : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // The player has to be in the scene before anyone dies, because the kills are counted on it.
    player = &Create("Player").AddComponent<FakePlayer>();
  }
  FakePlayer* player = nullptr;
};

TEST_F(Soldier, DeathDropsTheWeaponAndHandsTheBodyToTheRagdoll) {
  SoldierRig rig = BuildSoldier(scene(), {0, 0, 10});
  engine.Run(1);
  // Taken before the death, since detaching the weapon from the chest must leave it at the same
  // place in the world.
  const Vector3 weaponAt = rig.weapon->transform().position();
  rig.soldier->Die(&MakeBullet(scene(), "PlayerBullet", {0, 1.5f, 9.5f}), true, false);

  EXPECT_EQ(nullptr, rig.weapon->transform().parent());
  EXPECT_EQ(weaponAt, rig.weapon->transform().position());
  EXPECT_TRUE(rig.weapon->GetComponent<platform::BoxCollider>()->enabled());
  // Exactly one body: the rig's weapon has none, so it is added by the death.
  EXPECT_EQ(1u, rig.weapon->GetComponents<platform::Rigidbody>().size());
  for (platform::Rigidbody* bone : rig.bones) {
    EXPECT_FALSE(bone->isKinematic());
    EXPECT_EQ(Layer("EnemyDie"), bone->gameObject().layer());
  }
  EXPECT_FALSE(rig.animator->enabled());
  EXPECT_EQ(1, player->kills);
}

TEST_F(Soldier, TheBulletsImpactPushesTheRagdollAwayAndAStabDoesNot) {
  // The two soldiers stand 20 units apart, so the shot one's push can't be mistaken for an effect
  // on the stabbed one.
  SoldierRig shot = BuildSoldier(scene(), {0, 0, 10});
  SoldierRig stabbed = BuildSoldier(scene(), {20, 0, 10});
  engine.Run(1);
  const Vector3 bulletAt{0, 1.4f, 9.f};  // in front of the chest
  shot.soldier->Die(&MakeBullet(scene(), "PlayerBullet", bulletAt), true, false);
  // A stab has no bullet and so no point to push from. The body still goes limp, and with these
  // flags the kill isn't credited to the player.
  stabbed.soldier->Die(nullptr, false, true);
  engine.Run(3);

  platform::Rigidbody* chest = shot.bones[1];
  // The bullet is 1 unit in front of the chest at z 10, so this points mostly along positive z. A
  // positive dot product only asks for the right general direction, which leaves room for the
  // joints to bend the motion.
  const Vector3 away = chest->position() - bulletAt;
  EXPECT_GT(platform::Magnitude(chest->velocity()), 0.5f);
  EXPECT_GT(glm::dot(chest->velocity(), away), 0.f);
  for (platform::Rigidbody* bone : stabbed.bones) {
    EXPECT_FALSE(bone->isKinematic());  // limp all the same
    EXPECT_LT(platform::Magnitude(bone->velocity()), 0.05f);
  }
  EXPECT_EQ(1, player->kills);  // the shot one only
  EXPECT_EQ("OnDie(stab)", stabbed.enemy->log.Last());
}

// The first bullet is at z 9 and the second at z 11, on opposite sides of the chest, so the second
// push must lower the z velocity left by the first. The kill count and the weapon's body must stay
// at one.
TEST_F(Soldier, ASecondDeathPushesAgainAndKeepsTheWeaponsSingleBody) {
  SoldierRig rig = BuildSoldier(scene(), {0, 0, 10});
  engine.Run(1);
  rig.soldier->Die(&MakeBullet(scene(), "PlayerBullet", {0, 1.4f, 9.f}), true, false);
  engine.Run(2);
  const Vector3 firstPush = rig.bones[1]->velocity();
  rig.soldier->Die(&MakeBullet(scene(), "PlayerBullet", {0, 1.4f, 11.f}), true, false);  // from behind
  engine.Run(2);

  EXPECT_EQ(1, player->kills);
  EXPECT_EQ(1u, rig.weapon->GetComponents<platform::Rigidbody>().size());
  EXPECT_FALSE(rig.bones[1]->isKinematic());
  EXPECT_LT(rig.bones[1]->velocity().z, firstPush.z);  // pushed back toward the front
}

// No frame is run, so the head marker has to be found even before the first update. The expected
// height is 0.9 + 0.5 + 0.5 = 1.9, and a soldier without the marker gives the zero vector.
TEST_F(Soldier, HeadPositionIsTheHeadMarkersOrZero) {
  SoldierRig withHead = BuildSoldier(scene(), {1, 0, 2});
  SoldierRig without = BuildSoldier(scene(), {5, 0, 2}, {.head = false});
  EXPECT_EQ(withHead.head->transform().position(), withHead.soldier->GetHeadPosition());
  EXPECT_NEAR(0.f, platform::Distance(Vector3(1, 1.9f, 2), withHead.soldier->GetHeadPosition()), 1e-5f);
  EXPECT_EQ(Vector3(0.f), without.soldier->GetHeadPosition());
}

TEST_F(Soldier, WithoutARagdollTheBodyKeepsItsPose) {
  SoldierRig rig = BuildSoldier(scene(), {0, 0, 10}, {.ragdoll = false});
  engine.Run(1);
  rig.soldier->Die(&MakeBullet(scene(), "PlayerBullet", {0, 1.4f, 9.f}), true, false);
  engine.Run(2);
  EXPECT_TRUE(rig.soldier->IsDead());
  // With no ragdoll to take over, the animator must stay on, or nothing would drive the body any
  // more.
  EXPECT_TRUE(rig.animator->enabled());
  EXPECT_EQ(nullptr, rig.weapon->transform().parent());  // the weapon still falls
}

// Covers the same death as the soldiers built in code, but with the parts and references wired by
// the scene file. The pose is checked first, because the bullet's position relies on the chest
// being near z 10.
TEST_F(Soldier, ASoldierFromASceneFileDiesAsAPushedRagdoll) {
  platform::SceneBuilder(scene(), "Soldier.json")
      .Build(platform::SceneBuilder::ReadFile(SNIPER_TEST_DATA "/combat/Soldier.json"));
  engine.Run(1);
  platform::GameObject* root = scene().Find("Soldier");
  ASSERT_TRUE(root);
  auto* soldier = root->GetComponent<game::SoldierController>();
  ASSERT_TRUE(soldier);
  EXPECT_TRUE(soldier->playAnimOnDeath);
  ASSERT_TRUE(soldier->GetBustReference());
  EXPECT_EQ("Chest", soldier->GetBustReference()->gameObject().name());
  EXPECT_NEAR(0.f, platform::Distance(Vector3(0, 1.9f, 10), soldier->GetHeadPosition()), 1e-5f);
  platform::GameObject* rifle = scene().Find("Rifle");
  platform::Rigidbody* chest = scene().Find("Chest")->GetComponent<platform::Rigidbody>();
  // Kinematic while alive, so the change seen after the death is the work of the ragdoll.
  EXPECT_TRUE(chest->isKinematic());

  soldier->Die(&MakeBullet(scene(), "PlayerBullet", {0, 1.4f, 9.f}), true, false);
  engine.Run(3);
  EXPECT_EQ(1, player->kills);
  EXPECT_EQ(Layer("EnemyDie"), root->layer());
  EXPECT_EQ(nullptr, rifle->transform().parent());
  EXPECT_TRUE(rifle->GetComponent<platform::BoxCollider>()->enabled());
  EXPECT_FALSE(chest->isKinematic());
  EXPECT_GT(chest->velocity().z, 0.1f);  // away from the bullet
}

}  // namespace
