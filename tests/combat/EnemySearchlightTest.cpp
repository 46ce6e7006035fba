/*
 * Checks the searchlight's sweep, its detection of a target and its breaking, and then the rush of
 * a dog. Each test places characters at chosen distances, lets game time pass in measured steps
 * and reads the result from components and transforms. The steps often stop just before and just
 * after an expected moment, so changing a duration or a position can move a check to the wrong
 * side of it.
 */
#include <gtest/gtest.h>

#include "EnemyRig.h"
#include "SoldierRig.h"
#include "combat/SpotLightController.h"
#include "combat/SpotLightParentController.h"
#include "flow/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/graphics/Light.h"

using namespace combat_test;
using platform::GameObject;
using platform::Vector3;

namespace {

class SpotLight : public EnemyTest {
 protected:
  // Needs a light that still exists; the breaking test therefore takes its reference before the
  // lamp goes out.
  static game::SpotLightController& LightOf(const SoldierParts& gunner) {
    return *gunner.root->GetComponentInChildren<game::SpotLightController>();
  }
  static platform::Transform& PivotOf(const SoldierParts& gunner) { return *gunner.root->transform().Find("Lamp/Pivot"); }
};

struct AngleCase {
  float wanted;
  float current;
  bool matches;
};

TEST(SpotLightAngle, MatchesWithinOneDegreeEitherSideAfterFoldingAbove180) {
  // A current angle of 330 folds to -30, so it matches -30 and not 30, and 359.5 folds to -0.5,
  // half a degree from 0. The misses at 43.9 and 46.1 are 1.1 degrees off.
  const AngleCase cases[] = {{45, 45, true},  {45, 44.1f, true}, {45, 45.9f, true}, {45, 43.9f, false},
                             {45, 46.1f, false}, {-30, 330, true}, {30, 330, false}, {0, 359.5f, true}};
  for (const AngleCase& c : cases)
    EXPECT_EQ(c.matches, game::SpotLightController::IsEqualsRotation(c.wanted, c.current))
        << c.wanted << " against " << c.current;
}

TEST_F(SpotLight, SweepsToItsEndAngleAndBackEasingAtBothEnds) {
  const SoldierParts gunner = SpawnSearchlightGunner({0, 0, 10});
  platform::Transform& pivot = PivotOf(gunner);
  // One sweep takes 3 s. Easing alike at both ends puts the pivot at half of its 90 degrees after
  // 1.5 s, and the way back ends at 6 s.
  RunFor(1.5f);
  EXPECT_NEAR(45.f, pivot.localEulerAngles().z, 1.f);
  RunFor(1.5f);
  EXPECT_NEAR(90.f, pivot.localEulerAngles().z, 0.5f);
  RunFor(3.f);
  // Folded first, because a pivot a little below zero reads as nearly 360 and would fail a plain
  // comparison with 0.
  EXPECT_NEAR(0.f, game::SpotLightController::GetRotation(pivot.localEulerAngles().z), 0.5f);
}

TEST_F(SpotLight, TheAllyInTheConeTurnsItRedStopsTheSweepAndTheGunFiresAtHim) {
  // Kept 30 units to the side, so that the ally is the one the light finds.
  SpawnPlayer({-30, 0, 0});
  const SoldierParts gunner = SpawnSearchlightGunner({0, 0, 10});
  RunFor(0.5f);
  // Put three units in front of the gunner once the sweep is under way.
  game::AllyController& ally = SpawnAlly({0, 1, 13});
  RunRecordingShots(0.2f);

  game::SpotLightController& light = LightOf(gunner);
  EXPECT_EQ(&ally.gameObject(), light.GetTarget());
  EXPECT_EQ(platform::Color::Red(), gunner.root->GetComponentInChildren<platform::Light>()->color);
  const float stoppedAt = PivotOf(gunner).localEulerAngles().z;
  const Vector3 gunFacing = gunner.root->transform().forward();

  RunRecordingShots(2.f);
  // Two more seconds would have carried a running sweep far beyond this tolerance.
  EXPECT_NEAR(stoppedAt, PivotOf(gunner).localEulerAngles().z, 1e-3f);
  EXPECT_EQ(&ally.gameObject(), gunner.Shooter()->GetTarget());
  EXPECT_EQ(gunFacing, gunner.root->transform().forward());  // the light points the gun
  // The test ends 2.7 s into play; with 1.5 s between shots a second one would not come before 3
  // s.
  ASSERT_EQ(1u, shotTimes.size());
  EXPECT_NEAR(1.5f, shotTimes[0], 2.f / 60.f);  // as soon as 1.5 s of play have passed
}

TEST_F(SpotLight, ABrokenLampFlickersOutWhileItsGunFiresOn) {
  SpawnPlayer({-30, 0, 0});
  const SoldierParts gunner = SpawnSearchlightGunner({0, 0, 10});
  RunFor(0.5f);
  SpawnAlly({0, 1, 13});
  RunFor(0.1f);
  // A Ref turns false when its object is destroyed, which a plain pointer could not show.
  const platform::Ref<GameObject> lightObject = &LightOf(gunner).gameObject();
  auto* lamp = gunner.root->GetComponentInChildren<game::SpotLightParentController>();
  lamp->Die();
  // The second call checks that a lamp which is already broken can be told to die again.
  lamp->Die();
  EXPECT_TRUE(lamp->IsBroken());
  EXPECT_EQ(nullptr, lamp->model->gameObject().GetComponent<platform::OutlineHighlight>());

  // Stops a tenth of a second short of the full second that the four stages take; the next run
  // goes past it.
  RunFor(0.9f);
  EXPECT_TRUE(lightObject);  // four stages of 0.25 s
  RunRecordingShots(2.f);
  EXPECT_FALSE(lightObject);
  EXPECT_NEAR(25.f, lamp->transform().localEulerAngles().x, 0.5f);  // drooped
  EXPECT_FALSE(shotTimes.empty());  // its gun had been allowed to fire and goes on
}

class Dog : public EnemyTest {};

TEST_F(Dog, ReachingTheAllyKillsHimAndLosesTheLevel) {
  SpawnGameManager();
  SpawnPlayer({-30, 0, 0});
  game::AllyController& ally = SpawnAlly({0, 0, 15});
  game::DogController& dog = SpawnDog({0, 0, 10});
  engine.Run(1);
  // The alert is given directly, without a dead soldier, so the dog's two-second wait starts here.
  dog.SeeThePlayer(&ally.gameObject());
  // Just short of the wait, so the dog must still be standing and the level still in play.
  RunFor(1.9f);
  EXPECT_FALSE(dog.IsRushing());
  EXPECT_EQ(game::GameState::IN_GAME, game::DataState::GameState);

  // This makes 2.4 s since the alert. The rush begins at 2 s and needs about 0.33 s, so the dog is
  // no longer rushing because it has arrived.
  RunFor(0.5f);  // 4 units at 12 per second
  EXPECT_FALSE(dog.IsRushing());
  EXPECT_LT(platform::Distance(dog.transform().position(), ally.transform().position()), 1.f);
  EXPECT_TRUE(dog.GetComponent<platform::Rigidbody>()->isKinematic());
  EXPECT_TRUE(dog.GetComponentInChildren<platform::Animator>()->IsTriggerSet("Attack"));
  EXPECT_NE(game::GameState::IN_GAME, game::DataState::GameState);
}

TEST_F(Dog, ADeadDogNeverRushesAndItsDeathAlertsSoldiersButNotDogs) {
  game::PlayerController& player = SpawnPlayer({-30, 0, 0});
  game::DogController& dog = SpawnDog({0, 0, 10});
  game::DogController& otherDog = SpawnDog({2, 0, 10});
  // The soldier and the other dog stand equally far from the dead dog, two units to either side,
  // so distance can't explain why only the soldier is alerted.
  const SoldierParts soldier = SpawnSoldier({-2, 0, 10});
  engine.Run(1);
  dog.SeeThePlayer(&player.gameObject());
  const Vector3 diedAt = dog.transform().position();
  dog.Die(&MakeBullet(scene(), "PlayerBullet", {0, 0.5f, 9}), true, false);
  // Longer than the two-second wait, so a rush that the death had failed to cancel would show as
  // movement.
  RunFor(3.f);

  EXPECT_EQ(diedAt, dog.transform().position());
  EXPECT_EQ(&player.gameObject(), soldier.Shooter()->GetTarget());
  EXPECT_TRUE(otherDog.transform().Find("SpottedParent")->children().empty());
  EXPECT_FALSE(otherDog.IsRushing());
  EXPECT_EQ(1, player.GetPlayerStats().killCount);
}

}  // namespace
