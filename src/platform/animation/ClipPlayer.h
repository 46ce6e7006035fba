#pragma once
// Moves a model's bones for an Animator: each state and clip of the controller plays the
// model's glTF clip of the same name, and a change of motion cross-fades from where the
// bones stand (so a soldier turning from walk to aim, or a body the ragdoll let go, eases
// into the new clip). A state or clip the model has no clip for holds the rest pose, with
// one line naming it when the animator binds.
//
// Everything is sized when it binds: posing a frame allocates nothing. Most channels of a
// soldier's clips hold one value from first key to last (13 of the idle's 16); those are
// set once when binding, and each frame samples only the channels that move.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/TransformRef.h"
#include "platform/models/ClipSampling.h"

namespace platform {

class AnimatorController;
class Model;

class ClipPlayer {
 public:
  static constexpr float kCrossFadeSeconds = 0.2f;

  // Binds to `model`'s bones for `controller`; `owner` names the animator in the lines.
  void Bind(const Model& model, const AnimatorController& controller, const std::string& owner);
  void Unbind();
  bool bound() const { return asset_ != nullptr; }

  // The bones at `time` into a state (`isClip` false) or a trigger's clip. `motion`
  // changes whenever a new motion starts; then the fade begins from the bones' current
  // placement. `seconds` is the animation time that passed since the last call.
  void Pose(bool isClip, int index, float time, int motion, float seconds);

  // The glTF clip a state or a trigger's clip plays; null when the model has none.
  const ModelAnimation* ClipFor(bool isClip, int index) const;

 private:
  // A clip as this player plays it: the pose with every channel at its first key (the
  // rest pose where the clip has no channel), and the channels whose keys differ.
  struct Plan {
    std::vector<NodePose> held;
    std::vector<const AnimationChannel*> moving;
  };
  Plan PlanOf(const ModelAnimation* clip) const;
  const Plan* PlanFor(bool isClip, int index) const;
  void TakeCurrentPlacement();
  void Apply();

  std::shared_ptr<const ModelAsset> asset_;
  std::vector<const ModelAnimation*> stateClips_;
  std::vector<const ModelAnimation*> triggerClips_;
  std::vector<Plan> statePlans_, triggerPlans_;  // one per clip above
  std::vector<int> animated_;          // nodes some clip of this controller moves
  std::vector<TransformRef> objects_;  // one per node of the model
  std::vector<NodePose> rest_, target_, from_, shown_;
  int motion_ = -1;
  float fade_ = 0.f;  // seconds into the current cross-fade
};

}  // namespace platform
