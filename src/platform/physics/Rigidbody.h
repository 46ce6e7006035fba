#pragma once
// A rigid body: the object's colliders (and those of its children that have no body of
// their own) move as one under forces, gravity and contacts. The physics world writes a
// dynamic body's pose back to its transform after each step; a kinematic body follows its
// transform instead. Setting the transform teleports a body, dynamic or kinematic;
// MovePosition moves a kinematic body with the velocity of the move, so it carries what
// it touches. The centre of mass is the object's origin.
//
// Settings can be changed at any time. Velocities and forces given while the body is
// disabled are kept and take effect at its first step once enabled again.
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class PhysicsWorld;
struct BodyProxy;

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  // Linear and angular damping per second, as level designers know them (0 = none).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool on);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  CollisionDetectionMode collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }

  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  // Radians per second about each world axis.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& velocity);

  // The body's pose: its transform's, which the world keeps in step with the body.
  Vector3 position() const;
  Quaternion rotation() const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  // A push away from `explosionPosition` that falls off linearly to nothing at
  // `explosionRadius` (a radius of 0 means no fall-off). `upwardsModifier` lowers the
  // apparent centre of the explosion, so bodies are also thrown upwards.
  void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.f, ForceMode mode = ForceMode::Force);
  // Moves the body for the next step; a kinematic body carries what it touches along.
  // Several moves in one frame add up: `position()` reads the last one.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);
  void WakeUp();
  bool IsSleeping() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  void ApplyVelocityChange(const Vector3& change);
  void SettingsChanged();

  float mass_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  // Kept while the body is out of the world.
  Vector3 velocity_{0.f};
  Vector3 angularVelocity_{0.f};
  Vector3 pendingForce_{0.f};
  // Where MovePosition and MoveRotation put the body at the next step.
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vector3 movePosition_{0.f};
  Quaternion moveRotation_ = Identity();

  PhysicsWorld* world_ = nullptr;
  BodyProxy* proxy_ = nullptr;
};

}  // namespace platform
