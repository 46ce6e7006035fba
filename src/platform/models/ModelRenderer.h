#pragma once
// Draws one mesh of a model: one surface per primitive, each with its material slot.
// A skinned mesh follows its joints' objects: the renderer builds the joint matrices
// from where those objects stand each frame, so clips, the ragdoll's bodies and anything
// else that moves a bone bend the mesh alike.
//
// It is a SkinnedMeshRenderer to the rest of the game (materials, night lighting), made by
// the Model component, never written in a scene file.
#include <memory>
#include <span>
#include <vector>

#include "platform/core/TransformRef.h"
#include "platform/graphics/Renderer.h"
#include "platform/models/ModelAsset.h"

namespace platform {

class ModelRenderer : public SkinnedMeshRenderer {
 public:
  ModelRenderer() = default;
  ModelRenderer(std::shared_ptr<const ModelAsset> asset, int mesh, std::vector<TransformRef> joints, int skin);

  const std::shared_ptr<const ModelAsset>& asset() const { return asset_; }
  const ModelMesh* mesh() const;
  const ModelSkin* skin() const;
  std::span<const TransformRef> joints() const { return joints_; }

  // The joint matrices for this frame into `out` (one per joint; resized once, then kept):
  // the mesh's object's space, so the vertex shader applies the object's own world matrix
  // after them. False when the mesh is not skinned.
  bool JointMatrices(std::vector<Matrix4>& out) const;
  // Object-space bounds of the mesh at rest; a skinned one's grow by its bones' reach.
  void LocalBounds(Vector3& min, Vector3& max) const;

 private:
  std::shared_ptr<const ModelAsset> asset_;
  int mesh_ = -1;
  int skin_ = -1;
  std::vector<TransformRef> joints_;
};

}  // namespace platform
