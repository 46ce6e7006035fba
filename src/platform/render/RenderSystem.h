#pragma once
// The engine's rendering moment (the Render phase of every frame): draws every enabled
// camera through the installed FrameRenderer, raises each camera's after-render moment
// right after it drew (collecting the full-screen passes asked there), then draws the
// user interface. Cameras that render into a texture draw first, whatever their depth,
// so a lens shows this frame's image; the screen's cameras follow in depth order. The
// interface is built before the cameras: when an opaque picture of it covers the whole
// screen (a menu over the level), the screen's cameras are not drawn at all.
//
// Without an installed renderer the system uses a headless one: the after-render moments
// still run, so the game behaves the same with and without a window.
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/FrameRenderer.h"

namespace platform {

class Camera;
class Material;
class Scene;

class RenderSystem : public EngineSystem {
 public:
  RenderSystem();

  // Makes the engine render through `renderer` from the next frame on.
  static RenderSystem& Install(Engine& engine, std::unique_ptr<FrameRenderer> renderer);

  FrameRenderer& renderer() { return *renderer_; }
  // After the virtual cameras (which place the real ones in LateUpdate).
  int order() const override { return 200; }
  void Render() override;
  void SceneUnloading(Scene& scene) override;

  // The cameras in the order this system draws them.
  const std::vector<Camera*>& DrawOrder(const Scene& scene);

 private:
  void DrawCamera(const Scene& scene, Camera& camera, CameraView& view, bool hidden);

  std::unique_ptr<FrameRenderer> renderer_;
  // One view per camera slot, kept from frame to frame so their lists are not reallocated.
  std::vector<CameraView> views_;
  std::vector<Camera*> drawOrder_;
  std::vector<UiLayer> interface_;                    // this frame's, built before the cameras
  std::vector<Camera*> byDepth_;                      // reused every frame
  std::vector<std::shared_ptr<Material>> passes_;     // reused every camera
};

}  // namespace platform
