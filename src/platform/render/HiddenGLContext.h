#pragma once
// A GL 3.3 core context on a hidden 64x64 window, for drawing offscreen where no game
// window exists: the pixel tests and the renderer benchmark. `ok()` is false when the
// machine cannot make one (no display and no off-screen driver).
namespace platform {

class HiddenGLContext {
 public:
  HiddenGLContext();
  ~HiddenGLContext();
  HiddenGLContext(const HiddenGLContext&) = delete;
  HiddenGLContext& operator=(const HiddenGLContext&) = delete;

  bool ok() const { return context_ != nullptr; }

 private:
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
};

}  // namespace platform
