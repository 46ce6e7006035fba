// Bringing the Bullet world up to date with the scene before a step or a query.
#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsInternal.h"

namespace platform {

namespace {

// A collider that tracks its shape changes keeps its shape while neither its shape version
// nor its transform's scale version moved (RefreshShape asks the same first).
bool ShapeHolds(const ColliderProxy& p) {
  const Collider& c = *p.collider;
  return p.built && p.builtForBody == (p.body != nullptr) && c.tracksShapeChanges() &&
         c.shapeVersion() == p.keyShapeVersion && c.transform().scaleVersion() == p.keyScaleVersion;
}

}  // namespace

void PhysicsWorldImpl::Sync() {
  // A collider turned into a trigger (or back) leaves its body or the world.
  for (const ColliderProxy* p : colliderOrder)
    if (p->built && p->collider->isTrigger != p->builtTrigger) dirty = true;
  if (dirty) Rebind();
  for (ColliderProxy* p : colliderOrder) {
    if (ShapeHolds(*p)) continue;  // nearly every collider, every step: asked here, not in a call
    if (RefreshShape(*p, p->body != nullptr) && p->body) p->body->needsRebuild = true;
  }
  for (BodyProxy* b : bodyOrder) {
    RefreshChildOffsets(*b);
    if (b->needsRebuild) RebuildCompound(*b);
    AddToWorld(*b);
  }
  RefreshLayersAndPlace();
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

namespace {

// The same answer as ==, value by value, without a branch for each: colliders that do
// not track their shape changes are compared every step, and nearly all are the same.
bool SameKey(const ShapeKey& a, const ShapeKey& b) {
  bool same = true;
  for (size_t i = 0; i < a.size(); ++i) same &= a[i] == b[i];
  return same;
}

}  // namespace

// Rebuilds the shape when its dimensions or scale changed; true when it did. A collider
// whose setters track its shape is looked at only when one of them, or a scale, moved.
bool PhysicsWorldImpl::RefreshShape(ColliderProxy& p, bool forBody) {
  const Collider& c = *p.collider;
  const bool asBuilt = p.built && p.builtForBody == forBody;
  if (asBuilt && ShapeHolds(p)) return false;
  const ShapeKey key = c.shapeKey();
  p.keyShapeVersion = c.shapeVersion();
  p.keyScaleVersion = c.transform().scaleVersion();
  if (asBuilt && SameKey(key, p.key)) return false;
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

// A collider or body moved to another layer forgets its contacts; then each is put
// where the game has it. One pass for each kind: neither half reads what the other
// writes (a layer change drops pairs, a placement moves a box).
void PhysicsWorldImpl::RefreshLayersAndPlace() {
  for (ColliderProxy* p : colliderOrder) {
    if (p->body) continue;
    const int layer = p->collider->gameObject().layer();
    if (layer != p->layer) {
      p->layer = layer;
      DropContacts(p->object.get());
    }
    PlaceStandalone(*p, false);
  }
  for (BodyProxy* b : bodyOrder) {
    const int layer = b->rigidbody->gameObject().layer();
    if (layer != b->layer) {
      b->layer = layer;
      DropContacts(b->body.get());
    }
    PlaceBody(*b);
  }
}

void PhysicsWorldImpl::PlaceStandalone(ColliderProxy& p, bool force) {
  if (!p.object) return;
  const Collider& c = *p.collider;
  const unsigned long long version = c.transform().worldVersion();
  const Vector3 offset = c.shapeOffset();
  if (!force && p.pose.valid && version == p.poseVersion && offset == p.poseOffset) return;
  p.poseVersion = version;
  p.poseOffset = offset;
  const Vector3 position = c.shapePosition();
  const Quaternion rotation = c.shapeRotation();
  if (!force && p.pose.Same(position, rotation)) return;
  p.pose.Set(position, rotation);
  p.placed = ++placeCounter;
  p.object->setWorldTransform(ToBt(p.pose));
  if (p.inWorld) world->updateSingleAabb(p.object.get());
}

}  // namespace platform
