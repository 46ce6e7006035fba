#pragma once
// The ground of a Terrain on the same object, as a height field in the physics world.
// It is static: the terrain does not move, rotate or scale.
#include <utility>

#include "platform/physics/Collider.h"

namespace platform {

class Terrain;

class TerrainCollider : public Collider {
 public:
  Terrain* terrain() const;

  ShapeKey shapeKey() const override;
  std::unique_ptr<btCollisionShape> CreateShape() const override;
  Vector3 shapeOffset() const override;
  Bounds localBounds() const override;
  bool joinsBodies() const override { return false; }
  // The ground point under `position` when it is above the ground, else the position.
  Vector3 ClosestPoint(const Vector3& position) const override;

 private:
  // The lowest and highest sample, worked out once per terrain revision: every placement
  // of the shape asks for them, and a scan of the whole grid each time adds up.
  std::pair<float, float> HeightRange(const Terrain& terrain) const;
  mutable const Terrain* rangeOf_ = nullptr;
  mutable int rangeRevision_ = -1;
  mutable std::pair<float, float> range_{0.f, 0.f};
};

}  // namespace platform
