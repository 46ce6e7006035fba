#pragma once
// GPU copies of models' meshes, one vertex and index buffer per primitive, uploaded on
// first use and let go of some frames after their last draw or as soon as their model is
// gone. Vertices carry their four joints and weights for the skinning shader.
#include <map>
#include <memory>

#include "platform/models/ModelAsset.h"
#include "platform/render/GLHeaders.h"

namespace platform {

struct GLModelMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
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
