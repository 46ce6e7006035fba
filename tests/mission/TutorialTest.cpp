// The first level's tutorial: the trigger that starts the chain and holds the player, the
// shot that moves prompt 2 on, numbers no prompt carries, other levels, a scene without a
// manager, and the prompts' pulse.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "mission/TutorialManager.h"
#include "mission/TutorialStepEvent.h"
#include "mission/TutorialTriggerController.h"
#include "mission/TutorialUIElementController.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventData.h"
#include "storage/LevelDatabase.h"

using namespace missiontest;
using platform::GameObject;
using platform::RigidbodyConstraints;
using platform::Vector3;

namespace {

constexpr Vector3 kTriggerAt{10, 0, 0};

// Build ends in Wake(), so whatever else a test needs in the scene, such as a step, its target and
// the ally, must be added before calling it.
class Tutorial : public MissionTest {
 protected:
  // The player gets the body the trigger holds; prompts 1 to 3 start shown, so that the
  // manager's hiding is seen.
  void Build(int level, bool withManager = true) {
    // The level goes in before anything wakes, so a component that reads it on waking already sees
    // the right one.
    game::LevelDatabase::SetCurrentLevel(level);
    body = &Add<platform::Rigidbody>(player->gameObject());
    for (int index = 1; index <= 3; ++index) {
      GameObject& prompt = Create("Prompt" + std::to_string(index));
      Add<game::TutorialUIElementController>(prompt, [index](game::TutorialUIElementController& p) { p.index = index; });
      prompts.push_back(&prompt);
    }
    if (withManager) manager = &Add<game::TutorialManager>(Create("TutorialManager"));
    GameObject& volume = Create("TutorialTrigger", kTriggerAt);
    trigger = &Add<platform::BoxCollider>(volume, [](platform::BoxCollider& box) {
      box.isTrigger = true;
      box.SetSize({4, 4, 4});
    });
    Add<game::TutorialTriggerController>(volume);
    Wake();
    game::DataState::GameState = game::GameState::IN_GAME;
  }

  // He is set down at `at` directly; the two frames give the physics step time to notice the
  // overlap and the resulting calls to run.
  void WalkPlayerTo(const Vector3& at) {
    player->transform().SetPosition(at);
    engine.Run(2);
  }
  // Starts outside the box, 18 units short of its near face at z = -2, so the second move is a
  // fresh entry even when he already stood inside from an earlier call.
  void EnterTrigger() {
    WalkPlayerTo({10, 0, -20});
    WalkPlayerTo(kTriggerAt);
  }

  // Which prompts are shown, as "1", "13", "" ...
  std::string Shown() const {
    std::string shown;
    for (size_t i = 0; i < prompts.size(); ++i)
      if (prompts[i]->activeSelf()) shown += std::to_string(i + 1);
    return shown;
  }

  platform::Rigidbody* body = nullptr;
  std::vector<GameObject*> prompts;
  game::TutorialManager* manager = nullptr;
  // Gone once the trigger has fired, so a test that fires it watches a Ref taken beforehand
  // instead of this pointer.
  platform::BoxCollider* trigger = nullptr;
};

TEST_F(Tutorial, OnLevelOneTheTriggerShowsPromptOneAndHoldsThePlayerUntilHeWalksOn) {
  Build(1);
  EXPECT_TRUE(manager->CanTutorial());
  EXPECT_EQ("123", Shown()) << "nothing is hidden before the chain starts";
  // A Ref turns false when its object is destroyed, which a raw pointer cannot show.
  const platform::Ref<platform::BoxCollider> triggerAlive(*trigger);

  EnterTrigger();
  EXPECT_EQ("1", Shown());
  EXPECT_EQ(1, manager->currentIndex);
  EXPECT_EQ(RigidbodyConstraints::FreezeAll, body->constraints());
  EXPECT_FALSE(triggerAlive) << "the trigger fires once";

  player->SetPlayerState(game::PlayerState::MOVING);
  EXPECT_EQ(RigidbodyConstraints::FreezeRotation, body->constraints());
  // Prompt 2 makes a second firing visible: had the trigger survived, the chain would be back at 1
  // and the body frozen again.
  manager->SetTutorialStep(2);
  EnterTrigger();
  EXPECT_EQ("2", Shown());
  EXPECT_EQ(RigidbodyConstraints::FreezeRotation, body->constraints()) << "not held a second time";
}

TEST_F(Tutorial, OnlyAShotAtPromptTwoMovesTheChainOnAndANumberNoPromptCarriesHidesThemAll) {
  Build(1);
  EnterTrigger();
  player->GetWeaponFiring()->OnClickFireButton();
  EXPECT_EQ("1", Shown()) << "a shot at prompt 1 changes nothing";

  manager->SetTutorialStep(2);
  EXPECT_EQ("2", Shown());
  player->GetWeaponFiring()->OnClickFireButton();
  EXPECT_EQ(3, manager->currentIndex);
  EXPECT_EQ("3", Shown());

  // The manager stores the number as given, 7, and shows only the prompt that matches it, here
  // none; a later valid number brings the chain back.
  manager->SetTutorialStep(7);
  EXPECT_EQ(7, manager->currentIndex);
  EXPECT_EQ("", Shown());
  manager->SetTutorialStep(2);
  EXPECT_EQ("2", Shown());
}

// "Good shot! Watch Capt. Nick for the next target" has had its moment once a step has
// completed or the level is over; the earlier prompts stay until the chain moves on.
TEST_F(Tutorial, TheLastPromptHidesOnceAStepCompletesOrTheLevelEnds) {
  game::ActionStep& step = AddStep(1, 30.f);
  game::ActionCompleter& target = AddTarget(1);
  AddAlly();
  Build(1);
  EnterTrigger();
  manager->SetTutorialStep(2);
  engine.Run(30);
  EXPECT_EQ("2", Shown()) << "an earlier prompt waits for its event";
  player->GetWeaponFiring()->OnClickFireButton();
  engine.Run(30);
  EXPECT_EQ("3", Shown());
  target.Complete();
  engine.Run(2);
  ASSERT_TRUE(step.isCompleted);
  EXPECT_EQ("", Shown()) << "the step is complete";

  // The step completed earlier does not hide prompt 3 when it is shown again, so the next hiding
  // can be put down to the end of the level.
  manager->SetTutorialStep(3);
  engine.Run(2);
  EXPECT_EQ("3", Shown());
  game::DataState::GameState = game::GameState::IS_WINNING;
  engine.Run(1);
  EXPECT_EQ("", Shown()) << "the level is won";
}

// Off level 1, SetTutorialStep and the shot leave the index at 0 and the prompts as Build left
// them, while the trigger still freezes the body and loses its collider: the hold does not depend
// on CanTutorial().
TEST_F(Tutorial, AwayFromLevelOneNoPromptIsTouchedButTheTriggerStillHoldsThePlayer) {
  Build(2);
  EXPECT_FALSE(manager->CanTutorial());
  const platform::Ref<platform::BoxCollider> triggerAlive(*trigger);
  EnterTrigger();
  EXPECT_EQ(RigidbodyConstraints::FreezeAll, body->constraints());
  EXPECT_FALSE(triggerAlive);
  manager->SetTutorialStep(2);
  player->GetWeaponFiring()->OnClickFireButton();
  EXPECT_EQ(0, manager->currentIndex);
  EXPECT_EQ("123", Shown());
}

TEST_F(Tutorial, WithoutAManagerTheTriggerDoesNothingAndKeepsItsCollider) {
  Build(1, /*withManager=*/false);
  const RigidbodyConstraints before = body->constraints();
  EnterTrigger();
  EXPECT_EQ(before, body->constraints());
  EXPECT_TRUE(trigger->enabled());
  EXPECT_EQ(trigger, scene().Find("TutorialTrigger")->GetComponent<platform::BoxCollider>());
  EXPECT_EQ("123", Shown());
}

TEST_F(Tutorial, PromptsPulseToAQuarterLargerAndBackEveryHalfSecond) {
  Build(1);
  const platform::Transform& prompt = prompts[0]->transform();
  // Wake's frame and these 29 make 30, the half second at which the scale peaks at 1.25. Fifteen
  // more reach 0.75 s, halfway back at 1.125, and the last fifteen end at 1. A frame changes the
  // scale by 0.25 / 30, about 0.008, so the 0.01 tolerance allows roughly one frame of slip.
  RunFor(0.5f - 1.f / 60.f);  // Wake ran the first frame
  EXPECT_NEAR(1.25f, prompt.localScale().x, 0.01f);
  RunFor(0.25f);
  EXPECT_NEAR(1.125f, prompt.localScale().y, 0.01f) << "linear";
  RunFor(0.25f);
  EXPECT_NEAR(1.f, prompt.localScale().z, 0.01f);
}

}  // namespace

namespace {

TEST_F(Tutorial, ASceneEventMovesTheChainOnOnlyAtItsPromptAndAClickDoesTheSame) {
  GameObject& model = Create("PlayerModel");
  // Answers "OnScoped" by going to step 2, but only while the chain stands at 1.
  auto& scoped = Add<game::TutorialStepEvent>(model, [](game::TutorialStepEvent& e) {
    e.step = 2;
    e.message = "OnScoped";
    e.atStep = 1;
  });
  GameObject& okay = Create("GotIt");
  auto& button = Add<platform::Button>(okay);
  // No `atStep` is set here, and the click takes the chain from prompt 3 to 5.
  Add<game::TutorialStepEvent>(okay, [](game::TutorialStepEvent& e) { e.step = 5; });
  Build(1);

  model.SendMessage("OnScoped");
  EXPECT_EQ(0, manager->currentIndex) << "prompt 1 is not shown yet";
  EnterTrigger();
  model.SendMessage("OnScoped");
  EXPECT_EQ("2", Shown());
  player->GetWeaponFiring()->OnClickFireButton();
  model.SendMessage("OnScoped");
  EXPECT_EQ("3", Shown()) << "scoping again later does not wind the chain back";

  platform::PointerEventData click;
  button.OnPointerClick(click);
  EXPECT_EQ(5, manager->currentIndex);
  // Both events go, and the frame after lets the destruction take effect before the next click.
  scene().Destroy(scoped);
  scene().Destroy(*okay.GetComponent<game::TutorialStepEvent>());
  engine.Run(1);
  // Put at 1 so that a click still being obeyed would show as 5.
  manager->SetTutorialStep(1);
  button.OnPointerClick(click);
  EXPECT_EQ(1, manager->currentIndex) << "a click after the event is gone does nothing";
}

}  // namespace
