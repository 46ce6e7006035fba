// One physics step: sync, simulate, hold ragdolls together, write back, raise triggers.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/physics/PhysicsInternal.h"
#include "platform/resources/ProjectSettings.h"

namespace platform {
namespace {

// The colliders a trigger touches, from Bullet's contact test of the trigger's shape.
// Nothing on a layer the trigger's layer never meets is tested at all (a soldier's knife
// reach meets only the player's layer, not the soldier's own animated bones), and static
// colliders whose last answer still holds (neither side moved) are not tested again:
// their answer is taken as it was.
class TouchCollector : public btCollisionWorld::ContactResultCallback {
 public:
  TouchCollector(const PhysicsWorldImpl& impl, ColliderProxy& trigger, std::vector<Collider*>& found,
                 std::vector<ColliderProxy::StaticTouch>& statics)
      : impl_(impl),
        trigger_(trigger),
        self_(*trigger.object),
        unmoved_(trigger.placed == trigger.staticTouchesPlaced),
        meets_(MaskOf(trigger.layer)),
        found_(found),
        statics_(statics) {
    found_.clear();
    statics_.clear();
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == &self_ || !OnLayerMet(object)) return false;
    const ColliderProxy* other = StaticProxy(object);
    if (!other) return true;
    if (unmoved_)
      for (const ColliderProxy::StaticTouch& s : trigger_.staticTouches)
        if (s.other == other && s.otherPlaced == other->placed) {
          statics_.push_back(s);
          if (s.touching) Add(other->collider);
          return false;
        }
    statics_.push_back({other, other->placed, false});
    return true;
  }

  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    const bool aIsSelf = a->getCollisionObject() == &self_;
    const btCollisionObjectWrapper* other = aIsSelf ? b : a;
    if (const ColliderProxy* s = StaticProxy(other->getCollisionObject()))
      for (ColliderProxy::StaticTouch& t : statics_)
        if (t.other == s) t.touching = true;
    const int index = std::max(aIsSelf ? indexB : indexA, other->m_index);
    if (Collider* c = impl_.ColliderOf(other->getCollisionObject(), index)) Add(c);
    return 0.f;
  }

 private:
  // The layers a trigger on `layer` meets, as a bit mask (none for a layer out of range).
  static unsigned MaskOf(int layer) {
    if (layer < 0 || layer >= ProjectSettings::kLayerCount) return 0u;
    return static_cast<unsigned>(ProjectSettings::Get().CollisionMask(layer));
  }
  bool Meets(const Collider& c) const {
    const int layer = c.gameObject().layer();
    return layer >= 0 && layer < ProjectSettings::kLayerCount && ((meets_ >> static_cast<unsigned>(layer)) & 1u) != 0;
  }
  // Whether any collider behind a Bullet object is on a layer the trigger meets: the same
  // layer test the entering collider passes later, asked before Bullet does the work.
  bool OnLayerMet(const btCollisionObject* object) const {
    if (const ColliderProxy* s = StaticProxy(object)) return Meets(*s->collider);
    if (object->getUserIndex() != static_cast<int>(ProxyKind::Body)) return true;
    const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
    for (const ColliderProxy* child : body->children)
      if (Meets(*child->collider)) return true;
    return false;
  }
  static const ColliderProxy* StaticProxy(const btCollisionObject* object) {
    if (object->getUserIndex() != static_cast<int>(ProxyKind::Collider)) return nullptr;
    return static_cast<const ColliderProxy*>(object->getUserPointer());
  }
  void Add(Collider* c) const {
    if (std::find(found_.begin(), found_.end(), c) == found_.end()) found_.push_back(c);
  }

  const PhysicsWorldImpl& impl_;
  const ColliderProxy& trigger_;
  const btCollisionObject& self_;
  const bool unmoved_;
  const unsigned meets_;
  std::vector<Collider*>& found_;
  std::vector<ColliderProxy::StaticTouch>& statics_;
};

// The first thing a fast body's swept sphere meets that the body may touch.
class SweepHit : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepHit(const PhysicsWorldImpl& impl, const btCollisionObject& self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), impl_(impl), self_(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return other != &self_ && other->hasContactResponse() && impl_.ObjectsMeet(&self_, other);
  }

 private:
  const PhysicsWorldImpl& impl_;
  const btCollisionObject& self_;
};

// Calls OnTriggerEnter(argument) on every component of `object`.
void Deliver(GameObject& object, Collider& argument) {
  const auto components = object.components();  // callbacks may add or remove components
  for (const auto& c : components) ComponentCalls::TriggerEnter(*c, argument);
}

// Bit for bit (0 and -0 differ, as they would in the transform).
bool SameTransform(const btTransform& a, const btTransform& b) {
  // memcmp rather than std::bit_cast: the browser build's library has no bit_cast yet.
  const auto identical = [](btScalar x, btScalar y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  bool same = true;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) same &= identical(a.getBasis()[row][column], b.getBasis()[row][column]);
  for (int axis = 0; axis < 3; ++axis) same &= identical(a.getOrigin()[axis], b.getOrigin()[axis]);
  return same;
}

GameObject* BodyObject(const Collider& c) {
  Rigidbody* body = c.attachedRigidbody();
  return body && &body->gameObject() != &c.gameObject() ? &body->gameObject() : nullptr;
}

}  // namespace

void PhysicsWorldImpl::Step(float seconds) {
  Sync();
  std::vector<std::pair<BodyProxy*, btVector3>>& fast = fastScratch;
  fast.clear();
  for (BodyProxy* b : bodyOrder)
    if (b->inWorld && !b->kinematic && b->body->getCcdMotionThreshold() > 0.f)
      fast.emplace_back(b, b->body->getWorldTransform().getOrigin());
  if (seconds > 0.f) {
    // A live ragdoll landing hard tears through its joint limits in 0.02 s steps; in
    // quarter steps it holds them. Four divides the step exactly, so no time is left over.
    constexpr int kRagdollSubsteps = 4;
    const int substeps = RagdollLive() ? kRagdollSubsteps : 1;
    lastSubsteps = substeps;
    world->stepSimulation(seconds, substeps, seconds / static_cast<float>(substeps));
  }
  for (const auto& [b, from] : fast) SweepFastBody(*b, from);
  ProjectJoints();
  WriteBack();
  DetectTriggers();
  RaiseTriggers();
}

// Bullet sweeps only convex bodies and ours are compounds, so the continuous modes are
// done here the way Bullet does them: a sphere inside the body swept along the step's
// motion stops the body where it first meets something.
void PhysicsWorldImpl::SweepFastBody(BodyProxy& b, const btVector3& from) {
  btRigidBody& body = *b.body;
  const btVector3 to = body.getWorldTransform().getOrigin();
  const float threshold = body.getCcdMotionThreshold();
  if ((to - from).length2() <= threshold * threshold) return;
  const btSphereShape sphere(body.getCcdSweptSphereRadius());
  const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
  SweepHit hit(*this, body, from, to);
  world->convexSweepTest(&sphere, start, end, hit);
  if (!hit.hasHit()) return;
  btTransform stopped = body.getWorldTransform();
  stopped.setOrigin(from.lerp(to, hit.m_closestHitFraction));
  body.setWorldTransform(stopped);
  body.setInterpolationWorldTransform(stopped);
  world->updateSingleAabb(&body);
}

// Dynamic bodies move their objects, parents first so a child body lands where it is.
void PhysicsWorldImpl::WriteBack() {
  for (BodyProxy* b : bodyOrder) {
    Rigidbody& r = *b->rigidbody;
    const bool moved = r.hasMovePosition_ || r.hasMoveRotation_;
    r.hasMovePosition_ = r.hasMoveRotation_ = false;
    if (!b->inWorld || (b->kinematic && !moved)) continue;
    Transform& t = r.transform();
    const btTransform& pose = b->body->getWorldTransform();
    // Written from this very pose with nothing set since: writing it again gives the
    // same values, so the transform (and all below it) is left as it is.
    if (t.worldVersion() == b->writtenVersion && b->pose.valid && SameTransform(pose, b->written)) continue;
    t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    b->pose.Set(t.position(), t.rotation());
    b->written = pose;
    b->writtenVersion = b->poseVersion = t.worldVersion();
  }
}

void PhysicsWorldImpl::DetectTriggers() {
  for (ColliderProxy* p : colliderOrder) {
    if (!p->builtTrigger || !p->object) continue;
    PlaceStandalone(*p, false);  // it may ride on a body that just moved
    p->layer = p->collider->gameObject().layer();
    TouchCollector touching(*this, *p, touchScratch, staticScratch);
    world->contactTest(p->object.get(), touching);
    std::swap(p->staticTouches, staticScratch);
    p->staticTouchesPlaced = p->placed;
    insideScratch.clear();
    for (Collider* other : touchScratch) {
      if (!MayMeet(*p->collider, *other)) continue;
      insideScratch.push_back(other);
      if (std::find(p->inside.begin(), p->inside.end(), other) == p->inside.end())
        events.push_back({Ref<Collider>(p->collider), Ref<Collider>(other)});
    }
    std::swap(p->inside, insideScratch);
  }
}

// Both sides hear of it: the trigger's object (and its body's) with the entering
// collider, the entering collider's object (and its body's) with the trigger.
void PhysicsWorldImpl::RaiseTriggers() {
  const std::vector<TriggerEvent> raised = std::move(events);
  events.clear();
  for (const TriggerEvent& e : raised) {
    Collider* trigger = e.trigger.get();
    Collider* other = e.other.get();
    if (!trigger || !other || !trigger->isLive() || !other->isLive()) continue;
    Deliver(trigger->gameObject(), *other);
    if (GameObject* body = BodyObject(*trigger)) Deliver(*body, *other);
    // The colliders stay valid to the end of the frame even if a callback switched one off.
    Deliver(other->gameObject(), *trigger);
    if (GameObject* body = BodyObject(*other)) Deliver(*body, *trigger);
  }
}

}  // namespace platform
