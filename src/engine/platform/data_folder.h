#pragma once

#include <string>

#include "engine/core/errors.h"

namespace lw {

// Another game holds the data folder.
LW_ERROR(DataFolderInUseError, IoError);

// A player's data folder, held by one game at a time. The system frees the lock however the process ends.
class DataFolder {
 public:
  // $XDG_DATA_HOME/lodeworks, which is usually ~/.local/share/lodeworks.
  static std::string DefaultPath();

  // Creates the folder if need be. Throws IoError when it cannot be written to, and DataFolderInUseError when
  // another game holds it.
  explicit DataFolder(const std::string& path);
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  ~DataFolder();

  // Absolute.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int lock_ = -1;
};

}  // namespace lw
