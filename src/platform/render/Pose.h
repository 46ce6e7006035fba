#pragma once
// Characters are assembled from primitive parts (SkinnedMeshRenderer) under an object with
// an Animator. Without bones to bend, the renderer shows the animator's state as a pose of
// the whole body, turned and squashed about the animator's object:
//
//   state name holds   pose
//   "die", "dead"      falls backwards flat over the first half of the clip, then lies
//   "crouch", "sit"    lowered to two thirds of its height
//   "run"              leans forward and bobs
//   "walk"             bobs
//   anything else      stands as authored (idle, aiming ...)
//
// Once a ragdoll takes over, its bodies move the parts' transforms and the animator is
// off: the parts are drawn where physics put them.
#include <string_view>

#include "platform/core/Math.h"

namespace platform {

class Animator;

enum class BodyPose { Standing, Walking, Running, Crouched, Dying };

BodyPose PoseOfState(std::string_view stateName);

// The pose as a matrix in the animator object's own space, at `normalizedTime` into the
// state (0 to 1; loops for walking and running).
Matrix4 PoseMatrix(BodyPose pose, float normalizedTime);

// The world matrix that poses a part of the character `animator` drives: identity when the
// animator is off or stands.
Matrix4 WorldPoseOf(const Animator& animator);

}  // namespace platform
