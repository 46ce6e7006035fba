/*
 * Names the joint's settings for the component registry and keeps the joint listed in a physics
 * world while it is enabled. Enabling looks the world up and adds the joint; disabling, destroying
 * and the destructor take it out again through the shared `world_` pointer.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/physics/PhysicsInternal.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {
namespace {
const auto kJointType = ComponentType<CharacterJoint>("CharacterJoint")
                            .Field("connectedBody", &CharacterJoint::connectedBody)
                            .Field("anchor", &CharacterJoint::anchor)
                            .Field("axis", &CharacterJoint::axis)
                            .Field("swingAxis", &CharacterJoint::swingAxis)
                            .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
                            .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
                            .Field("swing1Limit", &CharacterJoint::swing1Limit)
                            .Field("swing2Limit", &CharacterJoint::swing2Limit)
                            .Field("enableProjection", &CharacterJoint::enableProjection)
                            .Field("projectionDistance", &CharacterJoint::projectionDistance)
                            .Field("projectionAngle", &CharacterJoint::projectionAngle);
}  // namespace

CharacterJoint::~CharacterJoint() {
  if (world_) world_->Remove(*this);
}

void CharacterJoint::OnEnable() {
  world_ = PhysicsWorld::For(*this);
  if (world_) world_->Add(*this);
}

void CharacterJoint::OnDisable() {
  if (world_) world_->Remove(*this);
  // Cleared so that OnDestroy or the destructor, coming after a disable, finds null and does not
  // remove the joint a second time.
  world_ = nullptr;
}

void CharacterJoint::OnDestroy() { OnDisable(); }

}  // namespace platform
