// The player's side of winning and losing, and the rifle model swap.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "flow/DataState.h"
#include "platform/resources/Resources.h"
#include "player/AnimationChildController.h"
#include "storage/WeaponDatabase.h"

using namespace player_test;
using game::DataState;
using game::GameState;
using game::PlayerState;
using platform::Vector3;

namespace {

class PlayerOutcome : public PlayerTest {
 protected:
  // The first frame lets the new components come up before the start; the second lets the start
  // take effect before a test acts.
  void Start(int level = 1) {
    UseLevel(level);
    BuildLevel();
    engine.Run(1);
    rig.player->OnStartGame();
    engine.Run(1);
  }
  // Scoped in at a MOUNTAIN_COUCH spot, night vision on, then `end` of the level.
  template <class F>
  void ExpectNightVisionOffAfter(F&& end) {
    Start(5);
    // Long enough for take-sniper (0.2 s) and scope-in (0.3 s) to end and raise OnScoped, which
    // switches night vision on.
    RunFor(0.6f);
    ASSERT_TRUE(nightEffect->enabled());
    // Forgets the "Activate" of the scope-in, so the comparison below demands exactly one
    // "Desactivate" and nothing else.
    nocturne->Clear();
    end();
    EXPECT_FALSE(nightEffect->enabled());
    EXPECT_EQ((std::vector<std::string>{"Desactivate"}), nocturne->calls);
  }
  // The camera goes where the pose was when the level was lost (the body may walk on).
  void LoseAndKeepThePose(bool forceDie) {
    // Has to be read before Lose: the pose is a child of the player and would drift with a body
    // that walks on.
    deathPoseAt = rig.deathPose->transform().position();
    rig.player->Lose(forceDie);
  }
  float CameraDistanceToDeathPose() const { return glm::distance(mainCamera->transform().position(), deathPoseAt); }
  Vector3 deathPoseAt{0.f};
};

TEST_F(PlayerOutcome, WinWalksOnStandingStillAndStartsTheWinSequence) {
  Start();
  // Leaves MOVING first and gives Velocity a non-zero value, so the checks below see what Win
  // itself wrote.
  rig.player->SetPlayerState(PlayerState::SHOOTING);
  rig.animator->SetFloat("Velocity", 3.f);
  rig.player->Win();
  EXPECT_EQ(PlayerState::MOVING, rig.player->GetPlayerState());
  EXPECT_FLOAT_EQ(0.f, rig.animator->GetFloat("Velocity"));
  EXPECT_EQ(GameState::IS_WINNING, DataState::GameState);
  // A frame later the phase still holds: the frame step must not put the level back in game.
  engine.Run(1);
  EXPECT_EQ(GameState::IS_WINNING, DataState::GameState);
}

TEST_F(PlayerOutcome, WinAndLoseOutsideInGameDoNothing) {
  Start();
  rig.player->SetPlayerState(PlayerState::SHOOTING);
  const Vector3 cameraAt = mainCamera->transform().position();
  // The phase is forced by hand and both endings are tried in it. The 0.6 s is the time in which a
  // real loss brings the camera to the death pose, so a loss that slipped through would show in
  // the position.
  for (const GameState phase : {GameState::MAIN_MENU, GameState::IS_LOSING, GameState::LOSE, GameState::IS_WINNING}) {
    DataState::GameState = phase;
    rig.player->Win();
    rig.player->Lose(true);
    RunFor(0.6f);
    EXPECT_EQ(phase, DataState::GameState);
    EXPECT_EQ(PlayerState::SHOOTING, rig.player->GetPlayerState());
    EXPECT_FALSE(rig.animator->IsTriggerSet("Die"));
    EXPECT_TRUE(rig.body->useGravity());
    EXPECT_EQ(cameraAt, mainCamera->transform().position());
  }
}

TEST_F(PlayerOutcome, AForcedLossFallsAndTheCameraMovesToTheDeathPose) {
  Start();
  LoseAndKeepThePose(true);
  EXPECT_EQ(GameState::IS_LOSING, DataState::GameState);
  EXPECT_FALSE(rig.body->useGravity());
  // Read before the next frame, while the animator has not yet consumed the trigger.
  EXPECT_TRUE(rig.animator->IsTriggerSet("Die"));
  EXPECT_EQ(PlayerState::MOVING, rig.player->GetPlayerState());  // a loss changes no state
  RunFor(0.6f);
  // The Die clip lasts 1.2 s and is marked to stay, so at 0.6 s it is still the current state.
  EXPECT_EQ("Die", rig.animator->currentStateName());
  EXPECT_NEAR(0.f, CameraDistanceToDeathPose(), 1e-3f);
  // The 30 degrees are the pitch BuildLevel gave the death pose: the camera takes its rotation as
  // well as its position.
  EXPECT_NEAR(30.f, mainCamera->transform().eulerAngles().x, 0.1f);

  rig.player->Lose(true);  // a second loss is ignored
  EXPECT_EQ(GameState::IS_LOSING, DataState::GameState);
}

TEST_F(PlayerOutcome, AnUnforcedLossLeavesTheBodyStandingButStillMovesTheCamera) {
  Start();
  LoseAndKeepThePose(false);
  // Gravity and the Die trigger belong to the forced fall alone; the camera move is common to both
  // kinds of loss.
  EXPECT_TRUE(rig.body->useGravity());
  EXPECT_FALSE(rig.animator->IsTriggerSet("Die"));
  RunFor(0.6f);
  EXPECT_NE("Die", rig.animator->currentStateName());
  EXPECT_NEAR(0.f, CameraDistanceToDeathPose(), 1e-3f);
}

TEST_F(PlayerOutcome, WinningAMountainCouchLevelSwitchesNightVisionOff) {
  ExpectNightVisionOffAfter([this] { rig.player->Win(); });
}

TEST_F(PlayerOutcome, LosingAMountainCouchLevelSwitchesNightVisionOff) {
  ExpectNightVisionOffAfter([this] { rig.player->Lose(false); });
}

TEST_F(PlayerOutcome, AClassicLevelNeverTouchesNightVision) {
  Start();
  rig.player->SetPlayerState(PlayerState::SHOOTING);
  // Goes through scoping in, scoping out and losing, the steps that switch night vision in a
  // MOUNTAIN_COUCH level, and expects the night objects to hear nothing.
  rig.firing->ScopeOn();
  RunFor(0.45f);
  rig.firing->ScopeOff(true);
  rig.player->Lose(false);
  EXPECT_TRUE(nocturne->calls.empty());
  EXPECT_FALSE(nightEffect->enabled());
}

// Loads rifle templates from the test data instead of the game's assets. The resource root is
// shared by the whole process, so TearDown must restore it or later tests would load from the
// wrong folder.
class PlayerWeapon : public PlayerOutcome {
 protected:
  void SetUp() override {
    PlayerOutcome::SetUp();
    platform::Resources::SetRoot(SNIPER_TEST_DATA "/player");
  }
  void TearDown() override {
    platform::Resources::SetRoot(SNIPER_ASSETS_DIR);
    PlayerOutcome::TearDown();
  }
  // Each rifle model carries one of these components, so 2 would mean the old rifle stayed beside
  // the new one and 0 that both are gone.
  int RifleModels() const {
    return static_cast<int>(rig.root->GetComponentsInChildren<game::AnimationChildController>(true).size());
  }
};

TEST_F(PlayerWeapon, LoadWeaponSwapsInTheSelectedRifleWhichTheStartTakesOver) {
  UseLevel(1);
  BuildLevel();
  engine.Run(1);
  game::WeaponDatabase::SetSelectedWeapon(2);
  rig.player->LoadWeapon();
  // The swap is judged a frame later, when the replaced model has left the scene.
  engine.Run(1);

  EXPECT_EQ(1, RifleModels());
  EXPECT_EQ(nullptr, scene().Find("Sniper0"));
  platform::GameObject* model = scene().Find("Sniper2");
  ASSERT_NE(nullptr, model);
  EXPECT_EQ(rig.weaponParent, &model->transform().parent()->gameObject());
  EXPECT_NEAR(0.f, glm::distance(Vector3(0.083f, -0.169f, -0.48f), model->transform().localPosition()), 1e-5f);
  EXPECT_NEAR(64.85f, model->transform().localEulerAngles().x, 1e-3f);
  EXPECT_EQ(Vector3(1.f), model->transform().localScale());

  platform::Camera* newScope = model->GetComponentInChildren<platform::Camera>();
  // An odd value on purpose: finding 60 after the start proves that the start reached this camera
  // and not the old rifle's.
  newScope->fieldOfView = 33.f;
  hud->Clear();
  rig.player->OnStartGame();
  // Rifle ammo 4 plus the upgrade's 2, capped at 5.
  EXPECT_EQ((std::vector<std::string>{"Hide", "X5"}), hud->calls);
  EXPECT_EQ(model->GetComponent<platform::Animator>(), rig.player->GetAnimator());
  EXPECT_TRUE(rig.player->GetAnimator()->keepAnimatorStateOnDisable);
  EXPECT_FLOAT_EQ(60.f, newScope->fieldOfView);  // walking resets the new rifle's scope
  EXPECT_EQ(newScope, rig.lens->lensCamera.get());  // the lens switches the new rifle's scope
  EXPECT_EQ("Lens", rig.lens->lens->name());
  // Both rifles have a child called "Lens", so the name alone proves little; the parent shows that
  // the reference points into the new model.
  EXPECT_EQ(model, &rig.lens->lens->transform().parent()->gameObject());
}

TEST_F(PlayerWeapon, AMountainCouchLevelKeepsTheRiflePlacedInTheScene) {
  // Level 10 is a multiple of 5 and so a MOUNTAIN_COUCH level: LoadWeapon leaves the rifle alone
  // although another one is selected.
  UseLevel(10);
  BuildLevel();
  engine.Run(1);
  game::WeaponDatabase::SetSelectedWeapon(2);
  rig.player->LoadWeapon();
  engine.Run(1);
  EXPECT_NE(nullptr, scene().Find("Sniper0"));
  EXPECT_EQ(nullptr, scene().Find("Sniper2"));
}

TEST_F(PlayerWeapon, AMissingRifleTemplateIsNamedAndTheCurrentRifleKept) {
  UseLevel(1);
  BuildLevel();
  engine.Run(1);
  // The test data has no template for this index, so the load fails.
  game::WeaponDatabase::SetSelectedWeapon(3);
  // Captures around LoadWeapon alone, so the text searched below holds no output from building the
  // level.
  testing::internal::CaptureStderr();
  rig.player->LoadWeapon();
  const std::string error = testing::internal::GetCapturedStderr();
  engine.Run(1);
  EXPECT_NE(std::string::npos, error.find("\"Prefabs/Weapons/Sniper3\"")) << error;
  EXPECT_NE(nullptr, scene().Find("Sniper0"));
  // The old rifle may be removed only once its replacement has loaded; a failed load leaves
  // exactly one.
  EXPECT_EQ(1, RifleModels());
}

}  // namespace
