/*
 * Opens an SDL window with its GL context, hands SDL's events to the pointer and keeps the sizes
 * in step. Open works in an order SDL needs: video system, GL attributes, window, context, then
 * swap interval and sizes. Once it is open, PumpEvents sends each waiting event through Handle. A
 * size event and a call to Resize both end in UpdateSize, so the pointer's scale and the screen's
 * resolution change together.
 */
#include "platform/app/GameWindow.h"

#include <SDL2/SDL.h>

#include "platform/camera/Screen.h"

namespace platform {

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, int width, int height, std::string& error) {
  // Fingers are handled as fingers; SDL must not also turn them into mouse clicks.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The renderer draws straight onto the window, depth and all (into a frame of its own
  // only for a screenshot, or while the window and the screen differ in size).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // From here on an early return destroys `window`, and the destructor undoes the steps already
  // taken. The SDL message is copied into `error` before that cleanup runs.
  std::unique_ptr<GameWindow> window(new GameWindow());
  window->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window->window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
    return nullptr;
  }
  // A driver may refuse the swap interval; the window still opens, with vsync_ false.
  window->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  window->UpdateSize();
  return window;
}

GameWindow::~GameWindow() {
  // The context goes before its window, and the video system last. Either handle is null when Open
  // failed partway.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

const char* GameWindow::videoDriver() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver ? driver : "none";
}

void GameWindow::UpdateSize() {
  int pointsWide = 1, pointsHigh = 1;
  SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  // Without a usable drawable size, one pixel per point is assumed.
  if (drawableWidth_ <= 0 || drawableHeight_ <= 0) drawableWidth_ = pointsWide, drawableHeight_ = pointsHigh;
  pointer_.SetWindowSize(pointsWide, pointsHigh, drawableWidth_, drawableHeight_);
  Screen::SetResolution(drawableWidth_, drawableHeight_);
}

void GameWindow::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      open_ = false;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
      // The release may go to another window once focus is gone, which would leave the pointer
      // held down.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer_.ReleaseAll();
      break;
    case SDL_MOUSEMOTION:
      // Mouse events that SDL makes from touches are skipped, since the finger events already
      // carry them.
      if (event.motion.which != SDL_TOUCH_MOUSEID) pointer_.MouseMoved(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        pointer_.MouseButton(event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y);
      break;
    case SDL_FINGERDOWN:
      pointer_.FingerDown(event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
      break;
    case SDL_FINGERMOTION:
      pointer_.FingerMoved(event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
      break;
    case SDL_FINGERUP:
      pointer_.FingerUp(event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
      break;
    default:
      break;
  }
}

bool GameWindow::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  // Nothing sets open_ back to true, so after a quit event every later call returns false too.
  return open_;
}

void GameWindow::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void GameWindow::Resize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
  // Updates the sizes at once rather than waiting for the size event to be pumped.
  UpdateSize();
}

}  // namespace platform
