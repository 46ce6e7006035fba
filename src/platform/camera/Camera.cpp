/*
 * Converts between world and screen space, orders cameras by depth and runs the after-render hooks
 * of a camera's object. Camera space has +z forward, and only position and rotation enter into it,
 * not scale. The screen conversions work directly from the vertical field of view and the aspect;
 * the matrices describe the same view with z flipped. Pixel size, and the aspect unless one is
 * set, come from the target texture if there is one, else from the screen.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Graphics.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {

namespace {

// `aspect` goes through SetAspect so that zero or a negative value means automatic rather than a
// fixed ratio.
const ComponentType<Camera> kCameraType = ComponentType<Camera>("Camera")
                                              .Field("fieldOfView", &Camera::fieldOfView)
                                              .Field("nearClipPlane", &Camera::nearClipPlane)
                                              .Field("farClipPlane", &Camera::farClipPlane)
                                              .Field("depth", &Camera::depth)
                                              .Field("depthTextureMode", &Camera::depthTextureMode)
                                              .Field("targetTexture", &Camera::targetTexture)
                                              .Setter<float>("aspect", [](Camera& c, float a) { c.SetAspect(a); });

float TanHalfFov(float fieldOfView) { return std::tan(fieldOfView * 0.5f * kDeg2Rad); }

// A point on the camera plane itself has no screen position; nudge it off the plane so
// the projection stays finite.
float SafeDepth(float z) {
  constexpr float kMinDepth = 1e-6f;
  if (std::fabs(z) >= kMinDepth) return z;
  // Keeps the point on its side of the plane; an exact 0 counts as in front.
  return z < 0.f ? -kMinDepth : kMinDepth;
}

}  // namespace

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  Camera* found = nullptr;
  Engine::Current().scene().ForEachObjectOfType<Camera>(false, [&found](Camera& camera) {
    if (!found && camera.enabled() && camera.CompareTag(kMainCameraTag)) found = &camera;
  });
  return found;
}

std::vector<Camera*> Camera::RenderOrder(const Scene& scene) {
  std::vector<Camera*> cameras;
  RenderOrder(scene, cameras);
  return cameras;
}

// Refills the caller's vector, which keeps its capacity through clear, so reusing one avoids new
// allocations.
void Camera::RenderOrder(const Scene& scene, std::vector<Camera*>& cameras) {
  cameras.clear();
  // By depth, equals in creation order: each camera goes in after every one not deeper
  // (a scene has a handful, and this sort needs no scratch memory).
  scene.ForEachObjectOfType<Camera>(false, [&cameras](Camera& camera) {
    if (!camera.enabled()) return;
    auto at = cameras.end();
    while (at != cameras.begin() && (*(at - 1))->depth > camera.depth) --at;
    cameras.insert(at, &camera);
  });
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }
float Camera::aspect() const {
  return aspect_ > 0.f ? aspect_ : static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::SetAspect(float aspect) { aspect_ = aspect > 0.f ? aspect : 0.f; }

// The returned z is the depth along the view axis, negative behind the camera, where x and y come
// out mirrored. With a 90 degree field of view and a height of 1080, a local point (0, 5, 10) has
// ndcY 0.5 and so y = 810.
Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  const float z = SafeDepth(local.z);
  const float tanHalf = TanHalfFov(fieldOfView);
  const float ndcX = local.x / (z * tanHalf * aspect());
  const float ndcY = local.y / (z * tanHalf);
  return {(ndcX + 1.f) * 0.5f * static_cast<float>(pixelWidth()), (ndcY + 1.f) * 0.5f * static_cast<float>(pixelHeight()),
          local.z};
}

// The inverse of WorldToScreenPoint: screen.z is depth along the view axis, not distance from the
// camera, so points of equal z lie on a plane facing it.
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const float tanHalf = TanHalfFov(fieldOfView);
  const float ndcX = screen.x / static_cast<float>(pixelWidth()) * 2.f - 1.f;
  const float ndcY = screen.y / static_cast<float>(pixelHeight()) * 2.f - 1.f;
  const Vector3 local{ndcX * tanHalf * aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z};
  return transform().position() + transform().rotation() * local;
}

// nearClipPlane has to be above 0: at 0 the start point would coincide with the camera and leave
// no direction.
Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  const Vector3 onNearPlane = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  return {onNearPlane, Normalized(onNearPlane - transform().position())};
}

Matrix4 Camera::worldToCameraMatrix() const {
  const Matrix4 pose = glm::translate(Matrix4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
  // glm::perspective by default expects a camera looking down -z, so z is flipped after the move
  // into camera space.
  return glm::scale(Matrix4(1.f), Vector3(1.f, 1.f, -1.f)) * glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
  return glm::perspective(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

std::vector<std::shared_ptr<Material>> Camera::RaiseAfterRender() {
  // If passes are already being collected for this camera, the hooks run within that collection,
  // whoever began it ends it, and the list returned here is empty.
  const bool collectHere = !Graphics::IsCollecting(*this);
  if (collectHere) Graphics::BeginPasses(*this);
  // By index over the components there when the moment began: a hook may add some (they
  // wait for the next frame) or remove some (which happens at the frame's end).
  const auto& components = gameObject().components();
  const size_t count = components.size();
  for (size_t i = 0; i < count && i < components.size(); ++i) ComponentCalls::AfterRender(*components[i], *this);
  return collectHere ? Graphics::EndPasses() : std::vector<std::shared_ptr<Material>>{};
}

}  // namespace platform
