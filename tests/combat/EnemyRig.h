#pragma once
// Enemy soldiers in a running level: soldiers and dogs made from the templates in
// tests/data/combat/templates, with the real player and ally beside them, a fresh preference
// store per test (so the stored level, and with it the kind of level, can be chosen) and
// a record of every enemy shot.
#include <vector>

#include "CombatFixture.h"
#include "combat/DogController.h"
#include "combat/EnemyController.h"
#include "combat/EnemyShootController.h"
#include "combat/HostageController.h"
#include "mission/AllyController.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Ref.h"
#include "platform/prefs/TempDataDir.h"
#include "player/PlayerController.h"

namespace combat_test {

// Parameters "Animation", "StabHostage", "Release", "Attack" and "Die", with no clips, so a
// trigger stays set where a test can see it.
std::shared_ptr<platform::AnimatorController> CharacterAnimatorController();

struct SoldierParts {
  platform::GameObject* root = nullptr;
  game::EnemyController* enemy = nullptr;
  game::SoldierController* soldier = nullptr;
  platform::GameObject* spottedParent = nullptr;
  platform::GameObject* muzzle = nullptr;
  platform::GameObject* knife = nullptr;
  platform::Animator* animator = nullptr;

  game::EnemyShootController* Shooter() const;
  // The spotted icon under the icon parent, or null.
  platform::GameObject* SpottedImage() const;
  bool HasPatrol() const;
};

// A soldier holding a hostage (tests/data/combat/templates/Holder.json); the hostage stands at
// the soldier's feet.
struct HolderParts {
  SoldierParts soldier;
  game::HostageController* hostage = nullptr;
};

class EnemyTest : public CombatTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The stored level: 5 (and every fifth) is a MOUNTAIN_COUCH level.
  void UseLevel(int level);
  SoldierParts SpawnSoldier(const platform::Vector3& at);
  // A soldier whose gun is worked by a searchlight (tests/data/combat/templates/Searchlight.json):
  // "Lamp" (the body bullets break), its "Pivot" (what the sweep turns) and "Light".
  SoldierParts SpawnSearchlightGunner(const platform::Vector3& at);
  HolderParts SpawnHolder(const platform::Vector3& at);
  game::DogController& SpawnDog(const platform::Vector3& at);
  game::PlayerController& SpawnPlayer(const platform::Vector3& at);
  game::AllyController& SpawnAlly(const platform::Vector3& at);
  // The game manager tells soldiers which kind of level they are in.
  void SpawnGameManager();
  // A death by the player's bullet, or by the knife.
  void Shoot(const SoldierParts& soldier);
  void Stab(const SoldierParts& soldier);

  // Runs frames of 1/60 s for `seconds`, noting the game time of every enemy bullet that
  // appears.
  void RunRecordingShots(float seconds);
  std::vector<float> shotTimes;
  std::vector<platform::Ref<platform::GameObject>> bullets;

 private:
  // Goes before the base fixture's engine, as the folder always has in these tests.
  const testing_support::TempDataDir dataDir_;
};

}  // namespace combat_test
