/*
 * Picks one virtual camera per scene and copies its pose and lens to the real camera. Enabling a
 * virtual camera or a brain requests CameraSystem from the scene's engine. In LateUpdate the
 * system collects the enabled brains, and each one looks up the live virtual camera, computes its
 * pose and applies it.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {
namespace {

const ComponentType<VirtualCamera> kVirtualCameraType = ComponentType<VirtualCamera>("VirtualCamera")
                                                            .Field("Follow", &VirtualCamera::Follow)
                                                            .Field("LookAt", &VirtualCamera::LookAt)
                                                            .Field("priority", &VirtualCamera::priority)
                                                            .Field("fieldOfView", &VirtualCamera::fieldOfView)
                                                            .Field("nearClipPlane", &VirtualCamera::nearClipPlane)
                                                            .Field("farClipPlane", &VirtualCamera::farClipPlane)
                                                            .Field("followOffset", &VirtualCamera::followOffset);
const ComponentType<CameraBrain> kCameraBrainType("CameraBrain");

// Shared by all virtual cameras and only ever incremented, so a later enabling always compares
// higher.
uint64_t gActivations = 0;

void EnsureCameraSystem(const Scene& scene) {
  if (Engine* engine = scene.engine()) engine->GetSystem<CameraSystem>();
}

}  // namespace

CameraPose VirtualCamera::ComputePose() const {
  CameraPose pose{transform().position(), transform().rotation()};
  if (const Transform* follow = Follow.get()) pose.position = follow->position() + follow->rotation() * followOffset;
  if (const Transform* target = LookAt.get()) {
    // Measured from the position after Follow has been applied, so the aim is right for where the
    // camera will be, not where its object still stands.
    const Vector3 toTarget = target->position() - pose.position;
    // A target at the camera's own spot gives no direction; keep the last aim then.
    if (Magnitude(toTarget) > 1e-5f) pose.rotation = LookRotation(toTarget, Up());
  }
  return pose;
}

void VirtualCamera::OnEnable() {
  activationOrder_ = ++gActivations;
  EnsureCameraSystem(scene());
}

VirtualCamera* VirtualCamera::Live(const Scene& scene) {
  VirtualCamera* live = nullptr;
  scene.ForEachObjectOfType<VirtualCamera>(false, [&live](VirtualCamera& candidate) {
    if (!candidate.enabled()) return;
    // With priorities 10, 10 and 11 and activation orders 3, 5 and 1, the third wins; without it
    // the second would, having been enabled later.
    if (!live || candidate.priority > live->priority ||
        (candidate.priority == live->priority && candidate.activationOrder_ > live->activationOrder_))
      live = &candidate;
  });
  return live;
}

void CameraBrain::OnEnable() { EnsureCameraSystem(scene()); }

void CameraBrain::UpdateCamera() {
  VirtualCamera* live = VirtualCamera::Live(scene());
  // Stored before the null check, so activeVirtualCamera() turns null when nothing is live, while
  // the real camera keeps its last pose and lens.
  active_ = Ref<VirtualCamera>(live);
  if (!live) return;
  const CameraPose pose = live->ComputePose();
  // Writing the pose back is what lets ComputePose fall back on the last aim: it starts from this
  // object's own rotation.
  live->transform().SetPositionAndRotation(pose.position, pose.rotation);
  transform().SetPositionAndRotation(pose.position, pose.rotation);
  // A brain without a Camera beside it still moves its object; only the lens is skipped.
  if (Camera* camera = GetComponent<Camera>()) {
    camera->fieldOfView = live->fieldOfView;
    camera->nearClipPlane = live->nearClipPlane;
    camera->farClipPlane = live->farClipPlane;
  }
}

void CameraSystem::LateUpdate() {
  if (!Engine::HasCurrent()) return;
  // Listed first, then driven: a brain looks through the scene's virtual cameras, and a
  // walk over one kind of component must not hold another walk open.
  brains_.clear();
  // The pointers are collected anew on each call and used only in the loop below.
  Engine::Current().scene().ForEachObjectOfType<CameraBrain>(false, [this](CameraBrain& brain) {
    if (brain.enabled()) brains_.push_back(&brain);
  });
  for (CameraBrain* brain : brains_) brain->UpdateCamera();
}

}  // namespace platform
