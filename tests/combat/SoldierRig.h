#pragma once
// A soldier body built in code: a capsule on the root with an outline, the awareness
// stand-in, an animator and (optionally) a ragdoll of hips, chest and head bones carrying
// the bust and head markers, and a weapon whose box collider is off until it is dropped.
#include <vector>

#include "CombatFixture.h"
#include "combat/SoldierController.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"

namespace combat_test {

struct SoldierRig {
  platform::GameObject* root = nullptr;
  game::SoldierController* soldier = nullptr;
  FakeEnemy* enemy = nullptr;
  game::Ragdoll* ragdoll = nullptr;
  platform::Animator* animator = nullptr;
  platform::GameObject* weapon = nullptr;
  platform::GameObject* head = nullptr;
  std::vector<platform::Rigidbody*> bones;  // hips, chest, head
};

struct SoldierOptions {
  bool ragdoll = true;
  bool head = true;
  bool boneGravity = false;  // off, so a push is all that moves a bone
};

SoldierRig BuildSoldier(platform::Scene& scene, const platform::Vector3& at, SoldierOptions options = {});

// A bullet stand-in: an object with the given tag.
platform::Component& MakeBullet(platform::Scene& scene, const char* tag, const platform::Vector3& at);

}  // namespace combat_test
