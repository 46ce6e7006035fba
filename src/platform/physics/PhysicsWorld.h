#pragma once
// The physics world of an engine (`Engine::Current().GetSystem<PhysicsWorld>()`), over
// Bullet. It steps once per engine physics step with `Time::fixedDeltaTime()`:
//
//   1. sync: colliders and rigid bodies added, removed, enabled or disabled since the last
//      step enter or leave the world; changed shapes are rebuilt; the world pose of every
//      static collider, kinematic body and trigger is taken from its transform; a dynamic
//      body whose transform the game set is teleported there
//   2. the simulation step (in quarter steps while a ragdoll is live, so its joints hold
//      their limits when it lands); bodies in a continuous collision mode are stopped
//      where a swept sphere first meets something; ragdoll joints with projection are
//      pulled back together
//   3. dynamic bodies' poses are written back to their transforms (parents first)
//   4. triggers look for colliders that began to overlap them, whatever moved them
//      (dynamic bodies, MovePosition, or the game setting a transform every frame)
//   5. OnTriggerEnter is raised from the list made in 4, so callbacks may destroy,
//      disable or add anything.
//
// Layers: a collider is on its object's layer; in contacts the colliders of a rigid body
// take the layer of the body's object. Two colliders meet (in contacts and in triggers)
// only if the collision matrix of ProjectSettings lets their layers collide, and not if
// IgnoreCollision was asked for the pair (for a body with several colliders, contacts
// stop when every pair between the two is ignored).
//
// Who receives OnTriggerEnter: every component on the trigger's object, with the entering
// collider; and every component on the entering collider's object, with the trigger. On
// either side the object of the collider's rigid body hears it too when that is another
// object (a collider on a child of the player's body reaches the child and the player).
// The trigger's side is called first. The enter fires once per overlap; a collider must
// leave the trigger (or be disabled) before it can enter again. Triggers do not enter
// triggers, and colliders of one object or one rigid body do not enter each other. A
// collider already inside a trigger when either is enabled enters at the next step.
//
// Scene teardown: SceneUnloading removes everything; components destroyed or disabled
// leave the world at once, so nothing in it refers to a dead object.
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class Collider;
class Rigidbody;
class CharacterJoint;
struct PhysicsWorldImpl;

// Told of every step and query the game asks of the world, as asked: the benchmarks
// replay them on a bare Bullet world to see what the same work costs there. Null (the
// default) costs one test per query.
class PhysicsQueryLog {
 public:
  virtual ~PhysicsQueryLog() = default;
  // A step done, in `substeps` parts (a live ragdoll is stepped in quarters).
  virtual void Stepped(int substeps) = 0;
  virtual void Ray(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, bool all) = 0;
  virtual void Overlap(const Vector3& center, float radius, int layerMask) = 0;
};

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world of the engine that runs `component`'s scene (or the current engine's);
  // null when there is no engine.
  static PhysicsWorld* For(const Component& component);
  // The current engine's world, or null.
  static PhysicsWorld* Current();

  int order() const override { return -100; }
  void FixedStep() override;
  void SceneUnloading(Scene& scene) override;

  Vector3 gravity() const;
  void SetGravity(const Vector3& gravity);

  // Brings the world up to date with the scene (step 1 above). Queries bring only the
  // poses up to date (and everything when components came or went).
  void SyncTransforms();

  // Queries (see Physics.h).
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance, int layerMask);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask);
  // The same hits into `hits` (cleared first), whose storage a caller asking every frame keeps.
  void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                  std::vector<RaycastHit>& hits);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask);
  void IgnoreCollision(Collider& a, Collider& b, bool ignore);
  bool IsIgnored(const Collider& a, const Collider& b) const;

  // Registration, called by the components as they are enabled and disabled.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(CharacterJoint& joint);
  void Remove(CharacterJoint& joint);
  // A setting changed that needs the world's bindings rebuilt.
  void MarkDirty();

  // Counts, for tests and tools.
  int colliderCount() const;
  int bodyCount() const;

  PhysicsWorldImpl& impl() { return *impl_; }
  static void SetQueryLog(PhysicsQueryLog* log);
  static PhysicsQueryLog* queryLog();

 private:
  std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace platform
