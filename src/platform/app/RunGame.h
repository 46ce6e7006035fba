#pragma once
// The `sniper` main loop. With a window: SDL window and GL renderer, sound and vibration
// devices, the mouse or finger as the pointer, frames timed by the real clock (vsync
// paces them). With --headless: no window, no devices, frames back to back at a fixed
// 1/60 s, rendering only counted (after-render moments still run).
//
// `boot` runs once the engine, its devices and its renderer exist, before the first
// frame: it loads the first scene (and may install another input source, as the
// autoplayer does). Frames then run until --frames have run, the window is closed or the
// game quits. With --screenshot the last frame is written as a PNG.
//
// Returns the process exit code: 0, or 1 when the boot, the window or the screenshot
// failed (each reported on stderr in one line).
#include <functional>

#include "platform/app/CommandLine.h"

namespace platform {

class Engine;

namespace app {

using BootFunction = std::function<bool(Engine&)>;

int RunGame(const CommandLine& line, const BootFunction& boot);

}  // namespace app
}  // namespace platform
