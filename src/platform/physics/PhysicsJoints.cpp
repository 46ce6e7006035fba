// Ragdoll joints: Bullet cone-twist constraints between bones, and their projection.
#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsInternal.h"

namespace platform {
namespace {

Vector3 Perpendicular(const Vector3& v) {
  const Vector3 other = std::fabs(v.y) < 0.9f ? Up() : Right();
  return glm::normalize(glm::cross(v, other));
}

// The joint frame in its body: at the anchor, twisting about `axis`, with the first
// swing about `swingAxis`.
btTransform JointFrame(const CharacterJoint& joint) {
  const Vector3 twist = glm::length(joint.axis) > 1e-6f ? glm::normalize(joint.axis) : Right();
  Vector3 swing = joint.swingAxis - twist * glm::dot(joint.swingAxis, twist);
  swing = glm::length(swing) > 1e-6f ? glm::normalize(swing) : Perpendicular(twist);
  const Vector3 third = glm::cross(twist, swing);
  const btMatrix3x3 basis(twist.x, swing.x, third.x, twist.y, swing.y, third.y, twist.z, swing.z, third.z);
  return btTransform(basis, platform::ToBt(joint.anchor * joint.transform().lossyScale()));
}

}  // namespace

void PhysicsWorldImpl::CreateConstraints() {
  for (JointProxy* j : jointOrder) {
    CharacterJoint& joint = *j->joint;
    Rigidbody* own = joint.body();
    BodyProxy* a = own && bodies.count(own) ? own->proxy_ : nullptr;
    Rigidbody* other = joint.connectedBody.get();
    BodyProxy* b = other && bodies.count(other) ? other->proxy_ : nullptr;
    if (j->constraint && (j->a != a || j->b != b)) DropConstraint(*j);
    if (!j->constraint) {
      if (!a || !a->inWorld || (other && (!b || !b->inWorld)) || a == b) continue;
      j->frameA = JointFrame(joint);
      if (b) {
        j->frameB = b->body->getWorldTransform().inverse() * a->body->getWorldTransform() * j->frameA;
        j->constraint = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, j->frameA, j->frameB);
      } else {
        j->frameB = a->body->getWorldTransform() * j->frameA;
        j->constraint = std::make_unique<btConeTwistConstraint>(*a->body, j->frameA);
      }
      j->a = a;
      j->b = b;
      // Jointed bones do not collide with each other.
      world->addConstraint(j->constraint.get(), true);
    }
    // Bullet's twist range is symmetric; Bullet's first swing turns about the frame's Z,
    // the scene's first swing about the swing axis (the frame's Y).
    const float twist = std::max(std::fabs(joint.lowTwistLimit), std::fabs(joint.highTwistLimit));
    const auto span = [](float degrees) { return std::clamp(std::fabs(degrees), 1.f, 180.f) * kDeg2Rad; };
    j->constraint->setLimit(span(joint.swing2Limit), span(joint.swing1Limit), span(twist));
  }
}

void PhysicsWorldImpl::DropConstraint(JointProxy& j) {
  if (!j.constraint) return;
  world->removeConstraint(j.constraint.get());
  j.constraint.reset();
  j.a = j.b = nullptr;
}

bool PhysicsWorldImpl::RagdollLive() const {
  for (const JointProxy* j : jointOrder)
    if (j->constraint && j->a && !j->a->kinematic) return true;
  return false;
}

// A ragdoll bone that came away from its parent by more than the projection distance is
// put back within it, root first so the correction runs down the chain.
void PhysicsWorldImpl::ProjectJoints() {
  for (JointProxy* j : jointOrder) {
    const CharacterJoint& joint = *j->joint;
    if (!j->constraint || !joint.enableProjection || !j->a || j->a->kinematic) continue;
    btRigidBody& body = *j->a->body;
    const btVector3 own = (body.getWorldTransform() * j->frameA).getOrigin();
    const btVector3 target = j->b ? (j->b->body->getWorldTransform() * j->frameB).getOrigin() : j->frameB.getOrigin();
    const btVector3 gap = target - own;
    const float length = gap.length();
    const float allowed = std::max(joint.projectionDistance, 0.f);
    if (length <= allowed) continue;
    btTransform moved = body.getWorldTransform();
    moved.setOrigin(moved.getOrigin() + gap * ((length - allowed) / length));
    body.setWorldTransform(moved);
    world->updateSingleAabb(&body);
  }
}

}  // namespace platform
