#pragma once
// Virtual cameras are camera placements the scene prepares (third person, the kill
// camera's carts); a CameraBrain on a real Camera's object shows whichever is live.
//
// A virtual camera's pose: with a `Follow` target it sits at the target's position plus
// `followOffset` turned by the target's rotation (so an offset of (0, 2, -4) stays
// behind the target as it turns); without one it sits where its own object is. With a
// `LookAt` target it aims at that target; otherwise it keeps its own object's rotation.
// The brain writes that pose onto the virtual camera's object, then onto its camera,
// with the lens (fieldOfView, near, far). Cuts only: there is no blending.
//
// The live virtual camera is the enabled one on an active object with the highest
// `priority`; among equals, the one enabled most recently.
//
// Scene settings: "Follow", "LookAt" (object references), "priority", "fieldOfView",
// "nearClipPlane", "farClipPlane", "followOffset"; the brain has none.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TransformRef.h"

namespace platform {

class Camera;

struct CameraPose {
  Vector3 position{0.f};
  Quaternion rotation = Identity();
};

class VirtualCamera : public Component {
 public:
  VirtualCamera() = default;

  TransformRef Follow;
  TransformRef LookAt;
  int priority = 10;
  float fieldOfView = 60.f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  Vector3 followOffset{0.f};

  // Where the camera would be now, from the targets and the object's own transform.
  CameraPose ComputePose() const;
  // Increases each time a virtual camera is enabled: the tie-break between equals.
  uint64_t activationOrder() const { return activationOrder_; }

  // The live virtual camera of `scene`, or null.
  static VirtualCamera* Live(const Scene& scene);

 protected:
  void OnEnable() override;

 private:
  uint64_t activationOrder_ = 0;
};

class CameraBrain : public Component {
 public:
  CameraBrain() = default;

  // Chooses the live virtual camera and puts the camera on this object where it is.
  // The camera system calls it every frame in LateUpdate.
  void UpdateCamera();
  // The virtual camera shown at the last update, or null.
  VirtualCamera* activeVirtualCamera() const { return active_.get(); }

 protected:
  void OnEnable() override;

 private:
  Ref<VirtualCamera> active_;
};

// Drives every enabled brain once per frame, after the animators (LateUpdate).
class CameraSystem : public EngineSystem {
 public:
  int order() const override { return 100; }
  void LateUpdate() override;

 private:
  std::vector<CameraBrain*> brains_;  // this frame's, kept so the list is not reallocated
};

}  // namespace platform
