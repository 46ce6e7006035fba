#pragma once
// One game per data folder: two games writing the same records would each pay out what
// the other had already paid. The running game holds a lock on `<data dir>/game.lock`
// for as long as it lives (the system drops it when the process ends, killed or not).
#include <filesystem>
#include <string>

namespace platform {

class DataFolderLock {
 public:
  DataFolderLock() = delete;
  // Takes the lock of `folder` for this process. False, with `error` set to one line, when
  // another process holds it. A folder where no lock file can be made (read-only) is
  // taken as free: nothing can be written there anyway.
  static bool Acquire(const std::filesystem::path& folder, std::string& error);
};

}  // namespace platform
