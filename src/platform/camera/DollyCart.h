#pragma once
// A cart that rides a SmoothPath: every frame it moves `speed` units of track distance
// per second of scaled game time and puts its object on the track at `position`, facing
// along it, so a virtual camera among its children rides with it. On an open track it
// stops at either end; on a looped one it goes round. A cart with no track (or whose
// track was destroyed) stays where it is.
// Scene settings: "path" or "track" (reference to a SmoothPath), "speed", "position".
#include "platform/camera/SmoothPath.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class DollyCart : public Component {
 public:
  DollyCart() = default;

  Ref<SmoothPath> path;
  float speed = 0.f;
  float position = 0.f;  // distance along the track

  // Puts the cart at `distance` along its track now.
  void SetCartPosition(float distance);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace platform
