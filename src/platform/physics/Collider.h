#pragma once
// Colliders give an object a shape in the physics world. A collider belongs to the
// nearest rigid body on its object or its parents (`attachedRigidbody()`); without one it
// is a static collider that follows its transform, which is how soldiers and dogs move.
//
// Change the shape settings at any time (through the setters of the primitives): the
// physics world rebuilds the shape before its next step (or at Physics::SyncTransforms). Enabling,
// disabling, deactivating the object or destroying the collider takes it in or out of
// the world at once.
//
// A trigger collider (`isTrigger`) has no contact response and is never seen by the
// queries in Physics.h; it raises OnTriggerEnter when another collider begins to overlap
// it (see PhysicsWorld.h for who receives the call).
#include <array>
#include <memory>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

class btCollisionShape;

namespace platform {

class Rigidbody;
class PhysicsWorld;
struct ColliderProxy;

// The values a shape is built from (dimensions and world scale); a change rebuilds it.
using ShapeKey = std::array<float, 12>;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;

  // The world-space box around the collider.
  Bounds bounds() const;
  // The point of the collider nearest to `position` (the position itself when inside).
  virtual Vector3 ClosestPoint(const Vector3& position) const;
  // The rigid body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // Enabled, on an active object, and not being destroyed.
  bool isLive() const;

  // Used by the physics world.
  virtual ShapeKey shapeKey() const = 0;
  // A new shape in world units (scale applied), centred on the shape's own origin.
  virtual std::unique_ptr<btCollisionShape> CreateShape() const = 0;
  // Offset of the shape's origin from the object's origin, in the object's rotated frame
  // and in world units.
  virtual Vector3 shapeOffset() const = 0;
  // The collider's box in its own frame (relative to the shape origin), in world units.
  virtual Bounds localBounds() const = 0;
  // The shape as a child of a moving rigid body (triangle meshes become convex hulls).
  virtual std::unique_ptr<btCollisionShape> CreateBodyShape() const;
  // False for colliders that never move with a rigid body (the terrain).
  virtual bool joinsBodies() const { return true; }

  // World pose of the shape's origin.
  Vector3 shapePosition() const;
  Quaternion shapeRotation() const;

  // Grows whenever a setter gives a setting that shapes the collider a new value.
  unsigned long long shapeVersion() const { return shapeVersion_; }
  // Whether every setting that shapes the collider goes through such a setter: the world
  // then refigures the shape only when shapeVersion or the transform's scale version
  // moved; other colliders (meshes, the terrain) have their values compared every step.
  bool tracksShapeChanges() const { return tracksShapeChanges_; }

 protected:
  void TrackShapeChanges() { tracksShapeChanges_ = true; }
  // Sets a shaping value; a new value is a new shape.
  template <class V> void Set(V& setting, const V& value) {
    if (setting == value) return;
    setting = value;
    ++shapeVersion_;
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  PhysicsWorld* world_ = nullptr;
  ColliderProxy* proxy_ = nullptr;
  unsigned long long shapeVersion_ = 0;
  bool tracksShapeChanges_ = false;
};

// Absolute value of each axis of the object's world scale.
Vector3 AbsoluteScale(const Transform& transform);

}  // namespace platform
