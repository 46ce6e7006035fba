/*
 * Turns animation keys into node poses, and poses into the matrices that place nodes and bend
 * skinned meshes. A pose list starts from RestPose, SampleClip writes the animated parts over it
 * through SampleChannel, and NodeMatrices multiplies the result down the node tree. JointMatrices
 * then takes world matrices listed in the skin's joint order, not in node order, and SkinVertex
 * blends what it returns. Nothing is kept between calls; work stops at the shorter of the lists it
 * is given.
 */
#include "platform/models/ClipSampling.h"

#include <algorithm>

namespace platform {
namespace {

// Keys hold x, y, z, w, while the constructor takes w first.
Quaternion AsQuaternion(const Vector4& xyzw) { return Quaternion(xyzw.w, xyzw.x, xyzw.y, xyzw.z); }

}  // namespace

Vector4 SampleChannel(const AnimationChannel& channel, float time) {
  const std::vector<float>& times = channel.times;
  // Needs at least one key, and times that do not fall; ReadAnimations refuses files that break
  // either rule.
  if (time <= times.front()) return channel.values.front();
  if (time >= times.back()) return channel.values.back();
  // The first key after `time`; keys sit between front and back, so both neighbours exist.
  const size_t next = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
  const size_t prev = next - 1;
  if (channel.interpolation == Interpolation::Step) return channel.values[prev];
  const float span = times[next] - times[prev];
  // With keys at 1 and 3 seconds, time 1.5 gives t = 0.25.
  const float t = span > 0.f ? (time - times[prev]) / span : 0.f;
  if (channel.target != ChannelTarget::Rotation) return glm::mix(channel.values[prev], channel.values[next], t);
  const Quaternion q = Slerp(AsQuaternion(channel.values[prev]), AsQuaternion(channel.values[next]), t);
  return Vector4(q.x, q.y, q.z, q.w);
}

void RestPose(const ModelAsset& model, std::span<NodePose> poses) {
  const size_t count = std::min(poses.size(), model.nodes.size());
  for (size_t i = 0; i < count; ++i) poses[i] = {model.nodes[i].translation, model.nodes[i].rotation, model.nodes[i].scale};
}

void SampleClip(const ModelAnimation& clip, float time, std::span<NodePose> poses) {
  for (const AnimationChannel& channel : clip.channels) {
    // The cast turns a negative node into a huge number, so one test covers both ends.
    if (static_cast<size_t>(channel.node) >= poses.size()) continue;
    NodePose& pose = poses[channel.node];
    const Vector4 value = SampleChannel(channel, time);
    switch (channel.target) {
      case ChannelTarget::Translation: pose.translation = Vector3(value); break;
      case ChannelTarget::Rotation: pose.rotation = glm::normalize(AsQuaternion(value)); break;
      case ChannelTarget::Scale: pose.scale = Vector3(value); break;
    }
  }
}

Matrix4 LocalMatrix(const NodePose& pose) {
  Matrix4 m = glm::mat4_cast(pose.rotation);
  // Scaling the columns equals rotation * scale: scale acts first, along the node's own axes, and
  // translation last.
  m[0] *= pose.scale.x;
  m[1] *= pose.scale.y;
  m[2] *= pose.scale.z;
  m[3] = Vector4(pose.translation, 1.f);
  return m;
}

void NodeMatrices(const ModelAsset& model, std::span<const NodePose> poses, std::span<Matrix4> out) {
  const size_t count = std::min({poses.size(), out.size(), model.nodes.size()});
  // Parents are not always listed before their children: walk down from each root.
  std::vector<int> stack(model.roots.begin(), model.roots.end());
  // Parentless nodes the scene left out still need a matrix, or their entries in `out` would keep
  // old contents.
  for (size_t i = 0; i < count; ++i)
    if (model.nodes[i].parent < 0 && std::find(stack.begin(), stack.end(), static_cast<int>(i)) == stack.end()) stack.push_back(static_cast<int>(i));
  while (!stack.empty()) {
    const int node = stack.back();
    stack.pop_back();
    if (static_cast<size_t>(node) >= count) continue;
    const int parent = model.nodes[node].parent;
    const Matrix4 local = LocalMatrix(poses[node]);
    // A child is pushed after its parent is written, so out[parent] is ready here.
    out[node] = parent >= 0 && static_cast<size_t>(parent) < count ? out[parent] * local : local;
    for (const int child : model.nodes[node].children) stack.push_back(child);
  }
}

void JointMatrices(const ModelSkin& skin, std::span<const Matrix4> jointWorld, const Matrix4& meshWorldInverse,
                   std::span<Matrix4> out) {
  const size_t count = std::min({skin.joints.size(), jointWorld.size(), out.size()});
  for (size_t j = 0; j < count; ++j) out[j] = meshWorldInverse * jointWorld[j] * skin.inverseBind[j];
}

Vector3 SkinVertex(const ModelVertex& vertex, std::span<const Matrix4> jointMatrices) {
  Vector4 sum(0.f);
  const Vector4 position(vertex.position, 1.f);
  for (int k = 0; k < kMaxWeightsPerVertex; ++k) {
    // An unused slot may hold a meaningless joint number, so it is skipped before the lookup.
    if (vertex.weights[k] <= 0.f || vertex.joints[k] >= jointMatrices.size()) continue;
    sum += vertex.weights[k] * (jointMatrices[vertex.joints[k]] * position);
  }
  return Vector3(sum);
}

}  // namespace platform
