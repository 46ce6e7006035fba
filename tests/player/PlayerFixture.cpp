#include "PlayerFixture.h"

#include <algorithm>

#include "flow/DataState.h"
#include "flow/LevelHandlers.h"
#include "platform/core/Time.h"
#include "platform/graphics/Renderer.h"
#include "platform/input/Input.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/Tweens.h"
#include "player/AnimationChildController.h"
#include "player/SniperReferences.h"
#include "storage/LevelDatabase.h"

namespace player_test {

using platform::GameObject;
using platform::Vector3;

// Matches whole strings, so Count("X3") does not count "X30"; a call that was not recorded gives
// 0.
int Recorder::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

std::shared_ptr<platform::AnimatorController> RifleController() {
  // Parsed on the first call and kept, so later callers get the same object. The waits in the
  // tests rest on these lengths: take-sniper 0.2 s and scope-in 0.3 s bring OnScoped about 0.5 s
  // after a scoped start, inside the 0.6 s the tests run.
  static const auto controller = platform::AnimatorController::FromJson(
      nlohmann::json::parse(R"({
        "parameters": [{"name": "Animation", "type": "int"}, {"name": "Velocity", "type": "float"},
                       {"name": "TakeSniper", "type": "trigger"}, {"name": "Reload", "type": "trigger"},
                       {"name": "Stab", "type": "trigger"}, {"name": "Die", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "ScopeIn", "length": 0.3, "loop": false,
                    "conditions": [{"parameter": "Animation", "equals": 1}],
                    "events": [{"time": 0.3, "name": "OnScoped"}]},
                   {"name": "Run", "conditions": [{"parameter": "Animation", "equals": 2}]},
                   {"name": "Idle"}],
        "clips": [{"name": "Die", "trigger": "Die", "length": 1.2, "stay": true},
                  {"name": "TakeSniper", "trigger": "TakeSniper", "length": 0.2},
                  {"name": "Reload", "trigger": "Reload", "length": 1.5,
                   "events": [{"time": 1.5, "name": "OnReloaded"}]},
                  {"name": "Stab", "trigger": "Stab", "length": 0.8}]})"),
      "PlayerRifle");
  return controller;
}

void PlayerTest::SetUp() {
  // Phase, handlers, time scale and input source outlive a single fixture, so a value left by the
  // previous test would leak into this one.
  game::DataState::GameState = game::GameState::MAIN_MENU;
  game::LevelHandlers::ResetInstance();
  platform::Time::SetTimeScale(1.f);
  // An empty script: no finger touches the screen until PressAndRelease installs another one.
  platform::Input::Current().SetSource(std::make_shared<platform::ScriptedInput>());
  UseLevel(1);
}

// Runs while the engine and its scene still exist, since the fixture's members are destroyed after
// it.
void PlayerTest::TearDown() {
  platform::Input::Current().SetSource(nullptr);
  game::LevelHandlers::ResetInstance();
  game::DataState::GameState = game::GameState::MAIN_MENU;
}

void PlayerTest::UseLevel(int level) {
  game::LevelDatabase::SetCurrentLevel(level);
  // Dropped after the level is stored, so handlers picked for the previous level cannot outlive
  // the change.
  game::LevelHandlers::ResetInstance();
}

void PlayerTest::PressAndRelease(long pressFrame, long releaseFrame) {
  // Each call installs a new script in place of the last, so presses from two calls do not add up.
  auto input = std::make_shared<platform::ScriptedInput>();
  input->Press(pressFrame, {100.f, 100.f}).Release(releaseFrame);
  platform::Input::Current().SetSource(input);
}

GameObject& PlayerTest::BuildRifleModel(platform::Transform& parent, int index, int ammo, float zoom) {
  GameObject& model = scene().CreateObject("Sniper" + std::to_string(index));
  model.transform().SetParent(&parent, false);
  model.AddComponent<platform::Animator>().SetController(RifleController());
  AddConfigured<game::WeaponController>(model, [&](game::WeaponController& w) {
    w.index = index;
    w.ammo = ammo;
    w.zoom = zoom;
  });
  GameObject& scope = scene().CreateObject("ScopeCamera");
  scope.transform().SetParent(&model.transform(), false);
  scope.AddComponent<platform::Camera>();
  scope.AddComponent<game::LensRenderCameraReference>();
  GameObject& lens = scene().CreateObject("Lens");
  lens.transform().SetParent(&model.transform(), false);
  lens.AddComponent<game::LensReference>();
  // The reticle hangs under the lens, so switching the lens object off takes the reticle with it.
  GameObject& reticle = scene().CreateObject("Reticle");
  reticle.transform().SetParent(&lens.transform(), false);
  reticle.AddComponent<game::LensAimReference>();
  reticle.AddComponent<platform::MeshRenderer>();
  // Starts hidden, so a test that finds the lens active knows the scope-in showed it.
  lens.SetActive(false);
  return model;
}

void PlayerTest::BuildLevel() {
  gameManager = &scene().CreateObject("GameManager").AddComponent<game::GameManager>();
  hud = &scene().CreateObject("HUD").AddComponent<FakeHud>();
  pause = &scene().CreateObject("Pause").AddComponent<FakePause>();
  health = &scene().CreateObject("Health").AddComponent<FakeHealth>();
  target = &scene().CreateObject("Target").AddComponent<FakeTarget>();
  nocturne = &scene().CreateObject("NightObject").AddComponent<FakeNocturne>();
  nightEffect = &scene().CreateObject("NightEffect").AddComponent<FakeNightEffect>();
  // Off at first, so a test that finds it enabled knows the player switched it on.
  nightEffect->SetEnabled(false);

  GameObject& cameraObject = scene().CreateObject("Main Camera");
  cameraObject.SetTag(platform::Camera::kMainCameraTag);
  cameraObject.transform().SetPosition({0.f, 1.7f, 0.f});
  mainCamera = &cameraObject.AddComponent<platform::Camera>();

  GameObject& path = scene().CreateObject("PlayerPath");
  // Both points lie straight ahead of the player, who starts at the origin, so walking the path
  // shows as a growing z.
  for (const float z : {20.f, 40.f}) {
    GameObject& point = scene().CreateObject("Point");
    point.transform().SetParent(&path.transform(), false);
    point.transform().SetLocalPosition({0.f, 0.f, z});
  }

  GameObject& root = scene().CreateObject("Player");
  root.SetTag("Player");
  rig.root = &root;
  auto child = [&](const char* name, const Vector3& at) -> GameObject& {
    GameObject& object = scene().CreateObject(name);
    object.transform().SetParent(&root.transform(), false);
    object.transform().SetLocalPosition(at);
    return object;
  };
  rig.weaponParent = &child("WeaponParent", {0.f, 1.6f, 0.f});
  rig.weaponParent->AddComponent<game::WeaponParentReference>();
  // One round in the rifle; with the upgrade's 2 set below, the magazine starts at 3.
  rig.model = &BuildRifleModel(rig.weaponParent->transform(), 0, 1, 8.f);
  rig.animator = rig.model->GetComponent<platform::Animator>();
  rig.weapon = rig.model->GetComponent<game::WeaponController>();
  rig.scope = rig.model->GetComponentInChildren<platform::Camera>();
  // Left null when the model has no such child, so an assertion fails instead of the lookup
  // dereferencing nothing.
  rig.lensObject = rig.model->transform().Find("Lens") ? &rig.model->transform().Find("Lens")->gameObject() : nullptr;
  rig.knife = &child("Knife", {0.3f, 1.f, 0.3f});
  rig.knife->AddComponent<game::KnifeReference>();
  // A child of the player, so the pose moves along when he walks; a test that needs its place at
  // one moment has to copy it then.
  rig.deathPose = &child("DeathPose", {0.f, 0.4f, -2.f});
  rig.deathPose->AddComponent<game::DieCameraPositionReference>();
  rig.deathPose->transform().SetLocalEulerAngles({30.f, 0.f, 0.f});
  GameObject& muzzle = child("Muzzle", {0.f, 1.6f, 0.5f});

  rig.body = &root.AddComponent<platform::Rigidbody>();
  rig.body->SetKinematic(true);
  rig.movement = &AddConfigured<game::PlayerMovementController>(root, [&](game::PlayerMovementController& m) {
    m.speed = 2.f;
    m.speedRotation = 5.f;
    m.pathsParent = &path.transform();
    m.notAdjustWithTerrain = true;
  });
  rig.aim = &AddConfigured<game::AimController>(root, [&](game::AimController& a) { a.mainCamera = mainCamera; });
  rig.lens = &root.AddComponent<game::LensController>();
  rig.characteristics = &root.AddComponent<game::CharacteristicsController>();
  rig.characteristics->zoomValue = 30.f;
  rig.characteristics->ammoValue = 2.f;
  // The fraction is deliberate test data: the health is expected to receive 110, which tells
  // truncation from rounding to 111.
  rig.characteristics->healthValue = 110.7f;
  rig.firing = &root.AddComponent<game::WeaponFiring>();
  rig.player = &AddConfigured<game::PlayerController>(
      root, [&](game::PlayerController& p) { p.bulletPosition = &muzzle.transform(); });
  // Goes on once the player component is on the root. PlayerWeapon::RifleModels counts these
  // components to tell how many rifles hang under the player.
  rig.model->AddComponent<game::AnimationChildController>();
}

}  // namespace player_test
