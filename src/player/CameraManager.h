#pragma once
// Holds the third-person and follow-bullet virtual cameras by CameraType. Nothing in play
// calls it; the cameras stay as the scene enables them.
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TransformRef.h"
#include "player/CameraType.h"

namespace game {

class CameraManager : public platform::Component {
 public:
  // Scene setting: the virtual camera that rides behind a bullet.
  platform::Ref<platform::VirtualCamera> _followBulletCamera;

  // The virtual camera of `type`; null for SCOPE and for a camera the scene lacks.
  platform::VirtualCamera* GetVirtualCamera(CameraType type) const;
  // Disables the third-person virtual camera, the only one it touches.
  void DisableAll();
  void Enable(CameraType type);
  void SetFollow(CameraType type, platform::Transform* follow);
  void SetLookAt(CameraType type, platform::Transform* lookAt);

 protected:
  void Awake() override;

 private:
  platform::Ref<platform::VirtualCamera> _thirdPersonCamera;
};

}  // namespace game
