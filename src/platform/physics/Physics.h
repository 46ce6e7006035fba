#pragma once
// Queries against the running engine's physics world. `layerMask` is a bit mask of
// layers (LayerMask::GetMask); a collider is seen when its object's layer is in it.
// Queries never see trigger colliders: the game's triggers (knife areas, light cones,
// action steps) must not stop a fire ray or a bullet's look-ahead. They see objects
// moved by the game earlier in the same frame (static colliders, kinematic bodies,
// MovePosition) and colliders enabled or added; a change of a collider's size or scale,
// or a dynamic body set by its transform, is taken at the next physics step (or at
// SyncTransforms).
// Without a running engine nothing is hit.
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/resources/ProjectSettings.h"

namespace platform {

class Collider;

// Anything with an `origin` and a `direction` (the camera's Ray).
template <class R>
concept RayLike = requires(const R& r) {
  Vector3(r.origin);
  Vector3(r.direction);
};

class Physics {
 public:
  static constexpr int kAllLayers = LayerMask::kEverything;

  // The first collider along the ray within `maxDistance`; `direction` need not be unit.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = kAllLayers);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      int layerMask = kAllLayers);
  template <RayLike R>
  static bool Raycast(const R& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
  }
  // Every collider along the ray, nearest first, each once.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity, int layerMask = kAllLayers);
  // The same into `hits` (cleared first): a caller asking every frame keeps its storage.
  static void RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                         float maxDistance = kInfinity, int layerMask = kAllLayers);
  template <RayLike R>
  static std::vector<RaycastHit> RaycastAll(const R& ray, float maxDistance = kInfinity, int layerMask = kAllLayers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask);
  }
  // The first collider on the segment from `start` to `end`.
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask = kAllLayers);
  static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = kAllLayers);
  // Every collider that touches or lies inside the sphere, each once.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = kAllLayers);
  // Contacts between the two colliders stop (or start again); queries are not affected.
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);
  static void SyncTransforms();
};

}  // namespace platform
