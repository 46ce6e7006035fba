#include "platform/app/RunGame.h"

#include <iostream>
#include <memory>

#include <SDL2/SDL.h>

#include "platform/app/BrowserPage.h"
#include "platform/app/GameWindow.h"
#include "platform/app/SdlDevices.h"
#include "platform/audio/AudioMixer.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/resources/ProcessMemory.h"
#include "platform/resources/SceneManager.h"

namespace platform::app {
namespace {

constexpr long kDefaultHeadlessFrames = 600;
// Headless runs, and windowed runs that end in a screenshot, step by this fixed time so
// that frame N shows the same moment on every run and every machine.
constexpr float kFixedFrameSeconds = 1.f / 60.f;
// Without vsync an open-ended run would spin flat out; it waits for this instead.
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

bool SaveScreenshot(FrameRenderer& renderer, const std::string& file) {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  std::string error;
  if (!renderer.ReadFrame(width, height, rgba)) error = file + ": no frame was rendered to write";
  else if (WritePng(file, width, height, rgba, error)) return true;
  std::cerr << "sniper: " << error << "\n";
  return false;
}

int RunHeadless(const CommandLine& line, const BootFunction& boot) {
  Screen::SetResolution(line.width, line.height);
  Engine engine;
  RenderSystem::Install(engine, std::make_unique<HeadlessRenderer>());
  if (!boot(engine)) return 1;
  const long frames = line.frames >= 0 ? line.frames : kDefaultHeadlessFrames;
  for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.Step(kFixedFrameSeconds);
  if (!line.screenshot.empty()) {
    std::cerr << "sniper: --screenshot " << line.screenshot << ": nothing is rendered with --headless\n";
    return 1;
  }
  return 0;
}

void InstallDevices(Engine& engine) {
  std::string error;
  if (auto output = SdlAudioOutput::Open(error)) engine.GetSystem<AudioMixer>().SetOutput(std::move(output));
  else std::cerr << "sniper: " << error << " (the game runs silent)\n";
  Haptics::SetBackend(SdlHaptics::Open());
}

int RunWindowed(const CommandLine& line, const BootFunction& boot) {
  std::string error;
  auto window = GameWindow::Open("Longshot", line.width, line.height, error);
  if (!window) {
    std::cerr << "sniper: " << error << "\n";
    return 1;
  }
  auto created = GLRenderer::Create(error);
  if (!created) {
    std::cerr << "sniper: " << error << "\n";
    return 1;
  }
  GLRenderer& renderer = *created;
  int status = 0;
  {
    Engine engine;
    RenderSystem::Install(engine, std::move(created));
    InstallDevices(engine);
    auto pointer = std::make_shared<LiveInput>();
    engine.input().SetSource(pointer);
    if (!boot(engine)) status = 1;
    const bool fixedStep = !line.screenshot.empty();
    // Played in real time, frames go on while a scene builds in the background.
    if (!fixedStep) SceneManager::SetFramesWaitForLoads(false);
    const double tick = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (long i = 0; status == 0 && (line.frames < 0 || i < line.frames) && !engine.quitRequested(); ++i) {
      if (!window->PumpEvents()) break;
      pointer->Set(window->pointer().NextFrame());
      const Uint64 now = SDL_GetPerformanceCounter();
      // A screenshot is read after the window has shown the last frame, from the
      // renderer's own frame; otherwise frames go straight onto the window.
      if (line.screenshot.empty()) renderer.DrawOntoWindow(window->drawableWidth(), window->drawableHeight());
      engine.Step(fixedStep ? kFixedFrameSeconds : static_cast<float>(static_cast<double>(now - last) / tick));
      last = now;
      renderer.Present(window->drawableWidth(), window->drawableHeight());
      window->SwapBuffers();
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / tick;
      if (!window->vsync() && line.frames < 0 && spent < kFrameBudgetSeconds)
        SDL_Delay(static_cast<Uint32>((kFrameBudgetSeconds - spent) * 1000.0));
    }
    if (status == 0 && !line.screenshot.empty() && !SaveScreenshot(renderer, line.screenshot)) status = 1;
    Haptics::SetBackend(nullptr);
  }  // the engine (and the renderer it owns) goes while the GL context still exists
  return status;
}

}  // namespace

int RunGame(const CommandLine& line, const BootFunction& boot) {
  KeepFreedMemorySmall();
#if defined(__EMSCRIPTEN__)
  if (!line.headless) return RunInBrowser(line, boot);
#endif
  return line.headless ? RunHeadless(line, boot) : RunWindowed(line, boot);
}

}  // namespace platform::app
