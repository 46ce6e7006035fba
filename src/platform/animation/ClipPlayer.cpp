/*
 * Poses a model's bones from its own animation clips and cross-fades when the motion changes. Bind
 * prepares the work once: clip lists in the controller's order, the nodes they move and a plan for
 * each clip. Pose then writes straight into shown_ or, during a fade, into target_ and mixes that
 * with from_; Apply copies shown_ to the bone objects. The plans point into the asset, so asset_
 * must be held for as long as they are used.
 */
#include "platform/animation/ClipPlayer.h"

#include <algorithm>
#include <iostream>
#include <limits>

#include "platform/animation/AnimatorController.h"
#include "platform/models/Model.h"

namespace platform {
namespace {

const ModelAnimation* FindClip(const ModelAsset& asset, const std::string& name, const std::string& owner) {
  const ModelAnimation* clip = asset.FindAnimation(name);
  if (!clip) std::cerr << "Animator on '" << owner << "': model '" << asset.name << "' has no clip \"" << name << "\"; it holds its rest pose there\n";
  return clip;
}

// Whether a channel holds one value throughout (then every moment samples to its first key).
bool Holds(const AnimationChannel& channel) {
  return std::all_of(channel.values.begin(), channel.values.end(),
                     [&](const Vector4& v) { return v == channel.values.front(); });
}

// A moving channel's value at `time`, put where SampleClip puts it.
void SampleInto(const AnimationChannel& channel, float time, NodePose& pose) {
  const Vector4 value = SampleChannel(channel, time);
  switch (channel.target) {
    case ChannelTarget::Translation: pose.translation = Vector3(value); break;
    // The quaternion's constructor takes w first, while the channel stores it last.
    case ChannelTarget::Rotation: pose.rotation = glm::normalize(Quaternion(value.w, value.x, value.y, value.z)); break;
    case ChannelTarget::Scale: pose.scale = Vector3(value); break;
  }
}

}  // namespace

void ClipPlayer::Bind(const Model& model, const AnimatorController& controller, const std::string& owner) {
  Unbind();
  if (!model.asset() || model.nodeObjects().empty()) return;
  asset_ = model.asset();
  // A missing clip goes in as null, so positions still match the state and clip indices that Pose
  // is given.
  for (const AnimatorState& state : controller.states()) stateClips_.push_back(FindClip(*asset_, state.name, owner));
  for (const AnimatorClip& clip : controller.clips()) triggerClips_.push_back(FindClip(*asset_, clip.name, owner));
  // Lists each node that at least one of these clips moves. Pose writes them all in every motion,
  // so a node moved by one clip goes back to rest in a clip that leaves it out.
  std::vector<bool> moved(asset_->nodes.size(), false);
  for (const auto* list : {&stateClips_, &triggerClips_})
    for (const ModelAnimation* clip : *list)
      if (clip)
        for (const AnimationChannel& channel : clip->channels) moved[channel.node] = true;
  for (size_t node = 0; node < moved.size(); ++node)
    if (moved[node]) animated_.push_back(static_cast<int>(node));
  objects_.assign(model.nodeObjects().begin(), model.nodeObjects().end());
  rest_.resize(asset_->nodes.size());
  RestPose(*asset_, rest_);
  // Gives each buffer one entry per node. rest_ must be filled by now, as PlanOf starts from it.
  target_ = from_ = shown_ = rest_;
  for (const ModelAnimation* clip : stateClips_) statePlans_.push_back(PlanOf(clip));
  for (const ModelAnimation* clip : triggerClips_) triggerPlans_.push_back(PlanOf(clip));
}

// Separates the channels that change, so Pose samples only those: of ten channels with eight
// constant, two are sampled per frame.
ClipPlayer::Plan ClipPlayer::PlanOf(const ModelAnimation* clip) const {
  Plan plan;
  plan.held = rest_;
  if (!clip) return plan;
  // Every channel at its first key: the held ones stay exactly there.
  SampleClip(*clip, std::numeric_limits<float>::lowest(), plan.held);
  for (const AnimationChannel& channel : clip->channels)
    if (static_cast<size_t>(channel.node) < plan.held.size() && !Holds(channel)) plan.moving.push_back(&channel);
  return plan;
}

const ClipPlayer::Plan* ClipPlayer::PlanFor(bool isClip, int index) const {
  const auto& list = isClip ? triggerPlans_ : statePlans_;
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[index] : nullptr;
}

void ClipPlayer::Unbind() {
  asset_.reset();
  stateClips_.clear();
  triggerClips_.clear();
  statePlans_.clear();
  triggerPlans_.clear();
  animated_.clear();
  objects_.clear();
  // Tells the next Pose that no motion came before, so it shows at once without a fade.
  motion_ = -1;
  fade_ = 0.f;
}

const ModelAnimation* ClipPlayer::ClipFor(bool isClip, int index) const {
  const auto& list = isClip ? triggerClips_ : stateClips_;
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index] : nullptr;
}

// Reads the live objects rather than shown_, so a fade starts from wherever the bones are, even
// when a ragdoll or an unfinished fade left them there.
void ClipPlayer::TakeCurrentPlacement() {
  for (const int node : animated_)
    if (const Transform* object = objects_[node].get())
      from_[node] = {object->localPosition(), object->localRotation(), object->localScale()};
}

void ClipPlayer::Pose(bool isClip, int index, float time, int motion, float seconds) {
  if (!asset_ || animated_.empty()) return;
  if (motion != motion_) {
    // The first motion after binding starts clean; every later one fades in, already
    // `seconds` along (the new motion has played that long).
    fade_ = motion_ < 0 ? kCrossFadeSeconds : seconds;
    motion_ = motion;
    TakeCurrentPlacement();
  } else {
    fade_ += seconds;
  }
  // A quarter of the way through the fade, weight is 0.25, so a bone going from x 0 to x 2 shows
  // at 0.5. from_ stays fixed meanwhile, and target_ goes on playing.
  const float weight = fade_ >= kCrossFadeSeconds ? 1.f : fade_ / kCrossFadeSeconds;
  // Faded in: the clip's pose is what is shown; while fading, it is the target.
  std::vector<NodePose>& pose = weight < 1.f ? target_ : shown_;
  if (const Plan* plan = PlanFor(isClip, index)) {
    // The held pose goes in whole first; each moving channel then replaces only its own
    // translation, rotation or scale.
    for (const int node : animated_) pose[node] = plan->held[node];
    for (const AnimationChannel* channel : plan->moving) SampleInto(*channel, time, pose[channel->node]);
  } else {
    for (const int node : animated_) pose[node] = rest_[node];
  }
  if (weight < 1.f)
    for (const int node : animated_) {
      const NodePose& a = from_[node];
      const NodePose& b = target_[node];
      NodePose& shown = shown_[node];
      shown.translation = glm::mix(a.translation, b.translation, weight);
      shown.rotation = Slerp(a.rotation, b.rotation, weight);
      shown.scale = glm::mix(a.scale, b.scale, weight);
    }
  Apply();
}

void ClipPlayer::Apply() {
  for (const int node : animated_) {
    Transform* object = objects_[node].get();
    if (!object) continue;
    object->SetLocalPosition(shown_[node].translation);
    object->SetLocalRotation(shown_[node].rotation);
    object->SetLocalScale(shown_[node].scale);
  }
}

}  // namespace platform
