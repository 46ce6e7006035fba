#include "platform/app/BrowserPage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

#include "platform/app/GameWindow.h"
#include "platform/app/SdlDevices.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/RenderSystem.h"

namespace platform::app {
namespace {

// A frame longer than this (a tab that was hidden, a long load) counts as this long, so
// the game does not leap ahead when the page comes back.
constexpr double kLongestFrameSeconds = 0.1;

// The page's size in CSS pixels: the canvas fills it.
EM_JS(int, PageWidth, (), { return Math.max(1, Math.round(window.innerWidth)); });
EM_JS(int, PageHeight, (), { return Math.max(1, Math.round(window.innerHeight)); });
EM_JS(void, PageVibrate, (int milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});
// A test on the page may hold the frames while it acts on the last one (a finger put
// down where its coach said), so game and test go in step.
EM_JS(int, PageHoldsFrames, (), { return Module.longshotHolding && Module.longshotHolding() ? 1 : 0; });
EM_JS(void, PageFrameDone, (), {
  if (Module.longshotFrameDone) Module.longshotFrameDone();
});
EM_JS(void, PageGameStopped, (), {
  if (Module.onGameStopped) Module.onGameStopped();
});

// The phone's motor, where the browser lets a page reach it.
class BrowserHaptics final : public HapticsBackend {
 public:
  void Rumble(float, int milliseconds) override { PageVibrate(std::max(milliseconds, 1)); }
  bool canRumble() const override { return EM_ASM_INT({ return navigator.vibrate ? 1 : 0; }) != 0; }
};

// Touches as the page saw them, in order, since the last frame. The page passes them on
// itself rather than through SDL, which rounds a finger to whole CSS pixels (three device
// pixels on many phones, too coarse to aim a scope with).
enum class TouchKind { Down = 0, Move = 1, Up = 2 };
struct PageTouch {
  TouchKind kind;
  int finger;
  float x, y;  // fractions of the canvas, from its top-left
};

std::vector<PageTouch>& PendingTouches() {
  static std::vector<PageTouch> touches;
  return touches;
}

void ApplyTouches(PointerTracker& pointer) {
  for (const PageTouch& touch : PendingTouches()) {
    switch (touch.kind) {
      case TouchKind::Down: pointer.FingerDown(touch.finger, touch.x, touch.y); break;
      case TouchKind::Move: pointer.FingerMoved(touch.finger, touch.x, touch.y); break;
      case TouchKind::Up: pointer.FingerUp(touch.finger, touch.x, touch.y); break;
    }
  }
  PendingTouches().clear();
}

struct BrowserGame {
  std::unique_ptr<GameWindow> window;
  GLRenderer* renderer = nullptr;
  std::unique_ptr<Engine> engine;
  std::shared_ptr<LiveInput> pointer;
  double lastSeconds = 0;
  long frame = 0;
  int pageWidth = 0, pageHeight = 0;
};

FrameHook& Hook() {
  static FrameHook hook;
  return hook;
}

// The page was resized or the phone turned: the window follows, and SDL sizes the
// canvas's pixels by the device pixel ratio.
void FollowPageSize(BrowserGame& game) {
  const int width = PageWidth(), height = PageHeight();
  if (width == game.pageWidth && height == game.pageHeight) return;
  game.pageWidth = width;
  game.pageHeight = height;
  game.window->Resize(width, height);
}

void Stop(BrowserGame* game) {
  emscripten_cancel_main_loop();
  Haptics::SetBackend(nullptr);
  delete game;
  PageGameStopped();
}

void Frame(void* data) {
  auto* game = static_cast<BrowserGame*>(data);
  if (PageHoldsFrames()) return;
  if (!game->window->PumpEvents() || game->engine->quitRequested()) {
    Stop(game);
    return;
  }
  FollowPageSize(*game);
  ApplyTouches(game->window->pointer());
  game->pointer->Set(game->window->pointer().NextFrame());
  const double now = emscripten_get_now() / 1000.0;
  game->renderer->DrawOntoWindow(game->window->drawableWidth(), game->window->drawableHeight());
  game->engine->Step(static_cast<float>(std::min(now - game->lastSeconds, kLongestFrameSeconds)));
  game->lastSeconds = now;
  game->renderer->Present(game->window->drawableWidth(), game->window->drawableHeight());
  if (Hook()) Hook()(*game->engine, game->frame);
  ++game->frame;
  PageFrameDone();
}

}  // namespace

void SetBrowserFrameHook(FrameHook hook) { Hook() = std::move(hook); }

int RunInBrowser(const CommandLine& line, const BootFunction& boot) {
  (void)line;
  std::string error;
  auto game = std::make_unique<BrowserGame>();
  game->window = GameWindow::Open("Longshot", PageWidth(), PageHeight(), error);
  if (!game->window) {
    std::cerr << "sniper: " << error << "\n";
    return 1;
  }
  auto renderer = GLRenderer::Create(error);
  if (!renderer) {
    std::cerr << "sniper: " << error << "\n";
    return 1;
  }
  game->renderer = renderer.get();
  game->engine = std::make_unique<Engine>();
  RenderSystem::Install(*game->engine, std::move(renderer));
  if (auto output = SdlAudioOutput::Open(error)) game->engine->GetSystem<AudioMixer>().SetOutput(std::move(output));
  else std::cerr << "sniper: " << error << " (the game runs silent)\n";
  Haptics::SetBackend(std::make_unique<BrowserHaptics>());
  // Fingers come from the page (longshot_touch), at the precision the browser has.
  for (const Uint32 type : {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP}) SDL_EventState(type, SDL_IGNORE);
  game->pointer = std::make_shared<LiveInput>();
  game->engine->input().SetSource(game->pointer);
  FollowPageSize(*game);
  if (!boot(*game->engine)) return 1;
  game->lastSeconds = emscripten_get_now() / 1000.0;
  // The browser calls Frame once per animation frame from now on; the game outlives main.
  emscripten_set_main_loop_arg(Frame, game.release(), 0, 0);
  return 0;
}

}  // namespace platform::app

// A finger went down (0), moved (1) or lifted (2) at (x, y), fractions of the canvas.
extern "C" EMSCRIPTEN_KEEPALIVE void longshot_touch(int kind, int finger, float x, float y) {
  using platform::app::TouchKind;
  const TouchKind touch = kind == 0 ? TouchKind::Down : kind == 1 ? TouchKind::Move : TouchKind::Up;
  platform::app::PendingTouches().push_back({touch, finger, x, y});
}

#endif
