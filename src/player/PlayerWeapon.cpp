// The player's rifle model: taking over its parts, and swapping it for the one chosen in
// the weapon shop.
#include <iostream>
#include <string>

#include "platform/core/Scene.h"
#include "platform/graphics/Renderer.h"
#include "platform/resources/Resources.h"
#include "player/AnimationChildController.h"
#include "player/PlayerController.h"
#include "storage/WeaponDatabase.h"

namespace game {

void PlayerController::RefreshData() {
  _animator = GetComponentInChildren<platform::Animator>();
  if (_animator) _animator->keepAnimatorStateOnDisable = true;
  const auto* scopeMarker = GetComponentInChildren<LensRenderCameraReference>();
  _lensRenderCameraReference = scopeMarker ? scopeMarker->GetComponent<platform::Camera>() : nullptr;
  _currentWeapon = GetComponentInChildren<WeaponController>();
  _lensController = GetComponent<LensController>();
  if (LensController* lens = _lensController.get()) {
    const auto* lensMarker = GetComponentInChildren<LensReference>(true);
    const auto* reticleMarker = GetComponentInChildren<LensAimReference>(true);
    const auto* tubeMarker = GetComponentInChildren<ScopeTubeReference>(true);
    lens->lens = lensMarker ? &lensMarker->gameObject() : nullptr;
    lens->lensAim = reticleMarker ? reticleMarker->GetComponent<platform::MeshRenderer>() : nullptr;
    lens->scopeTube = tubeMarker ? &tubeMarker->gameObject() : nullptr;
    // The scope image comes from the rifle in hand: after a swap the lens would still
    // switch the old rifle's camera, which is gone, and the scope would stay blank.
    if (_lensRenderCameraReference) lens->lensCamera = _lensRenderCameraReference;
  }
}

void PlayerController::LoadWeapon() {
  // Those levels keep the rifle model placed in the scene.
  if (IsMountainCouchLevel()) return;
  const std::string path = "Prefabs/Weapons/Sniper" + std::to_string(WeaponDatabase::GetSelectedWeapon());
  const auto prefab = platform::Resources::Load<platform::Prefab>(path);
  platform::Transform* parent = FindWeaponParent();
  // A missing template or parent keeps the rifle in hand rather than leaving none.
  if (!prefab || !parent) {
    std::cerr << "PlayerController on '" << gameObject().name() << "': "
              << (prefab ? "no WeaponParentReference in the scene" : "no rifle template \"" + path + "\"")
              << "; the current rifle is kept\n";
    return;
  }
  if (auto* current = GetComponentInChildren<AnimationChildController>()) scene().Destroy(current->gameObject());
  platform::GameObject* model = platform::Instantiate(*prefab, parent);
  if (!model) return;
  platform::Transform& placed = model->transform();
  placed.SetLocalPosition(kWeaponLocalPosition);
  placed.SetLocalEulerAngles({kWeaponLocalPitch, 0.f, 0.f});
  placed.SetLocalScale(platform::Vector3(1.f));
}

platform::Transform* PlayerController::FindWeaponParent() const {
  const auto* marker = scene().FindObjectOfType<WeaponParentReference>();
  return marker ? &marker->transform() : nullptr;
}

}  // namespace game
