// A mission authored as a scene file: every mission component loads with its settings,
// and the ally leads through a shooting step and a step completed by a walker reaching
// its move trigger, to the win.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "combat/EnemyMovementController.h"
#include "mission/StepKinds.h"
#include "mission/TargetObject.h"
#include "platform/resources/SceneBuilder.h"

using namespace missiontest;
using game::GameState;
using game::PlayerState;

namespace {

class MissionScene : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    platform::SceneBuilder(scene(), "Mission.json")
        .Build(platform::SceneBuilder::ReadFile(SNIPER_TEST_DATA "/mission/Mission.json"));
    Wake();  // the fixture's player is the scene's player
    ally = scene().FindObjectOfType<game::AllyController>();
    allyWalk = dynamic_cast<game::AllyMovementController*>(ally->GetAllyMovementController());
  }
  template <class T> T& Step(int index) { return *dynamic_cast<T*>(ally->GetActionStepByIndex(index)); }
};

TEST_F(MissionScene, HoldsEveryStepKindWithItsSettings) {
  ASSERT_NE(nullptr, ally);
  EXPECT_EQ("Capt. Nick", ally->pseudo->text);
  EXPECT_EQ("Guard", Step<game::ShootAction>(1).targetAlly->name());
  EXPECT_EQ("Walker", Step<game::WaitMoveAction>(2).enemyMovementController->gameObject().name());
  EXPECT_FLOAT_EQ(35.f, Step<game::MoveSpotLightAction>(3).targetRotation.z);
  EXPECT_NE(nullptr, dynamic_cast<game::WaitShootAction*>(ally->GetActionStepByIndex(4)));
  EXPECT_NE(nullptr, Step<game::ShootAction>(1).GetPlayerSpot());
  EXPECT_EQ(1u, Step<game::ShootAction>(1).OutstandingCompleters());
  EXPECT_EQ(1u, Step<game::WaitMoveAction>(2).OutstandingCompleters());
  EXPECT_TRUE(Step<game::MoveSpotLightAction>(3).isCompleted) << "no completers";
}

TEST_F(MissionScene, TheAllyLeadsThroughBothStepsToTheWin) {
  // Steps 3 and 4 have no completers; without them step 2 is the last.
  scene().Destroy(Step<game::MoveSpotLightAction>(3).gameObject());
  scene().Destroy(Step<game::WaitShootAction>(4).gameObject());
  engine.Run(1);
  auto& shooting = Step<game::ShootAction>(1);
  WalkAllyTo(shooting);
  PutPlayerInSpot(shooting);
  EXPECT_EQ(PlayerState::SHOOTING, player->GetPlayerState());

  scene().Find("Guard")->GetComponent<game::ActionCompleter>()->Complete();
  RunFor(1.6f);
  EXPECT_EQ(PlayerState::MOVING, player->GetPlayerState());
  auto& waiting = Step<game::WaitMoveAction>(2);
  WalkAllyTo(waiting);
  EXPECT_TRUE(waiting.enemyMovementController->IsMoving()) << "the walker sets off";
  ASSERT_TRUE(RunUntil([&] { return waiting.isCompleted; }, 10.f)) << "the walker reached its trigger";
  RunFor(1.6f);
  EXPECT_EQ(GameState::IS_WINNING, game::DataState::GameState);
}

}  // namespace
