#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/graphics/Graphics.h"
#include "platform/render/SceneExtract.h"

namespace platform {

RenderSystem::RenderSystem() : renderer_(std::make_unique<HeadlessRenderer>()) {}

RenderSystem& RenderSystem::Install(Engine& engine, std::unique_ptr<FrameRenderer> renderer) {
  RenderSystem& system = engine.GetSystem<RenderSystem>();
  if (renderer) system.renderer_ = std::move(renderer);
  return system;
}

// Cameras drawing into textures first (their pictures show in the others), each group
// in render order. Filled into a list kept from frame to frame.
const std::vector<Camera*>& RenderSystem::DrawOrder(const Scene& scene) {
  Camera::RenderOrder(scene, byDepth_);
  drawOrder_.clear();
  for (Camera* c : byDepth_)
    if (c->targetTexture) drawOrder_.push_back(c);
  for (Camera* c : byDepth_)
    if (!c->targetTexture) drawOrder_.push_back(c);
  return drawOrder_;
}

// A camera the interface hides (`hidden`) is not drawn; its after-render moment still
// comes, as the game's components expect one every frame.
void RenderSystem::DrawCamera(const Scene& scene, Camera& camera, CameraView& view, bool hidden) {
  if (renderer_->needsGeometry() && !hidden) {
    ExtractView(scene, camera, view);
  } else {
    view.camera = &camera;
    view.target = camera.targetTexture.get();
  }
  if (!hidden) renderer_->DrawCamera(view);
  Graphics::BeginPasses(camera);
  camera.RaiseAfterRender();
  Graphics::EndPasses(passes_);
  if (!passes_.empty() && !hidden) renderer_->ApplyPasses(view, passes_);
  passes_.clear();  // the materials are not held past the frame
}

void RenderSystem::Render() {
  const Scene& scene = Engine::Current().scene();
  const bool geometry = renderer_->needsGeometry();
  renderer_->BeginFrame(Screen::width(), Screen::height());
  // The interface first: a picture over the whole screen (a menu's) hides the screen's
  // cameras, which then need not draw the level behind it.
  if (geometry) interface_ = BuildInterface(scene);
  const bool screenHidden = geometry && InterfaceHidesTheScreen(interface_, Screen::width(), Screen::height());
  const std::vector<Camera*>& cameras = DrawOrder(scene);
  if (views_.size() < cameras.size()) views_.resize(cameras.size());
  for (size_t i = 0; i < cameras.size(); ++i)
    DrawCamera(scene, *cameras[i], views_[i], screenHidden && !cameras[i]->targetTexture);
  // Slots of cameras gone this frame let go of the pictures they pointed at.
  for (size_t i = cameras.size(); i < views_.size(); ++i) views_[i].terrains.clear();
  Camera* main = Camera::main();
  if (geometry) {
    const Matrix4 worldToClip = main ? main->projectionMatrix() * main->worldToCameraMatrix() : Matrix4(1.f);
    renderer_->DrawInterface(interface_, worldToClip);
  }
  renderer_->EndFrame();
}

void RenderSystem::SceneUnloading(Scene&) {
  views_.clear();
  interface_.clear();
}

}  // namespace platform
