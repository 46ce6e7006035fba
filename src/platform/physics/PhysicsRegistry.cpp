// Components entering and leaving the physics world, and who may meet whom.
#include <algorithm>

#include "platform/physics/PhysicsInternal.h"
#include "platform/resources/ProjectSettings.h"

namespace platform {

// Registering makes no Bullet object; it records the proxy and sets `dirty`. The map owns the
// proxy, while `c.proxy_` and `colliderOrder` hold plain pointers to it, which stay good because
// moving the unique_ptr does not move the proxy. Adding the same collider twice does nothing.
void PhysicsWorldImpl::AddCollider(Collider& c) {
  if (colliders.count(&c)) return;
  auto proxy = std::make_unique<ColliderProxy>();
  proxy->collider = &c;
  c.proxy_ = proxy.get();
  colliderOrder.push_back(proxy.get());
  colliders.emplace(&c, std::move(proxy));
  dirty = true;
}

// Everything that points at the proxy lets go of it first; erasing the map entry comes last
// because that frees `p`.
void PhysicsWorldImpl::RemoveCollider(Collider& c) {
  const auto it = colliders.find(&c);
  if (it == colliders.end()) return;
  ColliderProxy& p = *it->second;
  Detach(p);
  RemoveFromWorld(p);
  ForgetInTriggers(c);
  // The pairs are keyed by address, so one left behind would also apply to a later collider
  // allocated at the same place.
  for (auto i = ignored.begin(); i != ignored.end();) i = (i->first == &c || i->second == &c) ? ignored.erase(i) : ++i;
  colliderOrder.erase(std::find(colliderOrder.begin(), colliderOrder.end(), &p));
  c.proxy_ = nullptr;
  c.world_ = nullptr;
  colliders.erase(it);
  dirty = true;
}

void PhysicsWorldImpl::AddBody(Rigidbody& r) {
  if (bodies.count(&r)) return;
  auto proxy = std::make_unique<BodyProxy>();
  proxy->rigidbody = &r;
  proxy->compound = std::make_unique<btCompoundShape>();
  proxy->placeholder = std::make_unique<btSphereShape>(0.01f);
  // No motion state is given, so the pose is set and read straight on the body, as WriteBack does.
  const btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, proxy->compound.get());
  proxy->body = std::make_unique<btRigidBody>(info);
  // ColliderOf and LayerOf pick the type to cast this pointer to by the user index, so the two
  // must be set together and agree.
  proxy->body->setUserPointer(proxy.get());
  proxy->body->setUserIndex(static_cast<int>(ProxyKind::Body));
  const Transform& t = r.transform();
  proxy->body->setWorldTransform(ToBt(t.position(), t.rotation()));
  proxy->body->setInterpolationWorldTransform(proxy->body->getWorldTransform());
  r.proxy_ = proxy.get();
  BodyProxy* raw = proxy.get();
  bodyOrder.push_back(raw);
  bodies.emplace(&r, std::move(proxy));
  RebuildCompound(*raw);
  // What the game gave the body while it was out of the world.
  raw->body->setLinearVelocity(ToBt(r.velocity_));
  raw->body->setAngularVelocity(ToBt(r.angularVelocity_));
  raw->body->applyCentralForce(ToBt(r.pendingForce_));
  // The force is handed over once; left here, it would push the body again the next time it is
  // added.
  r.pendingForce_ = Vector3(0.f);
  dirty = true;
}

// The velocities are saved in the component first, so that AddBody can give them back if the body
// returns.
void PhysicsWorldImpl::RemoveBody(Rigidbody& r) {
  const auto it = bodies.find(&r);
  if (it == bodies.end()) return;
  BodyProxy& b = *it->second;
  r.velocity_ = FromBt(b.body->getLinearVelocity());
  r.angularVelocity_ = FromBt(b.body->getAngularVelocity());
  // A constraint refers to the Bullet bodies it joins, so it must go before either of them. The
  // joint itself stays registered, and CreateConstraints can build it again.
  for (JointProxy* j : jointOrder)
    if (j->a == &b || j->b == &b) DropConstraint(*j);
  // Loops over a copy, since Detach erases from `b.children`. The colliders stay registered, just
  // without a body.
  for (ColliderProxy* child : std::vector(b.children)) Detach(*child);
  RemoveFromWorld(b);
  bodyOrder.erase(std::find(bodyOrder.begin(), bodyOrder.end(), &b));
  r.proxy_ = nullptr;
  r.world_ = nullptr;
  bodies.erase(it);
  dirty = true;
}

void PhysicsWorldImpl::AddJoint(CharacterJoint& j) {
  if (joints.count(&j)) return;
  auto proxy = std::make_unique<JointProxy>();
  proxy->joint = &j;
  proxy->depth = DepthOf(j.gameObject());
  j.proxy_ = proxy.get();
  jointOrder.push_back(proxy.get());
  // ProjectJoints walks this list and needs parents before children. Stable, so joints of equal
  // depth keep the order they were added in: a new joint of depth 2 joining depths 1, 2, 3 lands
  // after the old 2.
  std::stable_sort(jointOrder.begin(), jointOrder.end(),
                   [](const JointProxy* a, const JointProxy* b) { return a->depth < b->depth; });
  joints.emplace(&j, std::move(proxy));
  dirty = true;
}

void PhysicsWorldImpl::RemoveJoint(CharacterJoint& j) {
  const auto it = joints.find(&j);
  if (it == joints.end()) return;
  DropConstraint(*it->second);
  jointOrder.erase(std::find(jointOrder.begin(), jointOrder.end(), it->second.get()));
  j.proxy_ = nullptr;
  j.world_ = nullptr;
  joints.erase(it);
}

// Joints go before bodies, so no constraint outlives what it joins. Each loop runs over a copy
// because the Remove methods erase from the list itself.
void PhysicsWorldImpl::Clear() {
  for (JointProxy* j : std::vector(jointOrder)) RemoveJoint(*j->joint);
  for (ColliderProxy* p : std::vector(colliderOrder)) RemoveCollider(*p->collider);
  for (BodyProxy* b : std::vector(bodyOrder)) RemoveBody(*b->rigidbody);
  ignored.clear();
  events.clear();
}

// Takes a collider's shape out of its body's compound.
void PhysicsWorldImpl::Detach(ColliderProxy& p) {
  if (!p.body) return;
  BodyProxy& b = *p.body;
  // ColliderOf takes a compound child index as a position in `children`. With B erased from {A, B,
  // C}, C moves from 2 to 1, so the compound has to be rebuilt to match.
  b.children.erase(std::find(b.children.begin(), b.children.end(), &p));
  p.body = nullptr;
  b.needsRebuild = true;
  // The compound must not point at a shape about to go; rebuild it now.
  RebuildCompound(b);
}

// Both lists hold plain pointers that would dangle. Forgetting `inside` also means that a collider
// which is added again while still touching counts as entering anew.
void PhysicsWorldImpl::ForgetInTriggers(Collider& c) {
  for (ColliderProxy* t : colliderOrder) {
    std::erase(t->inside, &c);
    std::erase_if(t->staticTouches, [&c](const ColliderProxy::StaticTouch& s) { return s.other->collider == &c; });
  }
}

btCollisionObject* PhysicsWorldImpl::ObjectOf(const ColliderProxy& p) const {
  if (p.body) return p.body->body.get();
  return p.object.get();
}

void PhysicsWorldImpl::AddToWorld(ColliderProxy& p) {
  // Built triggers stay out of the world; DetectTriggers runs a contact test for them instead.
  if (p.inWorld || !p.object || p.builtTrigger) return;
  world->addCollisionObject(p.object.get());
  // As Bullet does for static rigid bodies: a static object sleeps, so its box is not
  // worked out again every step (it is when we place it) and its pairs with sleeping
  // bodies wait until they wake.
  p.object->setActivationState(ISLAND_SLEEPING);
  p.inWorld = true;
}

void PhysicsWorldImpl::RemoveFromWorld(ColliderProxy& p) {
  if (!p.inWorld) return;
  world->removeCollisionObject(p.object.get());
  p.inWorld = false;
}

void PhysicsWorldImpl::AddToWorld(BodyProxy& b) {
  if (b.inWorld) return;
  world->addRigidBody(b.body.get());
  b.inWorld = true;
}

void PhysicsWorldImpl::RemoveFromWorld(BodyProxy& b) {
  if (!b.inWorld) return;
  world->removeRigidBody(b.body.get());
  b.inWorld = false;
}

void PhysicsWorldImpl::DropContacts(btCollisionObject* object) {
  if (!object) return;
  object->activate();  // a resting body must notice it lost its support
  // Without a broadphase handle the object has no pairs to clean.
  if (object->getBroadphaseHandle())
    world->getPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(), dispatcher.get());
}

Collider* PhysicsWorldImpl::ColliderOf(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  switch (static_cast<ProxyKind>(object->getUserIndex())) {
    case ProxyKind::Collider:
      return static_cast<const ColliderProxy*>(object->getUserPointer())->collider;
    case ProxyKind::Body: {
      const auto* b = static_cast<const BodyProxy*>(object->getUserPointer());
      // Callers pass -1 when Bullet names no child. With two children, 0 and 1 find a collider,
      // while -1 and 2 give null.
      if (childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) return nullptr;
      return b->children[static_cast<size_t>(childIndex)]->collider;
    }
  }
  return nullptr;
}

int PhysicsWorldImpl::LayerOf(const btCollisionObject* object) const {
  switch (static_cast<ProxyKind>(object->getUserIndex())) {
    case ProxyKind::Collider:
      return static_cast<const ColliderProxy*>(object->getUserPointer())->layer;
    case ProxyKind::Body:
      return static_cast<const BodyProxy*>(object->getUserPointer())->layer;
  }
  return 0;
}

bool PhysicsWorldImpl::IsIgnored(const Collider* a, const Collider* b) const {
  return !ignored.empty() && ignored.count(PairKey(a, b)) > 0;
}

namespace {
// The colliders a Bullet object stands for.
// Calls `visit` with each collider behind a Bullet object; false when it has none.
template <class F> bool ForEachColliderOf(const btCollisionObject* object, F&& visit) {
  // Any kind other than Collider is read as a body, so the object must carry one of the two kinds.
  if (static_cast<ProxyKind>(object->getUserIndex()) == ProxyKind::Collider) {
    visit(static_cast<const ColliderProxy*>(object->getUserPointer())->collider);
    return true;
  }
  const auto& children = static_cast<const BodyProxy*>(object->getUserPointer())->children;
  for (const ColliderProxy* child : children) visit(child->collider);
  return !children.empty();
}
}  // namespace

bool PhysicsWorldImpl::ObjectsMeet(const btCollisionObject* a, const btCollisionObject* b) const {
  if (!ProjectSettings::Get().LayersCollide(LayerOf(a), LayerOf(b))) return false;
  if (ignored.empty()) return true;
  // A body's contacts are one pair in Bullet: it stops only when every collider of it is
  // ignored against every collider of the other (the usual case is one collider each).
  bool meet = false;
  const bool anyLeft = ForEachColliderOf(a, [&](const Collider* l) {
    ForEachColliderOf(b, [&](const Collider* r) { meet = meet || !IsIgnored(l, r); });
  });
  if (meet) return true;
  // Counted separately because the inner visit's result is dropped above, and it does not run at
  // all when `a` has no colliders.
  bool anyRight = false;
  ForEachColliderOf(b, [&anyRight](const Collider*) { anyRight = true; });
  // An object without colliders has no pair that could be ignored, so the layer test alone decides
  // and they meet.
  return !anyLeft || !anyRight;
}

// Not symmetric: `other` must be solid, so two triggers do not notice each other.
bool PhysicsWorldImpl::MayMeet(const Collider& trigger, const Collider& other) const {
  if (&trigger == &other || other.isTrigger) return false;
  if (&trigger.gameObject() == &other.gameObject()) return false;
  const Rigidbody* body = trigger.attachedRigidbody();
  // The null test matters: two colliders without a body would otherwise compare equal and count as
  // parts of one body.
  if (body && body == other.attachedRigidbody()) return false;
  const ProjectSettings& settings = ProjectSettings::Get();
  if (!settings.LayersCollide(trigger.gameObject().layer(), other.gameObject().layer())) return false;
  return !IsIgnored(&trigger, &other);
}

}  // namespace platform
