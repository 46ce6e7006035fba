/*
 * Builds the characters that the enemy tests play with and keeps a record of enemy bullets.
 * Soldiers, gunners and dogs are copied from JSON prefabs, a holder and its hostage are built
 * together as two roots, and the player and ally are put together component by component. Soldiers
 * of each kind pass through one helper that gathers their parts and attaches the shared animator
 * controller. The stored level is set to 1 before each test body, and a test that wants another
 * changes it before making its game manager.
 */
#include "EnemyRig.h"

#include <algorithm>
#include <filesystem>

#include "SoldierRig.h"
#include "flow/GameManager.h"
#include "flow/LevelHandlers.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Scene.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/SceneBuilder.h"
#include "storage/LevelDatabase.h"

namespace combat_test {
namespace {

using platform::GameObject;

// A failed load is reported with the loader's own message, so a bad template shows up as that and
// not only as a later failure.
std::shared_ptr<platform::Prefab> Template(const char* file) {
  std::string error;
  auto prefab = platform::Prefab::FromFile(std::filesystem::path(SNIPER_TEST_DATA) / "combat" / "templates" / file, error);
  EXPECT_TRUE(prefab) << error;
  return prefab;
}

// Looks at direct children only and returns the first match, or null when no child has the name.
GameObject* Child(const GameObject& root, const char* name) {
  for (const platform::Transform* child : root.transform().children())
    if (child->gameObject().name() == name) return &child->gameObject();
  return nullptr;
}

}  // namespace

// Poses and one-shot clips the soldiers, dogs and hostages are asked for.
std::shared_ptr<platform::AnimatorController> CharacterAnimatorController() {
  // Parsed on the first call and then shared by every character in every test of the process, so
  // nothing may alter it for one test alone.
  static const auto controller = platform::AnimatorController::FromJson(
      nlohmann::json::parse(R"({
        "parameters": [{"name": "Animation", "type": "int"}, {"name": "StabHostage", "type": "trigger"},
                       {"name": "Release", "type": "trigger"}, {"name": "Attack", "type": "trigger"},
                       {"name": "Die", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle"}]})"),
      "EnemyTestCharacter");
  return controller;
}

// Looked up at each call and not kept in the struct, because a soldier has no shooter until it is
// alerted; the tests read null before that and a component after it.
game::EnemyShootController* SoldierParts::Shooter() const { return root->GetComponent<game::EnemyShootController>(); }

GameObject* SoldierParts::SpottedImage() const {
  // Returns just the first icon, so a test that guards against duplicates has to count the
  // children of spottedParent itself.
  const auto& children = spottedParent->transform().children();
  return children.empty() ? nullptr : &children.front()->gameObject();
}

// The patrol component is removed by an alert, so its presence tells whether the soldier is still
// undisturbed.
bool SoldierParts::HasPatrol() const { return root->GetComponent<game::EnemyMovementController>() != nullptr; }

void EnemyTest::SetUp() {
  CombatTest::SetUp();
  // Runs after the base setup and gives each test the same starting level, whatever the test
  // before it chose.
  UseLevel(1);
}

void EnemyTest::TearDown() {
  game::LevelHandlers::ResetInstance();
  CombatTest::TearDown();
}

void EnemyTest::UseLevel(int level) {
  game::LevelDatabase::SetCurrentLevel(level);
  // The reset follows the store, so that handlers made for the previous level are not used for the
  // new one.
  game::LevelHandlers::ResetInstance();
}

namespace {

// The root must carry an Animator, as the controller is set on it here without a check. A child
// that the template lacks just leaves its pointer null.
SoldierParts PartsOf(GameObject* root) {
  SoldierParts parts;
  parts.root = root;
  parts.enemy = parts.root->GetComponent<game::EnemyController>();
  parts.soldier = parts.root->GetComponent<game::SoldierController>();
  parts.animator = parts.root->GetComponent<platform::Animator>();
  parts.animator->SetController(CharacterAnimatorController());
  parts.spottedParent = Child(*parts.root, "SpottedParent");
  parts.muzzle = Child(*parts.root, "Muzzle");
  parts.knife = Child(*parts.root, "Knife");
  return parts;
}

}  // namespace

SoldierParts EnemyTest::SpawnSoldier(const platform::Vector3& at) {
  // The template is read on the first call only; each call then makes a separate soldier from it.
  static const auto prefab = Template("Soldier.json");
  return PartsOf(platform::Instantiate(*prefab, at, platform::Identity()));
}

SoldierParts EnemyTest::SpawnSearchlightGunner(const platform::Vector3& at) {
  static const auto prefab = Template("Searchlight.json");
  return PartsOf(platform::Instantiate(*prefab, at, platform::Identity()));
}

HolderParts EnemyTest::SpawnHolder(const platform::Vector3& at) {
  const platform::SceneBuilder::Placement placement{at, platform::Identity()};
  const std::vector<GameObject*> roots =
      platform::SceneBuilder(scene(), "Holder.json")
          .Build(platform::SceneBuilder::ReadFile(SNIPER_TEST_DATA "/combat/templates/Holder.json"), nullptr, &placement);
  // The order of roots in the file matters: the first is the soldier, the second the hostage. With
  // fewer than two roots, at() throws instead of reading past the end.
  HolderParts parts{PartsOf(roots.at(0)), roots.at(1)->GetComponent<game::HostageController>()};
  // The hostage needs the controller too, since the tests read its "Release" trigger.
  roots.at(1)->GetComponent<platform::Animator>()->SetController(CharacterAnimatorController());
  return parts;
}

game::DogController& EnemyTest::SpawnDog(const platform::Vector3& at) {
  static const auto prefab = Template("Dog.json");
  GameObject* dog = platform::Instantiate(*prefab, at, platform::Identity());
  // The dog's animator is searched for through its children, while a soldier's is taken straight
  // from the root.
  dog->GetComponentInChildren<platform::Animator>()->SetController(CharacterAnimatorController());
  return *dog->GetComponent<game::DogController>();
}

game::PlayerController& EnemyTest::SpawnPlayer(const platform::Vector3& at) {
  GameObject& player = Create("Player", at);
  player.SetTag("Player");
  player.SetLayer(Layer("Character"));
  player.AddComponent<platform::CapsuleCollider>();
  // Kinematic, so gravity and collisions don't push the player away from the spot where a test put
  // it.
  player.AddComponent<platform::Rigidbody>().SetKinematic(true);
  player.AddComponent<game::WeaponFiring>();
  // Added last, when the tag, layer, collider, body and weapon are already in place.
  return player.AddComponent<game::PlayerController>();
}

game::AllyController& EnemyTest::SpawnAlly(const platform::Vector3& at) {
  GameObject& ally = Create("Ally", at);
  ally.SetTag("Ally");
  ally.SetLayer(Layer("Character"));
  ally.AddComponent<platform::CapsuleCollider>();
  return ally.AddComponent<game::AllyController>();
}

void EnemyTest::SpawnGameManager() { Create("GameManager").AddComponent<game::GameManager>(); }

void EnemyTest::Shoot(const SoldierParts& soldier) {
  // The offset is in world axes and ignores the way the soldier faces: one standing at (0, 0, 10)
  // gets its bullet at (0, 1.3, 9.5).
  const platform::Vector3 chest = soldier.root->transform().position() + platform::Vector3(0, 1.3f, -0.5f);
  soldier.soldier->Die(&MakeBullet(scene(), "PlayerBullet", chest), true, false);
}

void EnemyTest::Stab(const SoldierParts& soldier) { soldier.soldier->Die(nullptr, false, true); }

void EnemyTest::RunRecordingShots(float seconds) {
  // Adding a half rounds to the nearest frame, so 3.2 s gives 192 frames even if the float product
  // falls just short of 192.
  const int frames = static_cast<int>(seconds * 60.f + 0.5f);
  for (int i = 0; i < frames; ++i) {
    engine.Run(1);
    // Scanned after each frame, so a time is that of the first frame in which the bullet can be
    // seen. A bullet left over from an unrecorded run is noted in the first frame here.
    for (GameObject* bullet : scene().FindGameObjectsWithTag("EnemyBullet")) {
      const bool seen = std::any_of(bullets.begin(), bullets.end(),
                                    [bullet](const platform::Ref<GameObject>& b) { return b.get() == bullet; });
      if (seen) continue;
      // Both lists grow together and are not cleared between calls, so equal indices belong to one
      // shot and counts add up over a whole test.
      bullets.emplace_back(bullet);
      shotTimes.push_back(platform::Time::time());
    }
  }
}

}  // namespace combat_test
