#pragma once
// Poses from clips: a node's translation, rotation and scale at a moment of a glTF
// animation (linear keys blend, step keys hold, rotations turn by slerp along the short
// way), and the world matrices of a pose and of a skin's joints.
#include <span>

#include "platform/models/ModelAsset.h"

namespace platform {

struct NodePose {
  Vector3 translation{0.f};
  Quaternion rotation = Identity();
  Vector3 scale{1.f};
};

// A channel's value at `time` (seconds, held at the first and last keys).
Vector4 SampleChannel(const AnimationChannel& channel, float time);

// The model's rest pose, one entry per node.
void RestPose(const ModelAsset& model, std::span<NodePose> poses);
// Overwrites the parts of `poses` (one per node) that `clip` animates with their values at
// `time`; nodes and parts the clip leaves alone keep what they had.
void SampleClip(const ModelAnimation& clip, float time, std::span<NodePose> poses);

Matrix4 LocalMatrix(const NodePose& pose);
// World matrices (relative to the model's root) of every node of `poses`.
void NodeMatrices(const ModelAsset& model, std::span<const NodePose> poses, std::span<Matrix4> out);

// What the vertex shader multiplies each vertex by, per joint of `skin`:
//   meshWorldInverse * jointWorld * inverseBind
// so a vertex at rest stays where it was modelled and follows its bones from there.
void JointMatrices(const ModelSkin& skin, std::span<const Matrix4> jointWorld, const Matrix4& meshWorldInverse,
                   std::span<Matrix4> out);
// A vertex as the GPU skins it (the same sums, for tests and software picking).
Vector3 SkinVertex(const ModelVertex& vertex, std::span<const Matrix4> jointMatrices);

}  // namespace platform
