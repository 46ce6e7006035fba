#include "platform/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
  const std::filesystem::path file = folder / "game.lock";
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    if (!held) return true;
    error = "another game is running on the data folder " + folder.string() + "; only one may use it at a time";
    return false;
  }
  // The descriptor stays open, and the lock held, until the process ends.
  return true;
}

}  // namespace platform
