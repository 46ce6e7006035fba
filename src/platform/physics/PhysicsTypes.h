#pragma once
// Plain values of the physics facade: hits, rays, bounds and the rigid-body enumerations.
// Enumeration values match the numbers level designers write in scene files.
#include <limits>

#include "platform/core/Math.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
  FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Discrete steps bodies from pose to pose; the continuous modes sweep fast bodies so
// they cannot tunnel through thin colliders (all three map to Bullet's swept-sphere CCD).
enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };

// Stored for the renderer's benefit; the simulation itself does not interpolate.
enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };

// An axis-aligned box in world space.
struct Bounds {
  Vector3 center{0.f};
  Vector3 extents{0.f};
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.f; }
  bool Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
};

// What a ray or line cast met. `collider` is valid until the end of the frame.
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0.f};
  Vector3 normal{0.f};
  float distance = 0.f;

  Rigidbody* rigidbody() const;
  Transform* transform() const;
  GameObject* gameObject() const;
};

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

}  // namespace platform
