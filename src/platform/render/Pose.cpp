/*
 * Picks a whole-body pose from an animator's state name and turns it into a matrix. WorldPoseOf
 * joins the steps: PoseOfState chooses the pose, PoseMatrix shapes it at the clip's time, and the
 * result is carried into the world around the animator's object. No state is kept between calls,
 * so the same name, time and transform give the same matrix.
 */
#include "platform/render/Pose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

bool Has(const std::string& lowered, const char* word) { return lowered.find(word) != std::string::npos; }

constexpr float kTwoPi = 6.2831853f;

}  // namespace

// Matches anywhere in the name, ignoring case, and the first test that holds wins: "CrouchWalk" is
// Crouched, not Walking.
BodyPose PoseOfState(std::string_view stateName) {
  std::string lowered(stateName);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
  if (Has(lowered, "die") || Has(lowered, "dead") || Has(lowered, "death")) return BodyPose::Dying;
  if (Has(lowered, "crouch") || Has(lowered, "sit")) return BodyPose::Crouched;
  if (Has(lowered, "run")) return BodyPose::Running;
  if (Has(lowered, "walk")) return BodyPose::Walking;
  return BodyPose::Standing;
}

Matrix4 PoseMatrix(BodyPose pose, float normalizedTime) {
  const Matrix4 identity(1.f);
  const float t = normalizedTime;
  switch (pose) {
    case BodyPose::Dying: {
      // Falls backwards about the feet: a quarter turn about the body's right axis.
      const float fall = std::min(1.f, std::max(0.f, t) * 2.f);
      return glm::rotate(identity, -fall * 90.f * kDeg2Rad, Right());
    }
    case BodyPose::Crouched:
      return glm::scale(identity, Vector3(1.f, 2.f / 3.f, 1.f));
    case BodyPose::Running: {
      // The absolute sine gives four bobs per unit of t, the first peaking at 0.06 when t is
      // 0.125.
      const float bob = 0.06f * std::fabs(std::sin(t * kTwoPi * 2.f));
      return glm::rotate(glm::translate(identity, Vector3(0.f, bob, 0.f)), 12.f * kDeg2Rad, Right());
    }
    case BodyPose::Walking:
      return glm::translate(identity, Vector3(0.f, 0.03f * std::fabs(std::sin(t * kTwoPi * 2.f)), 0.f));
    case BodyPose::Standing:
      break;
  }
  return identity;
}

Matrix4 WorldPoseOf(const Animator& animator) {
  if (!animator.isActiveAndEnabled()) return Matrix4(1.f);
  const BodyPose pose = PoseOfState(animator.currentStateName());
  if (pose == BodyPose::Standing) return Matrix4(1.f);
  const Transform& root = animator.transform();
  // About the animator's object: into its space, pose, back out (without its scale, so
  // the pose's units stay metres).
  const Matrix4 frame = glm::translate(Matrix4(1.f), root.position()) * glm::mat4_cast(root.rotation());
  return frame * PoseMatrix(pose, animator.normalizedTime()) * glm::inverse(frame);
}

}  // namespace platform
