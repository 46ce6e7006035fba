#pragma once
// A running engine with a player rig built in code, the way a level scene holds one: a
// body with its rigid body, path movement, aim, lens and upgrade values; a rifle model
// whose animation controller raises the rifle's events; a knife, a muzzle and the death
// camera pose; a main camera; and stand-ins for the HUD, the pause control, the health,
// the mission targets and the night objects, each recording what it was asked.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/AddConfigured.h"

#include "combat/PlayerMovementController.h"
#include "flow/GameManager.h"
#include "game/PlayerCollaborators.h"
#include "game/WeaponCollaborators.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/prefs/TempDataDir.h"
#include "player/PlayerController.h"

namespace player_test {

using testing_support::AddConfigured;

class Recorder : public platform::Component {
 public:
  std::vector<std::string> calls;
  int Count(const std::string& call) const;
  void Clear() { calls.clear(); }
};

class FakeHud : public Recorder, public game::IInGameController {
 public:
  void HideUIButtons() override { calls.push_back("Hide"); }
  void ShowUIButtons() override { calls.push_back("Show"); }
  void RefreshBulletCount(int32_t bulletCount) override { calls.push_back("X" + std::to_string(bulletCount)); }
};

class FakePause : public platform::Component, public game::IPauseController {
 public:
  bool paused = false;
  bool IsPause() const override { return paused; }
};

class FakeHealth : public Recorder, public game::IHealthPlayerController {
 public:
  void SetMaxHealth(int32_t value) override { calls.push_back("Max" + std::to_string(value)); }
  void SetHealth(int32_t health) override { calls.push_back("Hit" + std::to_string(health)); }
};

class FakeTarget : public Recorder, public game::ITargetObject {
 public:
  void OnGameStart() override { calls.push_back("OnGameStart"); }
};

class FakeNocturne : public Recorder, public game::INocturneObject {
 public:
  void Activate() override { calls.push_back("Activate"); }
  void Desactivate() override { calls.push_back("Desactivate"); }
};

class FakeNightEffect : public platform::Component, public game::INightVisionImageEffect {};

// The rifle model's controller: the player's parameters, a 0.3 s scope-in that raises
// OnScoped, a 1.5 s reload that raises OnReloaded, the take-sniper, stab and die clips.
std::shared_ptr<platform::AnimatorController> RifleController();

struct PlayerRig {
  platform::GameObject* root = nullptr;
  game::PlayerController* player = nullptr;
  game::WeaponFiring* firing = nullptr;  // the player's firing half, beside it
  platform::Rigidbody* body = nullptr;
  game::PlayerMovementController* movement = nullptr;
  game::AimController* aim = nullptr;
  game::LensController* lens = nullptr;
  game::CharacteristicsController* characteristics = nullptr;
  platform::GameObject* weaponParent = nullptr;
  platform::GameObject* model = nullptr;
  platform::Animator* animator = nullptr;
  game::WeaponController* weapon = nullptr;
  platform::Camera* scope = nullptr;
  platform::GameObject* lensObject = nullptr;
  platform::GameObject* knife = nullptr;
  platform::GameObject* deathPose = nullptr;
};

// The phase, the stored level (and so the level's kind), time and input are reset for
// every test; the preference store lives in a directory of its own.
class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stores `level` as the current level: 5, 10, ... are MOUNTAIN_COUCH levels.
  void UseLevel(int level);
  // The game manager, the collaborators' stand-ins, the main camera and the player.
  void BuildLevel();
  // A rifle model for the weapon parent: animator, relay, characteristics and scope parts.
  platform::GameObject& BuildRifleModel(platform::Transform& parent, int index, int ammo, float zoom);
  // Frames of 1/60 s until `seconds` have passed.
  void RunFor(float seconds) { engine.Run(static_cast<int>(seconds * 60.f + 0.5f)); }
  platform::Scene& scene() { return engine.scene(); }
  void PressAndRelease(long pressFrame, long releaseFrame);

  // Before the engine, so the folder outlives the scene and goes only once it is torn down.
  const testing_support::TempDataDir dataDir;
  platform::Engine engine;
  PlayerRig rig;
  game::GameManager* gameManager = nullptr;
  FakeHud* hud = nullptr;
  FakePause* pause = nullptr;
  FakeHealth* health = nullptr;
  FakeTarget* target = nullptr;
  FakeNocturne* nocturne = nullptr;
  FakeNightEffect* nightEffect = nullptr;
  platform::Camera* mainCamera = nullptr;
};

}  // namespace player_test
