#pragma once
// A ball-and-socket joint with twist and swing limits that ties this object's rigid body
// to `connectedBody` (a ragdoll's bones). `anchor` is in this object's frame, `axis` is
// the twist axis and `swingAxis` the axis of the first swing limit, both in this object's
// frame. Limits are in degrees; the twist range is made symmetric (the larger of the two
// bounds). With `enableProjection` the world pulls the body back whenever the joint has
// come apart by more than `projectionDistance` after a step, so ragdolls never stretch.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

struct JointProxy;

class CharacterJoint : public Component {
 public:
  ~CharacterJoint() override;

  Ref<Rigidbody> connectedBody;
  Vector3 anchor{0.f};
  Vector3 axis{1.f, 0.f, 0.f};
  Vector3 swingAxis{0.f, 1.f, 0.f};
  float lowTwistLimit = -20.f;
  float highTwistLimit = 70.f;
  float swing1Limit = 40.f;
  float swing2Limit = 40.f;
  bool enableProjection = false;
  float projectionDistance = 0.1f;
  float projectionAngle = 180.f;

  // This object's rigid body.
  Rigidbody* body() const { return GetComponent<Rigidbody>(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  PhysicsWorld* world_ = nullptr;
  JointProxy* proxy_ = nullptr;
};

}  // namespace platform
