#pragma once
// What draws a frame. The render system hands it, in order: each camera's view (cameras
// rendering into textures first, then the screen's cameras by depth), the full-screen
// passes a camera's after-render moment asked for, then the user interface. The GL
// renderer draws them; the headless one only counts them.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/UiGeometry.h"

namespace platform {

class Material;

class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;

  // False when the renderer draws nothing, so the scene need not be walked for it.
  virtual bool needsGeometry() const { return true; }
  // A frame of `width` × `height` screen pixels begins.
  virtual void BeginFrame(int width, int height) = 0;
  virtual void DrawCamera(const CameraView& view) = 0;
  // Copies the camera's image to its output through each material in turn.
  virtual void ApplyPasses(const CameraView& view, const std::vector<std::shared_ptr<Material>>& passes) = 0;
  // `worldToClip` places world-space canvases (the main camera's view and projection).
  virtual void DrawInterface(const std::vector<UiLayer>& layers, const Matrix4& worldToClip) = 0;
  virtual void EndFrame() = 0;
  // The last finished frame as RGBA rows from the top; false when there is none.
  virtual bool ReadFrame(int& /*width*/, int& /*height*/, std::vector<uint8_t>& /*rgba*/) { return false; }
};

// Draws nothing; counts what it was given (tests, --headless).
class HeadlessRenderer : public FrameRenderer {
 public:
  struct Counts {
    long frames = 0;
    long cameras = 0;
    long meshes = 0;      // opaque and transparent draws
    long billboards = 0;
    long passes = 0;
    long uiTriangles = 0;
  };

  // `walkScene` false skips building views and interface: only frames, cameras and passes
  // are counted then.
  explicit HeadlessRenderer(bool walkScene = false) : walkScene_(walkScene) {}

  bool needsGeometry() const override { return walkScene_; }
  void BeginFrame(int, int) override { ++counts_.frames; }
  void DrawCamera(const CameraView& view) override;
  void ApplyPasses(const CameraView&, const std::vector<std::shared_ptr<Material>>& passes) override {
    counts_.passes += static_cast<long>(passes.size());
  }
  void DrawInterface(const std::vector<UiLayer>& layers, const Matrix4&) override;
  void EndFrame() override {}

  const Counts& counts() const { return counts_; }

 private:
  bool walkScene_;
  Counts counts_;
};

}  // namespace platform
