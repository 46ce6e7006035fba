// Enemy fire wounds the player: each bullet of an alerted soldier's gun that strikes his
// body takes the gun's damage from his health, and two soldiers firing at an un-upgraded
// player bring him down in about 9 s, an upgraded one visibly later.
#include <vector>

#include <gtest/gtest.h>

#include "WeaponRig.h"
#include "combat/EnemyShootController.h"
#include "player/HealthPlayerController.h"

namespace firing_test {
namespace {

class Wound : public FiringTest {
 protected:
  // The player's health, then the player with `maxHealth` points and two soldiers 15 m
  // off, each with a gun; their fire is not started yet.
  void Build(int maxHealth) {
    health = &scene().CreateObject("Health").AddComponent<game::HealthPlayerController>();
    rig = StartShooting();
    health->SetMaxHealth(maxHealth);
    for (const float x : {-4.f, 4.f}) {
      SoldierRig soldier = BuildSoldier(scene(), {x, 0.f, 15.f});
      platform::GameObject& muzzle = Child(*soldier.root, "Muzzle", {0.f, 1.4f, -0.5f});
      guns.push_back(&AddConfigured<game::EnemyShootController>(
          *soldier.root, [&](game::EnemyShootController& gun) { gun.bulletPosition = &muzzle.transform(); }));
    }
  }
  // Seconds from the first wound to the last point lost, with both guns firing.
  float TimeToFall() {
    for (game::EnemyShootController* gun : guns) gun->StartShoot(rig.root, 0.f);
    const int full = health->currentHealth();
    float firstWound = -1.f;
    for (int frame = 0; frame < 60 * 60; ++frame) {
      engine.Run(1);
      if (firstWound < 0.f && health->currentHealth() < full) firstWound = platform::Time::time();
      if (health->currentHealth() == 0) return platform::Time::time() - firstWound;
    }
    return -1.f;
  }

  game::HealthPlayerController* health = nullptr;
  PlayerRig rig;
  std::vector<game::EnemyShootController*> guns;
};

TEST_F(Wound, AnEnemyBulletTakesItsGunsDamage) {
  Build(100);
  guns[0]->StartShoot(rig.root, 0.f);
  bool wounded = false;
  for (int frame = 0; frame < 60 * 5 && !wounded; ++frame) {
    engine.Run(1);
    wounded = health->currentHealth() < 100;
  }
  ASSERT_TRUE(wounded) << "the bullet reached the player";
  EXPECT_EQ(100 - game::EnemyShootController::kDefaultDamagePerHit, health->currentHealth());
}

// The health upgrade is 100 points at its first level and 10 more at each next one.
struct FallCase {
  int upgradeLevel;
  float atLeast, atMost;  // seconds of fire from the first wound
};

class WoundUnderFire : public Wound, public ::testing::WithParamInterface<FallCase> {};

TEST_P(WoundUnderFire, TwoSoldiersBringThePlayerDownLaterTheHigherHisHealthUpgrade) {
  const FallCase& c = GetParam();
  Build(100 + 10 * (c.upgradeLevel - 1));
  const float seconds = TimeToFall();
  EXPECT_GE(seconds, c.atLeast);
  EXPECT_LE(seconds, c.atMost);
}

INSTANTIATE_TEST_SUITE_P(Wound, WoundUnderFire,
                         ::testing::Values(FallCase{1, 8.f, 12.f}, FallCase{5, 11.5f, 14.f}, FallCase{10, 16.f, 19.f}),
                         [](const auto& info) { return "HealthLevel" + std::to_string(info.param.upgradeLevel); });

}  // namespace
}  // namespace firing_test
