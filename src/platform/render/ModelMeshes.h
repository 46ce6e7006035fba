#pragma once
// GPU copies of models' meshes, one vertex and index buffer per primitive, uploaded on
// first use and let go of some frames after their last draw or as soon as their model is
// gone. Vertices carry their four joints and weights for the skinning shader.
//
// Each primitive has two vertex layouts over the same buffers: the skinning shader's
// (with joints and weights), and the shapes' (position, normal, uv), whose instance
// columns the shape drawing points at the camera's instance buffer. A mesh drawn as
// modelled thus goes through the same instanced runs as the primitives, one copy on the
// GPU for every object of the template.
#include <map>
#include <memory>

#include "platform/models/ModelAsset.h"
#include "platform/render/GLHeaders.h"

namespace platform {

struct GLModelMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLuint shapeVao = 0;  // the shapes' layout: drawn instanced, not bent
  GLsizei indexCount = 0;
  GLenum indexType = GL_UNSIGNED_INT;
  void Draw() const;
};

class GLModelMeshes {
 public:
  GLModelMeshes() = default;
  ~GLModelMeshes();
  GLModelMeshes(const GLModelMeshes&) = delete;
  GLModelMeshes& operator=(const GLModelMeshes&) = delete;

  const GLModelMesh& Of(const ModelAsset& asset, const ModelPrimitive& primitive);
  // Ends a frame: meshes of freed models, or unused for some frames, are released.
  void Collect();

 private:
  struct Entry {
    GLModelMesh mesh;
    std::weak_ptr<const ModelAsset> owner;  // a new model at a freed one's address is uploaded afresh
    long lastUsed = 0;
  };
  static void Upload(const ModelPrimitive& primitive, GLModelMesh& mesh);
  static void Release(GLModelMesh& mesh);

  std::map<const ModelPrimitive*, Entry> meshes_;
  long frame_ = 0;
};

}  // namespace platform
