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

const ComponentType<SocketAttachment> kSocketAttachmentType =
    ComponentType<SocketAttachment>("SocketAttachment").Field("socket", &SocketAttachment::socket);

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

// A root without a mesh of its own, placed nowhere in particular: the model as a whole.
bool StandsForTheWhole(const ModelNode& node) {
  constexpr float kNear = 1e-5f;
  return node.mesh < 0 && glm::length(node.translation) < kNear && Angle(Identity(), node.rotation) < 0.01f &&
         glm::length(node.scale - Vector3(1.f)) < kNear;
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
    // A model's root is named after the model, often like the template holding it
    // ("DesertSoldier"): its object says it is the model's, so finding the template by
    // name still finds the template.
    object = &scene().CreateObject(source.parent < 0 ? source.name + "Model" : source.name);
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
  const std::vector<int>& roots = asset_->roots;
  if (roots.size() == 1 && StandsForTheWhole(asset_->nodes[roots[0]])) {
    // A character's armature is the character: its bones hang straight under this
    // object, where the template's markers already are ("Hips/Chest" stays a path).
    nodes_[roots[0]] = TransformRef(transform());
    for (const int child : asset_->nodes[roots[0]].children) due.emplace_back(child, &transform());
  } else {
    for (const int root : roots) due.emplace_back(root, &transform());
  }
  while (!due.empty()) {
    const auto [node, parent] = due.back();
    due.pop_back();
    Transform& placed = ObjectFor(node, *parent).transform();
    nodes_[node] = TransformRef(placed);
    for (const int child : asset_->nodes[node].children) due.emplace_back(child, &placed);
  }
  for (size_t node = 0; node < asset_->nodes.size(); ++node)
    if (asset_->nodes[node].mesh >= 0 && nodes_[node]) AddRenderer(static_cast<int>(node));
  HangAttachments();
}

void Model::HangAttachments() {
  for (SocketAttachment* attachment : gameObject().GetComponentsInChildren<SocketAttachment>(true)) {
    // One on this model's own object is for the model it sits in (a rifle's for the
    // soldier holding it).
    if (&attachment->gameObject() == &gameObject()) continue;
    Transform* socket = FindNode(attachment->socket);
    if (!socket) {
      std::cerr << "Model on '" << gameObject().name() << "': '" << attachment->gameObject().name() << "' hangs on \""
                << attachment->socket << "\", which model '" << asset_->name << "' has no node for\n";
      continue;
    }
    attachment->transform().SetParent(socket, false);
  }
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
