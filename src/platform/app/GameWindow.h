#pragma once
// The game's window: SDL2, resizable and high-DPI aware, with an OpenGL 3.3 core context
// (ES 3.0 on phones) and vsync where the driver offers it. It turns SDL's events into the
// pointer (PointerTracker) and keeps the engine's screen size equal to its drawable size.
#include <memory>
#include <string>

#include "platform/app/PointerTracker.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class GameWindow {
 public:
  // Null, with `error` set to one line, when no window or context can be made. Without a
  // display SDL falls back to its off-screen driver, which still renders.
  static std::unique_ptr<GameWindow> Open(const std::string& title, int width, int height, std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Handles every waiting event; false once the player closed the window.
  bool PumpEvents();
  void SwapBuffers();
  // A new size in points, as when the player resizes the window (the page, in a browser).
  void Resize(int width, int height);

  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  bool vsync() const { return vsync_; }
  const char* videoDriver() const;
  PointerTracker& pointer() { return pointer_; }

 private:
  GameWindow() = default;
  void Handle(const SDL_Event& event);
  void UpdateSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  bool open_ = true;
  int drawableWidth_ = 1, drawableHeight_ = 1;
  PointerTracker pointer_;
};

}  // namespace platform
