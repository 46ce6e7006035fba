// Rigid bodies in Bullet: the compound of their colliders, their settings, their pose.
#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsInternal.h"

namespace platform {
namespace {

// Bullet's damping is the fraction of velocity lost per second; drag is a rate.
float Damping(float drag) { return std::clamp(1.f - std::exp(-drag), 0.f, 1.f); }

// Kinematic or dynamic, the mass and inertia, and whether the body touches anything.
void ApplyMass(btRigidBody& body, const Rigidbody& r, btCompoundShape& compound, bool hasShapes) {
  const bool kinematic = r.isKinematic();
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                           btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                           btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (!hasShapes) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);
  btVector3 inertia(0.f, 0.f, 0.f);
  if (!kinematic) compound.calculateLocalInertia(r.mass(), inertia);
  body.setMassProps(kinematic ? 0.f : r.mass(), inertia);
  body.updateInertiaTensor();
  if (kinematic) {
    body.forceActivationState(DISABLE_DEACTIVATION);
    return;
  }
  // A setting change wakes the body (gravity switched on under a sleeping one).
  if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
  body.activate(true);
}

// Gravity, drag and the frozen axes.
void ApplyMotion(btRigidBody& body, const Rigidbody& r, const btVector3& gravity) {
  if (r.useGravity()) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(gravity);
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0.f, 0.f, 0.f));
  }
  body.setDamping(Damping(r.drag()), Damping(r.angularDrag()));
  body.setLinearFactor(ToBt(LinearFreedom(r.constraints())));
  body.setAngularFactor(ToBt(AngularFreedom(r.constraints())));
  body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
  body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
}

// The continuous modes: a sphere inside the body, swept when the body moves more than
// half its thickness in one step (see SweepFastBody).
void ApplyContinuous(btRigidBody& body, const Rigidbody& r, const btCompoundShape& compound, bool hasShapes) {
  if (r.collisionDetectionMode() == CollisionDetectionMode::Discrete || !hasShapes) {
    body.setCcdMotionThreshold(0.f);
    body.setCcdSweptSphereRadius(0.f);
    return;
  }
  btVector3 lo, hi;
  compound.getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 half = (hi - lo) * 0.5f;
  const float smallest = std::max(std::min({half.x(), half.y(), half.z()}), 1e-3f);
  body.setCcdMotionThreshold(smallest * 0.5f);
  body.setCcdSweptSphereRadius(smallest * 0.9f);
}

}  // namespace

void PhysicsWorldImpl::RebuildCompound(BodyProxy& b) {
  const bool wasInWorld = b.inWorld;
  RemoveFromWorld(b);
  auto compound = std::make_unique<btCompoundShape>();
  for (ColliderProxy* child : b.children)
    if (child->shape) compound->addChildShape(ToBt(child->childOffset), child->shape.get());
  // Bullet cannot size an empty compound; a body without colliders gets a tiny sphere
  // that touches nothing (see ApplyBodySettings).
  if (compound->getNumChildShapes() == 0) compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
  b.body->setCollisionShape(compound.get());
  b.compound = std::move(compound);
  for (ColliderProxy* child : b.children) child->retired.reset();
  b.needsRebuild = false;
  ApplyBodySettings(b);
  if (wasInWorld) AddToWorld(b);
}

void PhysicsWorldImpl::ApplyBodySettings(BodyProxy& b) {
  const bool kinematic = b.rigidbody->isKinematic_;
  const bool switching = kinematic != b.kinematic;
  const bool wasInWorld = b.inWorld;
  // Bullet sorts bodies into static and moving when they enter the world.
  if (switching) RemoveFromWorld(b);
  const bool hasShapes = b.compound->getChildShape(0) != b.placeholder.get();
  ApplyMass(*b.body, *b.rigidbody, *b.compound, hasShapes);
  ApplyMotion(*b.body, *b.rigidbody, world->getGravity());
  ApplyContinuous(*b.body, *b.rigidbody, *b.compound, hasShapes);
  b.kinematic = kinematic;
  if (!switching) return;
  // A kinematic body starts from rest; one let go keeps no velocity of its animation.
  b.body->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
  b.body->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  if (wasInWorld) AddToWorld(b);
}

void PhysicsWorldImpl::RefreshChildOffsets(BodyProxy& b) {
  const Transform& bodyTransform = b.rigidbody->transform();
  const unsigned long long bodyVersion = bodyTransform.worldVersion();
  bool moved = false;
  for (size_t i = 0; i < b.children.size(); ++i) {
    ColliderProxy& child = *b.children[i];
    const Collider& c = *child.collider;
    const Vector3 offset = c.shapeOffset();
    const unsigned long long version = c.transform().worldVersion();
    if (child.offsetBody == &b && child.offsetVersion == version && child.offsetBodyVersion == bodyVersion &&
        child.offsetShape == offset && child.childOffset.valid)
      continue;
    child.offsetBody = &b;
    child.offsetVersion = version;
    child.offsetBodyVersion = bodyVersion;
    child.offsetShape = offset;
    Vector3 position = offset;
    Quaternion rotation = Identity();
    if (&c.gameObject() != &b.rigidbody->gameObject()) {
      const Quaternion inverse = glm::inverse(bodyTransform.rotation());
      position = inverse * (c.shapePosition() - bodyTransform.position());
      rotation = inverse * c.shapeRotation();
    }
    if (child.childOffset.Same(position, rotation)) continue;
    child.childOffset.Set(position, rotation);
    if (!b.needsRebuild) b.compound->updateChildTransform(static_cast<int>(i), ToBt(child.childOffset), false);
    moved = true;
  }
  if (!moved || b.needsRebuild) return;
  b.compound->recalculateLocalAabb();
  if (b.inWorld) world->updateSingleAabb(b.body.get());
}

// Pushes the pose the game gave the body: a MovePosition/MoveRotation, or its transform
// when the game set it.
void PhysicsWorldImpl::PlaceBody(BodyProxy& b) {
  Rigidbody& r = *b.rigidbody;
  const bool moving = r.hasMovePosition_ || r.hasMoveRotation_;
  const unsigned long long version = r.transform().worldVersion();
  if (!moving && b.pose.valid && version == b.poseVersion) return;
  const Pose current = PoseOf(r.transform());
  if (!moving && b.pose.Same(current.position, current.rotation)) {
    b.poseVersion = version;
    return;
  }
  Pose target = current;
  if (r.hasMovePosition_) target.position = r.movePosition_;
  if (r.hasMoveRotation_) target.rotation = r.moveRotation_;
  btRigidBody& body = *b.body;
  body.setWorldTransform(ToBt(target));
  // A kinematic body moved by MovePosition keeps its last step's pose here, so Bullet
  // gives it the velocity of the move and it carries what it touches. Anything set by its
  // transform is teleported: a bullet put at its hit point must not shove a corpse.
  if (!(b.kinematic && moving)) body.setInterpolationWorldTransform(body.getWorldTransform());
  if (!b.kinematic) body.activate(true);
  if (b.inWorld) world->updateSingleAabb(&body);
  if (!moving) {
    b.pose = current;
    b.poseVersion = version;
  }
}

}  // namespace platform
