#pragma once
// Draws frames with OpenGL 3.3 core (or ES 3.0) into an off-screen frame the size of the
// screen: cameras with target textures draw into their own targets, screen cameras into
// the frame (the first one clears it to the sky colour, later ones only the depth),
// full-screen passes ping-pong through a scratch image, and the interface goes on top.
// `Present` copies the finished frame to the window; `ReadFrame` reads it back (the
// screenshot). Needs a current GL context for its whole life.
#include <memory>
#include <string>

#include "platform/render/FrameRenderer.h"
#include "platform/render/GLProgram.h"
#include "platform/render/GLResources.h"
#include "platform/render/ModelMeshes.h"

namespace platform {

class GLRenderer : public FrameRenderer {
 public:
  // Null, with `error` set to one line, when the shaders do not build.
  static std::unique_ptr<GLRenderer> Create(std::string& error);
  ~GLRenderer() override;

  void BeginFrame(int width, int height) override;
  void DrawCamera(const CameraView& view) override;
  void ApplyPasses(const CameraView& view, const std::vector<std::shared_ptr<Material>>& passes) override;
  void DrawInterface(const std::vector<UiLayer>& layers, const Matrix4& worldToClip) override;
  void EndFrame() override;
  bool ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba) override;

  // Copies the last frame to the default framebuffer of `width` × `height` pixels.
  void Present(int width, int height);
  // The driver's name for itself ("llvmpipe ..." under Mesa's software rasteriser).
  static std::string DeviceName();

 private:
  GLRenderer() = default;
  bool Build(std::string& error);
  // What the surface program was last set to within a camera's draw, so repeats are skipped.
  struct SurfaceState {
    GLenum cullFace = GL_NONE;  // GL_NONE: culling off
    GLuint texture = 0;
    const Material* material = nullptr;
    bool materialKnown = false;
    Vector2 uvScale{-1.f};
    float inflate = -1.f;
  };

  void SetLights(const CameraView& view);
  void DrawMesh(const MeshDraw& draw);
  // A model's primitive, skinned by its joints in the view being drawn (GLRendererModels.cpp).
  void DrawModelMesh(const MeshDraw& draw, float inflate);
  void SetJoints(const MeshDraw& draw);
  void DrawOutline(const MeshDraw& draw, const CameraView& view);
  void DrawTerrain(const TerrainDraw& draw, const Frustum& frustum);
  // How far through a camera's particles and labels the drawing has come.
  struct SpriteCursor {
    size_t board = 0, label = 0;
  };
  void DrawBillboards(const CameraView& view, const Matrix4& viewProjection, size_t& next, float depth);
  void DrawLabel(const LabelDraw& label, const Matrix4& viewProjection);
  void DrawSpritesFartherThan(const CameraView& view, const Matrix4& viewProjection, float depth, SpriteCursor& at);
  void ResumeSurface();
  void DrawSprites(const std::vector<UiVertex>& vertices, GLuint texture, int mode, const Matrix4& matrix);
  const std::vector<uint32_t>& OpaqueOrder(const std::vector<MeshDraw>& draws);
  void SetCulling(GLenum face);
  void SetModel(const Matrix4& model, const glm::mat3& normalMatrix);
  void SetSurface(const Vector2& uvScale, float inflate);
  void BindTexture(GLuint texture);
  void BindMaterial(const Material* material);

  GLProgram surface_;
  GLProgram sprite_;
  GLProgram effect_;
  GLResources resources_;
  GLModelMeshes models_;
  const CameraView* view_ = nullptr;  // the camera being drawn
  bool jointsOn_ = false;             // the surface program skins (uJointCount > 0)
  GLTarget frame_;
  GLTarget scratch_;
  GLuint spriteVao_ = 0, spriteVbo_ = 0, emptyVao_ = 0;
  SurfaceState state_;
  std::vector<uint32_t> order_;            // reused every frame
  std::vector<UiVertex> billboardVertices_;  // reused every frame
  int width_ = 1, height_ = 1;
  bool screenCleared_ = false;
  bool frameReady_ = false;
  float time_ = 0.f;
};

}  // namespace platform
