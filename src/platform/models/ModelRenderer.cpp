/*
 * Gives the renderer one mesh of a shared model, its rest bounds and its skinning matrices. The
 * joint matrices are computed from the joint objects' current transforms at each call, so nothing
 * is cached here between poses.
 */
#include "platform/models/ModelRenderer.h"

#include <limits>

#include "platform/core/GameObject.h"
#include "platform/models/ClipSampling.h"

namespace platform {

ModelRenderer::ModelRenderer(std::shared_ptr<const ModelAsset> asset, int mesh, std::vector<TransformRef> joints, int skin)
    : asset_(std::move(asset)), mesh_(mesh), skin_(skin), joints_(std::move(joints)) {
  size = Vector3(0.f);  // no primitive shape: the model's triangles are the surface
}

const ModelMesh* ModelRenderer::mesh() const {
  return asset_ && mesh_ >= 0 ? &asset_->meshes[mesh_] : nullptr;
}

const ModelSkin* ModelRenderer::skin() const {
  return asset_ && skin_ >= 0 ? &asset_->skins[skin_] : nullptr;
}

bool ModelRenderer::JointMatrices(std::vector<Matrix4>& out) const {
  const ModelSkin* const jointsOf = skin();
  const ModelMesh* const drawn = mesh();
  if (!jointsOf || !drawn || !drawn->skinned) return false;
  out.resize(joints_.size());
  const Matrix4 meshWorldInverse = transform().worldToLocalMatrix();
  for (size_t j = 0; j < joints_.size(); ++j) {
    // A joint whose object is gone stays at rest rather than folding the mesh.
    const Transform* joint = joints_[j].get();
    // Read right to left: bind pose to joint space, out to the world where the joint stands now,
    // back into the mesh object's space. With the mesh at the origin and an unrotated joint raised
    // from y 1 to 1.5, a vertex at 1.2 becomes 0.2, then 1.7.
    out[j] = joint ? meshWorldInverse * joint->localToWorldMatrix() * jointsOf->inverseBind[j] : Matrix4(1.f);
  }
  return true;
}

void ModelRenderer::LocalBounds(Vector3& min, Vector3& max) const {
  min = Vector3(std::numeric_limits<float>::max());
  max = Vector3(std::numeric_limits<float>::lowest());
  const ModelMesh* const drawn = mesh();
  // Without primitives the inverted start values would survive the loop, so the box collapses to
  // zero.
  if (!drawn || drawn->primitives.empty()) {
    min = max = Vector3(0.f);
    return;
  }
  for (const ModelPrimitive& primitive : drawn->primitives) {
    min = glm::min(min, primitive.boundsMin);
    max = glm::max(max, primitive.boundsMax);
  }
}

}  // namespace platform
