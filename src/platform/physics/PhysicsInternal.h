#pragma once
// The physics world's insides: the Bullet objects behind each component. Only the .cpp
// files of this folder include it.
//
// Ownership: a ColliderProxy owns its Bullet shape; a BodyProxy owns the compound shape
// that lists the shapes of its colliders and the btRigidBody; a static collider or a
// trigger owns a btCollisionObject of its own. Static colliders and bodies live in the
// Bullet world; triggers stay out of it (so queries and contacts never see them) and are
// tested against it after every step.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& r) { return btTransform(ToBt(r), ToBt(p)); }
// The key of an ignored pair: the same whichever way round it is asked.
inline std::pair<const Collider*, const Collider*> PairKey(const Collider* a, const Collider* b) {
  return a < b ? std::pair(a, b) : std::pair(b, a);
}
inline int LayerBit(int layer) { return static_cast<int>(1u << static_cast<unsigned>(layer & 31)); }

// What a Bullet collision object stands for, kept in its user index.
enum class ProxyKind : int { Collider = 1, Body = 2 };

struct BodyProxy;

struct Pose {
  Vector3 position{0.f};
  Quaternion rotation = Identity();
  bool valid = false;
  bool Same(const Vector3& p, const Quaternion& r) const { return valid && p == position && r == rotation; }
  void Set(const Vector3& p, const Quaternion& r) {
    position = p;
    rotation = r;
    valid = true;
  }
};

inline Pose PoseOf(const Transform& t) {
  Pose pose;
  pose.Set(t.position(), t.rotation());
  return pose;
}
inline btTransform ToBt(const Pose& pose) { return ToBt(pose.position, pose.rotation); }

struct ColliderProxy {
  Collider* collider = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionShape> retired;  // the last shape, until its compound lets go
  ShapeKey key{};
  // The collider's shape version and its transform's scale version when `key` was taken:
  // while both hold, a collider that tracks its shape changes keeps its shape.
  unsigned long long keyShapeVersion = 0;
  unsigned long long keyScaleVersion = 0;
  bool built = false;
  bool builtTrigger = false;
  bool builtForBody = false;
  // Set for non-trigger colliders of a registered rigid body: the shape is a child of it.
  BodyProxy* body = nullptr;
  Pose childOffset;  // pose relative to the body, for colliders on other objects than the body's
  // What childOffset was worked out from: while the body, both transforms' versions and
  // the shape offset hold, it does too (a bone's collider sits still on its bone).
  const BodyProxy* offsetBody = nullptr;
  unsigned long long offsetVersion = 0;
  unsigned long long offsetBodyVersion = 0;
  Vector3 offsetShape{0.f};
  // Static colliders and triggers stand alone.
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;
  int layer = -1;
  Pose pose;
  // The collider's transform version and shape offset the pose was taken at: while both
  // hold, the pose does too (most static colliders never move).
  unsigned long long poseVersion = 0;
  Vector3 poseOffset{0.f};
  // Stamped (from the world's counter) whenever the standalone object is placed anew.
  unsigned long long placed = 0;
  // Triggers: the colliders inside it after the last step.
  std::vector<Collider*> inside;
  // Triggers: what the narrow phase said about each static collider near it, and the
  // stamps both had then. A trigger and a static collider that have not moved since
  // touch as they did, so the pair is not tested again (the terrain is the costly one).
  struct StaticTouch {
    const ColliderProxy* other;
    unsigned long long otherPlaced;
    bool touching;
  };
  std::vector<StaticTouch> staticTouches;
  unsigned long long staticTouchesPlaced = 0;
};

struct BodyProxy {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;  // the shape of a body without colliders
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderProxy*> children;  // compound child i is children[i]
  bool inWorld = false;
  bool needsRebuild = true;
  int layer = -1;
  int depth = 0;
  bool kinematic = false;
  Pose pose;  // the transform's pose as last pushed or written back
  // The transform's version when `pose` was taken: while it holds, so does the pose.
  unsigned long long poseVersion = 0;
  // The Bullet pose last written to the transform, and the transform's version right
  // after: a body Bullet did not move (asleep, or resting) is not written again, so
  // nothing under it is worked out anew.
  btTransform written = btTransform::getIdentity();
  unsigned long long writtenVersion = 0;
};

struct JointProxy {
  CharacterJoint* joint = nullptr;
  std::unique_ptr<btConeTwistConstraint> constraint;
  BodyProxy* a = nullptr;
  BodyProxy* b = nullptr;
  btTransform frameA = btTransform::getIdentity();
  btTransform frameB = btTransform::getIdentity();
  int depth = 0;
};

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, over 4 MB
// written through when the world is made; the busiest levels keep under 90 manifolds and
// 130 pairs alive. Past these sizes the pools go on onto the heap, so a bigger level still
// works, only with allocations while its pairs come and go.
btDefaultCollisionConstructionInfo CollisionPools();

struct PhysicsWorldImpl {
  PhysicsWorldImpl();
  ~PhysicsWorldImpl();

  // Components.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& r);
  void RemoveBody(Rigidbody& r);
  void AddJoint(CharacterJoint& j);
  void RemoveJoint(CharacterJoint& j);
  void Clear();

  // Stepping. Sync brings everything up to date; SyncPoses (before queries) only the
  // poses, unless components came or went.
  void Sync();
  void SyncPoses();
  void Step(float seconds);
  bool RagdollLive() const;
  void SweepFastBody(BodyProxy& b, const btVector3& from);
  void WriteBack();
  void ProjectJoints();
  void DetectTriggers();
  void RaiseTriggers();

  // Sync parts.
  void Rebind();
  bool RefreshShape(ColliderProxy& p, bool forBody);
  void RebuildCompound(BodyProxy& b);
  void ApplyBodySettings(BodyProxy& b);
  void RefreshLayersAndPlace();
  void PlaceStandalone(ColliderProxy& p, bool force);
  void PlaceBody(BodyProxy& b);
  void RefreshChildOffsets(BodyProxy& b);
  void Detach(ColliderProxy& p);
  void AddToWorld(ColliderProxy& p);
  void RemoveFromWorld(ColliderProxy& p);
  void AddToWorld(BodyProxy& b);
  void RemoveFromWorld(BodyProxy& b);
  void CreateConstraints();
  void DropConstraint(JointProxy& j);
  void ForgetInTriggers(Collider& c);
  void DropContacts(btCollisionObject* object);
  btCollisionObject* ObjectOf(const ColliderProxy& p) const;

  // Hits: the collider of a Bullet object (and compound child), or null.
  Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
  int LayerOf(const btCollisionObject* object) const;
  // Whether two Bullet objects may touch: layers, ignored pairs.
  bool ObjectsMeet(const btCollisionObject* a, const btCollisionObject* b) const;
  // Whether a trigger and a collider may meet.
  bool MayMeet(const Collider& trigger, const Collider& other) const;
  bool IsIgnored(const Collider* a, const Collider* b) const;

  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btOverlapFilterCallback> filter;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  std::unordered_map<Collider*, std::unique_ptr<ColliderProxy>> colliders;
  std::vector<ColliderProxy*> colliderOrder;  // registration order
  std::unordered_map<Rigidbody*, std::unique_ptr<BodyProxy>> bodies;
  std::vector<BodyProxy*> bodyOrder;  // parents before children after Rebind
  std::unordered_map<CharacterJoint*, std::unique_ptr<JointProxy>> joints;
  std::vector<JointProxy*> jointOrder;
  std::set<std::pair<const Collider*, const Collider*>> ignored;

  struct TriggerEvent {
    Ref<Collider> trigger;
    Ref<Collider> other;
  };
  std::vector<TriggerEvent> events;
  bool dirty = true;
  unsigned long long placeCounter = 0;
  int lastSubsteps = 1;  // how many parts the last step was simulated in
  // Buffers the trigger pass reuses every step.
  std::vector<Collider*> touchScratch;
  std::vector<Collider*> insideScratch;
  std::vector<ColliderProxy::StaticTouch> staticScratch;
  std::vector<std::pair<BodyProxy*, btVector3>> fastScratch;
  // The hits of the ray being cast (one at a time: no query runs inside another).
  struct RayHit {
    Collider* collider = nullptr;
    float fraction = 1.f;
    Vector3 normal{0.f};
  };
  std::vector<RayHit> rayScratch;
};

// 1 on the axes a body may move (or turn) along, 0 on the frozen ones.
Vector3 LinearFreedom(RigidbodyConstraints constraints);
Vector3 AngularFreedom(RigidbodyConstraints constraints);

// Hierarchy depth of an object (0 at the root).
int DepthOf(const GameObject& object);

}  // namespace platform
