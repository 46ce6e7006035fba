#pragma once
// A fresh data directory per test, removed afterwards, so tests never touch the
// player's real preferences nor each other's.
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PlayerPrefs.h"

namespace testing_support {

class TempDataDir {
 public:
  TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "longshot-test-XXXXXX").string();
    // Without a folder of its own a test would write into whatever the data directory
    // was: stop it at once instead.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder from " + pattern);
    path_ = pattern;
    platform::DataDirectory::Set(path_);
  }
  ~TempDataDir() {
    platform::PlayerPrefs::Close();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
