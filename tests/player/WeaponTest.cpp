/*
 * Drives the player's firing code in a running engine, from the trigger call or a finger drag to
 * the bullet's hit, and checks what each step leaves behind. A test builds its player and targets,
 * lets StartShooting start the level and put the player at a firing spot, fires, and then runs
 * frames for the flight, reload or animation to play out. Setup order matters: the tests that
 * count bullet kills build the player before the soldier, which finds it when created, and the
 * level number is stored before the player exists.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "WeaponRig.h"
#include "combat/EnemyMovementController.h"
#include "player/WeaponController.h"

namespace firing_test {
namespace {

using platform::Vector3;

class Weapon : public FiringTest {
 protected:
  // Returns the last bullet the scene lists, or null when there is none, which is also how a test
  // learns that a bullet has ended.
  game::BulletController* LastBullet() {
    game::BulletController* last = nullptr;
    for (auto* bullet : scene().FindObjectsOfType<game::BulletController>()) last = bullet;
    return last;
  }
  // Needs a rig whose rifle prefab was loaded, as rig.rifle is null otherwise.
  game::WeaponController& Rifle(PlayerRig& rig) { return *rig.rifle->GetComponent<game::WeaponController>(); }
};

TEST_F(Weapon, MagazineAndZoomFollowRifleAndUpgradesWithinTheirCaps) {
  PlayerRig rig = StartShooting();
  struct Case {
    int ammo;
    float ammoValue;
    int magazine;
    float zoomValue, zoom, fieldOfView;
  };
  // The middle row touches no limit: 1 + 2 = 3 rounds, and 30 - 5 = 25 degrees. In the last row
  // 0.9 counts as no extra round.
  const Case cases[] = {
      {3, 4.7f, 5, 20.f, 8.f, 15.f},  // 7 capped at 5; 12 held at 15
      {1, 2.0f, 3, 30.f, 5.f, 25.f},
      {0, 0.9f, 0, 16.f, 0.f, 16.f},  // the upgrade is truncated
  };
  // The same rig serves all rows because both getters work from the current values at each call.
  for (const Case& c : cases) {
    Rifle(rig).ammo = c.ammo;
    Rifle(rig).zoom = c.zoom;
    rig.characteristics->ammoValue = c.ammoValue;
    rig.characteristics->zoomValue = c.zoomValue;
    EXPECT_EQ(rig.firing->GetAmmo(), c.magazine) << c.ammo << " + " << c.ammoValue;
    EXPECT_FLOAT_EQ(rig.firing->GetZoom(), c.fieldOfView) << c.zoomValue << " - " << c.zoom;
  }
}

// A field of view of 12 lies below the floor of 15 that holds in an ordinary level, so it cannot
// be the usual subtraction of the rifle's zoom from the upgrade.
TEST_F(Weapon, MountainCouchZoomIsFixedAndItsShotsNeverCount) {
  MakeMountainCouchLevel();
  PlayerRig rig = StartShooting({.zoomValue = 20.f});
  EXPECT_FLOAT_EQ(rig.firing->GetZoom(), 12.f);
  const int magazine = rig.firing->GetBulletCount();
  rig.firing->OnClickFireButton();
  game::BulletController* bullet = LastBullet();
  ASSERT_NE(bullet, nullptr);
  EXPECT_FLOAT_EQ(bullet->speed, 250.f) << "five times the template's 50";
  // Long enough for a spent round or a reload to show if the shot had counted.
  RunFor(1.f);
  EXPECT_EQ(rig.firing->GetBulletCount(), magazine);
  EXPECT_FALSE(rig.firing->IsReload());
  EXPECT_TRUE(rig.firing->CanShoot());
}

TEST_F(Weapon, ScopeRisesOnlyAtAFiringSpot) {
  PlayerRig rig = BuildPlayer(scene());
  engine.Run(1);
  rig.player->OnStartGame();  // walking
  rig.firing->ScopeOn();
  EXPECT_FALSE(rig.firing->IsScopeBeforeShoot());
  EXPECT_NE(rig.Animation(), 1);
  rig.player->SetPlayerState(game::PlayerState::SHOOTING);
  RunFor(0.6f);  // the rifle comes up from the walk
  rig.firing->ScopeOn();
  EXPECT_TRUE(rig.firing->IsScopeBeforeShoot());
  EXPECT_EQ(rig.Animation(), 1);
  // The scope flag and the animation value change with the call, but the lens appears only once
  // the clip has played far enough. Lowering needs no such wait: the lens is gone without another
  // frame.
  RunFor(0.4f);
  EXPECT_TRUE(rig.lens->lens->activeSelf()) << "the scope-in clip reached the eye";
  rig.firing->ScopeOff(true);
  EXPECT_FALSE(rig.firing->IsScopeBeforeShoot());
  EXPECT_EQ(rig.Animation(), 0);
  EXPECT_FALSE(rig.lens->lens->activeSelf());
}

// Follows one empty magazine through time: firing is barred at once, by 0.8 s the count is zero
// and the reload is running, and by 2.4 s the round is back. The scope rises again without a
// second ScopeOn.
TEST_F(Weapon, LastBulletLowersTheScopeReloadsAndRaisesItAgain) {
  FakeHud& hud = AddFake<FakeHud>("Hud");
  PlayerRig rig = StartShooting({.ammoValue = 0.f});  // rifle 0 holds one round
  ASSERT_EQ(rig.firing->GetBulletCount(), 1);
  rig.firing->ScopeOn();
  RunFor(0.4f);
  rig.firing->OnClickFireButton();
  EXPECT_FALSE(rig.firing->CanShoot());
  RunFor(0.8f);
  EXPECT_EQ(rig.firing->GetBulletCount(), 0);
  EXPECT_EQ(hud.shownCounts.back(), 0);
  EXPECT_TRUE(rig.firing->IsReload());
  EXPECT_EQ(rig.Animation(), 0) << "scope lowered";
  EXPECT_FALSE(rig.lens->lens->activeSelf());
  RunFor(1.6f);
  EXPECT_FALSE(rig.firing->IsReload());
  EXPECT_EQ(rig.firing->GetBulletCount(), 1);
  EXPECT_EQ(hud.shownCounts.back(), 1);
  EXPECT_EQ(rig.Animation(), 1) << "the scope comes back up";
  EXPECT_TRUE(rig.firing->CanShoot());
}

// The soldier stands 20 units away at 10 degrees to the right, about (3.5, 0, 19.7), so a shot
// without the turn would miss. The eye is at 1.3, inside the capsule's 0 to 1.6 and under the
// head, hence no headshot.
TEST_F(Weapon, ShotDraggedOntoASoldierKillsItOnceAndRagdollsIt) {
  const float yaw = 10.f * platform::kDeg2Rad;
  PlayerRig built = BuildPlayer(scene());
  SoldierRig target = BuildSoldier(scene(), {20.f * std::sin(yaw), 0.f, 20.f * std::cos(yaw)});
  PlayerRig rig = StartShooting(built);
  ASSERT_TRUE(target.hips->isKinematic()) << "animated until it dies";
  const auto finger = std::make_shared<platform::ScriptedInput>();
  finger->Press(1, {100.f, 100.f});
  // Ten moves of 10 pixels carry the finger from x = 100 to 200. Nothing here calls
  // OnClickFireButton: the shot comes from the input alone.
  for (int i = 1; i <= 10; ++i) finger->Move(1 + i, {100.f + 10.f * i, 100.f});
  finger->Release(13);
  engine.input().SetSource(finger);
  RunFor(1.5f);

  EXPECT_TRUE(target.soldier->IsDead());
  EXPECT_EQ(target.root->layer(), Layer("EnemyDie"));
  EXPECT_FALSE(target.hips->isKinematic()) << "the ragdoll took over";
  EXPECT_EQ(rig.player->GetPlayerStats().killCount, 1);
  EXPECT_EQ(rig.player->GetPlayerStats().headshotCount, 0);
  EXPECT_EQ(rig.firing->GetBulletCount(), 1) << "two rounds, one spent";
  EXPECT_EQ(LastBullet(), nullptr) << "the bullet ended on its hit";
}

TEST_F(Weapon, HeadHitCountsAHeadshot) {
  PlayerRig built = BuildPlayer(scene());
  // Lowering the soldier by 0.5 puts the head's centre at 1.8 - 0.5 = 1.3 and the capsule's top at
  // 1.1, so a level shot passes over the body and meets only the head.
  SoldierRig target = BuildSoldier(scene(), {0.f, -0.5f, 20.f});  // head at eye height
  PlayerRig rig = StartShooting(built);
  rig.firing->OnClickFireButton();
  RunFor(1.f);
  EXPECT_TRUE(target.soldier->IsDead());
  EXPECT_EQ(rig.player->GetPlayerStats().headshotCount, 1);
  EXPECT_EQ(rig.player->GetPlayerStats().killCount, 1);
}

// Whether a shot at a soldier with the given settings takes the kill camera.
struct KillCameraCase {
  const char* name;
  bool playAnimOnDeath;
  // Empty means that the ally reports no current step.
  std::optional<int> currentStep;
  // Empty means that the soldier gets no completer at all, which differs from having one for
  // another step.
  std::optional<int> completerIndex;
  bool killCamera;
};

class WeaponKillCamera : public FiringTest, public ::testing::WithParamInterface<KillCameraCase> {};

TEST_P(WeaponKillCamera, OnlyAMarkedTargetOfTheCurrentStepTakesTheKillCamera) {
  const KillCameraCase& c = GetParam();
  AddFake<FakeAllySteps>("Ally").currentIndex = c.currentStep;
  FakeBulletTime& bulletTime = AddFake<FakeBulletTime>("BulletTime");
  // A bystander that is never shot at. It shows that the kill camera freezes other enemies and
  // later sets them moving again.
  platform::GameObject& walker = scene().CreateObject("Walker");
  auto& walkerAnimator = walker.AddComponent<platform::Animator>();
  auto& mover = AddConfigured<game::EnemyMovementController>(walker, [](auto& m) { m.speed = 3.f; });
  SoldierRig target = BuildSoldier(scene(), {0.f, 0.f, 10.f});
  target.soldier->playAnimOnDeath = c.playAnimOnDeath;
  if (c.completerIndex) target.root->AddComponent<FakeCompleter>().actionIndex = *c.completerIndex;
  PlayerRig rig = StartShooting();

  rig.firing->OnClickFireButton();
  game::BulletController* bullet = scene().FindObjectOfType<game::BulletController>();
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(rig.firing->IsBulletTimeAnimation(), c.killCamera);
  EXPECT_EQ(bullet->playAnimation, c.killCamera);
  EXPECT_EQ(bulletTime.starts, c.killCamera ? 1 : 0);
  // An ordinary shot keeps the template's speed and leaves the bystander walking, and the checks
  // below would not apply to it.
  if (!c.killCamera) {
    EXPECT_FLOAT_EQ(bullet->speed, 50.f);
    EXPECT_FLOAT_EQ(mover.speed, 3.f);
    return;
  }
  EXPECT_FLOAT_EQ(bullet->speed, 5.f);
  EXPECT_EQ(bullet->GetHitEnemyTransform(), &target.root->transform());
  // The soldier stands at z = 10 and its capsule has a radius of 0.3, so the ray meets its front
  // at 9.7.
  EXPECT_NEAR(bulletTime.target.z, 9.7f, 0.05f) << "the fire ray's hit point";
  EXPECT_FLOAT_EQ(mover.speed, 0.f);
  EXPECT_FLOAT_EQ(walkerAnimator.speed, 0.f);
  EXPECT_FALSE(rig.aim->IsEnable());
  EXPECT_EQ(rig.player->GetRigidbody()->constraints(), platform::RigidbodyConstraints::FreezeAll);

  RunFor(2.5f);  // nine units at five a second
  EXPECT_TRUE(target.soldier->IsDead());
  EXPECT_FALSE(rig.firing->IsBulletTimeAnimation()) << "the bullet's end ends the kill camera";
  EXPECT_FLOAT_EQ(mover.speed, mover.GetMaxSpeed());
  EXPECT_FLOAT_EQ(walkerAnimator.speed, 1.f);
  EXPECT_TRUE(rig.aim->IsEnable());
}

// Each case after the first changes one setting of the one that succeeds, so a failure points to
// the condition that was ignored. The case names become test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Weapon, WeaponKillCamera,
    ::testing::Values(KillCameraCase{"CurrentTarget", true, 2, 2, true},
                      KillCameraCase{"LaterStep", true, 2, 3, false},
                      KillCameraCase{"NotMarkedForTheCamera", false, 2, 2, false},
                      KillCameraCase{"NoCurrentStep", true, std::nullopt, 2, false},
                      KillCameraCase{"NoCompleter", true, 2, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The level's fivefold bullet speed must not apply here: the kill camera's 5 wins over 250.
TEST_F(Weapon, KillCameraShotInAMountainCouchLevelFliesAtFive) {
  MakeMountainCouchLevel();
  AddFake<FakeAllySteps>("Ally").currentIndex = 1;
  SoldierRig target = BuildSoldier(scene(), {0.f, 0.f, 10.f});
  target.soldier->playAnimOnDeath = true;
  target.root->AddComponent<FakeCompleter>().actionIndex = 1;
  PlayerRig rig = StartShooting();
  rig.firing->OnClickFireButton();
  EXPECT_FLOAT_EQ(LastBullet()->speed, 5.f);
}

TEST_F(Weapon, FiringAdvancesTheTutorialOnlyFromItsFiringPrompt) {
  FakeTutorial& tutorial = AddFake<FakeTutorial>("Tutorial");
  PlayerRig rig = StartShooting();
  tutorial.currentIndex = 1;
  rig.firing->OnClickFireButton();
  EXPECT_EQ(tutorial.currentIndex, 1);
  // Lets the first shot run its course so that the second is accepted. The magazine of two rounds
  // covers both without a reload.
  RunFor(1.f);
  tutorial.currentIndex = 2;
  rig.firing->OnClickFireButton();
  EXPECT_EQ(tutorial.currentIndex, 3);
}

TEST_F(Weapon, StabKillsTheSoldierAfterTheBladeFallsThenWalksOn) {
  SoldierRig target = BuildSoldier(scene(), {1.f, 0.f, 1.f});
  PlayerRig rig = StartShooting();
  rig.firing->Stab(target.soldier);
  EXPECT_EQ(rig.player->GetPlayerState(), game::PlayerState::STABBING);
  // The two waits bracket the blow: the soldier still lives at 0.7 s and is dead by 0.9 s, when
  // the player is walking again.
  RunFor(0.7f);
  EXPECT_FALSE(target.soldier->IsDead());
  RunFor(0.2f);
  EXPECT_TRUE(target.soldier->IsDead());
  EXPECT_EQ(rig.player->GetPlayerState(), game::PlayerState::MOVING);
  EXPECT_EQ(rig.player->GetPlayerStats().killCount, 0) << "only bullets count kills";
  EXPECT_EQ(CountNamed("Blood"), 1);
}

TEST_F(Weapon, StabOfASoldierDestroyedMeanwhileStillFinishes) {
  SoldierRig target = BuildSoldier(scene(), {1.f, 0.f, 1.f});
  PlayerRig rig = StartShooting();
  rig.firing->Stab(target.soldier);
  // Destroyed right after the stab begins, so the target is gone when the blade falls. The player
  // must still leave STABBING, or it would be stuck there, and the blood still appears.
  scene().Destroy(*target.root);
  RunFor(1.f);
  EXPECT_EQ(rig.player->GetPlayerState(), game::PlayerState::MOVING);
  EXPECT_EQ(CountNamed("Blood"), 1);
}

}  // namespace
}  // namespace firing_test
