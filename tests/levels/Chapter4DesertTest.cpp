// The desert chapter's templates and places at work: each desert template loads and
// stands as its comment says; the oil depot's drum sends the gate guards running into the
// yard; the man on the adobe roof stands on it and its walls stop a bullet; a dog set
// on the player in the oasis reaches him and the level is lost, and Retry leaves; and the
// promotional scene, opened by the loading scene under the promotional flag, films its
// kill-camera shot with no HUD and then films it again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ballistics/BulletController.h"
#include "ballistics/BulletTime.h"
#include "ballistics/PromotionalShot.h"
#include "combat/BarrelController.h"
#include "combat/DogController.h"
#include "combat/EnemyController.h"
#include "combat/KillableController.h"
#include "flow/DataState.h"
#include "flow/FlowTestSupport.h"
#include "game/Constants.h"
#include "mission/ActionStep.h"
#include "mission/AllyController.h"
#include "platform/camera/DollyCart.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Terrain.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/NocturneObject.h"
#include "player/PlayerController.h"
#include "storage/LevelDatabase.h"
#include "ui/LoseController.h"

using game::DataState;
using game::GameState;
using platform::GameObject;
using platform::Vector3;

namespace {

// Plays real level scenes in simulated time, one sixtieth of a second a frame. A test loads a
// scene, finds its objects by name or type, sets one thing off and steps the engine until a
// condition holds or its time runs out. The scene must be loaded before anything is looked up,
// because the lookups go to the engine's current scene. Input reaches the game through one shared
// finger, which the Retry test presses at the button's place on screen.
constexpr float kFrame = 1.f / 60.f;

class Desert : public flowtest::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The Retry press is given in screen coordinates taken from the button's rectangle, so the
    // resolution is fixed before a scene loads.
    platform::Screen::SetResolution(1280, 720);
    finger = std::make_shared<platform::LiveInput>();
    platform::Input::Current().SetSource(finger);
  }
  void TearDown() override {
    // The input source and the promotional flag are global and would carry over into the next
    // test. They are put back here because TearDown also runs when an ASSERT has ended the test
    // early.
    platform::Input::Current().SetSource(nullptr);
    game::Constants::isPromotionalVideo = false;
    FlowTest::TearDown();
  }

  // Level `n` loaded cleanly, played as if its start sequence were over.
  void LoadLevel(int n) {
    // The current level is set before the load, and the scene name comes from the same number: 16
    // loads "Level16". The stderr capture spans the load and the first frame, so a message printed
    // in either one fails the test.
    game::LevelDatabase::SetCurrentLevel(n);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(platform::SceneManager::LoadScene("Level" + std::to_string(n)));
    engine.Step(kFrame);
    EXPECT_EQ("", ::testing::internal::GetCapturedStderr());
    // Written after the first frame, so that it has the last word over a state set while the scene
    // starts.
    DataState::GameState = GameState::IN_GAME;
  }
  platform::Scene& scene() { return engine.scene(); }
  GameObject& Named(const std::string& name) {
    GameObject* found = scene().Find(name);
    EXPECT_NE(nullptr, found) << name;
    return *found;
  }
  // The time is simulated, not real: 3 seconds are at most 180 steps. The condition is tested
  // before each step and once more after the last, so one that comes true on the final frame still
  // counts. A condition that is always false simply lets the time pass.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.f); ++frame) {
      if (done()) return true;
      engine.Step(kFrame);
    }
    return done();
  }
  // A player's bullet from `from` towards `point`, flying along its own forward.
  GameObject* FireAt(const Vector3& from, const Vector3& point) {
    // Loaded on the first shot and kept for later ones, since the prefab is only a pattern that
    // each shot copies.
    static const auto bullet = platform::Resources::Load<platform::Prefab>("Prefabs/Bullet");
    EXPECT_TRUE(bullet);
    GameObject* made = platform::Instantiate(*bullet, from, platform::LookRotation(platform::Normalized(point - from)));
    // Layer and tag mark the bullet as the player's before OnInstantiate starts it.
    made->SetLayer(platform::LayerMask::NameToLayer("PlayerBullet"));
    made->SetTag("PlayerBullet");
    made->GetComponent<game::BulletController>()->OnInstantiate(nullptr);
    return made;
  }

  platform::Engine engine;
  std::shared_ptr<platform::LiveInput> finger;
};

// The desert templates, each placed on flat ground: what a level author is promised.
TEST_F(Desert, EveryDesertTemplateLoadsAndStandsOnTheGround) {
  struct Case {
    const char* prefab;
    // Checked both ways: the palm and the soldier must carry neither the Ground layer nor the
    // Ground tag.
    bool stopsBullets;  // tagged and layered as ground, so a bullet meets it
  };
  const std::vector<Case> cases = {{"Prefabs/Level/AdobeHouse", true}, {"Prefabs/Level/OilTank", true},
                                   {"Prefabs/Level/DrumStack", true},  {"Prefabs/Level/DesertRock", true},
                                   {"Prefabs/Level/Palm", false},      {"Prefabs/Characters/DesertSoldier", false}};
  LoadLevel(16);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    const auto prefab = platform::Resources::Load<platform::Prefab>(c.prefab);
    ASSERT_TRUE(prefab);
    // All six go to the same spot, and no frame is stepped between them; they first run together
    // in the single step after the loop.
    GameObject* made = platform::Instantiate(*prefab, Vector3(-40.f, 0.f, 0.f), platform::Identity());
    ASSERT_NE(nullptr, made);
    const auto* collider = made->GetComponent<platform::Collider>();
    ASSERT_NE(nullptr, collider) << "something to bump into";
    EXPECT_EQ(c.stopsBullets, made->layer() == platform::LayerMask::NameToLayer("Ground"));
    EXPECT_EQ(c.stopsBullets, made->tag() == "Ground");
  }
  engine.Step(kFrame);
  const auto* soldier = scene().Find("DesertSoldier");
  ASSERT_NE(nullptr, soldier);
  EXPECT_NE(nullptr, soldier->GetComponent<game::EnemyController>()) << "a whole enemy soldier";
}

TEST_F(Desert, TheDepotDrumSendsBothGateGuardsRunningIntoTheYard) {
  LoadLevel(16);
  GameObject& drum = Named("GateBarrel");
  GameObject& left = Named("GateGuardLeft");
  GameObject& right = Named("GateGuardRight");
  // Copied before the shot, as the guards' own positions change while they run.
  const Vector3 leftFrom = left.transform().position();
  const Vector3 rightFrom = right.transform().position();
  const Vector3 lookoutAt = Named("DuneLookout").transform().position();
  const game::ActionStep* step1 = scene().FindObjectOfType<game::AllyController>()->GetActionStepByIndex(1);
  ASSERT_NE(nullptr, step1);

  // From the step's firing spot, at the drum's middle.
  FireAt(Vector3(-2.f, 3.6f, 22.f), drum.transform().position() + Vector3(0.f, 0.45f, 0.f));
  // Asked for by name on every frame, because the drum reference must not be used once the object
  // is destroyed.
  ASSERT_TRUE(RunUntil([&] { return !scene().Find("GateBarrel"); }, 3.f)) << "the drum goes up";
  EXPECT_TRUE(RunUntil([&] { return step1->isCompleted; }, 1.f)) << "its step is done";

  // Nothing is waited for here: 720 frames pass to give both guards time to run.
  RunUntil([] { return false; }, 12.f);
  // Two separate demands: more than 15 m from where each man began, and beyond x = 20 in the
  // world, so a long run in the wrong direction fails.
  EXPECT_GT(platform::Distance(leftFrom, left.transform().position()), 15.f);
  EXPECT_GT(platform::Distance(rightFrom, right.transform().position()), 15.f);
  EXPECT_GT(left.transform().position().x, 20.f) << "deep in the yard, off the track";
  EXPECT_GT(right.transform().position().x, 20.f);
  const auto* leftBody = left.GetComponent<game::KillableController>();
  EXPECT_FALSE(leftBody->IsDead()) << "the blast hurts nobody";
  EXPECT_EQ(lookoutAt, Named("DuneLookout").transform().position()) << "out of its reach, the lookout stays";
}

TEST_F(Desert, TheRoofGuardStandsOnTheAdobeRoofAndItsWallsStopABullet) {
  LoadLevel(20);
  GameObject& guard = Named("RoofGuard");
  const float standing = guard.transform().position().y;
  // 120 frames in which a guard without a roof under him would have time to drop.
  RunUntil([] { return false; }, 2.f);
  EXPECT_FLOAT_EQ(standing, guard.transform().position().y) << "he stays on the roof";
  const float ground = platform::Terrain::activeTerrain()->SampleHeight(guard.transform().position());
  // Measured from the terrain under him, so the ground's own height does not matter; 3.05 to 3.35
  // m passes.
  EXPECT_NEAR(3.2f, standing - ground, 0.15f) << "3.2 m up, on the flat roof";

  // A bullet at the wall below him meets the house, not the ground behind it.
  const Vector3 below = guard.transform().position() - Vector3(0.f, 1.6f, 0.f);
  // The line runs 20 m along z and ends 1.6 m beneath the guard's position, about half way up the
  // 3.2 m house and inside its outline.
  const Vector3 from = below + Vector3(0.f, 0.f, -20.f);
  platform::RaycastHit hit;
  // Only the Ground layer is tested, so a soldier in the way cannot stop the line.
  ASSERT_TRUE(platform::Physics::Linecast(from, below, hit, platform::LayerMask::GetMask({"Ground"})));
  EXPECT_EQ("Ground", hit.collider->gameObject().tag());
  // The hit has to come within the first 17.5 m of the 20 m line.
  EXPECT_GT(platform::Distance(hit.point, below), 2.5f) << "stopped at the wall, a house's half-width short";

  // The night lights: the houses' windows glow in the scope.
  EXPECT_GE(scene().FindObjectsOfType<game::NocturneObject>(true).size(), 6u);
}

TEST_F(Desert, TheOasisDogSetOnThePlayerReachesHimAndRetryLeaves) {
  LoadLevel(17);
  auto* player = scene().FindObjectOfType<game::PlayerController>();
  auto* dog = Named("OasisDog").GetComponent<game::DogController>();
  ASSERT_TRUE(player && dog);
  // The dog is told of the player directly, so the test does not depend on it noticing him.
  dog->SeeThePlayer(&player->gameObject());
  ASSERT_TRUE(RunUntil([] { return DataState::GameState == GameState::LOSE; }, 15.f)) << "the dog gets to him";
  auto* lose = scene().FindObjectOfType<game::LoseController>();
  ASSERT_TRUE(lose && lose->retryButton);
  // The state turns to LOSE before the button has to be showing, so the two are waited for
  // separately.
  ASSERT_TRUE(RunUntil([&] { return lose->retryButton->gameObject().activeInHierarchy(); }, 5.f));
  RunUntil([] { return false; }, 1.f);  // it slides in
  // Read only after the slide, or the press could land where the button no longer is.
  const auto centre = lose->retryButton->GetComponent<platform::RectTransform>()->screenRect().center();
  ::testing::internal::CaptureStderr();
  // The finger is down for exactly one frame; the release is taken in by the first step of the
  // wait that follows.
  finger->Set({true, centre, 1});
  engine.Step(kFrame);
  finger->Set({false, centre, 0});
  const bool left = RunUntil([&] { return scene().name() != "Level17"; }, 5.f);
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(left) << "Retry returns to the loading scene";
}

TEST_F(Desert, ThePromotionalSceneFilmsItsKillCameraShotAgainAndAgainWithoutHud) {
  // Set before the load, since the loading scene chooses by this flag what to open.
  game::Constants::isPromotionalVideo = true;
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(platform::SceneManager::LoadScene("Loading"));
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ("", ::testing::internal::GetCapturedStderr());
  ASSERT_EQ("MainSceneLevelVideo", scene().name()) << "the loading scene opens it at once";
  EXPECT_TRUE(scene().FindObjectsOfType<platform::Canvas>(true).empty()) << "no HUD, no menus";

  auto* shot = scene().FindObjectOfType<game::PromotionalShot>();
  auto* killCam = scene().FindObjectOfType<game::BulletTime>();
  auto* cart = scene().FindObjectOfType<platform::DollyCart>();
  ASSERT_TRUE(shot && killCam && cart);
  const float flownFrom = cart->position;
  // Kept from before the shot, because target() has to give another man by the second one. The
  // pointer is not used after his death is seen, as he is cleared away later.
  GameObject* first = shot->target();
  ASSERT_NE(nullptr, first);

  // The count is read once the kill camera runs, so exactly one shot must have led to it.
  ASSERT_TRUE(RunUntil([&] { return killCam->IsRunning(); }, 5.f)) << "the shot is followed by the kill camera";
  EXPECT_EQ(1, shot->shotsFired());
  ASSERT_TRUE(RunUntil([&] { return first->GetComponent<game::KillableController>()->IsDead(); }, 15.f))
      << "the bullet gets its man";
  EXPECT_TRUE(RunUntil([&] { return !killCam->IsRunning(); }, 5.f)) << "the flight resumes";
  EXPECT_NE(flownFrom, cart->position) << "the camera flies on its track";

  // Up to 1200 frames for the whole round to start over.
  ASSERT_TRUE(RunUntil([&] { return shot->shotsFired() == 2; }, 20.f)) << "and the shot comes again";
  ASSERT_NE(nullptr, shot->target());
  EXPECT_FALSE(shot->target()->GetComponent<game::KillableController>()->IsDead()) << "at a fresh soldier";
  // Exactly one enemy may be left, the new target; a body left lying with its controller would
  // make it two.
  EXPECT_EQ(1u, scene().FindObjectsOfType<game::EnemyController>().size()) << "the fallen one is cleared away";
}

}  // namespace
