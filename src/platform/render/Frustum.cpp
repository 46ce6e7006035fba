#include "platform/render/Frustum.h"

#include <algorithm>
#include <cmath>

namespace platform {

Frustum::Frustum(const Matrix4& m) {
  // Rows of the matrix (glm is column-major): inside is -w <= x, y, z <= w in clip space.
  const auto row = [&m](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const Vector4 x = row(0), y = row(1), z = row(2), w = row(3);
  const Vector4 planes[6] = {w + x, w - x, w + y, w - y, w + z, w - z};
  for (int i = 0; i < 6; ++i) {
    const float length = glm::length(Vector3(planes[i]));
    planes_[i] = length > 0.f ? planes[i] / length : Vector4(0.f, 0.f, 0.f, 1.f);
  }
}

void Frustum::CutAt(const Vector3& eye, const Vector3& forward, float depth) {
  const Vector3 along = Normalized(forward);
  planes_[5] = Vector4(-along, glm::dot(along, eye) + depth);
}

bool Frustum::SeesSphere(const Vector3& center, float radius) const {
  for (const Vector4& plane : planes_)
    if (glm::dot(Vector3(plane), center) + plane.w < -radius) return false;
  return true;
}

bool Frustum::SeesBox(const Vector3& min, const Vector3& max) const {
  for (const Vector4& plane : planes_) {
    // The corner farthest along the plane's normal.
    const Vector3 corner(plane.x >= 0.f ? max.x : min.x, plane.y >= 0.f ? max.y : min.y, plane.z >= 0.f ? max.z : min.z);
    if (glm::dot(Vector3(plane), corner) + plane.w < 0.f) return false;
  }
  return true;
}

float BoundingRadius(PrimitiveType primitive, const Vector3& size, const Matrix4& model) {
  // Every unit shape fits in the box of its size, except a capsule shorter than it is
  // wide, which is drawn as a ball of its diameter.
  Vector3 extent = glm::abs(size);
  if (primitive == PrimitiveType::Capsule) extent.y = std::max(extent.y, extent.x);
  const float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
  return 0.5f * glm::length(extent) * scale;
}

}  // namespace platform
