/*
 * Builds the Bullet world with its filters and puts the engine's physics interface over it. Calls
 * from the engine and from components go through PhysicsWorld to the PhysicsWorldImpl it owns,
 * whose ordered lists of colliders and bodies are what a sync walks. Whether two objects may touch
 * is decided by ObjectsMeet, asked once when the broadphase finds a pair and again when the
 * dispatcher handles it. Setting the dirty flag defers rebinding to the next sync, while gravity
 * and ignored pairs are applied to Bullet at once.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/PhysicsInternal.h"

namespace platform {
namespace {

constexpr float kGravity = -9.81f;

// New pairs in the broadphase: layers and ignored pairs decide, and two things that do
// not move never meet (static colliders, kinematic bodies).
class LayerFilter : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(const PhysicsWorldImpl& impl) : impl_(impl) {}
  // With this callback set, Bullet skips its own group and mask test, so the answer here is the
  // whole broadphase filter.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!a || !b) return false;
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    return impl_.ObjectsMeet(a, b);
  }

 private:
  const PhysicsWorldImpl& impl_;
};

// Existing pairs are asked again every step, so a layer change (a soldier turned corpse)
// or a new ignored pair acts at once.
class FilteringDispatcher : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* configuration, const PhysicsWorldImpl& impl)
      : btCollisionDispatcher(configuration), impl_(impl) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    // Bullet's test goes first: it turns away pairs in which neither object is active, which
    // spares them the layer lookup.
    return btCollisionDispatcher::needsCollision(a, b) && impl_.ObjectsMeet(a, b);
  }

 private:
  const PhysicsWorldImpl& impl_;
};

}  // namespace

// A root object has depth 0, its grandchild 2. Rebind sorts bodies by this, so a parent's body is
// handled before those below it.
int DepthOf(const GameObject& object) {
  int depth = 0;
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) ++depth;
  return depth;
}

// These sizes bound what is allocated up front, not how many contacts can exist: when a pool is
// full, Bullet falls back on the heap.
btDefaultCollisionConstructionInfo CollisionPools() {
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 512;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return pools;
}

// The Bullet world keeps plain pointers to the dispatcher, broadphase, solver and configuration,
// so they must be built before it and outlive it. The same goes for the filter, which the pair
// cache does not own.
PhysicsWorldImpl::PhysicsWorldImpl()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>(CollisionPools())),
      dispatcher(std::make_unique<FilteringDispatcher>(configuration.get(), *this)),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      filter(std::make_unique<LayerFilter>(*this)),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get())) {
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
  world->setGravity(btVector3(0.f, kGravity, 0.f));
  // Boxes of things that did not move stay as they are; every move we make updates its own.
  world->setForceUpdateAllAabbs(false);
}

PhysicsWorldImpl::~PhysicsWorldImpl() { Clear(); }

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>()) {}

// Clear runs here and again in the destructor of PhysicsWorldImpl, so it must cope with a world
// that is already empty.
PhysicsWorld::~PhysicsWorld() { impl_->Clear(); }

PhysicsWorld* PhysicsWorld::For(const Component& component) {
  if (Engine* engine = component.scene().engine()) return &engine->GetSystem<PhysicsWorld>();
  return Current();
}

PhysicsWorld* PhysicsWorld::Current() {
  return Engine::HasCurrent() ? &Engine::Current().GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep() {
  impl_->Step(Time::fixedDeltaTime());
  if (PhysicsQueryLog* log = queryLog()) log->Stepped(impl_->lastSubsteps);
}

// The scene argument is ignored: unloading any scene empties the whole world.
void PhysicsWorld::SceneUnloading(Scene&) { impl_->Clear(); }

Vector3 PhysicsWorld::gravity() const { return FromBt(impl_->world->getGravity()); }

// Bullet copies the new gravity into its active bodies, so each body's own settings are applied
// again afterwards; the order matters.
void PhysicsWorld::SetGravity(const Vector3& gravity) {
  impl_->world->setGravity(ToBt(gravity));
  for (BodyProxy* b : impl_->bodyOrder) impl_->ApplyBodySettings(*b);
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

void PhysicsWorld::Add(Collider& collider) { impl_->AddCollider(collider); }
void PhysicsWorld::Remove(Collider& collider) { impl_->RemoveCollider(collider); }
void PhysicsWorld::Add(Rigidbody& body) { impl_->AddBody(body); }
void PhysicsWorld::Remove(Rigidbody& body) { impl_->RemoveBody(body); }
void PhysicsWorld::Add(CharacterJoint& joint) { impl_->AddJoint(joint); }
void PhysicsWorld::Remove(CharacterJoint& joint) { impl_->RemoveJoint(joint); }
// Several calls before a sync cost a single Rebind, which clears the flag.
void PhysicsWorld::MarkDirty() { impl_->dirty = true; }

// Syncs first, so this const call can change the Bullet world. A collider in a body has no
// collision object of its own and is counted through its body, a trigger through builtTrigger.
int PhysicsWorld::colliderCount() const {
  impl_->Sync();
  int count = 0;
  for (const ColliderProxy* p : impl_->colliderOrder)
    if (p->inWorld || p->body || p->builtTrigger) ++count;
  return count;
}

// Counts registered bodies without syncing.
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodyOrder.size()); }

// Contacts are dropped by object rather than by pair, hence for both colliders. One without a
// proxy has none to drop, and only its key is recorded.
void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  const auto key = PairKey(&a, &b);
  if (ignore) {
    impl_->ignored.insert(key);
  } else {
    impl_->ignored.erase(key);
  }
  // Bullet keeps the pair's contacts until told; drop them so the change acts at once.
  for (Collider* c : {&a, &b})
    if (c->proxy_) impl_->DropContacts(impl_->ObjectOf(*c->proxy_));
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const { return impl_->IsIgnored(&a, &b); }

}  // namespace platform
