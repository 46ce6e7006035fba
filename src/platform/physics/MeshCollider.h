#pragma once
// A collider from points: a convex hull (`convex`), or a triangle mesh for static level
// geometry. The points come from `vertices` (and `triangles`, three indices per
// triangle) as written in the scene file, or from `primitive`: "Cube", "Sphere",
// "Capsule", "Cylinder", "Plane" or "Quad", in the usual unit sizes. A triangle mesh can
// only be static: on a moving rigid body it is used as its convex hull.
//
// The shape is rebuilt when the number of points or triangles changes; call
// `MarkMeshChanged()` after editing points in place.
#include <string>
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

class MeshCollider : public Collider {
 public:
  bool convex = false;
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  std::string primitive;

  void MarkMeshChanged() { ++revision_; }

  ShapeKey shapeKey() const override;
  std::unique_ptr<btCollisionShape> CreateShape() const override;
  Vector3 shapeOffset() const override { return Vector3(0.f); }
  Bounds localBounds() const override;
  std::unique_ptr<btCollisionShape> CreateBodyShape() const override;

  // The points and triangles the shape is made of (from the primitive when one is named).
  std::vector<Vector3> meshVertices() const;
  std::vector<int> meshTriangles() const;

 private:
  int revision_ = 0;
};

// The points and triangles of a named primitive; false for an unknown name.
bool PrimitiveMesh(const std::string& name, std::vector<Vector3>& vertices, std::vector<int>& triangles);

}  // namespace platform
