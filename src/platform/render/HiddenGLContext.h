#pragma once
// A GL 3.3 core context on a hidden window (64x64 unless asked), for drawing offscreen
// where no game window exists: the pixel tests and the renderer benchmark. `ok()` is
// false when the machine cannot make one (no display and no off-screen driver). A
// benchmark standing in for the game's window asks for the window's size and shows each
// frame on it, as the game does, so the window's own picture is paid for as there.
namespace platform {

class HiddenGLContext {
 public:
  HiddenGLContext(int width = 64, int height = 64);
  ~HiddenGLContext();
  HiddenGLContext(const HiddenGLContext&) = delete;
  HiddenGLContext& operator=(const HiddenGLContext&) = delete;

  bool ok() const { return context_ != nullptr; }
  // Shows what was drawn on the window (a buffer swap).
  void Swap();

 private:
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
};

}  // namespace platform
