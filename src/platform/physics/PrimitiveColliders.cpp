/*
 * Turns the box, sphere and capsule components into Bullet shapes and answers nearest-point
 * questions about them. Scale is baked into the dimensions and the centre offset, while position
 * and rotation stay outside the shape. During a sync, RefreshShape compares shapeKey with the
 * stored key and asks for a new shape only when they differ. The world sizes used to build a shape
 * also serve its bounds and ClosestPoint, so these agree with each other.
 */
#include "platform/physics/PrimitiveColliders.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsInternal.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {
namespace {

// Sizes below this are clamped, so a zero-sized collider (a knife area of radius 0)
// still exists as a shape Bullet can test.
constexpr float kSmallest = 1e-4f;

// Any value that alters a shape must be in its key, or RefreshShape would keep the old one. The
// scale keeps its sign, so a flip from 1 to -1 changes the key even though the size stays the
// same. The last two slots are padding.
ShapeKey KeyOf(const Vector3& center, const Vector3& dimensions, const Vector3& scale, float extra) {
  return {center.x, center.y, center.z, dimensions.x, dimensions.y, dimensions.z,
          scale.x,  scale.y,  scale.z,  extra,        0.f,          0.f};
}

// The point of a sphere (or a capsule around a segment point) nearest to `position`.
Vector3 TowardsSurface(const Vector3& centre, float radius, const Vector3& position) {
  const Vector3 d = position - centre;
  const float length = glm::length(d);
  // A point inside is its own answer, and returning here also avoids dividing by a zero length.
  // Outside, with radius 2 and a point 5 away, d is scaled by 0.4.
  if (length <= radius) return position;
  return centre + d * (radius / length);
}

// Dimensions go through setters so that shape changes can be tracked; isTrigger can be a plain
// field because Sync compares it with builtTrigger each time.
const auto kBoxType =
    ComponentType<BoxCollider>("BoxCollider")
        .Setter<Vector3>("center", [](BoxCollider& c, Vector3 v) { c.SetCenter(v); })
        .Setter<Vector3>("size", [](BoxCollider& c, Vector3 v) { c.SetSize(v); })
        .Field("isTrigger", &Collider::isTrigger);
const auto kSphereType =
    ComponentType<SphereCollider>("SphereCollider")
        .Setter<Vector3>("center", [](SphereCollider& c, Vector3 v) { c.SetCenter(v); })
        .Setter<float>("radius", [](SphereCollider& c, float v) { c.SetRadius(v); })
        .Field("isTrigger", &Collider::isTrigger);
const auto kCapsuleType =
    ComponentType<CapsuleCollider>("CapsuleCollider")
        .Setter<Vector3>("center", [](CapsuleCollider& c, Vector3 v) { c.SetCenter(v); })
        .Setter<float>("radius", [](CapsuleCollider& c, float v) { c.SetRadius(v); })
        .Setter<float>("height", [](CapsuleCollider& c, float v) { c.SetHeight(v); })
        .Setter<int>("direction", [](CapsuleCollider& c, int v) { c.SetDirection(v); })
        .Field("isTrigger", &Collider::isTrigger);

}  // namespace

// Box.

Vector3 BoxCollider::worldHalfExtents() const {
  // Negative sizes count as positive, and the floor applies to the half extent: size (2, 1, 0) at
  // scale 1 gives (1, 0.5, 0.0001).
  return glm::max(glm::abs(size_) * AbsoluteScale(transform()) * 0.5f, Vector3(kSmallest));
}

ShapeKey BoxCollider::shapeKey() const { return KeyOf(center_, size_, transform().lossyScale(), 0.f); }

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape() const {
  const Vector3 half = worldHalfExtents();
  // The margin stays at 0.04 until the thinnest half extent falls below 0.16; at 0.1 it is 0.025.
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet keeps its margin inside the box; a thin box needs a thinner one.
  shape->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
  return shape;
}

// Uses the signed scale, so mirroring moves the centre to the other side. The offset is not
// rotated here.
Vector3 BoxCollider::shapeOffset() const { return center_ * transform().lossyScale(); }

Bounds BoxCollider::localBounds() const { return {Vector3(0.f), worldHalfExtents()}; }

// Clamps in the box's own frame, then rotates back. Clamping leaves inside values untouched, so
// the exact comparison holds and the caller gets its point back without rounding from the round
// trip.
Vector3 BoxCollider::ClosestPoint(const Vector3& position) const {
  const Quaternion rotation = shapeRotation();
  const Vector3 origin = shapePosition();
  const Vector3 half = worldHalfExtents();
  const Vector3 local = glm::inverse(rotation) * (position - origin);
  const Vector3 clamped = glm::clamp(local, -half, half);
  if (clamped == local) return position;
  return origin + rotation * clamped;
}

// Sphere.

float SphereCollider::worldRadius() const {
  // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) becomes 1.5.
  const Vector3 scale = AbsoluteScale(transform());
  return std::max(std::fabs(radius_) * std::max({scale.x, scale.y, scale.z}), kSmallest);
}

ShapeKey SphereCollider::shapeKey() const {
  return KeyOf(center_, Vector3(radius_), transform().lossyScale(), 0.f);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape() const {
  return std::make_unique<btSphereShape>(worldRadius());
}

Vector3 SphereCollider::shapeOffset() const { return center_ * transform().lossyScale(); }

Bounds SphereCollider::localBounds() const { return {Vector3(0.f), Vector3(worldRadius())}; }

Vector3 SphereCollider::ClosestPoint(const Vector3& position) const {
  return TowardsSurface(shapePosition(), worldRadius(), position);
}

// Capsule.

float CapsuleCollider::worldRadius() const {
  // Only the two axes across the capsule widen it: along y, radius 0.5 at scale (2, 5, 1) gives 1.
  const Vector3 scale = AbsoluteScale(transform());
  const int a = axis();
  return std::max(std::fabs(radius_) * std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]), kSmallest);
}

// The height includes both round caps. Height 2 at y scale 5 is 10 long, so with radius 1 the half
// segment is 4. A capsule shorter than its caps becomes a sphere with segment 0.
float CapsuleCollider::worldHalfSegment() const {
  const float length = std::fabs(height_) * AbsoluteScale(transform())[axis()];
  return std::max(0.f, length * 0.5f - worldRadius());
}

ShapeKey CapsuleCollider::shapeKey() const {
  return KeyOf(center_, Vector3(radius_, height_, 0.f), transform().lossyScale(), static_cast<float>(axis()));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape() const {
  const float r = worldRadius();
  const float segment = 2.f * worldHalfSegment();
  // Bullet's capsule height is the straight part alone, without the caps, and its plain capsule
  // lies along y. The axis also indexes vectors elsewhere, so it must stay within 0 to 2.
  switch (axis()) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, segment);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, segment);
    default:
      return std::make_unique<btCapsuleShape>(r, segment);
  }
}

Vector3 CapsuleCollider::shapeOffset() const { return center_ * transform().lossyScale(); }

// The caps reach one radius every way, and the segment adds only along the axis: radius 1 and half
// segment 4 on y give (1, 5, 1).
Bounds CapsuleCollider::localBounds() const {
  Vector3 extents(worldRadius());
  extents[axis()] += worldHalfSegment();
  return {Vector3(0.f), extents};
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& position) const {
  Vector3 along(0.f);
  along[axis()] = 1.f;
  const Vector3 direction = shapeRotation() * along;
  const Vector3 middle = shapePosition();
  const float half = worldHalfSegment();
  // Finds the nearest point on the middle segment, then treats it as a sphere's centre. With half
  // 4 and radius 1, a point 7 up the axis gives t = 4 and a result 5 up. The clamp needs half to
  // be at least 0, which worldHalfSegment ensures.
  const float t = std::clamp(glm::dot(position - middle, direction), -half, half);
  return TowardsSurface(middle + direction * t, worldRadius(), position);
}

}  // namespace platform
