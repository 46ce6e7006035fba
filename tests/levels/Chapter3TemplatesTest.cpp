// The snow chapter's searchlight and hostage templates at work in a real level scene (the
// pass, level 12): the beam sweeping onto the player at step 2's firing spot stops, turns
// red and sets its guard firing at him; a player's bullet breaks the lamp; a player's bullet in a hostage loses
// the level with its message, and Retry leaves for the loading scene. The prison huts
// (level 13) lose the same way when the player hits the first prisoner instead of his
// holder's head.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ballistics/BulletController.h"
#include "combat/EnemyShootController.h"
#include "combat/HostageController.h"
#include "combat/KillableController.h"
#include "combat/SpotLightController.h"
#include "combat/SpotLightParentController.h"
#include "combat/TakeHostage.h"
#include "flow/DataState.h"
#include "flow/FlowTestSupport.h"
#include "game/BodyReferences.h"
#include "mission/ActionStep.h"
#include "mission/AllyController.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/input/Input.h"
#include "platform/physics/Terrain.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "storage/LevelDatabase.h"
#include "tools/AutoplayScene.h"
#include "ui/LoseController.h"

using game::DataState;
using game::GameState;
using platform::GameObject;
using platform::Vector3;

namespace {

class SnowTemplates : public flowtest::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    platform::Screen::SetResolution(1280, 720);
    finger = std::make_shared<platform::LiveInput>();
    platform::Input::Current().SetSource(finger);
    game::LevelDatabase::SetCurrentLevel(Level());
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(platform::SceneManager::LoadScene("Level" + std::to_string(Level())));
    engine.Step(kFrame);
    EXPECT_EQ("", ::testing::internal::GetCapturedStderr());
    player = scene().FindObjectOfType<game::PlayerController>();
    ASSERT_NE(nullptr, player);
    // Play as if the start sequence were over, with the player left where he is put.
    DataState::GameState = GameState::IN_GAME;
  }
  void TearDown() override {
    platform::Input::Current().SetSource(nullptr);
    FlowTest::TearDown();
  }

  virtual int Level() const { return 12; }
  platform::Scene& scene() { return engine.scene(); }
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.f); ++frame) {
      if (done()) return true;
      engine.Step(kFrame);
    }
    return done();
  }
  void PutPlayer(const Vector3& at) {
    player->transform().SetPosition(at);
    engine.Step(kFrame);
  }
  // A bullet of the player's, from `from` towards `point`, as the rifle fires one: it
  // flies straight along its own forward.
  void FireAt(const Vector3& from, const Vector3& point) {
    static const auto bullet = platform::Resources::Load<platform::Prefab>("Prefabs/Bullet");
    ASSERT_TRUE(bullet);
    GameObject* made = platform::Instantiate(*bullet, from, platform::LookRotation(platform::Normalized(point - from)));
    made->SetLayer(platform::LayerMask::NameToLayer("PlayerBullet"));
    made->SetTag("PlayerBullet");
    made->GetComponent<game::BulletController>()->OnInstantiate(nullptr);
  }
  // The lose screen says why, and its Retry leaves for the loading scene.
  void ExpectLostWithRetry(const std::string& message) {
    ASSERT_TRUE(RunUntil([] { return DataState::GameState == GameState::LOSE; }, 6.f)) << "the level is lost";
    auto* lose = scene().FindObjectOfType<game::LoseController>();
    ASSERT_TRUE(lose && lose->messageLoseText && lose->retryButton);
    EXPECT_EQ(message, lose->messageLoseText->text);
    ASSERT_TRUE(RunUntil([&] { return lose->retryButton->gameObject().activeInHierarchy(); }, 5.f));
    RunUntil([] { return false; }, 1.f);  // it slides in
    const auto centre = lose->retryButton->GetComponent<platform::RectTransform>()->screenRect().center();
    const std::string leaving = scene().name();
    ::testing::internal::CaptureStderr();
    finger->Set({true, centre, 1});
    engine.Step(kFrame);
    finger->Set({false, centre, 0});
    const bool left = RunUntil([&] { return scene().name() != leaving; }, 5.f);
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(left) << "Retry returns to the loading scene";
  }
  GameObject& Make(const char* prefab, const Vector3& at, float yaw) {
    const auto made = platform::Resources::Load<platform::Prefab>(prefab);
    EXPECT_TRUE(made) << prefab;
    return *platform::Instantiate(*made, at, platform::Euler(0.f, yaw, 0.f));
  }

  static constexpr float kFrame = 1.f / 60.f;
  platform::Engine engine;
  std::shared_ptr<platform::LiveInput> finger;
  game::PlayerController* player = nullptr;
};

TEST_F(SnowTemplates, TheBeamThatReachesThePlayerTurnsRedAndItsGuardFiresAtHim) {
  GameObject* guard = scene().Find("RoadSearchlight");
  ASSERT_NE(nullptr, guard);
  auto* light = guard->GetComponentInChildren<game::SpotLightController>();
  auto* lamp = guard->GetComponentInChildren<game::SpotLightParentController>();
  auto* gun = guard->GetComponent<game::EnemyShootController>();
  ASSERT_TRUE(light && lamp && gun);
  EXPECT_EQ("SpotLight", lamp->gameObject().tag());

  // The player stands at step 2's firing spot; the sweep comes round to him.
  Vector3 patch = scene().Find("Step2")->transform().Find("FiringSpot")->position();
  patch.y = platform::Terrain::activeTerrain()->SampleHeight(patch) + 0.02f;
  PutPlayer(patch);
  const Vector3 lampAt = lamp->transform().position();
  ASSERT_TRUE(RunUntil([&] { return light->GetTarget() == &player->gameObject(); }, 8.f)) << "the beam catches him";
  const float stoppedAt = light->transform().parent()->localEulerAngles().z;
  const auto* bulb = light->GetComponentInChildren<platform::Light>();
  ASSERT_NE(nullptr, bulb);
  EXPECT_EQ(platform::Color::Red(), bulb->color);

  bool fired = false;
  ASSERT_TRUE(RunUntil([&] { return (fired = !scene().FindGameObjectsWithTag("EnemyBullet").empty()); }, 3.f))
      << "its guard opens fire";
  EXPECT_TRUE(fired);
  EXPECT_EQ(&player->gameObject(), gun->GetTarget());
  EXPECT_NEAR(stoppedAt, light->transform().parent()->localEulerAngles().z, 1e-3f) << "the sweep stays stopped";

  // The player's bullet breaks the lamp: its step's completer is done and it sparks.
  const auto* step2 = scene().FindObjectOfType<game::AllyController>()->GetActionStepByIndex(2);
  ASSERT_NE(nullptr, step2);
  EXPECT_EQ(1u, step2->OutstandingCompleters());
  FireAt(patch + Vector3(0.f, 1.6f, 0.f), lampAt);
  ASSERT_TRUE(RunUntil([&] { return lamp->IsBroken(); }, 3.f)) << "a bullet breaks the lamp";
  EXPECT_EQ(0u, step2->OutstandingCompleters());
  EXPECT_NE(nullptr, lamp->model->gameObject().GetComponentInChildren<platform::ParticleEffect>()) << "sparks";
  EXPECT_TRUE(RunUntil([&] { return !scene().FindObjectOfType<game::SpotLightController>(); }, 3.f))
      << "the light flickers out and is gone";
}

TEST_F(SnowTemplates, AHostageShotByThePlayerLosesTheLevelAndRetryLeaves) {
  // A holder and his hostage 25 m up the road from the player.
  const Vector3 standing = player->transform().position();
  const Vector3 at = standing + Vector3(0.f, 0.f, 25.f);
  GameObject& holder = Make("Prefabs/Characters/HostageHolder", at, 180.f);
  GameObject& hostage = Make("Prefabs/Characters/Hostage", at + Vector3(0.f, 0.f, -0.6f), 180.f);
  auto* takes = holder.GetComponent<game::TakeHostage>();
  ASSERT_NE(nullptr, takes);
  takes->hostageController = hostage.GetComponent<game::HostageController>();
  engine.Step(kFrame);
  EXPECT_EQ("Hostage", hostage.tag());

  // From the front, his chest is behind the hostage and his head shows above hers.
  const Vector3 eye = standing + Vector3(0.f, 1.6f, 0.f);
  const Vector3 head = holder.GetComponentInChildren<game::HeadReference>()->transform().position();
  const Vector3 chest = holder.GetComponentInChildren<game::BustReference>()->transform().position();
  EXPECT_TRUE(game::autoplay::IsClearShot(eye, holder, head));
  EXPECT_FALSE(game::autoplay::IsClearShot(eye, holder, chest));
  EXPECT_EQ(head, game::autoplay::AimPoint(holder, eye));

  FireAt(eye, hostage.transform().Find("Hips/Chest")->position());
  auto* held = hostage.GetComponent<game::HostageController>();
  ASSERT_TRUE(RunUntil([&] { return held->IsDead(); }, 3.f)) << "the bullet meets the hostage";
  ExpectLostWithRetry("You killed the hostage...");
}

// The prison huts as they ship: the first prisoner, held before Capt. Nick, hit by the
// player's bullet from his first firing spot.
class PrisonHuts : public SnowTemplates {
 protected:
  int Level() const override { return 13; }
};

TEST_F(PrisonHuts, ThePrisonerShotFromTheFirstFiringSpotLosesTheLevel) {
  GameObject* hostage = scene().Find("HolderOneHostage");
  GameObject* holder = scene().Find("HolderOne");
  ASSERT_TRUE(hostage && holder);
  EXPECT_EQ(hostage->GetComponent<game::HostageController>(), holder->GetComponent<game::TakeHostage>()->hostageController.get());
  const Vector3 spot = scene().Find("Step1")->transform().Find("FiringSpot")->position();
  const Vector3 eye(spot.x, platform::Terrain::activeTerrain()->SampleHeight(spot) + 1.6f, spot.z);
  EXPECT_EQ(holder->GetComponentInChildren<game::HeadReference>()->transform().position(),
            game::autoplay::AimPoint(*holder, eye))
      << "the autoplayer aims at the holder's head";
  EXPECT_TRUE(game::autoplay::IsClearShot(eye, *holder, game::autoplay::AimPoint(*holder, eye)));
  FireAt(eye, hostage->transform().Find("Hips/Chest")->position());
  ASSERT_TRUE(RunUntil([&] { return hostage->GetComponent<game::HostageController>()->IsDead(); }, 3.f));
  EXPECT_FALSE(holder->GetComponent<game::KillableController>()->IsDead()) << "the prisoner took the bullet";
  ExpectLostWithRetry("You killed the hostage...");
}

}  // namespace
