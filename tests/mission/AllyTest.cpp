// The ally: the start of the level, the completion sequence 1.5 s after a step's last
// report, the win after the last step, his shots on shooting steps, his death, the name
// tag and the player he never pushes.
#include <cmath>

#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "ballistics/BulletController.h"
#include "combat/KillableController.h"
#include "game/BodyReferences.h"
#include "mission/StepKinds.h"
#include "platform/animation/Animator.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/resources/ProjectSettings.h"

using namespace missiontest;
using game::GameState;
using game::PlayerState;
using platform::Vector3;

namespace {

// The captions carry literal double quotes around the sentence, so Said("Good Job!") matches a
// text of "\"Good Job!\"" and not the bare words.
std::string Said(const std::string& sentence) { return "\"" + sentence + "\""; }

// A test adds its steps, targets and ally, calls Wake once and only then walks him with StandAt.
// CompleteStep or a direct report then sets off the timing under test, which is read from
// captions, states and bullets.
class Ally : public MissionTest {
 protected:
  // Puts the ally at `step` and the player at its firing spot, in the level.
  void StandAt(const game::ActionStep& step) {
    // The ally comes first because WalkAllyTo also puts the game in IN_GAME, so the player enters
    // his spot in a level that is already running.
    WalkAllyTo(step);
    if (step.GetPlayerSpot()) PutPlayerInSpot(step);
    // The result is dropped on purpose: it marks the captions shown so far as seen, so the test's
    // next NewCaptions returns only what came after this point.
    NewCaptions();
  }
  // Runs until the step's completers are all in; the 1.5 s wait starts there.
  void CompleteStep(game::ActionCompleter& lastTarget, const game::ActionStep& step) {
    lastTarget.Complete();
    // The loop stops on the very frame the flag is set, so the delay a test measures next has no
    // idle frames before it. A failed ASSERT leaves only this helper, and the test itself runs on.
    ASSERT_TRUE(RunUntil([&] { return step.isCompleted; }, 1.f));
  }

  // A soldier's body standing on the ally's line of fire, with a chest marker.
  platform::GameObject& AddSoldierBody(const Vector3& at) {
    platform::GameObject& body = Create("Soldier", at);
    body.SetTag("Enemy");
    body.SetLayer(platform::LayerMask::NameToLayer("Enemy"));
    Add<platform::CapsuleCollider>(body);
    Add<game::KillableController>(body);
    platform::GameObject& chest = Create("Chest");
    // With false the chest takes its place relative to the body, so a soldier at {0, 0, 80} has
    // his chest at {0, 1.3, 80}, the point the aiming check uses.
    chest.transform().SetParent(&body.transform(), false);
    chest.transform().SetLocalPosition({0, 1.3f, 0});
    Add<game::BustReference>(chest);
    return body;
  }

  // Every bullet alive this frame that was not seen before.
  int NewBullets() {
    int fresh = 0;
    for (game::BulletController* bullet : scene().FindObjectsOfType<game::BulletController>()) {
      bool seen = false;
      // The list holds Refs, which go empty when their object is destroyed. A new bullet that
      // happens to get a dead one's address is therefore still counted as fresh, which plain
      // pointers would not guarantee.
      for (const auto& old : bullets_) seen = seen || old.get() == bullet;
      if (seen) continue;
      bullets_.emplace_back(bullet);
      lastBullet = bullet;
      ++fresh;
    }
    return fresh;
  }
  // Runs `seconds` and counts the bullets fired meanwhile.
  int BulletsFiredDuring(float seconds) {
    int fired = 0;
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.2 s gives 12 frames and 0.1
    // s gives 6, even where the float product lands just below the whole number.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.f + 0.5f); ++frame) {
      engine.Run(1);
      // Counting after every frame, not once at the end, also catches a bullet that is destroyed
      // before the time is up.
      fired += NewBullets();
    }
    return fired;
  }

  // A plain pointer to the newest bullet found. It does not follow the bullet's life, so read it
  // right after the count that set it, before more frames run.
  game::BulletController* lastBullet = nullptr;

 private:
  std::vector<platform::Ref<game::BulletController>> bullets_;
};

TEST_F(Ally, PlayPutsTheGameInItsStartAndQueuesTheStartLinesInScriptOrder) {
  AddStep(1, 10.f);
  AddTarget(1);
  AddAlly();
  Wake();
  ally->PlayTakeRifleInBack();
  EXPECT_EQ(GameState::IS_STARTING, game::DataState::GameState);
  EXPECT_TRUE(ally->GetAnimator()->IsTriggerSet("TakeRifleInBack"));
  const std::vector<std::string> start{Said("Follow me and be discreet!"), Said("Don't get spotted by the enemies.")};
  EXPECT_EQ(start, NewCaptions());
}

TEST_F(Ally, TheEndOfTheTakeRifleAnimationStartsTheLevelTheWalkAndThePlayer) {
  AddStep(1, 30.f);
  AddTarget(1);
  AddAlly();
  Wake();
  // The player is put in SHOOTING first, so that finding him in MOVING afterwards proves
  // OnStartGame changed his state.
  player->SetPlayerState(PlayerState::SHOOTING);
  ally->OnStartGame();
  EXPECT_EQ(GameState::IN_GAME, game::DataState::GameState);
  EXPECT_TRUE(allyWalk->IsMoving());
  EXPECT_EQ(PlayerState::MOVING, player->GetPlayerState());
  EXPECT_FLOAT_EQ(1.f, ally->GetAnimator()->GetFloat("Velocity"));
  RunFor(1.f);
  EXPECT_GT(ally->transform().position().z, 1.f);
}

// Step 2 is what makes this the ordinary completion: with step 1 alone the same sequence would win
// the level instead of sending the ally on.
TEST_F(Ally, OneAndAHalfSecondsAfterTheStepCompletesHeSpeaksAndWalksOnAndThePlayerRunsOn) {
  game::ActionStep& step = AddStep(1, 10.f, /*withSpot=*/true);
  game::ActionCompleter& target = AddTarget(1);
  AddStep(2, 40.f);
  AddTarget(2);
  AddAlly();
  Wake();
  StandAt(step);
  ASSERT_EQ(PlayerState::SHOOTING, player->GetPlayerState());
  CompleteStep(target, step);

  // The wait ends three frames short, at 1.45 s, where nothing may have happened yet. The four
  // frames run below carry it to about 1.517 s, just past the 1.5 s mark, so a delay that is wrong
  // by a few frames either way fails.
  RunFor(game::ActionStep::kCompletionDelay - 3.f / 60.f);
  EXPECT_EQ(&step, ally->GetCurrentActionStep());
  EXPECT_FALSE(allyWalk->IsMoving());
  EXPECT_EQ(PlayerState::SHOOTING, player->GetPlayerState());
  EXPECT_TRUE(NewCaptions().empty());

  engine.Run(4);
  EXPECT_EQ(std::vector<std::string>{Said("Good Job!")}, NewCaptions());
  EXPECT_EQ(PlayerState::MOVING, player->GetPlayerState());
  EXPECT_TRUE(allyWalk->IsMoving());
  // He has left step 1 and not yet reached step 2 at z 40, so between steps there is no current
  // step.
  EXPECT_EQ(nullptr, ally->GetCurrentActionStep());
  EXPECT_EQ(GameState::IN_GAME, game::DataState::GameState);
}

TEST_F(Ally, TheLastStepsCompletionWinsTheLevelAtOnce) {
  game::ActionStep& step = AddStep(1, 10.f, true);
  game::ActionCompleter& target = AddTarget(1);
  AddAlly();
  Wake();
  StandAt(step);
  CompleteStep(target, step);
  RunFor(game::ActionStep::kCompletionDelay - 3.f / 60.f);
  EXPECT_EQ(GameState::IN_GAME, game::DataState::GameState);
  engine.Run(4);
  EXPECT_EQ(GameState::IS_WINNING, game::DataState::GameState);
  EXPECT_EQ(std::vector<std::string>{Said("Good Job!")}, NewCaptions());
  EXPECT_EQ(PlayerState::SHOOTING, player->GetPlayerState()) << "winning leaves the player's state";
  EXPECT_FALSE(allyWalk->IsMoving());
}

// Step 3 exists, but he stands at 1 and there is no 2, so IsLastStep is true and completing step 1
// wins. Numbers must run without gaps for later steps to be played.
TEST_F(Ally, AGapInTheNumberingMakesTheStepBeforeItTheLast) {
  game::ActionStep& step = AddStep(1, 10.f);
  game::ActionCompleter& target = AddTarget(1);
  AddStep(3, 30.f);
  AddTarget(3);
  AddAlly();
  Wake();
  StandAt(step);
  EXPECT_TRUE(ally->IsLastStep());
  CompleteStep(target, step);
  RunFor(game::ActionStep::kCompletionDelay + 0.1f);
  EXPECT_EQ(GameState::IS_WINNING, game::DataState::GameState);
}

TEST_F(Ally, AReportForAnotherStepThanHisOwnIsIgnored) {
  game::ActionStep& step = AddStep(1, 10.f);
  AddTarget(1);
  AddAlly();
  Wake();
  StandAt(step);
  // The step's own target never reports, so a change could come only from this call for step 2.
  // The 2 s that follow outlast the 1.5 s delay passed in.
  ally->OnStepCompleted(2, game::ActionStep::kCompletionDelay);
  RunFor(2.f);
  EXPECT_EQ(&step, ally->GetCurrentActionStep());
  EXPECT_EQ(GameState::IN_GAME, game::DataState::GameState);
}

TEST_F(Ally, ALevelLostDuringThePauseIsNotWonAfterIt) {
  game::ActionStep& step = AddStep(1, 10.f);
  game::ActionCompleter& target = AddTarget(1);
  AddAlly();
  Wake();
  StandAt(step);
  CompleteStep(target, step);
  // Set by hand inside the 1.5 s pause, after the step has completed. When the pause ends the
  // pending win must leave the losing state as it is.
  game::DataState::GameState = GameState::IS_LOSING;  // a hostage died meanwhile
  RunFor(2.f);
  EXPECT_EQ(GameState::IS_LOSING, game::DataState::GameState);
}

// Four shots are expected in all: one for the other step's report, one for each of the two own
// reports, and one from the completion. Step 2 keeps step 1 from being the last, so the level is
// not won halfway through.
TEST_F(Ally, AtAShootingStepEveryReportMakesHimShootAQuarterSecondLaterAndTheCompletionOnceMore) {
  platform::GameObject& soldier = AddSoldierBody({0, 0, 80});
  auto& step = AddStep<game::ShootAction>(1, 10.f);
  step.targetAlly = &soldier;
  game::ActionCompleter& first = AddTarget(1);
  game::ActionCompleter& last = AddTarget(1);
  game::ActionCompleter& ofAnotherStep = AddTarget(2);
  AddStep(2, 50.f);
  AddAlly();
  Wake();
  StandAt(step);

  ofAnotherStep.Complete();
  // After 0.2 s the quarter second is not over, so no bullet may exist. The next window covers 0.2
  // s to 0.3 s and must hold exactly one.
  EXPECT_EQ(0, BulletsFiredDuring(0.2f));
  EXPECT_EQ(1, BulletsFiredDuring(0.1f)) << "0.25 s after a report of any step";
  ASSERT_NE(nullptr, lastBullet);
  EXPECT_TRUE(lastBullet->CompareTag("AllyBullet"));
  const Vector3 towardChest = platform::Normalized(Vector3(0, 1.3f, 80) - lastBullet->transform().position());
  // Both vectors have length one, so the dot product is the cosine of the angle between them:
  // above 0.999 means within about 2.6 degrees of the chest.
  EXPECT_GT(glm::dot(lastBullet->GetDirection(), towardChest), 0.999f) << "aimed at the chest";

  first.Complete();
  EXPECT_EQ(1, BulletsFiredDuring(0.5f));
  last.Complete();
  // This window ends 0.5 s after the last report and holds only that report's shot. The next runs
  // on to 2 s and so contains the 1.5 s mark, where the completion fires once more.
  EXPECT_EQ(1, BulletsFiredDuring(0.5f));
  EXPECT_EQ(1, BulletsFiredDuring(game::ActionStep::kCompletionDelay)) << "the completion's own shot";
  EXPECT_EQ(0, BulletsFiredDuring(1.f));
}

TEST_F(Ally, ATargetDestroyedBeforeItsQuarterSecondCancelsTheAllysShot) {
  platform::GameObject& soldier = AddSoldierBody({0, 0, 80});
  auto& step = AddStep<game::ShootAction>(1, 10.f);
  step.targetAlly = &soldier;
  AddTarget(1);
  game::ActionCompleter& barrel = AddTarget(2);
  AddStep(2, 50.f);
  AddAlly();
  Wake();
  StandAt(step);
  barrel.Complete();
  // Destroyed in the same frame as its report, well before the 0.25 s are over. The 1 s count that
  // follows would show a shot that was merely late.
  scene().Destroy(barrel.gameObject());  // an exploding barrel goes at once
  EXPECT_EQ(0, BulletsFiredDuring(1.f));
}

TEST_F(Ally, AShootingStepWithoutATargetFiresNothingAndSaysSo) {
  // targetAlly stays unset, which is the case under test.
  auto& step = AddStep<game::ShootAction>(1, 10.f);
  game::ActionCompleter& target = AddTarget(1);
  AddAlly();
  Wake();
  StandAt(step);
  ::testing::internal::CaptureStderr();
  CompleteStep(target, step);
  const int fired = BulletsFiredDuring(2.f);
  // The capture has to be closed before the checks, and only one may be open at a time in
  // GoogleTest, which is why the fixture's SetUp closes its own as well.
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(0, fired);
  EXPECT_NE(std::string::npos, said.find("nothing to shoot at")) << said;
  EXPECT_EQ(GameState::IS_WINNING, game::DataState::GameState) << "the level goes on";
}

TEST_F(Ally, ADogReachingHimKillsHimForGoodAndLosesTheLevel) {
  AddStep(1, 30.f);
  AddTarget(1);
  AddAlly();
  Wake();
  ally->OnStartGame();
  RunFor(0.5f);
  ally->Die(nullptr, false);
  EXPECT_TRUE(ally->GetAnimator()->IsTriggerSet("Die"));
  EXPECT_FALSE(ally->pseudo->gameObject().activeSelf());
  EXPECT_EQ(GameState::IS_LOSING, game::DataState::GameState);
  // One frame is run before looking, so that the removal of the movement component has taken
  // effect.
  engine.Run(1);
  EXPECT_EQ(nullptr, ally->GetAllyMovementController());
  const float fellAt = ally->transform().position().z;
  RunFor(1.f);
  // He was walking when he died, so an unchanged z a second later shows that nothing moves the
  // body any more.
  EXPECT_FLOAT_EQ(fellAt, ally->transform().position().z);
  EXPECT_FALSE(ally->IsDead()) << "the sniper body's fall is not the killable death";
}

TEST_F(Ally, HisNameTagReadsCaptNickAndFloatsOverHisHead) {
  AddStep(1, 30.f);
  AddTarget(1);
  AddAlly();
  Wake();
  EXPECT_EQ("Capt. Nick", ally->pseudo->text);
  ally->OnStartGame();
  // The tag is placed in his own frame step, so while he walks it may trail by one
  // frame's stride; never in height.
  for (int frame = 0; frame < 30; ++frame) {
    engine.Run(1);
    const Vector3 above = ally->pseudo->transform().position() - ally->transform().position();
    // The head marker from AddAlly sits at 1.7 and the tag 0.75 above it, 2.45 over his feet.
    ASSERT_NEAR(1.7f + 0.75f, above.y, 1e-4f);
    ASSERT_LE(std::hypot(above.x, above.z), kAllySpeed / 60.f + 1e-4f);
  }
  // Once he stands still the one-frame lag is gone, so the tag must be exactly in place. It stays
  // at 2.45 although he crouches.
  allyWalk->StopMove();
  ally->Crouch();
  RunFor(0.2f);
  EXPECT_NEAR(0.f, platform::Distance(ally->transform().position() + Vector3(0, 2.45f, 0),
                                      ally->pseudo->transform().position()), 1e-4f);
}

TEST_F(Ally, ThePlayerAndTheAllyNeverPushEachOther) {
  AddAlly();
  Wake();
  const auto* world = platform::PhysicsWorld::Current();
  ASSERT_NE(nullptr, world);
  EXPECT_TRUE(world->IsIgnored(*ally->GetComponent<platform::Collider>(), *player->GetComponent<platform::Collider>()));
}

TEST_F(Ally, FindsHisStepsByNumber) {
  // Step 2 is created before step 1, so a lookup that went by creation order instead of the step's
  // number would return the wrong one.
  game::ActionStep& two = AddStep(2, 30.f);
  AddStep(1, 10.f);
  AddAlly();
  Wake();
  EXPECT_EQ(&two, ally->GetActionStepByIndex(2));
  EXPECT_EQ(nullptr, ally->GetActionStepByIndex(3));
  // He has reached no step yet, so the index is empty rather than 0 or 1.
  EXPECT_FALSE(ally->GetCurrentActionStepIndex().has_value());
}

}  // namespace
