// The city chapter's templates at work in its own level scenes: the guard dog of level 6
// takes its poses, dies to a bullet in the head (a headshot that completes its step) and,
// left alive while its handler falls, rushes at Capt. Nick and loses the level, after which
// Retry leaves; the truck of level 7 drives its road into the gate that completes its
// step; the drone of level 9 goes down to one bullet; a soldier stands on a house's roof.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ballistics/BulletController.h"
#include "combat/DogController.h"
#include "combat/EnemyMovementController.h"
#include "combat/SoldierController.h"
#include "flow/DataState.h"
#include "flow/FlowTestSupport.h"
#include "game/BodyReferences.h"
#include "mission/ActionStep.h"
#include "mission/AllyController.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"
#include "storage/LevelDatabase.h"
#include "ui/LoseController.h"

using game::DataState;
using game::GameState;
using platform::GameObject;
using platform::Vector3;

namespace {

// Plays a real level scene frame by frame, with a simulated finger as the input. A test calls Load
// first, which fills in the player and the ally, then acts on the scene and lets time pass through
// RunUntil.
class CityLevel : public flowtest::FlowTest {
 protected:
  void Load(int level) {
    platform::Screen::SetResolution(1280, 720);
    // The finger takes the place of the input source before the scene loads, so the level has it
    // from its first frame.
    finger = std::make_shared<platform::LiveInput>();
    platform::Input::Current().SetSource(finger);
    // The level number is stored before the load, so that code reading it while the scene starts
    // finds the level being loaded.
    game::LevelDatabase::SetCurrentLevel(level);
    sceneName = "Level" + std::to_string(level);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(platform::SceneManager::LoadScene(sceneName));
    engine.Step(kFrame);
    // Anything written to the error stream during the load or the first frame fails the test, so a
    // scene must come up without a single complaint.
    EXPECT_EQ("", ::testing::internal::GetCapturedStderr());
    player = scene().FindObjectOfType<game::PlayerController>();
    ally = scene().FindObjectOfType<game::AllyController>();
    ASSERT_TRUE(player && ally);
    // Play as if the start sequence were over, everyone left where the scene puts them.
    DataState::GameState = GameState::IN_GAME;
  }
  void TearDown() override {
    // Input outlives the test, so the finger is taken out again before the base class tears down.
    platform::Input::Current().SetSource(nullptr);
    FlowTest::TearDown();
  }

  platform::Scene& scene() { return engine.scene(); }
  // Steps the engine until the condition holds or the time is up; 0.2 s makes 12 frames. The
  // condition is asked before each frame and once more after the last, so one that comes true on
  // the final frame still counts. The tests pass a condition that never holds when they just want
  // time to go by.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.f); ++frame) {
      if (done()) return true;
      engine.Step(kFrame);
    }
    return done();
  }
  GameObject& Named(const char* name) {
    GameObject* found = scene().Find(name);
    EXPECT_NE(nullptr, found) << name;
    return *found;
  }
  // A bullet of the player's from `from` towards `point`, as the rifle fires one.
  void FireAt(const Vector3& from, const Vector3& point) {
    // The template is loaded on the first shot and kept for the later ones.
    static const auto bullet = platform::Resources::Load<platform::Prefab>("Prefabs/Bullet");
    ASSERT_TRUE(bullet);
    GameObject* made = platform::Instantiate(*bullet, from, platform::LookRotation(platform::Normalized(point - from)));
    // Layer and tag mark the bullet as the player's before OnInstantiate sets it going, so it
    // already counts as his when it first meets something.
    made->SetLayer(platform::LayerMask::NameToLayer("PlayerBullet"));
    made->SetTag("PlayerBullet");
    made->GetComponent<game::BulletController>()->OnInstantiate(nullptr);
  }
  // The number of targets a step still waits for. A missing step is recorded as a failure and then
  // counts as 0, so a wait for 0 ends but the test has already failed.
  size_t Outstanding(int step) {
    const game::ActionStep* found = ally->GetActionStepByIndex(step);
    EXPECT_NE(nullptr, found) << "step " << step;
    return found ? found->OutstandingCompleters() : 0u;
  }

  static constexpr float kFrame = 1.f / 60.f;
  platform::Engine engine;
  std::shared_ptr<platform::LiveInput> finger;
  std::string sceneName;
  game::PlayerController* player = nullptr;
  game::AllyController* ally = nullptr;
};

// Reads the state the animator is in right now. A pose change takes some frames to show, which is
// why the tests let a little time pass before they compare.
std::string PoseOf(const GameObject& dog) {
  const auto* animator = dog.GetComponentInChildren<platform::Animator>();
  return animator ? animator->currentStateName() : "";
}

TEST_F(CityLevel, TheDogPatrolsInItsPosesAndABulletInItsHeadIsAHeadshotThatEndsItsStep) {
  Load(6);
  GameObject& dog = Named("Dog");
  EXPECT_EQ("Dog", dog.tag());
  const auto* animator = dog.GetComponentInChildren<platform::Animator>();
  ASSERT_TRUE(animator && animator->controller());
  EXPECT_EQ("Dog", animator->controller()->name());
  // It walks its round of the yard.
  const Vector3 start = dog.transform().position();
  // A full second goes by, and the dog must then be more than 1 m from where it began, so turning
  // on the spot would not pass.
  RunUntil([] { return false; }, 1.f);
  EXPECT_GT(platform::Distance(start, dog.transform().position()), 1.f);
  EXPECT_EQ("Walk", PoseOf(dog));

  EXPECT_EQ(1u, Outstanding(2));
  // The head is measured after the walk and immediately before the shot, because the dog keeps
  // moving.
  const Vector3 head = dog.GetComponentInChildren<game::HeadReference>()->transform().position();
  // The bullet starts about 1.9 m from the head: the root of 1 + 0.36 + 2.25.
  FireAt(head + Vector3(-1.f, 0.6f, -1.5f), head);  // close: it barely moves while the bullet flies
  auto* body = dog.GetComponent<game::DogController>();
  ASSERT_TRUE(RunUntil([&] { return body->IsDead(); }, 2.f)) << "the bullet meets the dog";
  EXPECT_EQ(1, player->GetPlayerStats().killCount);
  // One kill together with one headshot shows that the bullet was credited to the head and not to
  // the body.
  EXPECT_EQ(1, player->GetPlayerStats().headshotCount);
  EXPECT_EQ(0u, Outstanding(2)) << "the dog was step 2's target";
  RunUntil([] { return false; }, 0.2f);
  EXPECT_EQ("Die", PoseOf(dog));
  const Vector3 lying = dog.transform().position();
  RunUntil([] { return false; }, 2.f);
  // The positions are compared exactly: over 120 frames the body must not move at all.
  EXPECT_EQ(lying, dog.transform().position()) << "a dead dog patrols no more";
}

TEST_F(CityLevel, ADogLeftAliveWhenItsHandlerFallsRunsCaptNickDownAndRetryLeaves) {
  Load(6);
  GameObject& dog = Named("Dog");
  auto* handler = Named("Handler").GetComponent<game::SoldierController>();
  ASSERT_NE(nullptr, handler);
  // The player shoots the handler first: his alarm reaches the dog.
  handler->Die(nullptr, false, false);
  auto* rushing = dog.GetComponent<game::DogController>();
  // The limit of 3 s leaves a second to spare after the two-second wait.
  ASSERT_TRUE(RunUntil([&] { return rushing->IsRushing(); }, 3.f)) << "two seconds after the alarm it rushes";
  RunUntil([] { return false; }, 0.1f);
  EXPECT_EQ("GallopWalk", PoseOf(dog));
  // Both positions are read anew on each call, so the test follows the dog and the ally wherever
  // they are by then.
  const auto reached = [&] { return platform::Distance(dog.transform().position(), ally->transform().position()) < 1.f; };
  ASSERT_TRUE(RunUntil(reached, 20.f)) << "it reaches Capt. Nick, the nearer of the two";
  EXPECT_FALSE(rushing->IsRushing()) << "and attacks";
  RunUntil([] { return false; }, 0.1f);
  EXPECT_EQ("AttackCrouch", PoseOf(dog));

  ASSERT_TRUE(RunUntil([] { return DataState::GameState == GameState::LOSE; }, 6.f)) << "the level is lost";
  auto* lose = scene().FindObjectOfType<game::LoseController>();
  ASSERT_TRUE(lose && lose->retryButton);
  // The button has to be active together with its parents; its own flag alone would not show that
  // the lose screen is up.
  ASSERT_TRUE(RunUntil([&] { return lose->retryButton->gameObject().activeInHierarchy(); }, 5.f));
  RunUntil([] { return false; }, 1.f);  // it slides in
  // The centre is read only after the slide has ended. Taken earlier, it would be a place the
  // button has since left, and the tap would miss.
  const auto centre = lose->retryButton->GetComponent<platform::RectTransform>()->screenRect().center();
  ::testing::internal::CaptureStderr();
  // A tap takes two states: the finger down for one frame, then up. The release is seen on the
  // first frame that RunUntil steps.
  finger->Set({true, centre, 1});
  engine.Step(kFrame);
  finger->Set({false, centre, 0});
  // The fixture keeps its own copy of the level's name, so the comparison still works after the
  // scene has been replaced.
  const bool left = RunUntil([&] { return scene().name() != sceneName; }, 5.f);
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(left) << "Retry returns to the loading scene";
}

TEST_F(CityLevel, TheTruckDrivesItsRoadIntoTheGateAndSoEndsItsStep) {
  Load(7);
  GameObject& truck = Named("Truck");
  auto* road = truck.GetComponent<game::EnemyMovementController>();
  ASSERT_NE(nullptr, road);
  // Compared exactly after a second of play, to show that the truck does not creep off before its
  // step starts it.
  const Vector3 parked = truck.transform().position();
  RunUntil([] { return false; }, 1.f);
  EXPECT_EQ(parked, truck.transform().position()) << "it waits for its step";
  EXPECT_EQ(1u, Outstanding(1));
  road->StartMove(false);  // what step 1 does when the ally crouches there
  // The step's count falls to 0 when its completer is done, so this waits for the effect of the
  // gate and not for a position.
  ASSERT_TRUE(RunUntil([&] { return Outstanding(1) == 0u; }, 20.f)) << "the truck reaches the gate";
  EXPECT_LT(truck.transform().position().x, -30.f) << "at the far end of the crossroads";
  // A forward x below -0.9 means that the truck points within about 26 degrees of the negative x
  // direction, along which it drove.
  EXPECT_LT(truck.transform().forward().x, -0.9f) << "facing its way";
}

TEST_F(CityLevel, OneBulletBringsTheDroneDownAndEndsItsStep) {
  Load(9);
  GameObject* drone = scene().Find("DroneNorth");
  ASSERT_NE(nullptr, drone);
  const Vector3 at = drone->transform().position();
  EXPECT_EQ(1u, Outstanding(1));
  // The shot comes from about 31 m away and 6 m below, so the bullet has to climb to its target as
  // one from a shooter on lower ground would.
  FireAt(at + Vector3(3.f, -6.f, -30.f), at);
  ASSERT_TRUE(RunUntil([&] { return Outstanding(1) == 0u; }, 2.f)) << "the drone was step 1's target";
  // The drone is looked up again by name. The pointer taken at the start must not be used here,
  // since its object may already be destroyed.
  EXPECT_TRUE(RunUntil([&] { return !scene().Find("DroneNorth"); }, 1.f)) << "it is gone in its burst";
}

TEST_F(CityLevel, TheLookoutStandsOnTheRoofOfHisHouse) {
  Load(7);
  const Vector3 feet = Named("Lookout").transform().position();
  platform::RaycastHit hit;
  // The ray starts 3 m above his feet and ends 7 m below them, so it finds the roof whether he is
  // sunk into it or floats over it. Only the Ground layer answers.
  ASSERT_TRUE(platform::Physics::Raycast(feet + Vector3(0.f, 3.f, 0.f), Vector3(0.f, -1.f, 0.f), hit, 10.f,
                                         platform::LayerMask::GetMask({"Ground"})));
  EXPECT_NEAR(feet.y, hit.point.y, 0.05f) << "his feet are on the roof, not in it or above it";
  // The height separates a roof from the street: a lookout standing correctly on low ground would
  // pass the check above but fail here.
  EXPECT_GT(hit.point.y, 6.f);
}

}  // namespace
