// Mission steps: when a step completes, what the ally's arrival does, the lines each
// moment queues, the outline of good targets, the move and end triggers, the diversion.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "combat/ActionDiversion.h"
#include "combat/DogMovementController.h"
#include "combat/EnemyMovementController.h"
#include "flow/StepRadio.h"
#include "mission/EndLevelController.h"
#include "mission/MoveTrigger.h"
#include "mission/StepKinds.h"
#include "mission/TargetObject.h"
#include "platform/graphics/OutlineHighlight.h"
#include "platform/physics/PrimitiveColliders.h"
#include "storage/LevelDatabase.h"

using namespace missiontest;
using game::GameState;
using game::PlayerState;
using platform::Vector3;

namespace {

// This fixture shares its name with the class under test, so inside these tests the step type has
// to be written game::ActionStep.
class ActionStep : public MissionTest {};

// Level 1's only order, as its caption shows it.
const std::vector<std::string> kFirstOrder{"\"Kill the enemy in front of me!\""};

platform::Collider* TriggerOf(const platform::Component& c) { return c.GetComponent<platform::Collider>(); }

// Step 1 has two completers, and a third belongs to step 2. After `first` reports twice and
// `otherStep` once, one completer is still outstanding, so repeats and reports for other steps do
// not count towards step 1. The firing spot's trigger stays on until the step completes.
TEST_F(ActionStep, CompletesWhenItsLastCompleterReportsAndOnlyThen) {
  game::ActionStep& step = AddStep(1, 10.f, /*withSpot=*/true);
  game::ActionCompleter& first = AddTarget(1);
  game::ActionCompleter& second = AddTarget(1);
  game::ActionCompleter& otherStep = AddTarget(2);
  AddStep(2, 30.f);
  AddAlly();
  Wake();
  WalkAllyTo(step);
  EXPECT_EQ(2u, step.OutstandingCompleters());

  first.Complete();
  otherStep.Complete();
  first.Complete();  // a second report removes nothing more
  RunFor(0.5f);
  EXPECT_FALSE(step.isCompleted);
  EXPECT_EQ(1u, step.OutstandingCompleters());
  EXPECT_TRUE(TriggerOf(*step.GetPlayerSpot())->enabled());

  second.Complete();
  // The step is looked at after a frame has run, so a test that reads isCompleted has to step the
  // engine after the last Complete().
  engine.Run(1);
  EXPECT_TRUE(step.isCompleted);
  EXPECT_FALSE(TriggerOf(*step.GetPlayerSpot())->enabled());
}

TEST_F(ActionStep, AStepWithoutCompletersCompletesInItsFirstFrameAndIsWalkedThrough) {
  game::ActionStep& empty = AddStep(1, 6.f);
  game::ActionStep& next = AddStep(2, 20.f);
  AddTarget(2);
  AddAlly();
  Wake();
  EXPECT_TRUE(empty.isCompleted);
  EXPECT_FALSE(next.isCompleted);

  WalkAllyTo(next);
  // By now the ally has also reached step 2, so the empty list covers both arrivals; level 1 has a
  // single order, which belongs to step 1.
  EXPECT_TRUE(NewCaptions().empty()) << "step 1 was walked through without a word";
  EXPECT_GT(ally->transform().position().z, 15.f);
}

// Here nobody waits at the firing spot when the target falls, and another step follows, so the
// ally passes the finished step without stopping. EarlyTargets below covers the other case, where
// the player is already in the spot and the ally does stop.
TEST_F(ActionStep, ATargetKilledBeforeTheAllyArrivesCompletesTheStepEarly) {
  game::ActionStep& step = AddStep(1, 10.f, true);
  game::ActionCompleter& target = AddTarget(1);
  AddStep(2, 40.f);
  AddTarget(2);
  AddAlly();
  Wake();
  game::DataState::GameState = GameState::IN_GAME;
  target.Complete();
  engine.Run(1);
  ASSERT_TRUE(step.isCompleted);

  PutPlayerInSpot(step);
  EXPECT_NE(PlayerState::SHOOTING, player->GetPlayerState()) << "the spot went off with its step";
  allyWalk->StartMove();
  // Time to walk 10 units and a second more. Being past z 12 with no current step shows that the
  // gate at 10 did not hold him.
  RunFor(10.f / kAllySpeed + 1.f);
  EXPECT_GT(ally->transform().position().z, 12.f);
  EXPECT_EQ(nullptr, ally->GetCurrentActionStep());
  RunFor(2.f);
  EXPECT_TRUE(NewCaptions().empty()) << "neither its execute nor its complete lines";
}

TEST_F(ActionStep, TheAllysArrivalMakesItCurrentStopsHimAndQueuesItsExecuteLines) {
  game::ActionStep& step = AddStep(1, 10.f);
  AddTarget(1);
  AddAlly();
  Wake();
  WalkAllyTo(step);
  // The position is kept to be compared a second later: IsMoving() alone would not show an ally
  // who is still sliding.
  const float stoppedAt = ally->transform().position().z;
  EXPECT_FALSE(allyWalk->IsMoving());
  EXPECT_FALSE(TriggerOf(step)->enabled());
  EXPECT_EQ(kFirstOrder, NewCaptions());

  RunFor(1.f);
  EXPECT_FLOAT_EQ(stoppedAt, ally->transform().position().z);
  EXPECT_EQ(&step, ally->GetCurrentActionStep());
  EXPECT_FALSE(step.isCompleted);
}

TEST_F(ActionStep, OnlyTheAllyEntersAStep) {
  game::ActionStep& step = AddStep(1, 0.f);
  AddTarget(1);
  // Both bodies start 20 away and are moved in only after Wake, so each makes a fresh entry into
  // the gate. Their colliders make sure that they are refused for what they are and not because
  // nothing touched the trigger.
  platform::GameObject& stranger = Create("Stranger", {0, 0, 20});
  stranger.SetTag("Ally");  // tagged, but no ally on it
  Add<platform::SphereCollider>(stranger);
  platform::GameObject& soldier = Create("Soldier", {0, 0, 20});
  soldier.SetTag("Enemy");
  Add<platform::SphereCollider>(soldier);
  Wake();
  stranger.transform().SetPosition({0, 0, 0});
  soldier.transform().SetPosition({0, 0, 0});
  engine.Run(2);
  EXPECT_TRUE(TriggerOf(step)->enabled());
  EXPECT_TRUE(NewCaptions().empty());
}

// Aim is 1, crouch is 2; the plain step leaves the walking pose.
struct KindCase {
  const char* kind;
  // A function pointer lets one table hold steps of different C++ types: each AddKind
  // instantiation creates its own type and returns it as the base class.
  game::ActionStep& (*add)(MissionTest&);
  int animation;
  // GoogleTest finds this by argument-dependent lookup and prints the kind's name for a failing
  // case instead of the struct's raw bytes.
  friend void PrintTo(const KindCase& c, std::ostream* out) { *out << c.kind; }
};

template <class T>
game::ActionStep& AddKind(MissionTest& test) {
  // Called from a free function, so AddStep has to stay public in MissionTest.
  return test.AddStep<T>(1, 5.f);
}

class StepKind : public ActionStep, public ::testing::WithParamInterface<KindCase> {};

TEST_P(StepKind, RunsItsActionAtTheAllysArrivalThenQueuesItsLines) {
  game::ActionStep& step = GetParam().add(*this);
  AddTarget(1);
  AddAlly();
  Wake();
  WalkAllyTo(step);
  EXPECT_EQ(GetParam().animation, Animation());
  EXPECT_EQ(kFirstOrder, NewCaptions());
}

INSTANTIATE_TEST_SUITE_P(ActionStep, StepKind,
                         ::testing::Values(KindCase{"ActionStep", AddKind<game::ActionStep>, 0},
                                           KindCase{"ShootAction", AddKind<game::ShootAction>, 1},
                                           KindCase{"MoveSpotLightAction", AddKind<game::MoveSpotLightAction>, 1},
                                           KindCase{"WaitMoveAction", AddKind<game::WaitMoveAction>, 2},
                                           KindCase{"WaitShootAction", AddKind<game::WaitShootAction>, 2}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(ActionStep, AWaitMoveActionSetsItsEnemyWalkingWhenTheAllyArrives) {
  platform::GameObject& route = Create("Route");
  platform::GameObject& point = Create("Point", {30, 0, 30});
  point.transform().SetParent(&route.transform(), true);
  platform::GameObject& enemy = Create("Enemy", {30, 0, 0});
  auto& patrol = Add<game::EnemyMovementController>(enemy, [&](game::EnemyMovementController& m) {
    // With autoMove off the enemy stands still after Wake, so any movement later comes from the
    // step. His route at x 30 keeps him away from the ally's walk.
    m.autoMove = false;
    m.speed = 4.f;
    m.pathsParent = platform::TransformRef(&route);
    m.notAdjustWithTerrain = true;
  });
  auto& step = AddStep<game::WaitMoveAction>(1, 8.f);
  step.enemyMovementController = &patrol;
  AddTarget(1);
  AddAlly();
  Wake();
  EXPECT_FALSE(patrol.IsMoving());
  WalkAllyTo(step);
  EXPECT_TRUE(patrol.IsMoving());
  RunFor(1.f);
  EXPECT_GT(enemy.transform().position().z, 0.5f);
}

TEST_F(ActionStep, StepsQueueTheirLinesOfEachMomentInScriptOrder) {
  // Set before Wake, as the other tests that need a certain level do, so that the objects start
  // with that level's script.
  game::LevelDatabase::SetCurrentLevel(3);  // two lines at each moment of step 1
  auto& step = AddStep(1, 4.f);
  AddTarget(1);
  AddAlly();
  Wake();
  const auto script = gameManager->GetDataLevel();
  // Builds the expected captions with the game's own line selector and adds the quotation marks
  // that the captions show. The test therefore proves when lines are queued and in what order, not
  // that the selector picks the right ones. `script` has to outlive the call, because the selected
  // lines are pointers.
  const auto expected = [&](game::VoiceTextState state) {
    std::vector<std::string> texts;
    for (const auto* line : game::SelectVoiceLines(*script, game::StepLines(1, state)))
      texts.push_back("\"" + line->contentText + "\"");
    return texts;
  };
  // Makes sure that there are two lines at each moment: with none the comparisons below would pass
  // on empty lists, and with one they would say nothing about order.
  ASSERT_EQ(2u, expected(game::VoiceTextState::ON_EXECUTE).size());
  ASSERT_EQ(2u, expected(game::VoiceTextState::ON_COMPLETE).size());

  WalkAllyTo(step);
  EXPECT_EQ(expected(game::VoiceTextState::ON_EXECUTE), NewCaptions());
  // OnComplete is called directly, without a completer reporting, to try both values of its
  // argument. NewCaptions returns what has appeared since it was last called, so the execute lines
  // do not turn up again here.
  step.OnComplete(false);
  EXPECT_TRUE(NewCaptions().empty()) << "not a good target: nothing";
  step.OnComplete(true);
  EXPECT_EQ(expected(game::VoiceTextState::ON_COMPLETE), NewCaptions());
}

// Step 2 is added before step 1 on purpose: steps are found by their index, not by the order in
// which they were created. One outline sits on a child of the good target and the other on the
// plain target itself, which serves as the control.
TEST_F(ActionStep, AGoodTargetIsOutlinedOnlyWhileTheAllyStandsAtItsStep) {
  game::ActionStep& step = AddStep(2, 10.f);
  AddStep(1, 3.f);
  game::ActionCompleter& firstTarget = AddTarget(1);
  game::ActionCompleter& good = AddTarget(2);
  game::ActionCompleter& plain = AddTarget(2, {-5, 0, 0}, /*isGoodTarget=*/false);
  auto& goodOutline = Add<platform::OutlineHighlight>(Create("Mesh"));
  goodOutline.gameObject().transform().SetParent(&good.transform(), false);
  auto& plainOutline = Add<platform::OutlineHighlight>(plain.gameObject());
  AddAlly();
  Wake();
  EXPECT_FALSE(goodOutline.enabled());
  EXPECT_FALSE(plainOutline.enabled());

  game::ActionStep& first = *ally->GetActionStepByIndex(1);
  WalkAllyTo(first);
  EXPECT_FALSE(goodOutline.enabled()) << "the ally stands at another step";
  firstTarget.Complete();
  // Two seconds is longer than the pause, so the ally has left step 1 before he is led to the
  // next.
  RunFor(2.f);  // the ally walks on 1.5 s later
  WalkAllyTo(step);
  EXPECT_TRUE(goodOutline.enabled());
  EXPECT_FALSE(plainOutline.enabled());
}

TEST_F(ActionStep, AMoveTriggerCompletesTheTargetThatWalksIn) {
  // The gate is at 40 and nothing starts the ally walking, so the step can only complete through
  // the trigger at x 20.
  game::ActionStep& step = AddStep(1, 40.f);
  platform::GameObject& trigger = Create("MoveTrigger", {20, 0, 0});
  Add<platform::BoxCollider>(trigger, [](platform::BoxCollider& box) { box.isTrigger = true; });
  Add<game::MoveTrigger>(trigger);
  game::ActionCompleter& target = AddTarget(1, {20, 0, 10});
  Add<platform::SphereCollider>(target.gameObject());
  platform::GameObject& passerby = Create("Passerby", {20, 0, -10});
  Add<platform::SphereCollider>(passerby);
  AddAlly();
  Wake();
  // The passerby has a collider but no completer. He goes in first, while the step's count is
  // still 1, so a trigger that reacted to everybody would show up here.
  passerby.transform().SetPosition({20, 0, 0});
  engine.Run(2);
  EXPECT_EQ(1u, step.OutstandingCompleters());
  target.transform().SetPosition({20, 0, 0});
  engine.Run(2);
  EXPECT_TRUE(step.isCompleted);
}

TEST_F(ActionStep, ACompleterOfNoStepSaysSoOnceAndChangesNothing) {
  game::ActionStep& step = AddStep(1, 40.f);
  AddTarget(1);
  game::ActionCompleter& stray = AddTarget(7);
  AddAlly();
  Wake();
  ::testing::internal::CaptureStderr();
  stray.Complete();
  stray.Complete();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos, said.find("no action step has index 7")) << said;
  // The first and the last newline are at the same place only when there is a single line, so the
  // second report of the same stray completer must have stayed silent.
  EXPECT_EQ(said.find('\n'), said.rfind('\n')) << "one line: " << said;
  EXPECT_EQ(1u, step.OutstandingCompleters());
}

class EndLevel : public MissionTest {
 protected:
  platform::GameObject& AddEnd() {
    platform::GameObject& end = Create("End", {10, 0, 50});
    Add<platform::BoxCollider>(end, [](platform::BoxCollider& box) {
      box.isTrigger = true;
      // Centred on x 10, a width of 30 spans x -5 to 25. The ally placed at x 0 and the player
      // placed at x 10 are then both inside, and the outcome depends on who enters and not on
      // where.
      box.SetSize({30, 4, 2});
    });
    Add<game::EndLevelController>(end);
    return end;
  }
};

TEST_F(EndLevel, ThePlayerReachingTheEndWinsAfterOneSecondAndTheAllyDoesNothingInAClassicLevel) {
  AddEnd();
  AddAlly();
  Wake();
  game::DataState::GameState = GameState::IN_GAME;
  // The ally goes in first, while the state is still IN_GAME; once the player has entered, the
  // state changes and his entry would prove nothing.
  ally->transform().SetPosition({0, 0, 50});
  engine.Run(2);
  EXPECT_EQ(GameState::IN_GAME, game::DataState::GameState);

  player->transform().SetPosition({10, 0, 50});
  engine.Run(2);
  EXPECT_EQ(PlayerState::SHOOTING, player->GetPlayerState());
  EXPECT_EQ(GameState::IS_WINNING, game::DataState::GameState);
}

TEST_F(EndLevel, TheAllyReachingTheEndWinsAMountainCouchLevel) {
  // The ally is put at the same place as in the classic level above, so the level number alone
  // makes the difference.
  game::LevelDatabase::SetCurrentLevel(5);
  AddEnd();
  AddAlly();
  Wake();
  game::DataState::GameState = GameState::IN_GAME;
  ally->transform().SetPosition({0, 0, 50});
  engine.Run(2);
  EXPECT_EQ(GameState::IS_WINNING, game::DataState::GameState);
}

TEST_F(EndLevel, ALevelAlreadyLostIsNotWonAtTheEnd) {
  AddEnd();
  AddAlly();
  Wake();
  game::DataState::GameState = GameState::IS_LOSING;
  player->transform().SetPosition({10, 0, 50});
  engine.Run(2);
  // Neither the outcome nor the player's own state may change: he must not take up his shooting
  // stance in a level that is already lost.
  EXPECT_EQ(GameState::IS_LOSING, game::DataState::GameState);
  EXPECT_NE(PlayerState::SHOOTING, player->GetPlayerState());
}

TEST_F(ActionStep, ABarrelsBlastSendsASoldierRunningAtFourTimesItsSpeedAndADogAtTwoAndAHalf) {
  struct Case {
    const char* kind;
    bool dog;
    float burst;
  };
  for (const Case& c : {Case{"soldier", false, 4.f}, Case{"dog", true, 2.5f}}) {
    SCOPED_TRACE(c.kind);
    platform::GameObject& route = Create("Route");
    // The route's end is 200 away, far more than either body covers in the few seconds of the
    // test, so arriving there cannot alter the speed being measured.
    platform::GameObject& point = Create("Point", {0, 0, 200});
    point.transform().SetParent(&route.transform(), true);
    platform::GameObject& body = Create(c.kind, {0, 0, 0});
    game::MovementController* mover = nullptr;
    // Takes the common base class, so the soldier and the dog get the same settings and differ
    // only in their burst.
    const auto configure = [&](game::MovementController& m) {
      m.speed = 3.f;
      m.pathsParent = platform::TransformRef(&route);
      m.notAdjustWithTerrain = true;
    };
    if (c.dog)
      mover = &Add<game::DogMovementController>(body, [&](game::DogMovementController& m) { configure(m); });
    else
      mover = &Add<game::EnemyMovementController>(body, [&](game::EnemyMovementController& m) { configure(m); });
    auto& diversion = Add<game::ActionDiversion>(body);
    Wake();
    RunFor(1.5f);  // patrolling at its maximum speed
    ASSERT_FLOAT_EQ(3.f, mover->speed);

    diversion.StartMove();
    EXPECT_FALSE(mover->autoRestart);
    // The burst is in place as soon as StartMove returns, before any frame runs: 3 becomes 12 for
    // the soldier and 7.5 for the dog.
    EXPECT_FLOAT_EQ(3.f * c.burst, mover->speed);
    engine.Run(1);
    // One frame later the speed may have begun to fall, so the check allows a fifth: more than 9.6
    // for the soldier and more than 6 for the dog. A second later it has to be back at exactly 3.
    EXPECT_GT(mover->speed, 3.f * c.burst * 0.8f) << "the ramp starts from the burst";
    RunFor(1.f);
    EXPECT_FLOAT_EQ(3.f, mover->speed);
  }
}

// Stands in for the HUD and records each request in place of drawing an indicator. The test does
// not hand it to the markers; it only sits in the scene as a component. The stored pointers refer
// to scene objects and are good only while those live.
class FakeHud : public platform::Component, public game::ITargetIndicatorHost {
 public:
  struct Added {
    platform::GameObject* target;
    int32_t actionIndex;
    bool isAlly;
  };
  void AddTargetIndicator(platform::GameObject& target, int32_t actionIndex, bool isAlly) override {
    added.push_back({&target, actionIndex, isAlly});
  }
  std::vector<Added> added;
};

TEST_F(ActionStep, TargetMarkersAskTheHudForTheirIndicatorWhenThePlayerStarts) {
  AddStep(3, 20.f);
  game::ActionCompleter& target = AddTarget(3);
  platform::GameObject& chest = Create("Chest");
  chest.transform().SetParent(&target.transform(), false);
  Add<game::TargetObject>(chest);
  platform::GameObject& loose = Create("Crate");
  Add<game::TargetObject>(loose);
  game::AllyController& commander = AddAlly();
  Add<game::TargetObject>(commander.gameObject());
  auto& hud = Add<FakeHud>(Create("Hud"));
  Wake();
  // The start of the game is signalled by hand to each marker, so the test needs no menu and no
  // walking.
  for (game::TargetObject* marker : scene().FindObjectsOfType<game::TargetObject>()) marker->OnGameStart();

  ASSERT_EQ(3u, hud.added.size());
  for (const FakeHud::Added& a : hud.added) {
    const bool onAlly = a.target == &commander.gameObject();
    // The chest has no completer of its own and takes index 3 from the target above it. The crate
    // and the ally belong to no step and get -1, and the ally alone is flagged as such.
    EXPECT_EQ(a.target == &chest ? 3 : -1, a.actionIndex) << a.target->name();
    EXPECT_EQ(onAlly, a.isAlly) << a.target->name();
  }
}

}  // namespace

// Targets that fall before the ally reaches their step: the step still ends the level, or
// sends on the player who waits at its firing spot, once the ally gets there.
struct EarlyCase {
  const char* name;
  int targets;       // of step 1
  int killedEarly;   // of them, before the ally arrives
  bool hasNextStep;  // a step 2 follows
};

class EarlyTargets : public ActionStep, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(EarlyTargets, TheStepCompletesWhenTheAllyArrives) {
  const EarlyCase& c = GetParam();
  game::ActionStep& step = AddStep(1, 10.f, /*withSpot=*/true);
  std::vector<game::ActionCompleter*> targets;
  for (int i = 0; i < c.targets; ++i) targets.push_back(&AddTarget(1));
  if (c.hasNextStep) {
    AddStep(2, 40.f);
    AddTarget(2);
  }
  AddAlly();
  Wake();
  game::DataState::GameState = GameState::IN_GAME;
  // The player has to be in the spot before any target falls: completing the step switches the
  // spot off, and he could no longer take up his shooting stance there.
  PutPlayerInSpot(step);
  ASSERT_EQ(PlayerState::SHOOTING, player->GetPlayerState());
  for (int i = 0; i < c.killedEarly; ++i) targets[i]->Complete();
  engine.Run(1);
  EXPECT_EQ(c.killedEarly == c.targets, step.isCompleted);

  allyWalk->StartMove();
  // In the cases where every target fell early the step is already complete, and the ally must
  // still stop and make it his current step. Walking past would leave the player waiting at his
  // spot, or the last step without its win.
  ASSERT_TRUE(RunUntil([&] { return ally->GetCurrentActionStep() == &step; }, 10.f)) << "the ally stops at the step";
  // Reports the targets that are left: one in the case of one out of two, none in the others,
  // where the arrival alone has to finish the step.
  for (int i = c.killedEarly; i < c.targets; ++i) targets[i]->Complete();
  // Slightly longer than the 1.5 s that the ally waits before walking on.
  RunFor(1.6f);
  if (c.hasNextStep) {
    EXPECT_EQ(PlayerState::MOVING, player->GetPlayerState()) << "the player runs on";
    EXPECT_TRUE(allyWalk->IsMoving()) << "the ally walks on";
  } else {
    EXPECT_EQ(GameState::IS_WINNING, game::DataState::GameState) << "the last step wins the level";
  }
}

INSTANTIATE_TEST_SUITE_P(ActionStep, EarlyTargets,
                         ::testing::Values(EarlyCase{"OnlyTargetOfTheLastStep", 1, 1, false},
                                           EarlyCase{"BothTargetsOfTheLastStep", 2, 2, false},
                                           EarlyCase{"OneOfTwoTargetsOfTheLastStep", 2, 1, false},
                                           EarlyCase{"TargetOfAStepThePlayerWaitsAt", 1, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });
