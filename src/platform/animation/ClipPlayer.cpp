#include "platform/animation/ClipPlayer.h"

#include <algorithm>
#include <iostream>

#include "platform/animation/AnimatorController.h"
#include "platform/models/Model.h"

namespace platform {
namespace {

const ModelAnimation* FindClip(const ModelAsset& asset, const std::string& name, const std::string& owner) {
  const ModelAnimation* clip = asset.FindAnimation(name);
  if (!clip) std::cerr << "Animator on '" << owner << "': model '" << asset.name << "' has no clip \"" << name << "\"; it holds its rest pose there\n";
  return clip;
}

}  // namespace

void ClipPlayer::Bind(const Model& model, const AnimatorController& controller, const std::string& owner) {
  Unbind();
  if (!model.asset() || model.nodeObjects().empty()) return;
  asset_ = model.asset();
  for (const AnimatorState& state : controller.states()) stateClips_.push_back(FindClip(*asset_, state.name, owner));
  for (const AnimatorClip& clip : controller.clips()) triggerClips_.push_back(FindClip(*asset_, clip.name, owner));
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
  target_ = from_ = shown_ = rest_;
}

void ClipPlayer::Unbind() {
  asset_.reset();
  stateClips_.clear();
  triggerClips_.clear();
  animated_.clear();
  objects_.clear();
  motion_ = -1;
  fade_ = 0.f;
}

const ModelAnimation* ClipPlayer::ClipFor(bool isClip, int index) const {
  const auto& list = isClip ? triggerClips_ : stateClips_;
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index] : nullptr;
}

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
  for (const int node : animated_) target_[node] = rest_[node];
  if (const ModelAnimation* clip = ClipFor(isClip, index)) SampleClip(*clip, time, target_);
  const float weight = fade_ >= kCrossFadeSeconds ? 1.f : fade_ / kCrossFadeSeconds;
  for (const int node : animated_) shown_[node] = target_[node];
  if (weight < 1.f)
    for (const int node : animated_) {
      const NodePose& a = from_[node];
      NodePose& b = shown_[node];
      b.translation = glm::mix(a.translation, b.translation, weight);
      b.rotation = Slerp(a.rotation, b.rotation, weight);
      b.scale = glm::mix(a.scale, b.scale, weight);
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
