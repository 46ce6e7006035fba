#pragma once
// Makes a model's nodes into scene objects under its own object, so bones, sockets and
// mesh holders are ordinary objects the game finds by name. A template keeps its marker
// objects: a node named like an object already in the template ("Hips", "Chest", "Head",
// "LegLeft" ...) takes that object over, with its colliders, bodies, joints and marker
// components, and is moved into the model's hierarchy at the node's rest placement. Every
// other node becomes a new object. Meshes get a ModelRenderer.
//
// A template object that should ride on a bone without carrying its name (the rifle in
// the hand, the knife) carries a SocketAttachment naming the node: once the model is
// built it hangs there, at its authored placement relative to that node. Its path in the
// template stays where the level scenes' overrides expect it until then.
//
// Scene settings: "model" (resource path, "Models/Soldier"). A missing or unreadable model
// prints one line naming it and makes nothing: the template's objects stay as they are.
// SocketAttachment: "socket" (a node name, "WeaponSocket").
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TransformRef.h"
#include "platform/models/ModelAsset.h"

namespace platform {

class SocketAttachment : public Component {
 public:
  SocketAttachment() = default;
  std::string socket;
};

class Model : public Component {
 public:
  Model() = default;

  const std::shared_ptr<ModelAsset>& asset() const { return asset_; }
  // The model to build; made into objects when this component is created, at once when
  // it already was and no model was built yet.
  void SetAsset(std::shared_ptr<ModelAsset> asset);
  // Loads the model by resource path, with one line when there is none.
  void SetModelPath(const std::string& resourcePath);

  // The object standing for each node (empty once destroyed), in the model's node order.
  std::span<const TransformRef> nodeObjects() const { return nodes_; }
  Transform* NodeTransform(int node) const;
  Transform* FindNode(std::string_view name) const;

 protected:
  void Awake() override;

 private:
  void Build();
  GameObject& ObjectFor(int node, Transform& parent);
  void AddRenderer(int node);
  void HangAttachments();

  std::shared_ptr<ModelAsset> asset_;
  std::vector<TransformRef> nodes_;
  std::vector<const GameObject*> ownObjects_;  // made by this model, never taken over
  bool awake_ = false;
};

}  // namespace platform
