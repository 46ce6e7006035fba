/*
 * Maps a CameraType to one of two virtual cameras and switches or aims it. The third-person camera
 * is found through its marker in Awake, the follow-bullet camera comes from a scene field, and the
 * other methods reach them through GetVirtualCamera. A type that has no camera makes the setters
 * do nothing.
 */
#include "player/CameraManager.h"

#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "player/SniperReferences.h"

namespace game {
namespace {

const auto kCameraManager = platform::ComponentType<CameraManager>("CameraManager")
                                .Field("_followBulletCamera", &CameraManager::_followBulletCamera);

}  // namespace

void CameraManager::Awake() {
  const auto* marker = scene().FindObjectOfType<ThirdPersonCameraReference>(true);
  _thirdPersonCamera = marker ? marker->GetComponent<platform::VirtualCamera>() : nullptr;
}

platform::VirtualCamera* CameraManager::GetVirtualCamera(CameraType type) const {
  switch (type) {
    case CameraType::THIRD_PERSON:
      return _thirdPersonCamera.get();
    case CameraType::FOLLOW_BULLET:
      return _followBulletCamera.get();
    case CameraType::SCOPE:
      break;
  }
  return nullptr;
}

void CameraManager::DisableAll() {
  if (_thirdPersonCamera) _thirdPersonCamera->SetEnabled(false);
}

void CameraManager::Enable(CameraType type) {
  // Runs before the lookup, so Enable(SCOPE) still turns the third-person camera off and then
  // finds nothing to turn on.
  DisableAll();
  if (platform::VirtualCamera* camera = GetVirtualCamera(type)) camera->SetEnabled(true);
}

void CameraManager::SetFollow(CameraType type, platform::Transform* follow) {
  if (platform::VirtualCamera* camera = GetVirtualCamera(type)) camera->Follow = platform::TransformRef(follow);
}

void CameraManager::SetLookAt(CameraType type, platform::Transform* lookAt) {
  if (platform::VirtualCamera* camera = GetVirtualCamera(type)) camera->LookAt = platform::TransformRef(lookAt);
}

}  // namespace game
