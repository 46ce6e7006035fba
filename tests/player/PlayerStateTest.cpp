// The player's state machine, its level start and its frame step.
#include <optional>

#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "flow/DataState.h"
#include "platform/camera/CameraTweens.h"
#include "platform/core/Time.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/resources/ProjectSettings.h"

using namespace player_test;
using game::DataState;
using game::GameState;
using game::PlayerState;
using platform::RigidbodyConstraints;
using platform::Vector3;

namespace {

class Player : public PlayerTest {
 protected:
  // The level is built, has run its first frame and the player has started.
  void Start(int level = 1) {
    UseLevel(level);
    BuildLevel();
    engine.Run(1);
    DataState::GameState = GameState::IS_STARTING;
    // Drops whatever the first frame recorded, so the HUD's list begins with the calls of
    // OnStartGame. No frame runs after the start here, which lets a test read triggers before the
    // animator consumes them.
    hud->Clear();
    rig.player->OnStartGame();
  }
  // The integer that picks the rifle's looping state: 1 is ScopeIn and 2 is Run in
  // RifleController, and other values fall back to Idle.
  int Animation() const { return rig.animator->GetInteger("Animation"); }
};

TEST_F(Player, AClassicStartWalksWithTheMagazineAndHealthOfTheUpgrades) {
  Start();
  EXPECT_EQ(GameState::IN_GAME, DataState::GameState);
  EXPECT_EQ(PlayerState::MOVING, rig.player->GetPlayerState());
  EXPECT_TRUE(rig.movement->IsMoving());
  EXPECT_TRUE(rig.animator->IsTriggerSet("TakeSniper"));
  EXPECT_EQ(RigidbodyConstraints::FreezeRotation, rig.body->constraints());
  EXPECT_FALSE(rig.aim->IsEnable());
  EXPECT_FLOAT_EQ(60.f, rig.scope->fieldOfView);
  // Rifle ammo 1 plus the upgrade's 2; health 110.7 truncated.
  EXPECT_EQ(3, rig.firing->GetInitialBulletCount());
  EXPECT_EQ(3, rig.firing->GetBulletCount());
  EXPECT_EQ((std::vector<std::string>{"Hide", "X3"}), hud->calls);
  EXPECT_EQ((std::vector<std::string>{"Max110"}), health->calls);
  EXPECT_EQ((std::vector<std::string>{"OnGameStart"}), target->calls);
  // The lens takes over the rifle model's lens and reticle.
  EXPECT_EQ(rig.lensObject, rig.lens->lens.get());
  EXPECT_NE(nullptr, rig.lens->lensAim.get());

  // At speed 2 half a second covers up to one unit; the low bound only proves that he walks.
  RunFor(0.5f);
  EXPECT_GT(rig.root->transform().position().z, 0.1f);
}

TEST_F(Player, AMountainCouchStartIsScopedInAtItsSpotAndSeesByNightVision) {
  Start(5);
  EXPECT_EQ(PlayerState::SHOOTING, rig.player->GetPlayerState());
  EXPECT_FALSE(rig.movement->IsMoving());
  EXPECT_FLOAT_EQ(20.f, rig.scope->fieldOfView);
  EXPECT_EQ(1, Animation());
  EXPECT_TRUE(rig.firing->IsScopeBeforeShoot());
  EXPECT_TRUE(rig.aim->IsEnable());
  EXPECT_EQ(0, hud->Count("Show"));
  EXPECT_EQ(1, hud->Count("Hide"));
  // Right after the start the scope-in clip has not played, so the lens and night vision are still
  // off although the player already counts as scoped in.
  EXPECT_FALSE(rig.lensObject->activeSelf());
  EXPECT_FALSE(nightEffect->enabled());

  RunFor(0.6f);  // take-sniper, then the scope-in clip raises OnScoped, relayed to the player
  EXPECT_TRUE(rig.lensObject->activeSelf());
  EXPECT_TRUE(nightEffect->enabled());
  EXPECT_EQ(1, nocturne->Count("Activate"));
  EXPECT_FLOAT_EQ(20.f, rig.scope->fieldOfView);  // no target: the zoom stays
}

// The HUD starts the player of a fixed-position level when play is pressed, and the ally
// again when he has his rifle: the second start changes nothing.
TEST_F(Player, AMountainCouchLevelStartsThePlayerOnce) {
  // Start calls OnStartGame once; the call after 0.6 s is the repeat. The exact lists and counts
  // below would show a doubled entry if it ran again.
  Start(5);
  RunFor(0.6f);
  rig.player->OnStartGame();
  EXPECT_EQ((std::vector<std::string>{"OnGameStart"}), target->calls) << "one indicator per target";
  EXPECT_EQ((std::vector<std::string>{"Max110"}), health->calls);
  EXPECT_EQ(1, hud->Count("X3"));
  EXPECT_EQ(1, nocturne->Count("Activate"));
}

TEST_F(Player, EachStateRunsItsEntryActions) {
  // An empty optional means the state sets no value of its own. For constraints that is checked,
  // as None; for aiming and animation the check is skipped.
  struct Case {
    PlayerState state;
    bool knifeShown;
    std::optional<RigidbodyConstraints> constraints;
    const char* hud;
    std::optional<bool> aiming;
    std::optional<int> animation;
  };
  const Case cases[] = {
      {PlayerState::MOVING, false, RigidbodyConstraints::FreezeRotation, "Hide", false, std::nullopt},
      {PlayerState::SHOOTING, false, std::nullopt, "Show", true, 0},
      {PlayerState::STABBING, true, RigidbodyConstraints::FreezeAll, "Hide", std::nullopt, std::nullopt},
      {PlayerState::KNIFE_WALKING, true, std::nullopt, "Hide", std::nullopt, 3},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // Cleared before each case, so a state that sets no constraints must leave None and cannot
    // pass on the value of the case before.
    rig.body->SetConstraints(RigidbodyConstraints::None);
    hud->Clear();
    rig.player->SetPlayerState(c.state);
    EXPECT_EQ(c.state, rig.player->GetPlayerState());
    EXPECT_EQ(c.knifeShown, rig.knife->activeSelf());
    EXPECT_EQ(c.constraints.value_or(RigidbodyConstraints::None), rig.body->constraints());
    // Compares the last call, since that decides what the HUD shows; no call at all becomes an
    // empty string and fails.
    EXPECT_EQ(c.hud, hud->calls.empty() ? "" : hud->calls.back());
    if (c.aiming) {
      EXPECT_EQ(*c.aiming, rig.aim->IsEnable());
    }
    // The animation integer is read a frame after the change, while the checks above hold at once.
    engine.Run(1);
    if (c.animation) {
      EXPECT_EQ(*c.animation, Animation());
    }
  }
  // Drawing the knife neither stops the walk nor touches aiming.
  rig.player->SetPlayerState(PlayerState::MOVING);
  // MOVING has just started the walk and switched aiming off, so both must come through the change
  // to STABBING as they were.
  rig.player->SetPlayerState(PlayerState::STABBING);
  EXPECT_TRUE(rig.movement->IsMoving());
  EXPECT_FALSE(rig.aim->IsEnable());
}

TEST_F(Player, AMountainCouchFiringSpotHidesTheButtons) {
  Start(5);
  // SHOOTING shows the buttons in a classic level, as in the table above; in this kind of level
  // the same state hides them.
  hud->Clear();
  rig.player->SetPlayerState(PlayerState::SHOOTING);
  EXPECT_EQ((std::vector<std::string>{"Hide"}), hud->calls);
}

TEST_F(Player, EnteringMovingPutsTheScopeBackTo60EvenDuringAZoom) {
  Start();
  // A soldier's body straight ahead of the muzzle: the scope zooms onto it.
  auto& soldier = scene().CreateObject("Soldier");
  // The layer marks him as an enemy for the aim. At height 1.6 and z 10 he stands in line with the
  // muzzle at height 1.6 and z 0.5.
  soldier.SetLayer(platform::LayerMask::NameToLayer("Enemy"));
  soldier.transform().SetPosition({0.f, 1.6f, 10.f});
  soldier.AddComponent<platform::BoxCollider>();
  rig.player->SetPlayerState(PlayerState::SHOOTING);
  RunFor(0.2f);
  // Proves that a zoom has begun; without it the test could pass with the scope at 60 throughout.
  ASSERT_LT(rig.scope->fieldOfView, 59.f);
  // The zoom tween of the last frame at the spot is still running when the player leaves.
  rig.player->SetPlayerState(PlayerState::MOVING);
  EXPECT_FLOAT_EQ(60.f, rig.scope->fieldOfView);
  // Gives a zoom tween that was not stopped the time to overwrite the 60.
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(60.f, rig.scope->fieldOfView);
}

TEST_F(Player, AFiringSpotTurnsThePlayerTowardThePivotWhereItIsAfterTheWait) {
  UseLevel(1);
  auto& pivotObject = scene().CreateObject("Pivot");
  pivotObject.transform().SetPosition({10.f, 0.f, 0.f});
  pivotObject.AddComponent<game::PivotCamera>();
  BuildLevel();
  engine.Run(1);
  // Set by hand instead of through OnStartGame, so he does not set off along the path and his
  // facing changes through the firing spot alone.
  DataState::GameState = GameState::IN_GAME;
  const Vector3 ahead = rig.root->transform().forward();

  rig.player->SetPlayerState(PlayerState::SHOOTING);
  RunFor(0.1f);
  // The wait starts over at 0.1 s. At 0.2 s he still faces ahead, and by 0.6 s, half a second
  // after the restart, he has turned.
  rig.player->SetPlayerState(PlayerState::SHOOTING);  // restarts the wait
  RunFor(0.1f);
  EXPECT_NEAR(0.f, glm::distance(ahead, rig.root->transform().forward()), 1e-3f);
  // Moved during the wait: had the direction been fixed on entry he would end up facing +x, but he
  // must face -x.
  pivotObject.transform().SetPosition({-10.f, 0.f, 0.f});
  RunFor(0.4f);
  EXPECT_NEAR(0.f, glm::distance(Vector3(-1.f, 0.f, 0.f), rig.root->transform().forward()), 1e-2f);

  // Any state change within the wait cancels the turn.
  rig.player->SetPlayerState(PlayerState::SHOOTING);
  pivotObject.transform().SetPosition({0.f, 0.f, -10.f});
  RunFor(0.1f);
  rig.player->SetPlayerState(PlayerState::STABBING);
  RunFor(0.5f);
  EXPECT_NEAR(0.f, glm::distance(Vector3(-1.f, 0.f, 0.f), rig.root->transform().forward()), 1e-2f);
}

TEST_F(Player, AtAFiringSpotTheFingerRaisesTheScopeAndItsReleaseFires) {
  Start();
  rig.player->SetPlayerState(PlayerState::SHOOTING);
  // The first two frames, 0 and 1, include the press, so the scope is up and no shot has gone. The
  // next two, 2 and 3, include the release, which fires.
  PressAndRelease(1, 3);
  engine.Run(2);
  EXPECT_EQ(1, Animation());
  EXPECT_FALSE(rig.firing->IsShooting());
  engine.Run(2);
  EXPECT_TRUE(rig.firing->IsShooting());
  RunFor(1.f);  // the recoil ends the shot
  EXPECT_FALSE(rig.firing->IsShooting());
  // One round spent from the magazine of 3.
  EXPECT_EQ(2, rig.firing->GetBulletCount());
}

TEST_F(Player, TheFrameStepIgnoresTheFingerWhilePausedOrAwayFromAFiringSpot) {
  Start();
  pause->paused = true;
  rig.player->SetPlayerState(PlayerState::SHOOTING);
  // Press and release both fall within the three paused frames. Ending the pause must not deliver
  // them late as a scope-in or a shot.
  PressAndRelease(0, 2);  // released during the pause
  engine.Run(3);
  pause->paused = false;
  engine.Run(2);
  EXPECT_EQ(0, Animation());
  EXPECT_FALSE(rig.firing->IsShooting());

  // The other half of the rule: the game is no longer paused, but the player is walking, so the
  // finger neither scopes nor fires.
  rig.player->SetPlayerState(PlayerState::MOVING);
  PressAndRelease(0, 1);
  engine.Run(3);
  EXPECT_FALSE(rig.firing->IsShooting());
  EXPECT_FALSE(rig.firing->IsScopeBeforeShoot());
}

TEST_F(Player, InAMountainCouchLevelTheFingerOnlyFires) {
  Start(5);
  // The level starts scoped in, so the scope is lowered first; only then does an animation of 0
  // after the press show that the finger did not raise it.
  rig.firing->ScopeOff(true);
  PressAndRelease(0, 2);
  engine.Run(2);
  EXPECT_EQ(0, Animation());
  engine.Run(2);
  EXPECT_TRUE(rig.firing->IsShooting());
}

TEST_F(Player, TakeDamageTakesOneHitPointWhenThereIsAHealth) {
  Start();
  health->Clear();
  rig.player->TakeDamage();
  EXPECT_EQ((std::vector<std::string>{"Hit1"}), health->calls);
  scene().Destroy(health->gameObject());
  // The frame completes the destruction. The call after it has no assertion: returning without a
  // crash is what is tested.
  engine.Run(1);
  rig.player->TakeDamage();  // gone: nothing to do
}

TEST_F(Player, KillsAreCountedOnTheLevelsStatistics) {
  Start();
  rig.player->AddKill();
  rig.player->AddKill();
  // GetPlayerStats gives access to the player's own record, so these writes must appear in the
  // copy taken below, next to the 2 kills from AddKill.
  rig.player->GetPlayerStats().isSpotted = true;
  rig.player->GetPlayerStats().headshotCount = 1;
  const game::LevelStats stats = rig.player->GetLevelStats();
  EXPECT_EQ(2, stats.killCount);
  EXPECT_EQ(1, stats.headshotCount);
  EXPECT_TRUE(stats.isSpotted);
}

}  // namespace

namespace {

TEST_F(Player, AStabDrawsTheKnifeKillsAfterTheBlowAndWalksOn) {
  Start();
  auto& soldierObject = scene().CreateObject("Soldier");
  soldierObject.transform().SetPosition({3.f, 0.f, 3.f});
  auto& soldier = soldierObject.AddComponent<game::SoldierController>();
  rig.player->SetPlayerState(PlayerState::SHOOTING);

  rig.firing->Stab(&soldier);
  EXPECT_EQ(PlayerState::STABBING, rig.player->GetPlayerState());
  EXPECT_TRUE(rig.knife->activeSelf());
  EXPECT_EQ(RigidbodyConstraints::FreezeAll, rig.body->constraints());
  // The blow lands between 0.7 and 0.9 s, around the end of the 0.8 s Stab clip: the soldier lives
  // at the first check and is dead at the second.
  RunFor(0.7f);
  EXPECT_FALSE(soldier.IsDead());
  RunFor(0.2f);
  EXPECT_TRUE(soldier.IsDead());
  EXPECT_EQ(PlayerState::MOVING, rig.player->GetPlayerState());
  EXPECT_FALSE(rig.knife->activeSelf());
}

TEST_F(Player, AStateChangeDuringTheStabPutsTheKnifeAwayAndSparesTheSoldier) {
  Start();
  auto& soldier = scene().CreateObject("Soldier").AddComponent<game::SoldierController>();
  rig.firing->Stab(&soldier);
  // Halfway through the stab, before the blow is due.
  RunFor(0.4f);
  rig.player->SetPlayerState(PlayerState::SHOOTING);
  EXPECT_FALSE(rig.knife->activeSelf());
  // Runs well past the moment of the blow. The state must still be SHOOTING, so the walk that
  // normally follows a stab is cancelled together with the kill.
  RunFor(1.f);
  EXPECT_FALSE(soldier.IsDead());
  EXPECT_EQ(PlayerState::SHOOTING, rig.player->GetPlayerState());
}

TEST_F(Player, TheReloadAnimationsEndRefillsTheMagazineAndRaisesTheScopeAgain) {
  rig = PlayerRig{};
  UseLevel(1);
  BuildLevel();
  // Must be set between BuildLevel, which writes 2, and OnStartGame, which fills the magazine: 1 +
  // 0 gives a single round. That is why this test does not use Start.
  rig.characteristics->ammoValue = 0.f;  // a magazine of the rifle's single round
  engine.Run(1);
  rig.player->OnStartGame();
  rig.player->SetPlayerState(PlayerState::SHOOTING);
  // Held for 20 frames, a third of a second, then released to fire. The magazine is empty after
  // that shot, which sets off the reload.
  PressAndRelease(0, 20);  // scope up, then fire the only round
  RunFor(1.2f);
  EXPECT_EQ(0, rig.firing->GetBulletCount());
  EXPECT_TRUE(rig.firing->IsReload());
  EXPECT_EQ(0, Animation());  // the scope came down for the reload
  // Slightly longer than the 1.5 s Reload clip, so its closing event arrives whenever the reload
  // began before the checks above.
  RunFor(1.6f);  // the reload clip raises OnReloaded, relayed to the player
  EXPECT_FALSE(rig.firing->IsReload());
  EXPECT_EQ(1, rig.firing->GetBulletCount());
  // The finger has been up since frame 20, so it is the end of the reload that raises the scope
  // again.
  EXPECT_EQ(1, Animation());
}

}  // namespace
