#pragma once
// A running engine with a player built in code: the player's body with its aim, lens and
// upgrade values, the main camera at its eye with the first rifle model and the muzzle
// under it, and soldiers to shoot at. Stand-ins for the HUD, the ally's mission step, the
// kill camera, the tutorial, the pause control and the on-screen buttons record what the
// firing code asked of them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/AddConfigured.h"

#include "ballistics/BulletController.h"
#include "combat/Ragdoll.h"
#include "combat/SoldierController.h"
#include "flow/DataState.h"
#include "flow/GameManager.h"
#include "flow/LevelHandlers.h"
#include "game/WeaponCollaborators.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/TempDataDir.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "player/AimController.h"
#include "player/CharacteristicsController.h"
#include "player/LensController.h"
#include "player/PlayerController.h"
#include "storage/LevelDatabase.h"

namespace firing_test {

using testing_support::AddConfigured;

class FakeHud : public platform::Component, public game::IInGameController {
 public:
  std::vector<int> shownCounts;
  int hides = 0;
  int shows = 0;
  void HideUIButtons() override { ++hides; }
  void ShowUIButtons() override { ++shows; }
  void RefreshBulletCount(int32_t count) override { shownCounts.push_back(count); }
};

class FakeAllySteps : public platform::Component, public game::IAllyActionSteps {
 public:
  std::optional<int32_t> currentIndex;
  std::optional<int32_t> GetCurrentActionStepIndex() const override { return currentIndex; }
};

class FakeCompleter : public platform::Component, public game::IActionCompleter {
 public:
  int32_t actionIndex = 0;
  int32_t GetActionIndex() const override { return actionIndex; }
  void Complete() override {}
};

class FakeBulletTime : public platform::Component, public game::IBulletTime {
 public:
  int starts = 0;
  platform::Vector3 target{0.f};
  platform::Ref<game::BulletController> bullet;
  void StartSequence(platform::GameObject& activeBullet, const platform::Vector3& targetPosition) override {
    ++starts;
    bullet = activeBullet.GetComponent<game::BulletController>();
    target = targetPosition;
  }
};

class FakeTutorial : public platform::Component, public game::ITutorialManager {
 public:
  int32_t currentIndex = 0;
  int32_t GetCurrentIndex() const override { return currentIndex; }
  void SetTutorialStep(int32_t index) override { currentIndex = index; }
};

class FakeButton : public platform::Component, public game::IButtonUIState {
 public:
  bool pressed = false;
  bool IsPressed() const override { return pressed; }
};

class FakePause : public platform::Component, public game::IPauseController {
 public:
  bool paused = false;
  bool IsPause() const override { return paused; }
};

struct PlayerOptions {
  float zoomValue = 30.f;
  float ammoValue = 1.f;
  float speedRotation = 1.f;
  float eyeHeight = 1.3f;
};

struct PlayerRig {
  platform::GameObject* root = nullptr;
  game::PlayerController* player = nullptr;
  game::WeaponFiring* firing = nullptr;  // the player's firing half, beside it
  game::AimController* aim = nullptr;
  game::LensController* lens = nullptr;
  game::CharacteristicsController* characteristics = nullptr;
  platform::Camera* mainCamera = nullptr;
  platform::Camera* scopeCamera = nullptr;
  platform::GameObject* rifle = nullptr;
  platform::Transform* muzzle = nullptr;
  platform::GameObject* postProcessing = nullptr;

  platform::Animator* animator() const { return player->GetAnimator(); }
  int Animation() const { return animator() ? animator()->GetInteger("Animation") : -1; }
};

struct SoldierRig {
  platform::GameObject* root = nullptr;
  game::SoldierController* soldier = nullptr;
  platform::GameObject* head = nullptr;
  platform::Rigidbody* hips = nullptr;
};

inline platform::GameObject& Child(platform::GameObject& parent, const char* name, const platform::Vector3& local) {
  platform::GameObject& child = parent.scene().CreateObject(name);
  child.transform().SetParent(&parent.transform(), false);
  child.transform().SetLocalPosition(local);
  return child;
}

inline int Layer(const char* name) { return platform::LayerMask::NameToLayer(name); }

// The player stands at the origin looking along +z, its eye (and muzzle) `eyeHeight` up.
inline PlayerRig BuildPlayer(platform::Scene& scene, const PlayerOptions& options = {}) {
  PlayerRig rig;
  platform::GameObject& root = scene.CreateObject("Player");
  rig.root = &root;
  root.SetTag("Player");
  root.SetLayer(Layer("Character"));
  auto& body = root.AddComponent<platform::Rigidbody>();
  body.SetUseGravity(false);
  body.SetKinematic(true);
  root.AddComponent<platform::CapsuleCollider>();

  platform::GameObject& eye = Child(root, "MainCamera", {0.f, options.eyeHeight, 0.f});
  eye.SetTag(platform::Camera::kMainCameraTag);
  rig.mainCamera = &eye.AddComponent<platform::Camera>();
  platform::GameObject& muzzle = Child(eye, "Muzzle", {0.f, 0.f, 0.6f});
  rig.muzzle = &muzzle.transform();
  Child(root, "Knife", {0.3f, 1.f, 0.3f}).AddComponent<game::KnifeReference>();
  rig.postProcessing = &Child(root, "ScopePostProcessing", {0.f, 0.f, 0.f});
  rig.postProcessing->SetActive(false);

  rig.characteristics = &AddConfigured<game::CharacteristicsController>(root, [&](auto& c) {
    c.zoomValue = options.zoomValue;
    c.ammoValue = options.ammoValue;
  });
  rig.aim = &AddConfigured<game::AimController>(root, [&](auto& aim) {
    aim.speedRotation = options.speedRotation;
    aim.mainCamera = rig.mainCamera;
  });
  rig.lens = &AddConfigured<game::LensController>(root, [&](auto& lens) { lens.scopePostProcessing = rig.postProcessing; });
  rig.firing = &root.AddComponent<game::WeaponFiring>();
  rig.player = &AddConfigured<game::PlayerController>(root, [&](auto& p) { p.bulletPosition = rig.muzzle; });
  // The rifle model comes after its body, as the weapon loading makes it.
  const auto rifle = platform::Resources::Load<platform::Prefab>("Prefabs/Weapons/Sniper0");
  if (rifle) rig.rifle = platform::Instantiate(*rifle, &eye.transform());
  if (rig.rifle)
    if (auto* marker = rig.rifle->GetComponentInChildren<game::LensRenderCameraReference>(true))
      rig.scopeCamera = marker->GetComponent<platform::Camera>();
  rig.lens->lensCamera = rig.scopeCamera;
  return rig;
}

// A soldier whose body capsule spans 0..1.6 above `at` and whose head sphere sits at 1.8,
// with a one-bone ragdoll.
inline SoldierRig BuildSoldier(platform::Scene& scene, const platform::Vector3& at) {
  SoldierRig rig;
  platform::GameObject& root = scene.CreateObject("Soldier");
  rig.root = &root;
  root.transform().SetPosition(at);
  root.SetTag("Enemy");
  root.SetLayer(Layer("Enemy"));
  auto& capsule = root.AddComponent<platform::CapsuleCollider>();
  capsule.SetCenter({0.f, 0.8f, 0.f});
  capsule.SetRadius(0.3f);
  capsule.SetHeight(1.6f);
  platform::GameObject& hips = Child(root, "Hips", {0.f, 0.8f, 0.f});
  hips.SetTag("Enemy");
  hips.SetLayer(Layer("Enemy"));
  rig.hips = &hips.AddComponent<platform::Rigidbody>();
  rig.hips->SetUseGravity(false);
  hips.AddComponent<platform::SphereCollider>().SetRadius(0.2f);
  Child(hips, "Chest", {0.f, 0.5f, 0.f}).AddComponent<game::BustReference>();
  platform::GameObject& head = Child(hips, "Head", {0.f, 1.0f, 0.f});
  head.SetTag("Enemy");
  head.SetLayer(Layer("Enemy"));
  head.AddComponent<platform::SphereCollider>().SetRadius(0.2f);
  head.AddComponent<game::HeadReference>();
  rig.head = &head;
  root.AddComponent<game::Ragdoll>();
  rig.soldier = &root.AddComponent<game::SoldierController>();
  return rig;
}

class FiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::LevelHandlers::ResetInstance();
    platform::Time::SetTimeScale(1.f);
    game::DataState::GameState = game::GameState::IN_GAME;
  }
  void TearDown() override {
    platform::Time::SetTimeScale(1.f);
    game::LevelHandlers::ResetInstance();
  }

  platform::Scene& scene() { return engine.scene(); }
  // Frames of 1/60 s until `seconds` have passed.
  void RunFor(float seconds) { engine.Run(static_cast<int>(seconds * 60.f + 0.5f)); }

  // A MOUNTAIN_COUCH level: the stored level is 5 and the scene has a game manager.
  void MakeMountainCouchLevel() {
    game::LevelDatabase::SetCurrentLevel(5);
    game::LevelHandlers::ResetInstance();
    scene().CreateObject("GameManager").AddComponent<game::GameManager>();
  }

  // The player as the level has started it, standing at a firing spot.
  PlayerRig StartShooting(const PlayerOptions& options = {}) { return StartShooting(BuildPlayer(scene(), options)); }
  // The same for a player built beforehand: the bodies it shoots at find it when they
  // are created after it.
  PlayerRig StartShooting(PlayerRig rig) {
    engine.Run(1);
    rig.player->OnStartGame();
    rig.player->SetPlayerState(game::PlayerState::SHOOTING);
    return rig;
  }

  template <class T>
  T& AddFake(const char* name) {
    return scene().CreateObject(name).AddComponent<T>();
  }

  // Objects of that name in the scene, not counting those being destroyed.
  int CountNamed(const std::string& name) {
    int n = 0;
    for (const platform::GameObject* object : scene().objects())
      n += object->name() == name && !object->destroyPending();
    return n;
  }

  // Before the engine, so the folder outlives the scene and goes only once it is torn down.
  const testing_support::TempDataDir dataDir;
  platform::Engine engine;
};

}  // namespace firing_test
