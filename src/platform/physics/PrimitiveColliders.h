#pragma once
// The primitive colliders: box, sphere and capsule, each placed at `center` in the
// object's own frame. Sizes are in the object's units and follow its world scale.
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  Vector3 center{0.f};
  Vector3 size{1.f};

  ShapeKey shapeKey() const override;
  std::unique_ptr<btCollisionShape> CreateShape() const override;
  Vector3 shapeOffset() const override;
  Bounds localBounds() const override;
  Vector3 ClosestPoint(const Vector3& position) const override;
  Vector3 worldHalfExtents() const;
};

class SphereCollider : public Collider {
 public:
  Vector3 center{0.f};
  float radius = 0.5f;

  ShapeKey shapeKey() const override;
  std::unique_ptr<btCollisionShape> CreateShape() const override;
  Vector3 shapeOffset() const override;
  Bounds localBounds() const override;
  Vector3 ClosestPoint(const Vector3& position) const override;
  float worldRadius() const;
};

// A capsule along one of the object's axes: `direction` 0, 1, 2 = X, Y, Z. `height`
// includes both caps; a height below twice the radius makes it a sphere.
class CapsuleCollider : public Collider {
 public:
  Vector3 center{0.f};
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;

  ShapeKey shapeKey() const override;
  std::unique_ptr<btCollisionShape> CreateShape() const override;
  Vector3 shapeOffset() const override;
  Bounds localBounds() const override;
  Vector3 ClosestPoint(const Vector3& position) const override;
  float worldRadius() const;
  // Half the distance between the centres of the two caps, in world units.
  float worldHalfSegment() const;
  int axis() const { return direction < 0 || direction > 2 ? 1 : direction; }
};

}  // namespace platform
