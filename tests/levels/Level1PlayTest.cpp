// The first level as it ships, played through the screen as a person would: tap Play,
// follow Capt. Nick up the valley to the firing spot, turn the view onto the sentry,
// raise the scope with a finger and fire by lifting it, and win. Along the way the radio
// speaks the level's lines in order and the sentry stands in plain sight of the spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ballistics/BulletTime.h"
#include "combat/KillableController.h"
#include "flow/AllTimeController.h"
#include "flow/DataState.h"
#include "flow/FlowTestSupport.h"
#include "flow/GameManager.h"
#include "flow/VoiceTextController.h"
#include "flow/VoiceTextManager.h"
#include "game/BodyReferences.h"
#include "mission/ActionStep.h"
#include "mission/AllyController.h"
#include "mission/TutorialUIElementController.h"
#include "platform/audio/AudioMixer.h"
#include "platform/camera/BezierPath.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Terrain.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/CameraManager.h"
#include "player/PivotCamera.h"
#include "player/PlayerController.h"
#include "storage/LevelDatabase.h"
#include "storage/MoneyDatabase.h"
#include "storage/SoundManager.h"
#include "ui/InGameController.h"
#include "ui/LoseController.h"
#include "ui/MainMenuController.h"
#include "ui/WinController.h"

using game::DataState;
using game::GameState;
using game::PlayerState;
using platform::Vector2;
using platform::Vector3;

namespace {

class Level1 : public flowtest::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    platform::Screen::SetResolution(1280, 720);
    finger = std::make_shared<platform::LiveInput>();
    platform::Input::Current().SetSource(finger);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(platform::SceneManager::LoadScene("Level1"));
    engine.Step(kFrame);
    said = ::testing::internal::GetCapturedStderr();
  }
  void TearDown() override {
    platform::Input::Current().SetSource(nullptr);
    FlowTest::TearDown();
  }

  platform::Scene& scene() { return engine.scene(); }
  template <class T> T* Only() {
    const auto all = scene().FindObjectsOfType<T>(true);
    EXPECT_EQ(1u, all.size()) << typeid(T).name();
    return all.empty() ? nullptr : all.front();
  }

  // Runs frames until `done` holds, at most `seconds` of play; true when it held.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int n = 0; n < static_cast<int>(seconds / frame); ++n) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  void Step() {
    engine.Step(frame);
    NoteCaptions();
    for (const auto& voice : engine.GetSystem<platform::AudioMixer>().voices())
      if (voice.clip) heard.insert(voice.clip->name());
  }
  void Touch(bool down, Vector2 at) { finger->Set({down, at, down ? 1 : 0}); }
  void Tap(Vector2 at) {
    Touch(true, at);
    Step();
    Touch(false, at);
    Step();
  }

  // Taps Play where it shows and waits for the ally to take his rifle.
  void PressPlay() {
    for (int i = 0; i < 120; ++i) Step();
    auto* play = scene().Find("PlayButton")->GetComponent<platform::RectTransform>();
    ASSERT_NE(nullptr, play);
    Tap(play->screenRect().center());
    ASSERT_TRUE(RunUntil([] { return DataState::GameState == GameState::IN_GAME; }, 10.f)) << "the ally takes his rifle";
  }

  // From the firing spot: checks the sentry is in plain sight within the turn of the aim,
  // then a finger goes down to raise the scope, the view rests on him, the finger lifts.
  void AimAndFireAt(game::PlayerController& player, game::KillableController& guard) {
    auto* camera = player.gameObject().GetComponentInChildren<platform::Camera>();
    const Vector3 eye = camera->transform().position();
    const Vector3 bust = guard.GetComponentInChildren<game::BustReference>(true)->transform().position();
    platform::RaycastHit hit;
    // What a player's bullet can meet on its way.
    const int shotLayers = platform::LayerMask::GetMask({"Default", "Enemy", "Ground", "Hostage", "Barrel", "Dog"});
    ASSERT_TRUE(platform::Physics::Linecast(eye, bust + (bust - eye) * 0.05f, hit, shotLayers));
    ASSERT_NE(nullptr, hit.gameObject());
    EXPECT_TRUE(hit.transform()->IsChildOf(guard.transform())) << "the shot is blocked by " << hit.gameObject()->name();
    platform::Transform& view = camera->transform();
    const platform::Quaternion onTarget =
        glm::inverse(view.parent()->rotation()) * platform::LookRotation(platform::Normalized(bust - eye));
    const Vector3 angles = platform::EulerAngles(onTarget);
    const float pitch = angles.x > 180.f ? angles.x - 360.f : angles.x;
    const float yaw = angles.y > 180.f ? angles.y - 360.f : angles.y;
    EXPECT_TRUE(pitch >= -15.f && pitch <= 35.f) << pitch;
    EXPECT_TRUE(yaw >= -45.f && yaw <= 45.f) << yaw;

    const Vector2 middle(640.f, 360.f);
    Touch(true, middle);
    for (int i = 0; i < 60; ++i) {
      view.SetLocalEulerAngles(Vector3(pitch, yaw, 0.f));
      Step();
    }
    view.SetLocalEulerAngles(Vector3(pitch, yaw, 0.f));
    Touch(false, middle);
    Step();
  }

  // A tutorial prompt is on screen.
  bool PromptShown() {
    return !scene().FindObjectsOfType<game::TutorialUIElementController>().empty();
  }

  // The win screen's title is up.
  bool MissionCompleteShown() {
    for (const platform::Text* text : scene().FindObjectsOfType<platform::Text>())
      if (text->text == "MISSION COMPLETE" && text->gameObject().activeInHierarchy()) return true;
    return false;
  }

  // Every radio caption the moment it comes on screen.
  void NoteCaptions() {
    for (auto* caption : scene().FindObjectsOfType<game::VoiceTextController>()) {
      const platform::Ref<game::VoiceTextController> handle(caption);
      if (std::find(seen.begin(), seen.end(), handle) != seen.end()) continue;
      seen.push_back(handle);
      captions.push_back(caption->contentText ? caption->contentText->text : "?");
    }
  }

  static constexpr float kFrame = 1.f / 60.f;
  float frame = kFrame;  // the length of the frames Step runs
  platform::Engine engine;
  std::shared_ptr<platform::LiveInput> finger;
  std::string said;
  std::vector<platform::Ref<game::VoiceTextController>> seen;
  std::vector<std::string> captions;
  std::set<std::string> heard;  // every clip played so far
};

TEST_F(Level1, LoadsQuietlyWithOneOfEachPiece) {
  EXPECT_EQ("", said);
  EXPECT_EQ(1, scene().buildIndex());
  Only<game::GameManager>();
  Only<game::SoundManager>();
  Only<game::VoiceTextManager>();
  Only<game::MainMenuController>();
  Only<game::InGameController>();
  Only<game::WinController>();
  Only<game::LoseController>();
  Only<game::AllTimeController>();
  Only<game::PivotCamera>();
  Only<game::CameraManager>();
  Only<platform::BezierPath>();
  Only<platform::Terrain>();
  const auto* player = Only<game::PlayerController>();
  const auto* ally = Only<game::AllyController>();
  ASSERT_TRUE(player && ally);
  EXPECT_EQ("Capt. Nick", ally->pseudo ? ally->pseudo->text : "");
  // The rifle sits under the main camera, which sits under the player.
  const auto* camera = player->gameObject().GetComponentInChildren<platform::Camera>();
  ASSERT_NE(nullptr, camera);
  EXPECT_EQ("MainCamera", camera->gameObject().tag());
  EXPECT_NE(nullptr, scene().Find("Sniper0"));
  EXPECT_TRUE(scene().Find("Sniper0")->transform().IsChildOf(camera->transform()));
  const auto* step = ally->GetActionStepByIndex(1);
  ASSERT_NE(nullptr, step);
  EXPECT_NE(nullptr, step->GetPlayerSpot());
  EXPECT_EQ(1u, step->OutstandingCompleters());
  EXPECT_EQ(nullptr, ally->GetActionStepByIndex(2)) << "one step: the level is won at step 1";
}

TEST_F(Level1, PlayedByTouchFromPlayToTheWin) {
  auto* player = scene().FindObjectOfType<game::PlayerController>();
  auto* ally = scene().FindObjectOfType<game::AllyController>();
  auto* guard = scene().Find("Guard")->GetComponent<game::KillableController>();
  ASSERT_TRUE(player && ally && guard);

  // The menu slides in; Play is tapped where it shows.
  PressPlay();
  if (HasFatalFailure()) return;

  // The ally leads to step 1; the player stops at its firing spot.
  ASSERT_TRUE(RunUntil([&] { return player->GetPlayerState() == PlayerState::SHOOTING; }, 40.f))
      << "the player reaches the firing spot";
  ASSERT_TRUE(RunUntil([&] { return ally->GetCurrentActionStep() != nullptr; }, 10.f)) << "the ally reaches step 1";
  EXPECT_EQ(1, ally->GetCurrentActionStep()->index);
  for (int i = 0; i < 30; ++i) Step();  // he turns to the pivot
  AimAndFireAt(*player, *guard);
  if (HasFatalFailure()) return;
  // A marked target of the current step earns the slow bullet of the kill camera; no
  // tutorial prompt covers it, nor the win screen.
  auto* killCamera = scene().FindObjectOfType<game::BulletTime>();
  ASSERT_TRUE(killCamera && killCamera->IsRunning());
  bool promptOverTheKill = false;
  const auto watch = [&] {
    if (killCamera->IsRunning() && PromptShown()) promptOverTheKill = true;
  };
  ASSERT_TRUE(RunUntil([&] { watch(); return guard->IsDead(); }, 20.f)) << "the shot kills the sentry";
  ASSERT_TRUE(RunUntil([&] { watch(); return DataState::GameState == GameState::WIN; }, 15.f))
      << "step 1 completes the level";
  EXPECT_FALSE(promptOverTheKill);
  EXPECT_TRUE(RunUntil([&] { return MissionCompleteShown(); }, 5.f));
  EXPECT_FALSE(PromptShown()) << "over the win screen";
  EXPECT_EQ(1, player->GetPlayerStats().killCount);
  std::string all;
  for (const std::string& clip : heard) all += clip + " ";
  EXPECT_TRUE(heard.count("classic-shot")) << "the rifle is heard: " << all;
  EXPECT_TRUE(heard.count("soldier-impact")) << "the bullet is heard landing: " << all;
  EXPECT_TRUE(RunUntil([] { return game::LevelDatabase::GetCurrentLevel() == 2; }, 10.f)) << "the rewards are paid";
  EXPECT_GE(game::MoneyDatabase::GetMoney(), 2);

  RunUntil([&] { return captions.size() >= 4; }, 10.f);
  const std::vector<std::string> script = {"\"Follow me and be discreet!\"", "\"Don't get spotted by the enemies.\"",
                                           "\"Kill the enemy in front of me!\"", "\"Good Job!\""};
  EXPECT_EQ(script, captions);

  // Continue goes back to the loading scene.
  auto* win = scene().FindObjectOfType<game::WinController>();
  ASSERT_TRUE(win && win->continueButton);
  ASSERT_TRUE(RunUntil([&] { return win->continueButton->gameObject().activeInHierarchy(); }, 5.f));
  for (int i = 0; i < 60; ++i) Step();  // it slides in
  ::testing::internal::CaptureStderr();
  Tap(win->continueButton->GetComponent<platform::RectTransform>()->screenRect().center());
  const bool left = RunUntil([&] { return scene().name() != "Level1"; }, 5.f);
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(left) << "Continue returns to the loading scene";
}

// The sentry can be shot from the firing spot before Capt. Nick has reached his step: the
// level is still won once he gets there.
TEST_F(Level1, ASentryShotBeforeTheAllyReachesHisStepStillEndsInMissionComplete) {
  auto* player = scene().FindObjectOfType<game::PlayerController>();
  auto* ally = scene().FindObjectOfType<game::AllyController>();
  auto* guard = scene().Find("Guard")->GetComponent<game::KillableController>();
  ASSERT_TRUE(player && ally && guard);
  PressPlay();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(RunUntil([&] { return player->GetPlayerState() == PlayerState::SHOOTING; }, 40.f))
      << "the player reaches the firing spot";
  for (int i = 0; i < 30; ++i) Step();  // he turns to the pivot
  ASSERT_EQ(nullptr, ally->GetCurrentActionStep()) << "the ally is still on his way";
  AimAndFireAt(*player, *guard);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(RunUntil([&] { return guard->IsDead(); }, 5.f)) << "the shot kills the sentry";
  EXPECT_EQ(nullptr, ally->GetCurrentActionStep()) << "he fell before the ally reached the step";
  ASSERT_TRUE(RunUntil([] { return DataState::GameState == GameState::WIN; }, 30.f)) << "the level is won";
  EXPECT_TRUE(RunUntil([&] { return MissionCompleteShown(); }, 5.f));
  EXPECT_EQ(1, player->GetPlayerStats().killCount);
}

// The kill camera at a steady 60 and 10 frames a second, and at 60 with one long frame
// (a hitch of a quarter second) just before the bullet lands: the slow-motion finish never
// comes before the sentry falls.
struct FramePace {
  const char* name;
  int framesPerSecond;
  float hitchAt;  // seconds into the slow-motion stage; 0: none
};

class Level1AtFramePace : public Level1, public ::testing::WithParamInterface<FramePace> {};

TEST_P(Level1AtFramePace, TheKillCameraShowsTheSentryFall) {
  const FramePace& pace = GetParam();
  auto* player = scene().FindObjectOfType<game::PlayerController>();
  auto* ally = scene().FindObjectOfType<game::AllyController>();
  auto* guard = scene().Find("Guard")->GetComponent<game::KillableController>();
  auto* killCamera = scene().FindObjectOfType<game::BulletTime>();
  ASSERT_TRUE(player && ally && guard && killCamera);
  PressPlay();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(RunUntil([&] { return ally->GetCurrentActionStep() && player->GetPlayerState() == PlayerState::SHOOTING; },
                       50.f));
  for (int i = 0; i < 30; ++i) Step();
  AimAndFireAt(*player, *guard);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(killCamera->IsRunning());

  frame = 1.f / static_cast<float>(pace.framesPerSecond);
  float stageStart = -1.f;
  bool hitched = pace.hitchAt <= 0.f;
  ASSERT_TRUE(RunUntil([&] {
    const float now = platform::Time::unscaledTime();
    if (stageStart < 0.f && killCamera->isLastCameraActive) stageStart = now;
    if (!hitched && stageStart >= 0.f && now - stageStart >= pace.hitchAt) {
      hitched = true;
      engine.Step(0.25f);
    }
    return !killCamera->IsRunning();
  }, 30.f)) << "the view comes back";
  EXPECT_TRUE(hitched);
  EXPECT_TRUE(guard->IsDead()) << "the finish beat the bullet";
  EXPECT_TRUE(RunUntil([] { return DataState::GameState == GameState::WIN; }, 15.f));
}

INSTANTIATE_TEST_SUITE_P(Level1, Level1AtFramePace,
                         ::testing::Values(FramePace{"Steady60", 60, 0.f}, FramePace{"Steady10", 10, 0.f},
                                           FramePace{"HitchBeforeTheHit", 60, 1.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
