#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace lw {

// A folder made for a fuzz run, emptied after each input, and gone when the run ends.
class RunFolder {
 public:
  RunFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lodeworks-fuzz-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~RunFolder() { std::filesystem::remove_all(path_); }

  const std::string& Path() const { return path_; }
  void Empty() const {
    for (const auto& entry : std::filesystem::directory_iterator(path_)) std::filesystem::remove_all(entry);
  }

 private:
  std::string path_;
};

}  // namespace lw
