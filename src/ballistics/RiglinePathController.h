#pragma once
// A kill-camera dolly track template: the smooth track the camera cart rides, and the
// question the kill camera asks before it picks the template for a shot. Tracks that ride
// with the bullet are authored around the world origin as if the bullet sat there, flying
// along +z; tracks placed at the target are authored around the target's chest, with the
// bullet arriving along +z.
// Scene setting: "track" (or "path") — the SmoothPath that is copied.
#include "platform/camera/SmoothPath.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class RiglinePathController : public platform::Component {
 public:
  platform::Ref<platform::SmoothPath> path;

  // Whether a camera on this track would see `target`, `distance` away, from a track
  // turned by `orientation`.
  virtual bool CheckIfPathISClear(platform::Transform* target, float distance, const platform::Quaternion& orientation) = 0;
};

// Tracks that travel with the bullet.
class RiglineBulletPathController : public RiglinePathController {
 public:
  bool CheckIfPathISClear(platform::Transform* target, float distance, const platform::Quaternion& orientation) override;
};

// Tracks placed at the target's chest for the last, slow-motion view.
class RiglineEnemyPathController : public RiglinePathController {
 public:
  bool CheckIfPathISClear(platform::Transform* target, float distance, const platform::Quaternion& orientation) override;
};

}  // namespace game
