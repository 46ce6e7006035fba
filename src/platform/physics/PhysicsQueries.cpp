// Ray, line and sphere queries, and the static facade in Physics.h.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsInternal.h"

namespace platform {
namespace {

// Rays of unlimited length stop here: far beyond any level, near enough for Bullet's floats.
constexpr float kFarthest = 1e5f;

bool InMask(const Collider& c, int layerMask) { return (LayerBit(c.gameObject().layer()) & layerMask) != 0; }

// Every collider along a ray that is on a layer of the mask, each once at its nearest hit.
class RayHits : public btCollisionWorld::RayResultCallback {
 public:
  using Hit = PhysicsWorldImpl::RayHit;

  // All hits go to the world's scratch list, which keeps its storage from ray to ray.
  RayHits(PhysicsWorldImpl& impl, int layerMask, bool firstOnly)
      : hits(impl.rayScratch), impl_(impl), layerMask_(layerMask), firstOnly_(firstOnly) {
    hits.clear();
    // Exact hits on round shapes; the default cast is off by a few millimetres.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = impl_.ColliderOf(r.m_collisionObject, child);
    if (!c || !InMask(*c, layerMask_)) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace
                                 ? r.m_hitNormalLocal
                                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (firstOnly_) {
      if (any && first.fraction <= r.m_hitFraction) return m_closestHitFraction;
      first = {c, r.m_hitFraction, FromBt(normal)};
      any = true;
    } else {
      const auto same = std::find_if(hits.begin(), hits.end(), [c](const Hit& h) { return h.collider == c; });
      if (same == hits.end()) {
        hits.push_back({c, r.m_hitFraction, FromBt(normal)});
      } else if (r.m_hitFraction < same->fraction) {
        *same = {c, r.m_hitFraction, FromBt(normal)};
      }
    }
    m_collisionObject = r.m_collisionObject;
    // The first hit narrows the ray to it; collecting all keeps the whole length.
    if (firstOnly_) m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }

  // The nearest hit when only the first is asked for, else all.
  Hit first;
  bool any = false;
  std::vector<Hit>& hits;

 private:
  const PhysicsWorldImpl& impl_;
  int layerMask_;
  bool firstOnly_;
};

// Every collider that touches a shape, each once, in the order Bullet meets them.
class Touches : public btCollisionWorld::ContactResultCallback {
 public:
  Touches(const PhysicsWorldImpl& impl, const btCollisionObject& self, int layerMask)
      : impl_(impl), self_(self), layerMask_(layerMask) {}

  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    const bool aIsSelf = a->getCollisionObject() == &self_;
    const btCollisionObjectWrapper* other = aIsSelf ? b : a;
    const int index = std::max(aIsSelf ? indexB : indexA, other->m_index);
    Collider* c = impl_.ColliderOf(other->getCollisionObject(), index);
    if (c && InMask(*c, layerMask_) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0.f;
  }

  std::vector<Collider*> found;

 private:
  const PhysicsWorldImpl& impl_;
  const btCollisionObject& self_;
  int layerMask_;
};

// How far along the ray it leaves the box the world's objects fill (plus a metre of
// slack), or a negative value when it never enters it. Rays are cast no further: past
// the last object there is nothing to hit, and a height field walks every cell a ray
// crosses.
float ReachInsideWorld(const PhysicsWorldImpl& impl, const Vector3& origin, const Vector3& unit, float reach) {
  btVector3 low, high;
  impl.broadphase->getBroadphaseAabb(low, high);
  const Vector3 lo = FromBt(low) - Vector3(1.f), hi = FromBt(high) + Vector3(1.f);
  float enter = 0.f, leave = reach;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(unit[axis]) < 1e-12f) {
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return -1.f;
      continue;
    }
    float near = (lo[axis] - origin[axis]) / unit[axis], far = (hi[axis] - origin[axis]) / unit[axis];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    if (enter > leave) return -1.f;
  }
  return leave;
}

RaycastHit MakeHit(const RayHits::Hit& h, const Vector3& origin, const Vector3& unit, float reach) {
  RaycastHit hit;
  hit.collider = h.collider;
  hit.distance = h.fraction * reach;
  hit.point = origin + unit * hit.distance;
  hit.normal = glm::length(h.normal) > 0.f ? glm::normalize(h.normal) : -unit;
  return hit;
}

// Casts the ray into `hits`; false when there is nothing to cast. `reach` is the length cast.
bool CastRay(PhysicsWorldImpl& impl, const Vector3& origin, const Vector3& direction, float maxDistance,
             RayHits& hits, Vector3& unit, float& reach) {
  const float length = glm::length(direction);
  if (!(length > 1e-8f) || !(maxDistance > 0.f) || std::isnan(maxDistance)) return false;
  impl.SyncPoses();
  unit = direction / length;
  reach = ReachInsideWorld(impl, origin, unit, std::min(maxDistance, kFarthest));
  if (!(reach > 0.f)) return false;
  impl.world->rayTest(ToBt(origin), ToBt(origin + unit * reach), hits);
  return true;
}

PhysicsWorld* Running() { return PhysicsWorld::Current(); }

PhysicsQueryLog* gQueryLog = nullptr;

}  // namespace

void PhysicsWorld::SetQueryLog(PhysicsQueryLog* log) { gQueryLog = log; }
PhysicsQueryLog* PhysicsWorld::queryLog() { return gQueryLog; }

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                           int layerMask) {
  if (gQueryLog) gQueryLog->Ray(origin, direction, maxDistance, layerMask, false);
  RayHits hits(*impl_, layerMask, true);
  Vector3 unit;
  float reach = 0.f;
  if (!CastRay(*impl_, origin, direction, maxDistance, hits, unit, reach) || !hits.any) return false;
  if (hit) *hit = MakeHit(hits.first, origin, unit, reach);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask) {
  std::vector<RaycastHit> result;
  RaycastAll(origin, direction, maxDistance, layerMask, result);
  return result;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                              std::vector<RaycastHit>& result) {
  result.clear();
  if (gQueryLog) gQueryLog->Ray(origin, direction, maxDistance, layerMask, true);
  RayHits hits(*impl_, layerMask, false);
  Vector3 unit;
  float reach = 0.f;
  if (!CastRay(*impl_, origin, direction, maxDistance, hits, unit, reach)) return;
  for (const RayHits::Hit& h : hits.hits) result.push_back(MakeHit(h, origin, unit, reach));
  std::sort(result.begin(), result.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask) {
  if (!(radius >= 0.f)) return {};
  if (gQueryLog) gQueryLog->Overlap(center, radius, layerMask);
  impl_->SyncPoses();
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  Touches touches(*impl_, probe, layerMask);
  impl_->world->contactTest(&probe, touches);
  return touches.found;
}

// The static facade: the running engine's world, or nothing at all.

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  PhysicsWorld* world = Running();
  return world && world->Raycast(origin, direction, &hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
  PhysicsWorld* world = Running();
  return world && world->Raycast(origin, direction, nullptr, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask) {
  PhysicsWorld* world = Running();
  return world ? world->RaycastAll(origin, direction, maxDistance, layerMask) : std::vector<RaycastHit>{};
}

void Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                         float maxDistance, int layerMask) {
  if (PhysicsWorld* world = Running()) {
    world->RaycastAll(origin, direction, maxDistance, layerMask, hits);
    return;
  }
  hits.clear();
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask) {
  return Raycast(start, end - start, hit, Distance(start, end), layerMask);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask) {
  return Raycast(start, end - start, Distance(start, end), layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
  PhysicsWorld* world = Running();
  return world ? world->OverlapSphere(center, radius, layerMask) : std::vector<Collider*>{};
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (PhysicsWorld* world = Running()) world->IgnoreCollision(a, b, ignore);
}

Vector3 Physics::gravity() {
  PhysicsWorld* world = Running();
  return world ? world->gravity() : Vector3(0.f, -9.81f, 0.f);
}

void Physics::SetGravity(const Vector3& gravity) {
  if (PhysicsWorld* world = Running()) world->SetGravity(gravity);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* world = Running()) world->SyncTransforms();
}

// Hits.

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

}  // namespace platform
