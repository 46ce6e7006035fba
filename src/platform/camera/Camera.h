#pragma once
// A view into the scene: where it looks from (its object's transform), its lens and
// what it draws into (the screen, or a RenderTexture such as the scope's lens image).
// The renderer draws the enabled cameras in `depth` order; after a camera has drawn it
// calls `RaiseAfterRender()`, which is the after-render moment of the components on the
// camera's object and the point where its ImageEffect passes are applied.
//
// Screen points are in pixels of the camera's output from its bottom-left corner.
// Scene settings: "fieldOfView" (vertical, degrees), "nearClipPlane", "farClipPlane",
// "depth" (draw order), "depthTextureMode" (0 none, 1 depth), "targetTexture" (a
// RenderTexture path, or null for the screen), "aspect" (0, the default, follows the output).
#include <memory>
#include <vector>

#include "platform/camera/Ray.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/RenderTexture.h"

namespace platform {

enum class DepthTextureMode { None = 0, Depth = 1 };

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float fieldOfView = 60.f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  float depth = 0.f;
  DepthTextureMode depthTextureMode = DepthTextureMode::None;
  // Null draws to the screen.
  std::shared_ptr<RenderTexture> targetTexture;

  // The first enabled camera tagged "MainCamera" on an active object of the running
  // scene, in creation order; null when there is none.
  static Camera* main();
  // The enabled cameras on active objects of `scene`, in the order they draw.
  static std::vector<Camera*> RenderOrder(const Scene& scene);
  // The same into `cameras` (emptied first), which keeps its room from frame to frame.
  static void RenderOrder(const Scene& scene, std::vector<Camera*>& cameras);

  // The size of the output: the target texture, or the screen.
  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height: the output's, unless set.
  float aspect() const;
  void SetAspect(float aspect);  // 0 or less goes back to the output's
  void ResetAspect() { aspect_ = 0.f; }
  bool rendersDepthTexture() const { return depthTextureMode == DepthTextureMode::Depth; }

  // x, y in pixels from the bottom-left; z is the distance in front of the camera along
  // its forward axis, negative for a point behind it (x and y are then mirrored and
  // mean nothing: test z first).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // The world point at pixel (x, y) and `screen.z` units in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // The ray from the near plane through pixel (x, y).
  Ray ScreenPointToRay(const Vector3& screen) const;

  // OpenGL conventions: the view looks down -z, clip space is [-1, 1].
  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;

  // The renderer calls this once the camera's image is drawn: the after-render moment of
  // the components on this object. Returns the full-screen passes they asked for
  // (Graphics::Blit), in order, for the renderer to apply to this camera's image. A caller
  // that has opened the collection itself (Graphics::BeginPasses) gets them from its own
  // Graphics::EndPasses instead, and an empty list here.
  std::vector<std::shared_ptr<Material>> RaiseAfterRender();

 private:
  float aspect_ = 0.f;
};

}  // namespace platform
