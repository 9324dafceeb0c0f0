/*
 * Finds the folder of built content from the location of the running program and reads, lists and
 * checks files in it by relative name. Each access goes through ContentPath, which settles the
 * root on its first call and keeps it for the life of the process. ListContent gives back names
 * that ReadContent takes as they are.
 */
#include "engine/core/content_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/errors.h"

namespace lw {
namespace {

// Beside the program in a build folder, one folder up for the test programs, and in share/games beside bin/ once
// installed.
std::filesystem::path FindContentRoot() {
  // The link names the executable itself, so the result does not depend on the working directory.
  // For /usr/bin/game the places are /usr/bin/content, /usr/content and
  // /usr/share/games/lodeworks/content, and the first that is a directory wins.
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::filesystem::path places[] = {folder / "content", folder.parent_path() / "content",
                                          folder.parent_path() / "share/games/lodeworks/content"};
  std::error_code error;
  for (const auto& place : places) {
    if (std::filesystem::is_directory(place, error)) return place;
  }
  // With no folder found the first place still serves as root, so the failure shows up later, as a
  // ContentError that names the file asked for.
  return places[0];
}

}  // namespace

std::string ContentPath(std::string_view name) {
  static const std::filesystem::path root = FindContentRoot();
  return root / name;
}

bool ContentExists(std::string_view name) {
  std::error_code error;
  return std::filesystem::exists(ContentPath(name), error);
}

std::string ReadContent(std::string_view name) {
  const std::string path = ContentPath(name);
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // On an error file_size returns the largest value of its type, which must not become the length
  // of the string.
  std::string bytes(error ? 0 : size, '\0');
  // A read that ends short of the size fails too, so a caller gets the whole file or an exception;
  // an empty file gives an empty string.
  if (error || !std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes))) {
    throw ContentError(std::string(name), 0, "the content file is missing or unreadable");
  }
  return bytes;
}

std::vector<std::string> ListContent(std::string_view folder, std::string_view extension) {
  const std::filesystem::path root = ContentPath(folder);
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be opened gives an end iterator, and so an empty list rather than an
  // exception.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
    if (entry.is_regular_file() && entry.path().native().ends_with(extension)) {
      // The folder is put back in front: "views" and mine/corridor.xml below it give
      // "views/mine/corridor.xml".
      names.push_back(folder / entry.path().lexically_relative(root));
    }
  }
  // Directory order is unspecified; sorting makes the result the same on every machine.
  std::sort(names.begin(), names.end());
  return names;
}

int LineAt(std::string_view text, std::size_t offset) {
  text = text.substr(0, offset);
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace lw
