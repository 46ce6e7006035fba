#pragma once
// A small scene drawn by the real GL renderer on a hidden window. SDL falls back to its
// off-screen driver without a display; where no GL 3.3 context can be made at all, the
// tests skip.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "RenderTestScene.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/HiddenGLContext.h"
#include "platform/render/RenderSystem.h"

namespace platform::testing {

class GLRenderScene : public RenderScene {
 protected:
  // From a test's SetUp: the hidden window at this size (the screen's, for frames drawn
  // straight onto it) and the renderer installed.
  void SetUpRenderer(int windowWidth, int windowHeight) {
    RenderScene::SetUp();
    context_ = std::make_unique<HiddenGLContext>(windowWidth, windowHeight);
    if (!context_->ok()) GTEST_SKIP() << "no OpenGL 3.3 context: " << SDL_GetError();
    std::string error;
    auto renderer = GLRenderer::Create(error);
    ASSERT_TRUE(renderer) << error;
    renderer_ = renderer.get();
    RenderSystem::Install(engine_, std::move(renderer));
  }
  void TearDown() override {
    // The renderer's GL objects go while the context still exists.
    if (renderer_) RenderSystem::Install(engine_, std::make_unique<HeadlessRenderer>());
    RenderScene::TearDown();
  }

  std::unique_ptr<HiddenGLContext> context_;
  GLRenderer* renderer_ = nullptr;
};

}  // namespace platform::testing
