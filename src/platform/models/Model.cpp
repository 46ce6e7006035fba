#include "platform/models/Model.h"

#include <algorithm>
#include <iostream>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/models/ModelRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"

namespace platform {
namespace {

const ComponentType<Model> kModelType = ComponentType<Model>("Model").Setter<std::string>(
    "model", [](Model& model, std::string path) { model.SetModelPath(path); });

// The first object named `name` below `root` (depth first, in child order) that the
// model has not made itself.
GameObject* FindTemplateObject(Transform& root, const std::string& name, const std::vector<const GameObject*>& own) {
  for (Transform* child : root.children()) {
    GameObject& object = child->gameObject();
    const bool madeByModel = std::find(own.begin(), own.end(), &object) != own.end();
    if (!madeByModel && object.name() == name) return &object;
    if (GameObject* found = FindTemplateObject(*child, name, own)) return found;
  }
  return nullptr;
}

}  // namespace

void Model::SetModelPath(const std::string& resourcePath) {
  auto asset = Resources::Load<ModelAsset>(resourcePath);
  // An unreadable file has had its line from the loader; a missing one gets it here.
  if (!asset && !Resources::Locate(resourcePath, ModelAsset::kExtension))
    std::cerr << "Model: no model \"" << resourcePath << "\" (looked for " << resourcePath << ModelAsset::kExtension << " under assets/)\n";
  SetAsset(std::move(asset));
}

void Model::SetAsset(std::shared_ptr<ModelAsset> asset) {
  if (!nodes_.empty()) return;  // built once: the objects now belong to the scene
  asset_ = std::move(asset);
  if (awake_) Build();
}

void Model::Awake() {
  awake_ = true;
  Build();
}

Transform* Model::NodeTransform(int node) const {
  return node >= 0 && static_cast<size_t>(node) < nodes_.size() ? nodes_[node].get() : nullptr;
}

Transform* Model::FindNode(std::string_view name) const {
  if (!asset_) return nullptr;
  const auto node = asset_->FindNode(name);
  return node ? NodeTransform(*node) : nullptr;
}

GameObject& Model::ObjectFor(int node, Transform& parent) {
  const ModelNode& source = asset_->nodes[node];
  GameObject* object = FindTemplateObject(transform(), source.name, ownObjects_);
  if (!object) {
    object = &scene().CreateObject(source.name);
    object->SetLayer(parent.gameObject().layer());
    object->SetTag(parent.gameObject().tag());
    ownObjects_.push_back(object);
  }
  Transform& placed = object->transform();
  placed.SetParent(&parent, false);
  placed.SetLocalPosition(source.translation);
  placed.SetLocalRotation(source.rotation);
  placed.SetLocalScale(source.scale);
  return *object;
}

void Model::Build() {
  if (!asset_ || !nodes_.empty()) return;
  nodes_.assign(asset_->nodes.size(), TransformRef());
  // Parents before children, from the roots down.
  std::vector<std::pair<int, Transform*>> due;
  for (const int root : asset_->roots) due.emplace_back(root, &transform());
  while (!due.empty()) {
    const auto [node, parent] = due.back();
    due.pop_back();
    Transform& placed = ObjectFor(node, *parent).transform();
    nodes_[node] = TransformRef(placed);
    for (const int child : asset_->nodes[node].children) due.emplace_back(child, &placed);
  }
  for (size_t node = 0; node < asset_->nodes.size(); ++node)
    if (asset_->nodes[node].mesh >= 0 && nodes_[node]) AddRenderer(static_cast<int>(node));
}

void Model::AddRenderer(int node) {
  const ModelNode& source = asset_->nodes[node];
  std::vector<TransformRef> joints;
  if (source.skin >= 0)
    for (const int joint : asset_->skins[source.skin].joints) joints.push_back(nodes_[joint]);
  GameObject& object = *nodes_[node].gameObject();
  auto& renderer = object.AddComponent<ModelRenderer>(asset_, source.mesh, std::move(joints), source.skin);
  std::vector<std::shared_ptr<Material>> materials;
  for (const ModelPrimitive& primitive : asset_->meshes[source.mesh].primitives)
    materials.push_back(primitive.material >= 0 ? asset_->materials[primitive.material].material : nullptr);
  renderer.SetSharedMaterials(std::move(materials));
}

}  // namespace platform
