/*
 * Copies the game's physics world into a separate Bullet world and times that world doing recorded
 * work. The constructor takes the snapshot in order: static objects and triggers, then bodies,
 * then the joints that link those bodies, and last a first contact test for each trigger. Replay
 * walks the recorded frames, doing a frame's steps before its rays and its rays before its
 * overlaps, and the results feed one running sum so the work has a visible effect. A hash taken at
 * the copy lets Mirrors tell whether the game's world has since changed in make-up.
 */
#include "BareBullet.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "platform/physics/PhysicsInternal.h"
#include "platform/resources/ProjectSettings.h"

namespace bench {
namespace {

using platform::ToBt;

// Counts contacts; the game's answer is a list of colliders, the floor's a number.
struct TouchCount : btCollisionWorld::ContactResultCallback {
  explicit TouchCount(const btCollisionObject* self, bool movingOnly) : self(self), movingOnly(movingOnly) {}
  // A trigger's layer as its group and mask: Bullet's own test leaves out layers it never meets.
  TouchCount(const btCollisionObject* self, int layer, bool movingOnly) : TouchCount(self, movingOnly) {
    m_collisionFilterGroup = platform::LayerBit(layer);
    m_collisionFilterMask = platform::ProjectSettings::Get().CollisionMask(layer);
  }
  // Bullet asks this for each object whose bounds overlap, before the costly shape test, so
  // whatever is refused here costs almost nothing. Kinematic objects are not static to Bullet and
  // still pass the moving-only test.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == self) return false;
    // A trigger that did not move meets the static world as it did last time.
    if (movingOnly && other->isStaticObject()) return false;
    return ContactResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*, int,
                           int) override {
    // Counts contact points, not objects: a box resting on another can add several.
    ++count;
    return 0.f;
  }
  const btCollisionObject* self;
  bool movingOnly;
  int count = 0;
};

// A copy the bare world owns: the game drops and rebuilds shapes as things come and go
// (an action step's trigger, a soldier's body turning ragdoll). The terrain and meshes do
// not change within a level and are shared.
btCollisionShape* CopyOf(const btCollisionShape* shape, std::vector<std::unique_ptr<btCollisionShape>>& owned) {
  // Set by each case that makes a copy. The default case returns early, so a shared shape never
  // reaches the owned list.
  btCollisionShape* copy = nullptr;
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const auto* box = static_cast<const btBoxShape*>(shape);
      // Bullet's box takes half extents with the margin included and subtracts it itself, and
      // setMargin keeps the outer size, so the box does not grow or shrink by its margin.
      auto made = std::make_unique<btBoxShape>(box->getHalfExtentsWithMargin());
      made->setMargin(box->getMargin());
      copy = made.release();
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE:
      copy = new btSphereShape(static_cast<const btSphereShape*>(shape)->getRadius());
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      // Bullet's capsule height is the distance between the two cap centres. With radius 0.3 and
      // half height 0.5 the height is 1, and the whole capsule is 1.6 long.
      const float radius = capsule->getRadius(), height = 2.f * capsule->getHalfHeight();
      if (capsule->getUpAxis() == 0) copy = new btCapsuleShapeX(radius, height);
      else if (capsule->getUpAxis() == 2) copy = new btCapsuleShapeZ(radius, height);
      else copy = new btCapsuleShape(radius, height);
      break;
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      auto* made = new btCompoundShape(true, compound->getNumChildShapes());
      // A Bullet compound does not delete its children, so each copied child gets its own entry in
      // owned, placed there before the compound's.
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        made->addChildShape(compound->getChildTransform(i), CopyOf(compound->getChildShape(i), owned));
      copy = made;
      break;
    }
    default:
      // Shared with the game and not added to owned, so the game's shape must outlive this world.
      // The cast is needed because Bullet's objects take non-const shapes.
      return const_cast<btCollisionShape*>(shape);
  }
  copy->setLocalScaling(shape->getLocalScaling());
  owned.emplace_back(copy);
  return copy;
}

// Bullet's group and mask test, and no pairs between things that are both moved by hand
// or not at all (kinematic bones against the terrain), as any Bullet program should.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    // Both sides must accept. With group 1 and mask 2 against group 2 and mask 4, the first
    // accepts the second but not the other way round, so no pair is made.
    return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) && (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
  }
};

// Bullet stores a zero inverse for an axis that cannot turn, so zero maps to zero and not to
// infinity: (0.5, 0, 4) becomes (2, 0, 0.25).
btVector3 InverseOf(const btVector3& v) {
  return {v.x() ? 1.f / v.x() : 0.f, v.y() ? 1.f / v.y() : 0.f, v.z() ? 1.f / v.z() : 0.f};
}

}  // namespace

// Member order matters. The world points at the four members above it, so it is built after them
// and destroyed before them; shapes come before the objects that use them, so they go later.
struct BareBullet::Impl {
  btDefaultCollisionConfiguration configuration{platform::CollisionPools()};  // the game's pools
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btCollisionObject>> triggers;
  std::vector<int> triggerLayers;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btConeTwistConstraint>> joints;  // the ragdolls' joints
  std::vector<int> staticTouches;  // per trigger, what it touched of the static world at the start

  // The objects are declared after the world and so die before it; they are taken out here so the
  // world is not left with dangling pointers. Joints go first because they refer to bodies.
  // Triggers were never added, so they need no removal.
  ~Impl() {
    for (auto& j : joints) world.removeConstraint(j.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& s : statics) world.removeCollisionObject(s.get());
  }

  void Step(int substeps) {
    // Splits one fixed step into equal parts: a step of 0.02 with 2 substeps runs as two of 0.01.
    const float part = platform::Time::kFixedDeltaTime / static_cast<float>(substeps);
    world.stepSimulation(platform::Time::kFixedDeltaTime, substeps, part);
    for (size_t i = 0; i < triggers.size(); ++i) {
      TouchCount touching(triggers[i].get(), triggerLayers[i], true);
      world.contactTest(triggers[i].get(), touching);
      benchmark_sink += touching.count + staticTouches[i];
    }
  }

  // Rays stop where they leave the box of the world's objects.
  bool Clip(const btVector3& from, btVector3& to) const {
    btVector3 low, high;
    broadphase.getBroadphaseAabb(low, high);
    low -= btVector3(1.f, 1.f, 1.f);
    high += btVector3(1.f, 1.f, 1.f);
    const btVector3 d = to - from;
    // The part of the ray inside the box, as fractions of d. Each axis narrows it, and once enter
    // passes leave the ray misses the box.
    float enter = 0.f, leave = 1.f;
    for (int a = 0; a < 3; ++a) {
      // The ray runs parallel to this pair of faces: dividing would blow up, and it is either
      // between them all the way or never.
      if (std::abs(d[a]) < 1e-12f) {
        if (from[a] < low[a] || from[a] > high[a]) return false;
        continue;
      }
      float n = (low[a] - from[a]) / d[a], f = (high[a] - from[a]) / d[a];
      // A ray going down an axis meets the high face first.
      if (n > f) std::swap(n, f);
      enter = std::max(enter, n);
      leave = std::min(leave, f);
      if (enter > leave) return false;
    }
    // Only the far end moves. A ray from y 10 straight down 30 units, with the widened box's floor
    // at y -2, leaves at 12 / 30 = 0.4 and now ends at y -2.
    to = from + d * leave;
    return true;
  }

  void Cast(const QueryRecorder::RayAsked& r) {
    const float length = std::sqrt(r.direction.x * r.direction.x + r.direction.y * r.direction.y + r.direction.z * r.direction.z);
    // The negated comparisons also turn away NaN, which a plain less-than test would let through.
    if (!(length > 1e-8f) || !(r.maxDistance > 0.f)) return;
    const btVector3 from = ToBt(r.origin);
    // The direction is normalised so maxDistance is a length in world units. The cap gives an
    // unlimited ray a finite end; infinity times a zero component would be NaN.
    btVector3 to = from + ToBt(r.direction / length) * std::min(r.maxDistance, 1e5f);
    if (!Clip(from, to)) return;
    if (r.all) {
      btCollisionWorld::AllHitsRayResultCallback hits(from, to);
      hits.m_collisionFilterMask = r.layerMask;
      hits.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
      world.rayTest(from, to, hits);
      benchmark_sink += hits.m_collisionObjects.size();
    } else {
      btCollisionWorld::ClosestRayResultCallback hit(from, to);
      hit.m_collisionFilterMask = r.layerMask;
      hit.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
      world.rayTest(from, to, hit);
      benchmark_sink += hit.hasHit() ? 1 : 0;
    }
  }

  void Overlap(const QueryRecorder::OverlapAsked& o) {
    // A zero or negative radius becomes a tiny sphere, so the query still runs as a point-like
    // test.
    btSphereShape sphere(std::max(o.radius, 1e-4f));
    // The probe is not added to the world; contactTest only needs its shape and transform, both of
    // which live until this call returns.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(o.center)));
    TouchCount touching(&probe, false);
    touching.m_collisionFilterMask = o.layerMask;
    world.contactTest(&probe, touching);
    benchmark_sink += touching.count;
  }

  long long benchmark_sink = 0;
};

namespace {

// What the bare world copies of the game's, folded into one number.
size_t Signature(const platform::PhysicsWorldImpl& source) {
  // Starts from the collider count and mixes in one value per entry, so order matters too. Poses,
  // velocities and shapes are left out, so ordinary movement does not change the result.
  size_t h = source.colliderOrder.size() * 1000003u;
  const auto mix = [&h](size_t v) { h = (h ^ v) * 1099511628211u; };
  for (const platform::ColliderProxy* p : source.colliderOrder) mix(p->body ? 1u : p->inWorld ? 2u : 3u);
  for (const platform::BodyProxy* b : source.bodyOrder)
    mix((b->inWorld ? 1u : 0u) | (b->kinematic ? 2u : 0u) | static_cast<size_t>(b->layer) << 2);
  return h;
}

}  // namespace

BareBullet::BareBullet(platform::PhysicsWorld& game) : impl_(std::make_unique<Impl>()) {
  platform::PhysicsWorldImpl& source = game.impl();
  // Comes first, so the signature and the copies below describe the same state.
  source.Sync();
  mirrored_ = Signature(source);
  Impl& bare = *impl_;
  bare.world.setGravity(source.world->getGravity());
  // Which layers meet is Bullet's own group and mask test, from the collision matrix.
  const auto& settings = platform::ProjectSettings::Get();
  // Set before anything is added, because Bullet makes pairs as objects enter. The pair cache
  // keeps only the pointer, so the filter lives in Impl.
  bare.world.getPairCache()->setOverlapFilterCallback(&bare.filter);
  for (const platform::ColliderProxy* p : source.colliderOrder) {
    // Colliders that belong to a body are skipped; their shape comes along with the body's in the
    // next loop.
    if (!p->object || p->body) continue;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(CopyOf(p->object->getCollisionShape(), bare.shapes));
    object->setWorldTransform(p->object->getWorldTransform());
    // Triggers stay out of the bare world, so rays and steps do not meet them; Step tests each by
    // hand. Their layers go in a parallel list with the same index.
    if (p->builtTrigger) {
      bare.triggers.push_back(std::move(object));
      bare.triggerLayers.push_back(p->collider->gameObject().layer());
      continue;
    }
    if (!p->inWorld) continue;
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    bare.world.addCollisionObject(object.get(), platform::LayerBit(p->layer), settings.CollisionMask(p->layer));
    bare.statics.push_back(std::move(object));
  }
  // Leads from a game body to its copy, so the joints below can be tied to the right pair.
  std::unordered_map<const platform::BodyProxy*, btRigidBody*> copied;
  for (const platform::BodyProxy* b : source.bodyOrder) {
    if (!b->inWorld) continue;
    const btRigidBody& from = *b->body;
    // Bullet keeps the inverse, where zero stands for a body that forces cannot move; a mass of
    // zero gives that back. An inverse of 0.5 becomes mass 2.
    const float mass = from.getInvMass() > 0.f ? 1.f / from.getInvMass() : 0.f;
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, CopyOf(from.getCollisionShape(), bare.shapes),
                                                  InverseOf(from.getInvInertiaDiagLocal()));
    auto body = std::make_unique<btRigidBody>(info);
    body->setWorldTransform(from.getWorldTransform());
    // Before adding, since the kinematic and static flags decide how the world and the pair filter
    // treat the body.
    body->setCollisionFlags(from.getCollisionFlags());
    body->setDamping(from.getLinearDamping(), from.getAngularDamping());
    body->setLinearFactor(from.getLinearFactor());
    body->setAngularFactor(from.getAngularFactor());
    bare.world.addRigidBody(body.get(), platform::LayerBit(b->layer), settings.CollisionMask(b->layer));
    // After adding: the world gives every body its gravity, and some of the game's have none.
    body->setFlags(from.getFlags());
    body->setGravity(from.getGravity());
    body->setSleepingThresholds(from.getLinearSleepingThreshold(), from.getAngularSleepingThreshold());
    body->setCcdMotionThreshold(from.getCcdMotionThreshold());
    body->setCcdSweptSphereRadius(from.getCcdSweptSphereRadius());
    body->setLinearVelocity(from.getLinearVelocity());
    body->setAngularVelocity(from.getAngularVelocity());
    // A body asleep in the game starts asleep here, so it costs the replay as little as it did
    // there.
    body->setActivationState(from.getActivationState());
    body->setDeactivationTime(from.getDeactivationTime());
    copied[b] = body.get();
    bare.bodies.push_back(std::move(body));
  }
  // The ragdolls hold together as the game's do, and their jointed bones do not collide.
  for (const platform::JointProxy* j : source.jointOrder) {
    // A joint is copied only if its bodies were. Without a second body it ties the first one to
    // the world, which takes Bullet's one-body constructor below.
    if (!j->constraint || !copied.count(j->a) || (j->b && !copied.count(j->b))) continue;
    const btConeTwistConstraint& from = *j->constraint;
    auto joint = j->b ? std::make_unique<btConeTwistConstraint>(*copied[j->a], *copied[j->b], from.getAFrame(), from.getBFrame())
                      : std::make_unique<btConeTwistConstraint>(*copied[j->a], from.getAFrame());
    joint->setLimit(from.getSwingSpan1(), from.getSwingSpan2(), from.getTwistSpan());
    bare.world.addConstraint(joint.get(), true);
    bare.joints.push_back(std::move(joint));
  }
  // Each trigger meets the static world once; after that only what moves.
  for (size_t i = 0; i < bare.triggers.size(); ++i) {
    TouchCount touching(bare.triggers[i].get(), bare.triggerLayers[i], false);
    bare.world.contactTest(bare.triggers[i].get(), touching);
    // Pushed in trigger order, because Step looks up entry i for trigger i.
    bare.staticTouches.push_back(touching.count);
  }
}

BareBullet::~BareBullet() = default;

double BareBullet::Replay(const QueryRecorder& work, size_t begin, size_t end) {
  const auto start = std::chrono::steady_clock::now();
  // The recorded ends are running totals, so a range starts where the frame before it ended. With
  // ray ends 4 and 9, replaying only frame 1 casts rays 4 to 8.
  size_t ray = begin ? work.frames[begin - 1].raysEnd : 0, overlap = begin ? work.frames[begin - 1].overlapsEnd : 0;
  for (size_t f = begin; f < end; ++f) {
    const QueryRecorder::Frame& frame = work.frames[f];
    // The recording holds a frame's total, so this is the average per step, rounded down and at
    // least 1: 6 substeps over 3 steps gives 2.
    const int substeps = frame.steps > 0 ? std::max(1, frame.substeps / frame.steps) : 1;
    // The bodies move on and are not put back, so a later call continues from where this one
    // stopped; replay ranges in recorded order.
    for (int s = 0; s < frame.steps; ++s) impl_->Step(substeps);
    for (; ray < frame.raysEnd; ++ray) impl_->Cast(work.rays[ray]);
    for (; overlap < frame.overlapsEnd; ++overlap) impl_->Overlap(work.overlaps[overlap]);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool BareBullet::Mirrors(platform::PhysicsWorld& game) const { return Signature(game.impl()) == mirrored_; }

BareWorldCounts BareBullet::counts() const {
  return {static_cast<int>(impl_->statics.size()), static_cast<int>(impl_->triggers.size()),
          static_cast<int>(impl_->bodies.size())};
}

}  // namespace bench
