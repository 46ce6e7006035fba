#include "tools/AutoplayAim.h"

#include <cmath>

namespace game::autoplay {
namespace {

// Part of the computed drag given each frame: less than all of it, so a gain that is a
// little off near the screen's edges still converges instead of overshooting.
constexpr float kDamping = 0.6f;
// How far off screen a target behind the camera is taken to be.
constexpr float kBehindPixels = 10000.f;

}  // namespace

float DragGain(float speedRotation, float sensitivity, float fieldOfView, int screenHeight) {
  const float halfFov = fieldOfView * platform::kDeg2Rad * 0.5f;
  if (speedRotation <= 0.f || sensitivity <= 0.f || halfFov <= 0.f || screenHeight <= 0) return 0.f;
  const float pixelsPerRadian = static_cast<float>(screenHeight) * 0.5f / std::tan(halfFov);
  return speedRotation * sensitivity * platform::kDeg2Rad * pixelsPerRadian;
}

std::optional<platform::Vector2> AimError(const platform::Camera& camera, const platform::Transform& muzzle,
                                          const platform::Vector3& target) {
  const platform::Vector3 origin = muzzle.position();
  const float distance = glm::length(target - origin);
  const platform::Vector3 aimed = camera.WorldToScreenPoint(origin + muzzle.forward() * distance);
  if (aimed.z <= 0.f) return std::nullopt;
  const platform::Vector3 seen = camera.WorldToScreenPoint(target);
  if (seen.z > 0.f) return platform::Vector2(seen.x - aimed.x, seen.y - aimed.y);
  const platform::Vector3 local = camera.transform().InverseTransformPoint(target);
  return platform::Vector2(local.x >= 0.f ? kBehindPixels : -kBehindPixels, 0.f);
}

platform::Vector2 NextDrag(const platform::Vector2& error, float gain, float maxStep) {
  if (gain <= 0.f) return platform::Vector2(0.f);
  platform::Vector2 drag = error * (kDamping / gain);
  const float length = glm::length(drag);
  if (length > maxStep && length > 0.f) drag *= maxStep / length;
  return drag;
}

}  // namespace game::autoplay
