#pragma once
// The floor of the windowed frame: a bare GL loop drawing a recorded frame of the game
// with nothing around it. The same targets, clears, draws, instances, triangles,
// pictures, uniform blocks and interface uploads, sent straight from the record: no
// scene, no sorting, no batching, no choices. It samples the game's own meshes and
// pictures, so it runs on the game's context while the game's renderer lives.
#include <string>
#include <vector>

#include "platform/render/FrameRecord.h"
#include "platform/render/GLLayouts.h"
#include "platform/render/GLProgram.h"
#include "platform/render/GLResources.h"

namespace bench {

class BareGLLoop {
 public:
  BareGLLoop();
  ~BareGLLoop();
  BareGLLoop(const BareGLLoop&) = delete;
  BareGLLoop& operator=(const BareGLLoop&) = delete;

  // False (with the reason in `error()`) when its programs do not build.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const platform::FrameRecord& frame() const { return frame_; }
  // The frame to draw from now on (its targets are made to its sizes).
  void Load(platform::FrameRecord frame);

  // Draws the frame once; the caller waits for the GPU (glFinish) as it does for the game.
  void Frame();

 private:
  void DrawCamera(const platform::RecordedCamera& camera, platform::GLTarget& target,
                  const platform::SurfaceTables& surfaces);
  void DrawSprites(const platform::RecordedSprites& sprites, const platform::Matrix4& matrix);
  void DrawSkinned(const platform::RecordedCamera& camera, const platform::DrawItem& item);
  void DrawInterface();

  platform::FrameRecord frame_;
  std::string error_;
  platform::GLProgram surface_, skinned_, sprite_, effect_;
  platform::GLTarget screen_, scratch_;
  std::vector<platform::GLTarget> targets_;        // one per camera drawing into a texture
  std::vector<platform::SurfaceTables> surfaceTables_;  // each camera's material blocks
  GLuint frameBlock_ = 0, surfaceBlocks_ = 0, instances_ = 0, spriteVbo_ = 0, spriteVao_ = 0, emptyVao_ = 0, white_ = 0;
};

}  // namespace bench
