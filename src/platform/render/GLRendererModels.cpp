// The GL renderer's model meshes: the same surface program as the primitive shapes, with
// the vertices skinned by the mesh's joint matrices (at most four weights each).
#include <iostream>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/render/GLRenderer.h"
#include "platform/render/GLShaderSources.h"

namespace platform {

void GLRenderer::SetJoints(const MeshDraw& draw) {
  const bool skinned = draw.modelPrimitive && draw.jointCount > 0 && view_ &&
                       draw.firstJoint + draw.jointCount <= view_->joints.size();
  if (!skinned) {
    if (jointsOn_) surface_.Set("uJointCount", 0);
    jointsOn_ = false;
    return;
  }
  const auto count = static_cast<GLsizei>(std::min<uint32_t>(draw.jointCount, shaders::kMaxJoints));
  if (draw.jointCount > static_cast<uint32_t>(shaders::kMaxJoints)) {
    static bool warned = false;
    if (!warned) std::cerr << "renderer: a model's skin has " << draw.jointCount << " joints; only " << shaders::kMaxJoints << " bend it\n";
    warned = true;
  }
  glUniformMatrix4fv(surface_.Location("uJoints"), count, GL_FALSE, &view_->joints[draw.firstJoint][0][0]);
  surface_.Set("uJointCount", static_cast<int>(count));
  jointsOn_ = true;
}

void GLRenderer::DrawModelMesh(const MeshDraw& draw, float inflate) {
  const GLModelMesh& mesh = models_.Of(*draw.modelAsset, *draw.modelPrimitive);
  SetJoints(draw);
  if (inflate == 0.f) SetCulling(GL_BACK);
  SetModel(draw.model, glm::inverseTranspose(glm::mat3(draw.model)));
  SetSurface(Vector2(1.f), inflate);
  if (inflate == 0.f) BindMaterial(draw.material);
  mesh.Draw();
}

}  // namespace platform
