/*
 * Turns one model renderer into draws for a camera's view. It poses the joints, finds a sphere
 * around the result, tests that against the frustum and then adds one draw per primitive to the
 * opaque or see-through list. All the draws share one run of joint matrices in the view.
 */
#include "platform/render/ModelExtract.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/OutlineHighlight.h"
#include "platform/models/ModelRenderer.h"
#include "platform/resources/Texture.h"

namespace platform {
namespace {

// How far skin reaches past the bones it hangs on (a soldier's vest, a dog's flank).
constexpr float kSkinReach = 0.45f;

// A render texture hides the main picture, so that picture's transparency then does not count. No
// material counts as opaque.
bool SeeThrough(const Material* material) {
  if (!material) return false;
  if (material->opacity() < 0.999f) return true;
  const std::shared_ptr<Texture>& picture = material->mainTexture();
  return !material->renderTexture() && picture && picture->hasTransparency();
}

// The sphere around the mesh this frame, in the world.
void WorldSphere(const ModelRenderer& renderer, const Matrix4& model, bool skinned, Vector3& center, float& radius) {
  if (skinned) {
    // The box starts inside out, so if no joint is placed min.x stays above max.x and the mesh's
    // own bounds are used instead.
    Vector3 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (const TransformRef& joint : renderer.joints())
      if (const Transform* placed = joint.get()) {
        const Vector3 at = placed->position();
        min = glm::min(min, at);
        max = glm::max(max, at);
      }
    if (min.x <= max.x) {
      center = 0.5f * (min + max);
      // Joints 1.6 apart give a radius of 0.8 + 0.45 = 1.25.
      radius = 0.5f * glm::length(max - min) + kSkinReach;
      return;
    }
  }
  Vector3 min, max;
  renderer.LocalBounds(min, max);
  center = Vector3(model * Vector4(0.5f * (min + max), 1.f));
  // The longest axis sets the scale, so the sphere still covers an unevenly stretched mesh.
  const float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
  radius = 0.5f * glm::length(max - min) * scale;
}

}  // namespace

void AppendModel(const ModelRenderer& renderer, CameraView& view) {
  const ModelMesh* mesh = renderer.mesh();
  if (!mesh || mesh->primitives.empty()) return;
  const Matrix4 model = renderer.transform().localToWorldMatrix();
  const uint32_t firstJoint = static_cast<uint32_t>(view.joints.size());
  uint32_t jointCount = 0;
  if (const ModelSkin* skin = renderer.skin(); skin && mesh->skinned) {
    const Matrix4 meshWorldInverse = glm::inverse(model);
    for (size_t j = 0; j < renderer.joints().size(); ++j) {
      const Transform* joint = renderer.joints()[j].get();
      // Read right to left: from the bind pose into the joint's space, out to the world, then back
      // into the mesh's space, since the draw applies the model matrix itself. A lost joint still
      // takes a slot, keeping later joint numbers right.
      view.joints.push_back(joint ? meshWorldInverse * joint->localToWorldMatrix() * skin->inverseBind[j] : Matrix4(1.f));
    }
    jointCount = static_cast<uint32_t>(renderer.joints().size());
  }
  Vector3 center;
  float radius = 0.f;
  WorldSphere(renderer, model, jointCount > 0, center, radius);
  const float depth = view.DepthOf(center);
  const OutlineHighlight* found = renderer.GetComponentInParent<OutlineHighlight>();
  const OutlineHighlight* highlight = found && found->enabled() ? found : nullptr;
  // An outline 3 pixels wide at 0.02 metres per pixel widens the sphere by 0.06, so it is not cut
  // off at the screen's edge.
  const float margin = highlight ? highlight->width * view.MetresPerPixel(depth) : 0.f;
  if (!view.frustum.SeesSphere(center, radius + margin)) {
    // Takes back the joints added above, as no draw will refer to them.
    view.joints.resize(firstJoint);
    return;
  }
  const auto& materials = renderer.sharedMaterials();
  for (size_t slot = 0; slot < mesh->primitives.size(); ++slot) {
    MeshDraw draw;
    draw.model = model;
    // Primitives beyond the material list are still drawn, with a null material.
    draw.material = slot < materials.size() ? materials[slot].get() : nullptr;
    draw.viewDepth = depth;
    draw.modelAsset = renderer.asset().get();
    draw.modelPrimitive = &mesh->primitives[slot];
    draw.firstJoint = firstJoint;
    draw.jointCount = jointCount;
    if (highlight) {
      draw.outlined = true;
      draw.outlineColor = highlight->color;
      draw.outlineWidth = highlight->width;
    }
    (SeeThrough(draw.material) ? view.transparent : view.opaque).push_back(draw);
  }
}

}  // namespace platform
