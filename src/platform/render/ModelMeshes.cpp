/*
 * Keeps the triangles of drawn primitives in GL buffers, keyed by the primitive's address. Of
 * finds the entry, uploads it when it is new or stale, and stamps it with the current frame;
 * Collect advances that frame count and drops what has expired. Release deletes GL objects, so
 * whatever calls it, the destructor included, needs the GL context current.
 */
#include "platform/render/ModelMeshes.h"

#include <cstddef>

#include "platform/render/GLLayouts.h"

namespace platform {
namespace {

constexpr long kFramesKept = 300;

}  // namespace

void GLModelMesh::Draw() const {
  glBindVertexArray(vao);
  glDrawElements(GL_TRIANGLES, indexCount, indexType, nullptr);
  glBindVertexArray(0);
}

GLModelMeshes::~GLModelMeshes() {
  for (auto& [primitive, entry] : meshes_) Release(entry.mesh);
}

void GLModelMeshes::Upload(const ModelPrimitive& primitive, GLModelMesh& mesh) {
  glGenBuffers(1, &mesh.vbo);
  glGenBuffers(1, &mesh.ibo);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(primitive.vertices.size() * sizeof(ModelVertex)),
               primitive.vertices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
  // Both layouts start with the surface shader's locations: position, normal, uv.
  auto surfaceLayout = [&](GLuint& vao) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, uv)));
  };
  surfaceLayout(mesh.shapeVao);
  // Runs while a vertex array that has mesh.ibo attached is bound: the element buffer binding
  // belongs to the vertex array, not to the context.
  mesh.indexType = UploadIndices(primitive.indices, primitive.vertices.size());
  // The skinning shader's: then joints and weights.
  surfaceLayout(mesh.vao);
  glEnableVertexAttribArray(3);
  glVertexAttribIPointer(3, 4, GL_UNSIGNED_SHORT, stride, reinterpret_cast<void*>(offsetof(ModelVertex, joints)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, weights)));
  glBindVertexArray(0);
  mesh.indexCount = static_cast<GLsizei>(primitive.indices.size());
}

// Zeroing the handles makes a second call harmless and tells Of to upload again.
void GLModelMeshes::Release(GLModelMesh& mesh) {
  if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
  if (mesh.shapeVao) glDeleteVertexArrays(1, &mesh.shapeVao);
  if (mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
  if (mesh.ibo) glDeleteBuffers(1, &mesh.ibo);
  mesh = GLModelMesh{};
}

// The asset must be held by a shared_ptr: otherwise weak_from_this is empty and every call uploads
// afresh. The reference stays good until Collect erases the entry, as map nodes don't move when
// others are added.
const GLModelMesh& GLModelMeshes::Of(const ModelAsset& asset, const ModelPrimitive& primitive) {
  Entry& entry = meshes_[&primitive];
  const std::shared_ptr<const ModelAsset> owner = entry.owner.lock();
  if (!entry.mesh.vao || owner.get() != &asset) {
    Release(entry.mesh);
    Upload(primitive, entry.mesh);
    entry.owner = asset.weak_from_this();
  }
  entry.lastUsed = frame_;
  return entry.mesh;
}

void GLModelMeshes::Collect() {
  ++frame_;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // A mesh last drawn in frame 10 survives through frame 310 and goes when the count reaches
    // 311.
    if (it->second.owner.expired() || frame_ - it->second.lastUsed > kFramesKept) {
      Release(it->second.mesh);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
