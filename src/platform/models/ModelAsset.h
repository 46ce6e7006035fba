#pragma once
// A model as plain data, read from assets/Models/<Name>.glb by
// `Resources::Load<ModelAsset>("Models/Name")`: its node hierarchy (bones, sockets and mesh
// holders, by name), its meshes, materials, skins and animation clips. Nothing here touches
// the scene or the GPU; the Model component makes scene objects of the nodes and the
// renderer uploads the meshes.
//
// Everything is in the engine's left-handed space (x right, y up, z forward): the loader
// mirrors glTF's x, so a character modelled facing +z has its left side at -x.
//
// Every index in here has been checked against the lists it points into when the file was
// read, so users index without testing again.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Material;
class Texture;

// At most four bones move a vertex: what GLSL ES 3.00 holds in one attribute.
inline constexpr int kMaxWeightsPerVertex = 4;

struct ModelVertex {
  Vector3 position{0.f};
  Vector3 normal{0.f, 1.f, 0.f};
  Vector2 uv{0.f};
  uint16_t joints[kMaxWeightsPerVertex] = {0, 0, 0, 0};  // into the skin's joint list
  float weights[kMaxWeightsPerVertex] = {0.f, 0.f, 0.f, 0.f};  // sum to 1 on a skinned mesh
};

struct ModelPrimitive {
  std::vector<ModelVertex> vertices;
  std::vector<uint32_t> indices;  // triangles, each below vertices.size()
  int material = -1;              // into ModelAsset::materials, -1: plain white
  Vector3 boundsMin{0.f};
  Vector3 boundsMax{0.f};
};

struct ModelMesh {
  std::string name;
  std::vector<ModelPrimitive> primitives;
  bool skinned = false;  // every primitive carries joints and weights
};

// One material slot per glTF material, made into an engine material so colour changes,
// outlines and night vision treat models like every other surface.
struct ModelMaterial {
  std::string name;
  std::shared_ptr<Material> material;
};

struct ModelNode {
  std::string name;
  int parent = -1;
  std::vector<int> children;
  Vector3 translation{0.f};
  Quaternion rotation = Identity();
  Vector3 scale{1.f};
  int mesh = -1;  // into ModelAsset::meshes
  int skin = -1;  // into ModelAsset::skins (only with a mesh)
};

struct ModelSkin {
  std::string name;
  std::vector<int> joints;              // nodes, in the order the vertices' joint indices use
  std::vector<Matrix4> inverseBind;     // one per joint: mesh space to the joint's rest space
};

enum class ChannelTarget { Translation, Rotation, Scale };
enum class Interpolation { Linear, Step };

// One node's translation, rotation or scale over time. Rotations are stored x, y, z, w.
struct AnimationChannel {
  int node = 0;
  ChannelTarget target = ChannelTarget::Translation;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<float> times;    // ascending, at least one
  std::vector<Vector4> values;  // one per time
};

struct ModelAnimation {
  std::string name;
  float duration = 0.f;  // the last key's time
  std::vector<AnimationChannel> channels;
};

// Shared: the renderer keeps GPU copies of a model's meshes while the model lives.
class ModelAsset : public std::enable_shared_from_this<ModelAsset> {
 public:
  static constexpr const char* kExtension = ".glb";
  // Files past this size are refused before they are read.
  static constexpr size_t kMaxFileBytes = 64u << 20;

  static std::shared_ptr<ModelAsset> FromFile(const std::filesystem::path& file, std::string& error);
  // Binary (.glb) or text (.gltf, buffers embedded as data URIs) glTF held in memory. A
  // text file's outside buffers are looked for beside `baseDir` (none when it is empty).
  static std::shared_ptr<ModelAsset> FromMemory(std::span<const uint8_t> bytes, std::string name, std::string& error,
                                                const std::filesystem::path& baseDir = {});

  std::string name;
  std::vector<ModelNode> nodes;
  std::vector<int> roots;  // nodes of the default scene without a parent
  std::vector<ModelMesh> meshes;
  std::vector<ModelMaterial> materials;
  std::vector<ModelSkin> skins;
  std::vector<ModelAnimation> animations;

  std::optional<int> FindNode(std::string_view nodeName) const;
  // The clip of that name, or null.
  const ModelAnimation* FindAnimation(std::string_view clipName) const;
  size_t triangleCount() const;
};

}  // namespace platform
