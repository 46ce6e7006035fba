// The GL renderer's bent model meshes: items of their own kind in the camera's draw list,
// in the same order and with the same material blocks as the shapes, drawn by the skinned
// program one mesh at a time with the mesh's joint matrices (at most four weights a vertex).
// A model mesh drawn as modelled is no item of this kind: it is a shape (GLRenderer.cpp).
#include <iostream>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/render/GLRenderer.h"
#include "platform/render/GLShaderSources.h"

namespace platform {

void GLRenderer::AddModelMesh(const MeshDraw& draw, DrawPhase phase, const SurfaceBlock* outline, float inflate) {
  const GLModelMesh& mesh = models_.Of(*draw.modelAsset, *draw.modelPrimitive);
  DrawItem item;
  item.kind = DrawKind::Skinned;
  item.phase = phase;
  item.vao = mesh.vao;
  item.count = mesh.indexCount;
  item.indexType = mesh.indexType;
  item.surface = outline ? list_.AddSurface(*outline, 0, nullptr) : MaterialSurface(draw.material, item.texture);
  item.cull = outline ? GL_FRONT : GL_BACK;
  item.depth = draw.viewDepth;
  item.firstJoint = draw.firstJoint;
  item.jointCount = draw.jointCount;
  InstanceData placed;
  placed.model = draw.model;
  const glm::mat3 normals = glm::inverseTranspose(glm::mat3(draw.model));
  for (int c = 0; c < 3; ++c) placed.normal[c] = Vector4(normals[c], 0.f);
  placed.normal[0].w = inflate;
  placed.normal[1].w = SurfaceRow(item.surface);
  list_.Add(item, placed, true);
}

void GLRenderer::DrawSkinned(const DrawItem& item) {
  UseProgram(skinned_);
  SetCulling(item.cull);
  BindSurface(item.surface);
  BindTexture(item.texture);
  const InstanceData& placed = list_.instances[item.instance];
  skinned_.Set("uModel", placed.model);
  skinned_.Set("uNormalMatrix", glm::mat3(Vector3(placed.normal[0]), Vector3(placed.normal[1]), Vector3(placed.normal[2])));
  skinned_.Set("uInflate", placed.normal[0].w);
  skinned_.Set("uSurfaceRow", placed.normal[1].w);
  const bool bent = item.jointCount > 0 && view_ && item.firstJoint + item.jointCount <= view_->joints.size();
  GLsizei joints = bent ? static_cast<GLsizei>(item.jointCount) : 0;
  if (joints > shaders::kMaxJoints) {
    static bool warned = false;
    if (!warned) std::cerr << "renderer: a model's skin has " << joints << " joints; the first " << shaders::kMaxJoints << " bend it\n";
    warned = true;
    joints = shaders::kMaxJoints;
  }
  if (joints > 0) glUniformMatrix4fv(skinned_.Location("uJoints"), joints, GL_FALSE, &view_->joints[item.firstJoint][0][0]);
  skinned_.Set("uJointCount", static_cast<int>(joints));
  glBindVertexArray(item.vao);
  glDrawElements(GL_TRIANGLES, item.count, item.indexType, nullptr);
  ++counts_.stateChanges;  // the mesh
  ++counts_.draws;
  counts_.triangles += item.triangles();
}

}  // namespace platform
