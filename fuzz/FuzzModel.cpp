// glTF models, binary and text: containers, accessors, skins, clips and pictures. The
// bytes are read with no folder, so no outside file is ever opened.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/models/ClipSampling.h"
#include "platform/models/ModelAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto model = platform::ModelAsset::FromMemory(std::span<const uint8_t>(data, size), "fuzz", error);
  if (!model) return 0;
  // What the game does with a model it read: pose every clip and skin every vertex.
  std::vector<platform::NodePose> pose(model->nodes.size());
  std::vector<platform::Matrix4> world(model->nodes.size());
  for (const platform::ModelAnimation& clip : model->animations) {
    platform::RestPose(*model, pose);
    platform::SampleClip(clip, clip.duration * 0.5f, pose);
  }
  platform::NodeMatrices(*model, pose, world);
  for (const platform::ModelSkin& skin : model->skins) {
    std::vector<platform::Matrix4> jointWorld, joints(skin.joints.size());
    for (const int joint : skin.joints) jointWorld.push_back(world[joint]);
    platform::JointMatrices(skin, jointWorld, platform::Matrix4(1.f), joints);
    for (const platform::ModelMesh& mesh : model->meshes)
      for (const platform::ModelPrimitive& primitive : mesh.primitives)
        for (const platform::ModelVertex& vertex : primitive.vertices) platform::SkinVertex(vertex, joints);
  }
  return 0;
}
