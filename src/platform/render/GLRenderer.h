#pragma once
// Draws frames with OpenGL 3.3 core (or ES 3.0) straight onto the window (see
// DrawOntoWindow) or into an off-screen frame of the screen's size: cameras with target
// textures draw into their own targets, screen cameras onto the screen (the first one
// clears it to the sky colour, later ones only the depth), full-screen passes go through a
// scratch image, and the interface goes on top. `Present` copies an off-screen frame to
// the window; `ReadFrame` reads the last frame back (the screenshot). Needs a current GL
// context for its whole life.
//
// A camera's shapes go through a DrawList: shapes sharing a mesh and a material are one
// instanced draw, the camera's settings and the materials' are uniform blocks sent once
// per camera (each draw names its material's row), and pictures and culling are switched
// only when they change.
#include <limits>
#include <memory>
#include <string>

#include "platform/render/DrawList.h"
#include "platform/render/FrameRecord.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/GLLayouts.h"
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

  // Frames from the next on are drawn straight onto the window (the default framebuffer,
  // which then needs a depth buffer) while it is `width` × `height` pixels, the screen's
  // size: no frame of the renderer's own, nor a copy of it each frame. Otherwise, and
  // with (0, 0), frames go into the renderer's own frame, which `Present` copies to the
  // window and which stays readable after the window has shown it (screenshots, tests).
  void DrawOntoWindow(int width, int height);
  // Copies the last frame to the default framebuffer of `width` × `height` pixels
  // (nothing when it was drawn there).
  void Present(int width, int height);
  // The driver's name for itself ("llvmpipe ..." under Mesa's software rasteriser).
  static std::string DeviceName();

  // What the last finished frame cost: draws, switches, triangles, bytes sent.
  const DrawCounts& lastFrameCounts() const { return lastCounts_; }
  // Every image the GPU holds for the game now: pictures, font sheets, targets, the frame.
  std::vector<GLHeldImage> HeldImages() const;
  // While set, each frame is also written into `record` as it is sent (null: stops).
  void Record(FrameRecord* record) { record_ = record; }

 private:
  GLRenderer() = default;
  bool Build(std::string& error);
  // What is bound within a camera's draw, so repeats are skipped.
  struct BoundState {
    const GLProgram* program = nullptr;
    GLenum cull = GL_NONE;  // GL_NONE: culling off
    GLuint texture = 0;
    uint32_t surfaceTable = std::numeric_limits<uint32_t>::max();
  };
  // What the sprite program was last set to.
  struct SpriteState {
    int mode = -1;
    const Matrix4* matrix = nullptr;  // null: the program is not in use
    GLuint texture = 0;
  };

  bool BindCameraTarget(const CameraView& view);
  void RecordCamera(const CameraView& view, bool clearsColor);
  // The draw list of a camera: what it holds and how it is drawn.
  void BuildDrawList(const CameraView& view);
  void AddTerrain(const TerrainDraw& draw, const CameraView& view);
  struct ShapeMesh {
    GLuint vao = 0;
    GLsizei count = 0;
    GLenum indexType = GL_UNSIGNED_INT;
    Matrix4 model{1.f};
    bool flat = false;  // both faces seen
  };
  ShapeMesh MeshOf(const MeshDraw& draw);
  void AddShape(const MeshDraw& draw, DrawPhase phase, bool alone);
  void AddMeshInstance(DrawItem item, const ShapeMesh& mesh, float inflate, bool alone);
  void AddOutline(const MeshDraw& draw, const CameraView& view, DrawPhase phase, bool alone);
  uint32_t MaterialSurface(const Material* material, GLuint& texture);
  void UploadDrawList(const CameraView& view, const Matrix4& viewProjection);
  void DrawItems(const CameraView& view, const Matrix4& viewProjection);
  // Each kind of item has its drawing function; each uses its program through UseProgram
  // and binds what it needs, so kinds may follow one another in any order.
  void DrawShapes(const DrawItem& item);
  // Bent model meshes (GLRendererModels.cpp): items of their own, drawn one at a time;
  // a model mesh drawn as modelled is a shape.
  void AddModelMesh(const MeshDraw& draw, DrawPhase phase, const SurfaceBlock* outline, float inflate);
  void DrawSkinned(const DrawItem& item);
  void UseProgram(const GLProgram& program);

  // How far through a camera's particles and labels the drawing has come.
  struct SpriteCursor {
    size_t board = 0, label = 0;
    // Moves past the sprites not drawn yet that lie at least `depth` away; true if any.
    bool SkipFartherThan(const CameraView& view, float depth);
  };
  void DrawBillboards(const CameraView& view, const Matrix4& viewProjection, size_t& next, float depth);
  void DrawLabel(const LabelDraw& label, const Matrix4& viewProjection);
  void DrawSpritesFartherThan(const CameraView& view, const Matrix4& viewProjection, float depth, SpriteCursor& at);
  void ResumeSurface();
  void UseSprites(GLuint texture, int mode, const Matrix4& matrix);
  void UploadSprites(const std::vector<UiVertex>& vertices);
  void DrawSpriteRange(size_t first, size_t count);
  void DrawSprites(const std::vector<UiVertex>& vertices, GLuint texture, int mode, const Matrix4& matrix);
  void BindScreen();
  void SwapColors(GLTarget& a, GLTarget& b);
  // The window's picture copied into the scratch image, for a pass to read.
  GLuint CopyOfWindow();

  const std::vector<uint32_t>& OpaqueOrder(const std::vector<MeshDraw>& draws);
  void SetCulling(GLenum face);
  void BindTexture(GLuint texture);
  void BindSurface(uint32_t surface);

  GLProgram surface_;
  GLProgram skinned_;
  GLModelMeshes models_;
  const CameraView* view_ = nullptr;  // the camera being drawn (its joint matrices)
  GLProgram sprite_;
  GLProgram effect_;
  GLResources resources_;
  GLTarget frame_;
  GLTarget window_;             // the default framebuffer, as a target with no pictures
  GLTarget* screen_ = &frame_;  // where this frame's screen cameras and interface draw
  int windowWidth_ = 0, windowHeight_ = 0;  // 0: draw into the frame
  GLTarget scratch_;
  GLuint spriteVao_ = 0, spriteVbo_ = 0, emptyVao_ = 0;
  GLuint frameBlock_ = 0, surfaceBlocks_ = 0, instanceBuffer_ = 0;
  SurfaceTables surfaceTables_;              // the camera's material blocks as laid out for the GPU
  BoundState bound_;
  SpriteState spriteState_;
  DrawList list_;                            // reused every camera
  std::vector<uint32_t> order_;              // reused every frame
  std::vector<GLuint> meshOf_;               // each opaque draw's mesh, while sorting
  std::vector<int> terrainLevels_;           // each terrain piece's level in view (-1: out of it)
  std::vector<UiVertex> billboardVertices_;  // reused every frame
  std::vector<UiVertex> interfaceVertices_;  // reused every frame
  DrawCounts counts_, lastCounts_;
  FrameRecord* record_ = nullptr;
  size_t drawnItems_ = 0;  // of the camera's list so far (where recorded sprites go)
  int width_ = 1, height_ = 1;
  bool screenCleared_ = false;
  bool frameReady_ = false;
  float time_ = 0.f;
};

}  // namespace platform
