#pragma once
// What soldiers and dogs share: who the alerted fire at or rush, how a soldier reached by
// an alert sweep is alerted, the spotted icon, and the mission-script report of a body
// that is down.
#include "flow/LevelType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/resources/Prefab.h"

namespace game {

// The scene's player and ally objects (either may be missing) and the kind of level.
struct AlertTargets {
  platform::GameObject* player = nullptr;
  platform::GameObject* ally = nullptr;
  LevelType levelType = LevelType::CLASSIC;

  // Looked up in the scene of `from`; a scene without a game manager counts as CLASSIC.
  static AlertTargets Find(const platform::Component& from);
};

// A collider tagged "Enemy" with an EnemyController on its own object: in a CLASSIC level
// that soldier fires at the player; in a MOUNTAIN_COUCH level, unless it holds a hostage,
// at the ally. Any other collider is left alone.
void AlertSoldier(platform::Collider& collider, const AlertTargets& targets);

// The spotted icon over an alerted soldier or dog: made from `prefab` at `parent`, as its
// child, growing to full height with an elastic pop. Null when the template is missing.
platform::GameObject* CreateSpottedImage(const platform::Prefab* prefab, platform::Transform& parent);

// Announces `body` down to its mission step (Announcements::TargetDown): the completer on
// its object counts it, else the first among its children.
void AnnounceTargetDown(platform::GameObject& body);

}  // namespace game
