#pragma once
// The flags of the `sniper` executable.
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct CommandLine {
  bool headless = false;
  long frames = -1;  // -1: until the window closes
  std::string scene;  // empty: the loading scene
  std::string dataDir;
  std::optional<int> level;
  bool autoplay = false;
  int levels = 1;
  // With --soak: random touches over levels for that many seconds of game time (headless).
  long soakSeconds = 0;
  std::string screenshot;
  std::string assets;  // another asset folder (level designers' copies, tests)
  // The screen's size: the window's, or the one a headless run lays its interface out
  // for (`--window 2400x1080` tries a phone's shape).
  int width = 1280;
  int height = 720;
  bool promotionalVideo = false;  // the loading scene opens the promotional scene

  // Parses argv; on a bad flag returns nothing and sets `error` to one line.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};

}  // namespace platform
