/*
 * Picks a player's data folder, creates it and holds an exclusive lock on a file inside it for as
 * long as the object lives.
 */
#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/errors.h"

namespace lw {

std::string DataFolder::DefaultPath() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative path is passed over, as the XDG specification asks.
  if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/lodeworks";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/lodeworks";
  throw IoError("Neither XDG_DATA_HOME nor HOME is set; name a data folder with --data-dir");
}

DataFolder::DataFolder(const std::string& path) : path_(std::filesystem::absolute(path)) {
  const auto unusable = [this](const std::string& reason) {
    return IoError("Cannot write to the data folder " + path_ + ": " + reason);
  };
  std::error_code error;
  std::filesystem::create_directories(path_, error);
  if (error) throw unusable(error.message());
  // Creating succeeds on a folder that already exists, even a read-only one, so access is checked
  // apart.
  if (access(path_.c_str(), W_OK | X_OK) != 0) throw unusable(std::strerror(errno));

  // O_CLOEXEC keeps a started program from inheriting the descriptor, and with it the lock.
  lock_ = open((path_ + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock_ < 0) throw unusable(std::strerror(errno));
  // Any other failure means a file system without locks, on which playing is better than refusing.
  if (flock(lock_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    // A constructor that throws runs no destructor.
    close(lock_);
    throw DataFolderInUseError("Another game is already running on the data folder " + path_);
  }
}

DataFolder::~DataFolder() {
  close(lock_);
}

}  // namespace lw
