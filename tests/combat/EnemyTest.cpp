/*
 * Checks how an alert starts, whom it reaches and what soldiers, dogs and hostage holders do about
 * it. A bullet death leads to a sweep half a second later; soldiers it reaches show an icon, stop
 * patrolling and fire after two more seconds, while dogs rush after the same wait. Some tests
 * begin with a death and go through the sweep, others call SeeThePlayer and skip the half second,
 * so their timings differ by that much. Run lengths are picked to end between two expected events.
 */
#include <gtest/gtest.h>

#include "EnemyRig.h"
#include "ballistics/BulletController.h"
#include "combat/HostageController.h"
#include "platform/core/Scene.h"
#include "platform/graphics/ParticleEffect.h"

using namespace combat_test;
using platform::GameObject;
using platform::Vector3;

namespace {

// Shots can only happen on a frame, so time limits are widened by a frame or two.
constexpr float kFrame = 1.f / 60.f;

class Enemy : public EnemyTest {};

TEST_F(Enemy, ABulletDeathAlertsTheSoldiersWithinReachHalfASecondLater) {
  game::PlayerController& player = SpawnPlayer({0, 0, -20});
  SoldierParts shot = SpawnSoldier({0, 0, 10});
  SoldierParts near = SpawnSoldier({3, 0, 10});
  // The sweep's reach lies between these two distances: the soldier at 3 units is alerted and the
  // one at 8 is not.
  SoldierParts far = SpawnSoldier({8, 0, 10});
  engine.Run(1);
  Shoot(shot);

  // Just short of the half second; the next run ends at 0.55 s, just past it.
  RunFor(0.45f);
  EXPECT_EQ(nullptr, near.SpottedImage());
  EXPECT_TRUE(near.HasPatrol());
  EXPECT_FALSE(player.GetPlayerStats().isSpotted);

  RunFor(0.1f);
  GameObject* icon = near.SpottedImage();
  ASSERT_NE(nullptr, icon);
  EXPECT_EQ(Vector3(0.f), icon->transform().localPosition());
  EXPECT_TRUE(player.GetPlayerStats().isSpotted);
  EXPECT_FALSE(near.HasPatrol());  // it stops and never patrols again
  EXPECT_EQ(2, near.animator->GetInteger("Animation"));
  ASSERT_NE(nullptr, near.Shooter());
  EXPECT_EQ(&player.gameObject(), near.Shooter()->GetTarget());

  EXPECT_EQ(nullptr, far.SpottedImage());  // 8 units away
  EXPECT_TRUE(far.HasPatrol());
  EXPECT_EQ(nullptr, shot.SpottedImage());  // not alerted by its own sweep
  EXPECT_EQ(nullptr, shot.Shooter());

  // By now the icon has had about half a second to reach its full height.
  RunFor(0.5f);
  EXPECT_NEAR(1.f, icon->transform().localScale().y, 1e-4f);
}

TEST_F(Enemy, AKnifeKillAlertsNobodyAndRemovesItsKnifeArea) {
  game::PlayerController& player = SpawnPlayer({0, 0, -20});
  SoldierParts stabbed = SpawnSoldier({0, 0, 10});
  SoldierParts near = SpawnSoldier({2, 0, 10});
  // Held as a Ref, so the test can see the knife area being destroyed without touching a dead
  // pointer.
  const platform::Ref<GameObject> knife = stabbed.knife;
  engine.Run(1);
  Stab(stabbed);
  // Twice the delay of the sweep after a bullet death, so a late alert would be noticed.
  RunFor(1.f);

  EXPECT_FALSE(knife);
  EXPECT_EQ(nullptr, near.SpottedImage());
  EXPECT_TRUE(near.HasPatrol());
  EXPECT_FALSE(player.GetPlayerStats().isSpotted);
}

TEST_F(Enemy, FiresAtItsTargetTwoSecondsAfterTheAlertThenEveryOneAndAHalf) {
  game::PlayerController& player = SpawnPlayer({0, 0, -20});
  SoldierParts soldier = SpawnSoldier({0, 0, 10});
  // Some play goes by before the alert, so the wait is shown to count from the alert and not from
  // the start of the scene.
  RunFor(0.2f);
  const float alertedAt = platform::Time::time();
  soldier.enemy->SeeThePlayer(&player.gameObject());
  // The two spare frames let the shot due at 2 s appear, while the next is still about 1.5 s away.
  RunRecordingShots(2.f + 2 * kFrame);

  ASSERT_EQ(1u, shotTimes.size());
  EXPECT_GE(shotTimes[0], alertedAt + 2.f);
  GameObject* bullet = bullets[0].get();
  ASSERT_NE(nullptr, bullet);
  EXPECT_EQ(Layer("Bullet"), bullet->layer());
  EXPECT_EQ(Vector3(2.f), bullet->transform().localScale());
  auto* flight = bullet->GetComponent<game::BulletController>();
  ASSERT_NE(nullptr, flight);
  EXPECT_EQ(75.f, flight->speed);
  // Measured from the muzzle, where the bullet starts, and not from the soldier's feet; a dot
  // product above 0.999 allows about 2.5 degrees of error.
  const Vector3 toPlayer = platform::Normalized(player.transform().position() - soldier.muzzle->transform().position());
  EXPECT_GT(glm::dot(flight->GetDirection(), toPlayer), 0.999f);
  ASSERT_EQ(1u, soldier.muzzle->transform().children().size());  // the muzzle flash
  EXPECT_NE(nullptr, soldier.muzzle->transform().children()[0]->gameObject().GetComponent<platform::ParticleEffect>());

  // Recording now ends about 5.23 s after the alert. Shots fall near 2, 3.5 and 5 s, which makes
  // three, and the fourth would come near 6.5 s.
  RunRecordingShots(3.2f);
  ASSERT_EQ(3u, shotTimes.size());
  for (size_t i = 1; i < shotTimes.size(); ++i) {
    EXPECT_GT(shotTimes[i] - shotTimes[i - 1], 1.5f);
    EXPECT_LT(shotTimes[i] - shotTimes[i - 1], 1.5f + 2 * kFrame);
  }

  // Out of play (the level won, the game paused in a menu) nobody fires.
  game::DataState::GameState = game::GameState::WIN;
  // Long enough for two more shots, near 6.5 and 8 s, if the soldier were still firing.
  RunRecordingShots(3.f);
  EXPECT_EQ(3u, shotTimes.size());
}

TEST_F(Enemy, FiringAtTheAllyStillTurnsToFaceThePlayerAndShowsOneIcon) {
  // Seen from the soldier, player and ally are a right angle apart, so facing one can't be
  // mistaken for facing the other.
  game::PlayerController& player = SpawnPlayer({-10, 0, 10});
  game::AllyController& ally = SpawnAlly({10, 0, 10});
  SoldierParts soldier = SpawnSoldier({0, 0, 0});
  engine.Run(1);
  soldier.enemy->SeeThePlayer(&ally.gameObject());
  // The repeated alert must not add a second icon, which the last check counts.
  soldier.enemy->SeeThePlayer(&ally.gameObject());
  engine.Run(2);

  const Vector3 toPlayer = platform::Normalized(player.transform().position() - soldier.root->transform().position());
  EXPECT_GT(glm::dot(soldier.root->transform().forward(), toPlayer), 0.999f);
  EXPECT_EQ(&ally.gameObject(), soldier.Shooter()->GetTarget());
  EXPECT_EQ(1u, soldier.spottedParent->transform().children().size());
}

TEST_F(Enemy, ThePlayerWalkingIntoTheKnifeAreaStabsTheSoldierSilently) {
  SoldierParts victim = SpawnSoldier({0, 0, 10});
  SoldierParts near = SpawnSoldier({3, 0, 10});
  game::PlayerController& player = SpawnPlayer({0, 0, 0});
  engine.Run(2);
  EXPECT_EQ(game::PlayerState::MOVING, player.GetPlayerState());

  // One unit from the victim at z = 10, and far enough from the other soldier to leave its knife
  // area alone.
  player.transform().SetPosition({0, 0, 9.f});  // inside the 1.2 sphere
  RunFor(0.1f);
  EXPECT_EQ(game::PlayerState::STABBING, player.GetPlayerState());
  EXPECT_FALSE(victim.soldier->IsDead());

  // Brings the total to 1.1 s, past the 0.8 s after which the stab lands.
  RunFor(1.f);  // the stab lands 0.8 s later
  EXPECT_TRUE(victim.soldier->IsDead());
  EXPECT_EQ(game::PlayerState::MOVING, player.GetPlayerState());
  EXPECT_EQ(nullptr, near.SpottedImage());
  EXPECT_EQ(0, player.GetPlayerStats().killCount);
}

TEST_F(Enemy, ASceneWithoutPlayerStillAlertsAndFires) {
  SoldierParts shot = SpawnSoldier({0, 0, 10});
  SoldierParts near = SpawnSoldier({3, 0, 10});
  engine.Run(1);
  Shoot(shot);
  // The alert comes at 0.5 s and the first shot two seconds later, at about 2.5 s; a second would
  // need about 4 s. The shot is fired even though the shooter has no target.
  RunRecordingShots(3.f);

  EXPECT_NE(nullptr, near.SpottedImage());
  EXPECT_EQ(nullptr, near.Shooter()->GetTarget());
  EXPECT_EQ(1u, shotTimes.size());
}

TEST_F(Enemy, ATargetDestroyedWhileAimedAtOrASoldierGoneBeforeItsSweepIsHarmless) {
  SpawnPlayer({0, 0, -20});
  SoldierParts gunner = SpawnSoldier({0, 0, 10});
  GameObject& decoy = Create("Decoy", {0, 0, 30});
  engine.Run(1);
  gunner.enemy->SeeThePlayer(&decoy);
  // Destroyed after it became the target but before the first shot. Firing goes on near 2 and 3.5
  // s, which gives the two shots counted below.
  scene().Destroy(decoy);
  RunRecordingShots(4.f);
  EXPECT_EQ(2u, shotTimes.size());

  SoldierParts vanished = SpawnSoldier({20, 0, 10});
  SoldierParts near = SpawnSoldier({22, 0, 10});
  engine.Run(1);
  Shoot(vanished);
  // Removed before its half second is up, so the sweep never happens and the soldier two units
  // away stays calm.
  scene().Destroy(*vanished.root);
  RunFor(1.f);
  EXPECT_EQ(nullptr, near.SpottedImage());
}

TEST_F(Enemy, InAMountainCouchLevelHostageHoldersAreSparedAndTheAllyIsTheTarget) {
  // Set before the game manager is made, since that is what tells soldiers the kind of level.
  UseLevel(5);
  SpawnGameManager();
  SpawnPlayer({-30, 0, 10});
  game::AllyController& ally = SpawnAlly({30, 0, 10});
  SoldierParts shot = SpawnSoldier({0, 0, 10});
  SoldierParts near = SpawnSoldier({2, 0, 10});
  // Two units from the soldier that is shot, well within reach, so only the kind of level can
  // spare it.
  const SoldierParts holder = SpawnHolder({0, 0, 12}).soldier;
  game::DogController& dog = SpawnDog({0, 0, 7});
  engine.Run(1);
  Shoot(shot);
  RunFor(0.6f);

  EXPECT_EQ(&ally.gameObject(), near.Shooter()->GetTarget());
  EXPECT_EQ(nullptr, holder.SpottedImage());
  EXPECT_FALSE(holder.animator->IsTriggerSet("StabHostage"));

  const Vector3 dogFrom = dog.transform().position();
  // The total is 2.7 s after the death: 0.5 s to the alert, 2 s of waiting and 0.2 s of rushing,
  // which at 12 units per second is about 2.4 units.
  RunFor(2.1f);  // the dog rushes two seconds after the alert
  EXPECT_TRUE(dog.IsRushing());
  EXPECT_GT(dog.transform().position().x - dogFrom.x, 1.f);  // toward the ally
}

// Distances are measured from the dead soldier, with the player on the negative x side and the
// ally on the positive.
struct DogCase {
  float playerDistance;
  float allyDistance;
  bool rushesAtPlayer;
};

class EnemyDogTarget : public EnemyTest, public ::testing::WithParamInterface<DogCase> {};

// In a CLASSIC level the dog takes whichever is strictly nearer to the dead soldier.
TEST_P(EnemyDogTarget, ADogRushesAtTheNearerOfPlayerAndAllyAndAtTheAllyOnATie) {
  const DogCase c = GetParam();
  SpawnPlayer({-c.playerDistance, 0, 10});
  SpawnAlly({c.allyDistance, 0, 10});
  SoldierParts shot = SpawnSoldier({0, 0, 10});
  game::DogController& dog = SpawnDog({0, 0, 13});
  engine.Run(1);
  Shoot(shot);
  // The rush starts at 2.5 s, so the dog has had about 0.1 s, or 1.2 units, to show its direction.
  RunFor(2.6f);

  ASSERT_TRUE(dog.IsRushing());
  // With the player at 8 units the dog's x drops to about -1.1, beyond the limit; a rush at the
  // ally makes x positive.
  EXPECT_EQ(c.rushesAtPlayer, dog.transform().position().x < -0.5f);
  EXPECT_EQ(1u, dog.transform().Find("SpottedParent")->children().size());  // its icon
}

// The first case is the tie, where the ally is chosen; the other two make each side the nearer in
// turn.
INSTANTIATE_TEST_SUITE_P(Enemy, EnemyDogTarget,
                         ::testing::Values(DogCase{10.f, 10.f, false}, DogCase{8.f, 10.f, true},
                                           DogCase{10.f, 8.f, false}));

TEST_F(Enemy, AnAlertedHolderStabsItsHostageAndAKilledOneSetsItFree) {
  SpawnPlayer({0, 0, -20});
  const HolderParts alerted = SpawnHolder({0, 0, 10});
  // Twenty units away from the first pair, so what happens to one holder doesn't reach the other.
  const HolderParts killed = SpawnHolder({20, 0, 10});
  engine.Run(1);
  EXPECT_EQ(3, alerted.soldier.animator->GetInteger("Animation"));  // the holding pose

  alerted.soldier.enemy->SeeThePlayer(scene().Find("Player"));
  EXPECT_TRUE(alerted.soldier.animator->IsTriggerSet("StabHostage"));
  EXPECT_FALSE(alerted.soldier.Shooter()->CanRotate());  // it never fires
  EXPECT_NE(nullptr, alerted.soldier.SpottedImage());
  // The stab must land between 0.9 and 1.1 s after the alert, so the hostage is checked on both
  // sides of that moment.
  RunFor(0.9f);
  EXPECT_FALSE(alerted.hostage->IsDead());
  RunFor(0.2f);
  EXPECT_TRUE(alerted.hostage->IsDead());

  Shoot(killed.soldier);
  // Read without running a frame: the holder's death releases the hostage in the same call.
  EXPECT_TRUE(killed.hostage->GetComponent<platform::Animator>()->IsTriggerSet("Release"));
  RunFor(1.f);
  EXPECT_FALSE(killed.hostage->IsDead());
}

}  // namespace
