#pragma once
// The game in a phone's browser (an emscripten build): the page drives the frames
// (one per animation frame of the browser), the canvas fills the page at the screen's
// pixel ratio, the first finger is the pointer, vibration goes to the browser's vibrate
// call. The page around it (web/) loads the data, keeps the data folder on IndexedDB and
// goes full screen on the first touch.
#include <functional>

#include "platform/app/CommandLine.h"
#include "platform/app/RunGame.h"

namespace platform {

class Engine;

namespace app {

// Runs after every frame; the page's test hooks read the game's state through it.
using FrameHook = std::function<void(Engine&, long frame)>;
void SetBrowserFrameHook(FrameHook hook);

// Starts the game and hands the frames to the browser; returns at once (the page keeps
// the game running), with 1 when the boot, the canvas or the GL context failed.
int RunInBrowser(const CommandLine& line, const BootFunction& boot);

}  // namespace app
}  // namespace platform
