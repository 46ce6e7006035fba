#pragma once
// What a camera can see, as six planes taken from its view-projection matrix, and the
// bounds the renderer tests against them: a sphere around each shape, a box around each
// piece of terrain. A test errs towards "visible": only things wholly outside one plane
// are dropped.
#include "platform/core/Math.h"
#include "platform/graphics/Renderer.h"

namespace platform {

class Frustum {
 public:
  Frustum() = default;
  explicit Frustum(const Matrix4& viewProjection);

  // Sees nothing farther than `depth` ahead of `eye` along `forward` (the far plane
  // brought in to there).
  void CutAt(const Vector3& eye, const Vector3& forward, float depth);

  bool SeesSphere(const Vector3& center, float radius) const;
  bool SeesBox(const Vector3& min, const Vector3& max) const;

 private:
  // xyz the inward normal, w the offset: a point p is inside when dot(xyz, p) + w >= 0.
  // Made without a matrix, a frustum sees everything.
  Vector4 planes_[6] = {Vector4(0.f, 0.f, 0.f, 1.f), Vector4(0.f, 0.f, 0.f, 1.f), Vector4(0.f, 0.f, 0.f, 1.f),
                        Vector4(0.f, 0.f, 0.f, 1.f), Vector4(0.f, 0.f, 0.f, 1.f), Vector4(0.f, 0.f, 0.f, 1.f)};
};

// Radius of the sphere around a shape of `size` drawn with `model` (which may scale it).
float BoundingRadius(PrimitiveType primitive, const Vector3& size, const Matrix4& model);

}  // namespace platform
