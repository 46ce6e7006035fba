#pragma once
// Where the player's data lives: the preference database, the analytics log and the
// notification schedule. `sniper --data-dir DIR` sets it; otherwise it is the per-user
// data folder ($XDG_DATA_HOME/longshot, else ~/.local/share/longshot). The folder is
// created on first use.
//
// Header-only on purpose: every service folder (analytics, notifications, prefs) reads
// it without having to link the preference store.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace platform {

class DataDirectory {
 public:
  DataDirectory() = delete;

  // Points every service at `path` from now on; the store reopens there on next use.
  static void Set(std::filesystem::path path) {
    State& state = Instance();
    state.path = std::move(path);
    state.created = false;
    ++state.revision;
  }

  // The data folder, created if it does not exist yet.
  static const std::filesystem::path& Get() {
    State& state = Instance();
    if (state.path.empty()) state.path = DefaultPath();
    if (!state.created) {
      std::error_code error;
      std::filesystem::create_directories(state.path, error);
      if (error) std::cerr << "data directory " << state.path.string() << ": " << error.message() << "\n";
      state.created = true;  // one message, not one per call
    }
    return state.path;
  }

  // Changes each time Set is called, so services know to reopen their files.
  static int revision() { return Instance().revision; }

  static std::filesystem::path DefaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "longshot";
    if (const char* home = std::getenv("HOME"); home && *home)
      return std::filesystem::path(home) / ".local" / "share" / "longshot";
    return std::filesystem::current_path() / "longshot-data";
  }

 private:
  struct State {
    std::filesystem::path path;
    bool created = false;
    int revision = 0;
  };
  static State& Instance() {
    static State state;
    return state;
  }
};

}  // namespace platform
