/*
 * Repeats one staged shot on timers: place a soldier, wait, fire, wait, clear him away, place the
 * next. Fire queues the following round itself, so a round that cannot fire ends the loop. The
 * soldier and his rifle are held in references that the placing, firing and clearing steps share,
 * and Fire reads them afresh because a delay lies in between.
 */
#include "ballistics/PromotionalShot.h"

#include <iostream>

#include "ballistics/BulletController.h"
#include "ballistics/BulletTime.h"
#include "game/BodyReferences.h"
#include "game/BulletTargets.h"
#include "game/Tags.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/graphics/OutlineHighlight.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"

namespace game {
namespace {

const auto kPromotionalShot = platform::ComponentType<PromotionalShot>("PromotionalShot")
                                  .Field("muzzle", &PromotionalShot::muzzle)
                                  .Field("targetSpot", &PromotionalShot::targetSpot)
                                  .Field("targetTemplate", &PromotionalShot::targetTemplate)
                                  .Field("bulletTime", &PromotionalShot::bulletTime)
                                  .Field("firstShotDelay", &PromotionalShot::firstShotDelay)
                                  .Field("shotInterval", &PromotionalShot::shotInterval);

// The kill camera's pace: the bullet it follows flies this many units a second.
constexpr float kKillCameraBulletSpeed = 5.f;
// A bullet that met nothing is gone after this long, as every player bullet is.
constexpr float kBulletLifetime = 10.f;

// The point the bullet is sent at: the soldier's chest, else where he stands.
platform::Vector3 ChestOf(platform::GameObject& soldier) {
  if (const auto* body = soldier.GetComponent<IKillable>())
    if (const BustReference* bust = body->GetBustReference()) return bust->transform().position();
  return soldier.transform().position();
}

}  // namespace

void PromotionalShot::Start() {
  PlaceTarget();
  DelayTask(firstShotDelay, [this] { Fire(); });
}

void PromotionalShot::PlaceTarget() {
  const auto soldier = platform::Resources::Load<platform::Prefab>(targetTemplate);
  const platform::Transform* spot = targetSpot.get();
  if (!soldier || !spot) {
    std::cerr << "PromotionalShot on '" << gameObject().name() << "': "
              << (spot ? "target template '" + targetTemplate + "' not found" : std::string("targetSpot is not set"))
              << ", so nobody is shot\n";
    // Leaves `_target` empty, so the Fire already queued returns at its first check and schedules
    // nothing more.
    return;
  }
  platform::GameObject* placed = platform::Instantiate(*soldier, spot->position(), spot->rotation());
  _target = placed;
  // Nothing on screen that belongs to play: no target outline.
  if (placed)
    for (platform::OutlineHighlight* outline : placed->GetComponentsInChildren<platform::OutlineHighlight>(true))
      outline->SetEnabled(false);
  // Looked up now, while the rifle still hangs under the soldier; once he has dropped it, a search
  // of his children would miss it.
  const auto* weapon = placed ? placed->GetComponentInChildren<WeaponReference>(true) : nullptr;
  _targetWeapon = weapon ? &weapon->gameObject() : nullptr;
}

void PromotionalShot::Fire() {
  platform::GameObject* soldier = _target.get();
  const platform::Transform* from = muzzle.get();
  const auto bulletPrefab = platform::Resources::Load<platform::Prefab>("Prefabs/Bullet");
  if (!soldier || !from || !bulletPrefab) return;
  // Taken once, so the bullet's heading and the point given to the kill camera agree.
  const platform::Vector3 chest = ChestOf(*soldier);
  const platform::Vector3 start = from->position();
  platform::GameObject* bullet = platform::Instantiate(*bulletPrefab, start, platform::LookRotation(chest - start));
  BulletController* flight = bullet ? bullet->GetComponent<BulletController>() : nullptr;
  if (!flight) return;
  // A player's kill-camera shot in every way, so it flies and lands like one.
  bullet->SetLayer(platform::LayerMask::NameToLayer(layers::kPlayerBullet));
  bullet->SetTag(std::string(tags::kPlayerBullet));
  // Speed, animation and target are set before OnInstantiate, so they are in place when it runs.
  flight->speed = kKillCameraBulletSpeed;
  flight->playAnimation = true;
  flight->enemyHit = platform::TransformRef(soldier->transform());
  flight->OnInstantiate(nullptr);
  // At 5 units a second for 10 seconds the bullet covers 50 units, so the muzzle has to stand
  // closer than that to the chest.
  scene().Destroy(*bullet, kBulletLifetime);
  ++_shotsFired;
  if (BulletTime* camera = bulletTime.get()) camera->StartSequence(flight->gameObject(), chest);
  // The two delays add up: with the defaults, shots come at 2, 14 and 26 seconds, 10 for the
  // interval and 2 for the calm before firing.
  DelayTask(shotInterval, [this] {
    ClearTarget();
    PlaceTarget();
    DelayTask(firstShotDelay, [this] { Fire(); });
  });
}

void PromotionalShot::ClearTarget() {
  for (platform::GameObject* gone : {_target.get(), _targetWeapon.get()})
    if (gone) scene().Destroy(*gone);
  // Emptied here so that, if PlaceTarget then gives up, the next Fire finds no soldier instead of
  // the old one.
  _target = nullptr;
  _targetWeapon = nullptr;
}

}  // namespace game
