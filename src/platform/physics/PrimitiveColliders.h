#pragma once
// The primitive colliders: box, sphere and capsule, each placed at `center` in the
// object's own frame. Sizes are in the object's units and follow its world scale.
//
// Their settings are set through setters, which tell the physics world the shape changed:
// it refigures a shape only then or when the object's scale changed, not by looking at
// every collider's values every step (a level has hundreds of animated bone capsules).
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  BoxCollider() { TrackShapeChanges(); }

  const Vector3& center() const { return center_; }
  const Vector3& size() const { return size_; }
  void SetCenter(const Vector3& center) { Set(center_, center); }
  void SetSize(const Vector3& size) { Set(size_, size); }

  ShapeKey shapeKey() const override;
  std::unique_ptr<btCollisionShape> CreateShape() const override;
  Vector3 shapeOffset() const override;
  Bounds localBounds() const override;
  Vector3 ClosestPoint(const Vector3& position) const override;
  Vector3 worldHalfExtents() const;

 private:
  Vector3 center_{0.f};
  Vector3 size_{1.f};
};

class SphereCollider : public Collider {
 public:
  SphereCollider() { TrackShapeChanges(); }

  const Vector3& center() const { return center_; }
  float radius() const { return radius_; }
  void SetCenter(const Vector3& center) { Set(center_, center); }
  void SetRadius(float radius) { Set(radius_, radius); }

  ShapeKey shapeKey() const override;
  std::unique_ptr<btCollisionShape> CreateShape() const override;
  Vector3 shapeOffset() const override;
  Bounds localBounds() const override;
  Vector3 ClosestPoint(const Vector3& position) const override;
  float worldRadius() const;

 private:
  Vector3 center_{0.f};
  float radius_ = 0.5f;
};

// A capsule along one of the object's axes: `direction` 0, 1, 2 = X, Y, Z. `height`
// includes both caps; a height below twice the radius makes it a sphere.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() { TrackShapeChanges(); }

  const Vector3& center() const { return center_; }
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  void SetCenter(const Vector3& center) { Set(center_, center); }
  void SetRadius(float radius) { Set(radius_, radius); }
  void SetHeight(float height) { Set(height_, height); }
  void SetDirection(int direction) { Set(direction_, direction); }

  ShapeKey shapeKey() const override;
  std::unique_ptr<btCollisionShape> CreateShape() const override;
  Vector3 shapeOffset() const override;
  Bounds localBounds() const override;
  Vector3 ClosestPoint(const Vector3& position) const override;
  float worldRadius() const;
  // Half the distance between the centres of the two caps, in world units.
  float worldHalfSegment() const;
  int axis() const { return direction_ < 0 || direction_ > 2 ? 1 : direction_; }

 private:
  Vector3 center_{0.f};
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
};

}  // namespace platform
