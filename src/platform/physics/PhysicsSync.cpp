// Bringing the Bullet world up to date with the scene before a step or a query.
#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsInternal.h"

namespace platform {
namespace {

// Bullet's damping is the fraction of velocity lost per second; drag is a rate.
float Damping(float drag) { return std::clamp(1.f - std::exp(-drag), 0.f, 1.f); }

Pose PoseOf(const Transform& t) {
  Pose pose;
  pose.Set(t.position(), t.rotation());
  return pose;
}

btTransform ToBt(const Pose& pose) { return platform::ToBt(pose.position, pose.rotation); }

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

void PhysicsWorldImpl::Sync() {
  // A collider turned into a trigger (or back) leaves its body or the world.
  for (const ColliderProxy* p : colliderOrder)
    if (p->built && p->collider->isTrigger != p->builtTrigger) dirty = true;
  if (dirty) Rebind();
  for (ColliderProxy* p : colliderOrder) {
    if (RefreshShape(*p, p->body != nullptr) && p->body) p->body->needsRebuild = true;
  }
  for (BodyProxy* b : bodyOrder) {
    RefreshChildOffsets(*b);
    if (b->needsRebuild) RebuildCompound(*b);
    AddToWorld(*b);
  }
  RefreshLayers();
  PlaceAll();
  CreateConstraints();
}

// What the game moves between steps: static colliders (soldiers and dogs walking),
// kinematic bodies (animated bones) and MovePosition. A dynamic body the game sets by
// its transform is taken at the next step; checking them all for every query would cost
// more than the queries.
void PhysicsWorldImpl::SyncPoses() {
  if (dirty) {
    Sync();
    return;
  }
  for (ColliderProxy* p : colliderOrder)
    if (!p->body) PlaceStandalone(*p, false);
  for (BodyProxy* b : bodyOrder)
    if (b->kinematic || b->rigidbody->hasMovePosition_ || b->rigidbody->hasMoveRotation_) PlaceBody(*b);
}

void PhysicsWorldImpl::PlaceAll() {
  for (ColliderProxy* p : colliderOrder)
    if (!p->body) PlaceStandalone(*p, false);
  for (BodyProxy* b : bodyOrder) PlaceBody(*b);
}

// Which body each collider belongs to, after components came or went.
void PhysicsWorldImpl::Rebind() {
  dirty = false;
  for (BodyProxy* b : bodyOrder) b->depth = DepthOf(b->rigidbody->gameObject());
  std::stable_sort(bodyOrder.begin(), bodyOrder.end(),
                   [](const BodyProxy* a, const BodyProxy* b) { return a->depth < b->depth; });
  for (ColliderProxy* p : colliderOrder) {
    Collider& c = *p->collider;
    BodyProxy* wanted = nullptr;
    if (!c.isTrigger)
      if (Rigidbody* r = c.attachedRigidbody(); r && r->proxy_ && bodies.count(r)) wanted = r->proxy_;
    if (wanted == p->body && c.isTrigger == p->builtTrigger && p->built) continue;
    Detach(*p);
    RemoveFromWorld(*p);
    ForgetInTriggers(c);
    p->inside.clear();
    p->built = false;
    p->builtTrigger = c.isTrigger;
    p->body = wanted;
    p->pose.valid = false;
    if (wanted) {
      wanted->children.push_back(p);
      wanted->needsRebuild = true;
    }
  }
}

// Rebuilds the shape when its dimensions or scale changed; true when it did.
bool PhysicsWorldImpl::RefreshShape(ColliderProxy& p, bool forBody) {
  const Collider& c = *p.collider;
  const ShapeKey key = c.shapeKey();
  if (p.built && key == p.key && p.builtForBody == forBody) return false;
  std::unique_ptr<btCollisionShape> shape = forBody ? c.CreateBodyShape() : c.CreateShape();
  p.key = key;
  p.built = true;
  p.builtForBody = forBody;
  if (forBody) {
    // The compound still points at the old shape: keep it until the compound is rebuilt.
    std::swap(p.shape, shape);
    p.retired = std::move(shape);
    p.object.reset();
    return true;
  }
  RemoveFromWorld(p);
  if (!p.object) {
    p.object = std::make_unique<btCollisionObject>();
    p.object->setUserPointer(&p);
    p.object->setUserIndex(static_cast<int>(ProxyKind::Collider));
    p.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  }
  p.object->setCollisionShape(shape.get());
  std::swap(p.shape, shape);
  p.layer = c.gameObject().layer();
  PlaceStandalone(p, true);
  AddToWorld(p);
  return true;
}

void PhysicsWorldImpl::RefreshChildOffsets(BodyProxy& b) {
  const Transform& bodyTransform = b.rigidbody->transform();
  const Vector3 origin = bodyTransform.position();
  const Quaternion inverse = glm::inverse(bodyTransform.rotation());
  bool moved = false;
  for (size_t i = 0; i < b.children.size(); ++i) {
    ColliderProxy& child = *b.children[i];
    const Collider& c = *child.collider;
    Vector3 position = c.shapeOffset();
    Quaternion rotation = Identity();
    if (&c.gameObject() != &b.rigidbody->gameObject()) {
      position = inverse * (c.shapePosition() - origin);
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
  const Rigidbody& r = *b.rigidbody;
  btRigidBody& body = *b.body;
  const bool kinematic = r.isKinematic_;
  const bool switching = kinematic != b.kinematic;
  const bool wasInWorld = b.inWorld;
  // Bullet sorts bodies into static and moving when they enter the world.
  if (switching) RemoveFromWorld(b);

  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                           btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                           btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  const bool hasShapes = !b.children.empty() && b.compound->getChildShape(0) != b.placeholder.get();
  if (!hasShapes) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);

  btVector3 inertia(0.f, 0.f, 0.f);
  if (!kinematic) b.compound->calculateLocalInertia(r.mass_, inertia);
  body.setMassProps(kinematic ? 0.f : r.mass_, inertia);
  body.updateInertiaTensor();

  if (r.useGravity_) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(world->getGravity());
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0.f, 0.f, 0.f));
  }
  body.setDamping(Damping(r.drag_), Damping(r.angularDrag_));
  body.setLinearFactor(ToBt(LinearFreedom(r.constraints_)));
  body.setAngularFactor(ToBt(AngularFreedom(r.constraints_)));
  body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
  body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());

  // Continuous modes: Bullet sweeps a sphere inside the body when it moves more than a
  // fraction of its size in one step.
  if (r.detection_ == CollisionDetectionMode::Discrete || !hasShapes) {
    body.setCcdMotionThreshold(0.f);
    body.setCcdSweptSphereRadius(0.f);
  } else {
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    const float smallest = std::max(std::min({half.x(), half.y(), half.z()}), 1e-3f);
    body.setCcdMotionThreshold(smallest * 0.5f);
    body.setCcdSweptSphereRadius(smallest * 0.9f);
  }

  if (kinematic) {
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // A setting change wakes the body (gravity switched on under a sleeping one).
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  b.kinematic = kinematic;
  if (switching) {
    // A kinematic body starts from rest; one let go keeps no velocity of its animation.
    body.setLinearVelocity(btVector3(0.f, 0.f, 0.f));
    body.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    if (wasInWorld) AddToWorld(b);
  }
}

void PhysicsWorldImpl::RefreshLayers() {
  for (ColliderProxy* p : colliderOrder) {
    const int layer = p->collider->gameObject().layer();
    if (p->body || layer == p->layer) continue;
    p->layer = layer;
    DropContacts(p->object.get());
  }
  for (BodyProxy* b : bodyOrder) {
    const int layer = b->rigidbody->gameObject().layer();
    if (layer == b->layer) continue;
    b->layer = layer;
    DropContacts(b->body.get());
  }
}

void PhysicsWorldImpl::PlaceStandalone(ColliderProxy& p, bool force) {
  if (!p.object) return;
  const Vector3 position = p.collider->shapePosition();
  const Quaternion rotation = p.collider->shapeRotation();
  if (!force && p.pose.Same(position, rotation)) return;
  p.pose.Set(position, rotation);
  p.object->setWorldTransform(ToBt(p.pose));
  if (p.inWorld) world->updateSingleAabb(p.object.get());
}

// Pushes the pose the game gave the body: a MovePosition/MoveRotation, or its transform
// when the game set it.
void PhysicsWorldImpl::PlaceBody(BodyProxy& b) {
  Rigidbody& r = *b.rigidbody;
  const Pose current = PoseOf(r.transform());
  const bool moving = r.hasMovePosition_ || r.hasMoveRotation_;
  if (!moving && b.pose.Same(current.position, current.rotation)) return;
  Pose target = current;
  if (r.hasMovePosition_) target.position = r.movePosition_;
  if (r.hasMoveRotation_) target.rotation = r.moveRotation_;
  btRigidBody& body = *b.body;
  body.setWorldTransform(ToBt(target));
  // A kinematic body keeps its last step's pose here, so Bullet gives it the velocity of
  // the move and it carries what it touches; a dynamic body is teleported.
  if (!b.kinematic || !b.pose.valid) body.setInterpolationWorldTransform(body.getWorldTransform());
  if (!b.kinematic) body.activate(true);
  if (b.inWorld) world->updateSingleAabb(&body);
  if (!moving) b.pose = current;
}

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

}  // namespace platform
