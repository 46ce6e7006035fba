/*
 * Puts a collider in and out of the physics world and works out where it sits. The world found on
 * enable is kept for the later removal. Pose and box are computed afresh on each call, from the
 * transform and from the offset and local box that the concrete shape supplies.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

Collider::~Collider() {
  if (world_) world_->Remove(*this);
}

void Collider::OnEnable() {
  world_ = PhysicsWorld::For(*this);
  if (world_) world_->Add(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

void Collider::OnDestroy() { OnDisable(); }

bool Collider::isLive() const { return isActiveAndEnabled() && proxy_ != nullptr; }

// Walks from the collider's own object up to the root, so the nearest body in use wins; a disabled
// body is passed over and the search goes on upward.
Rigidbody* Collider::attachedRigidbody() const {
  if (!joinsBodies()) return nullptr;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    // The cached first body answers the usual case (none, or one in use) without a list.
    const GameObject& object = t->gameObject();
    Rigidbody* first = object.GetComponent<Rigidbody>();
    if (!first) continue;
    if (first->isActiveAndEnabled()) return first;
    for (Rigidbody* body : object.GetComponents<Rigidbody>())
      if (body->isActiveAndEnabled()) return body;
  }
  return nullptr;
}

std::unique_ptr<btCollisionShape> Collider::CreateBodyShape() const { return CreateShape(); }

Vector3 Collider::shapePosition() const { return transform().position() + transform().rotation() * shapeOffset(); }

Quaternion Collider::shapeRotation() const { return transform().rotation(); }

Bounds Collider::bounds() const {
  const Bounds local = localBounds();
  const Matrix4 rotation = glm::mat4_cast(shapeRotation());
  Bounds world;
  world.center = shapePosition() + shapeRotation() * local.center;
  // The columns of `rotation` are the local axes. Half-sizes (2, 1, 1) turned 45 degrees about Z
  // give x = 0.707 * 2 + 0.707 * 1, about 2.12.
  for (int axis = 0; axis < 3; ++axis)
    world.extents[axis] = std::fabs(rotation[0][axis]) * local.extents.x + std::fabs(rotation[1][axis]) * local.extents.y +
                          std::fabs(rotation[2][axis]) * local.extents.z;
  return world;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  const Bounds box = bounds();
  return glm::clamp(position, box.min(), box.max());
}

Vector3 AbsoluteScale(const Transform& transform) { return glm::abs(transform.lossyScale()); }

}  // namespace platform
