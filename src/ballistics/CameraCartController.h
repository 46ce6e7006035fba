#pragma once
// A kill-camera cart template: a dolly cart with a virtual camera among its children. The
// kill camera copies it and puts the copy on a track copy with InitDolly.
// Scene setting: "followTarget" — the cart's camera looks at the tracked object.
#include "platform/camera/DollyCart.h"
#include "platform/camera/SmoothPath.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class CameraCartController : public platform::Component {
 public:
  bool followTarget = false;
  platform::Ref<platform::DollyCart> cart;
  platform::Ref<platform::VirtualCamera> virtualCamera;

  // Puts the cart on `dollyTrack`. A `speed` of 0 keeps the template's cart speed; with
  // `followTarget` the camera looks at `target`.
  void InitDolly(platform::SmoothPath* dollyTrack, platform::Transform* target, float speed);

 protected:
  void Awake() override;
};

}  // namespace game
