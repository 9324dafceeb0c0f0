/*
 * Reads, writes, replaces and preserves files through POSIX calls, reporting their failures
 * through Fail as IoError. OpenFile holds a descriptor for the length of one operation. Replace
 * writes a temporary file and renames it over the old one; to outlast a power failure, the file is
 * flushed before the rename and its folder after it. SetAside and KeepUnderAnotherName build on
 * these to put a file under a numbered name.
 */
#include "engine/files/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

namespace lw::files {
namespace {

// The default reason is evaluated at each call, so errno is read before the formatting can change
// it.
[[noreturn]] void Fail(std::string_view action, const std::string& path, const char* reason = std::strerror(errno)) {
  throw IoError(fmt::format("Could not {} {}: {}", action, path, reason));
}

class OpenFile {
 public:
  // Not blocking, so that a pipe in a file's place is an error rather than a wait without end.
  OpenFile(const std::string& path, int flags)
      : path_(path), descriptor_(open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644)) {
    // Throwing here skips the destructor, so close never gets a negative descriptor.
    if (descriptor_ < 0) Fail("open", path_);
  }
  OpenFile(const OpenFile&) = delete;
  ~OpenFile() { close(descriptor_); }

  size_t Size() const {
    struct stat status;
    if (fstat(descriptor_, &status) != 0) Fail("measure", path_);
    if (!S_ISREG(status.st_mode)) Fail("use", path_, "Not a regular file");
    return static_cast<size_t>(status.st_size);
  }

  std::string ReadAll() {
    // Size refuses anything but a regular file before a byte is read. It is also a snapshot: a
    // file that shrinks meanwhile ends the loop early and the string is cut to what came, while
    // bytes added later are left out.
    std::string content(Size(), '\0');
    size_t done = 0;
    while (done < content.size()) {
      const ssize_t count = read(descriptor_, content.data() + done, content.size() - done);
      if (count == 0) break;
      if (count < 0 && errno != EINTR) Fail("read", path_);
      if (count > 0) done += static_cast<size_t>(count);
    }
    content.resize(done);
    return content;
  }

  void Write(std::string_view content) {
    while (!content.empty()) {
      const ssize_t count = write(descriptor_, content.data(), content.size());
      if (count < 0 && errno != EINTR) Fail("write", path_);
      if (count > 0) content.remove_prefix(static_cast<size_t>(count));
    }
  }

  // Some file systems cannot flush a folder, and say so with EINVAL.
  void Flush() {
    if (fsync(descriptor_) != 0 && errno != EINVAL) Fail("flush", path_);
  }

 private:
  std::string path_;
  int descriptor_;
};

void WriteWhole(const std::string& path, std::string_view content, Outlasting outlasting) {
  OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC);
  file.Write(content);
  if (outlasting == Outlasting::PowerFailure) file.Flush();
  // Thrown before Replace renames, so the old file stays as it was.
  if (file.Size() != content.size()) throw SizeMismatchError(path, content.size(), file.Size());
}

void FlushFolderOf(const std::string& path) {
  // A bare name such as a.txt has an empty parent path, so it is made absolute first.
  OpenFile(std::filesystem::absolute(path).parent_path(), O_RDONLY | O_DIRECTORY).Flush();
}

}  // namespace

SizeMismatchError::SizeMismatchError(const std::string& path, size_t expected, size_t actual)
    : IoError(fmt::format("Wrote {} bytes to {}, but it holds {}", expected, path, actual)),
      Expected(expected),
      Actual(actual) {}

bool Exists(const std::string& path) {
  struct stat status;
  // A file that cannot be looked at just now must not pass for a missing one.
  return lstat(path.c_str(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

int64_t LastWriteTime(const std::string& path) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) Fail("date", path, error.message().c_str());
  // Counts ticks of the library's file clock, so the number serves to compare times, not to show
  // them.
  return time.time_since_epoch().count();
}

std::string Read(const std::string& path, size_t maxSize) {
  OpenFile file(path, O_RDONLY);
  if (file.Size() > maxSize) Fail("read", path, "The file is too large");
  return file.ReadAll();
}

std::optional<std::string> ReadIfExists(const std::string& path) {
  // A link whose target is gone counts as existing, so it makes Read throw rather than giving
  // nullopt.
  return Exists(path) ? std::optional(Read(path)) : std::nullopt;
}

void Append(const std::string& path, std::string_view content) {
  OpenFile(path, O_WRONLY | O_CREAT | O_APPEND).Write(content);
}

void Replace(const std::string& path, std::string_view content, Outlasting outlasting) {
  // Beside the target, because rename works only within one file system.
  const std::string temporary = path + ".tmp";
  try {
    WriteWhole(temporary, content, outlasting);
    if (rename(temporary.c_str(), path.c_str()) != 0) Fail("replace", path);
  } catch (const IoError&) {
    unlink(temporary.c_str());
    throw;
  }
  // The new name is an entry in the folder, which needs a flush of its own. If this throws, the
  // new content is already in place.
  if (outlasting == Outlasting::PowerFailure) FlushFolderOf(path);
}

void Replace(const std::string& path, std::string_view content) {
  Replace(path, content, Outlasting::PowerFailure);
}

void FlushToDisk(const std::string& path) {
  OpenFile(path, O_RDONLY).Flush();
  FlushFolderOf(path);
}

std::string SetAside(const std::string& path, const std::string& folder, std::string_view label) {
  const std::string name = std::filesystem::path(path).filename();
  std::string target;
  struct stat status;
  int number = 0;
  // rename would silently overwrite a file of that name, so the number counts up: a.txt.old-1,
  // then a.txt.old-2.
  do {
    target = std::filesystem::path(folder) / fmt::format("{}.{}-{}", name, label, ++number);
  } while (lstat(target.c_str(), &status) == 0);

  if (rename(path.c_str(), target.c_str()) != 0) {
    // EXDEV means another file system, where only a copy will do. Replace flushes it before the
    // original is removed, so a complete one exists throughout.
    if (errno != EXDEV) Fail("set aside", path);
    Replace(target, Read(path));
    Remove(path);
  }
  FlushFolderOf(target);
  return target;
}

// Leaves a regular file at its path and gives it a second name in the folder, or returns a
// numbered name that already holds the same content. A hard link shares its bytes with the path:
// Replace puts a new file there and leaves the kept one alone, but Append and Empty would change
// both.
std::string KeepUnderAnotherName(const std::string& path, const std::string& folder, std::string_view label) {
  const std::string name = std::filesystem::path(path).filename();
  struct stat original;
  if (lstat(path.c_str(), &original) != 0) Fail("look at", path);
  // What is no regular file cannot be read, nor so be copied; nothing of it is lost by moving it.
  if (!S_ISREG(original.st_mode)) return SetAside(path, folder, label);
  // Read at most once for the comparisons, and only when a candidate of equal size turns up.
  std::optional<std::string> content;
  for (int number = 1;; ++number) {
    const std::string target = std::filesystem::path(folder) / fmt::format("{}.{}-{}", name, label, number);
    struct stat status;
    if (lstat(target.c_str(), &status) == 0) {
      // The same device and inode mean that this is already a second name of the file.
      if (status.st_dev == original.st_dev && status.st_ino == original.st_ino) return target;
      if (status.st_size != original.st_size || !S_ISREG(status.st_mode)) continue;
      if (!content) content = Read(path);
      if (Read(target) == *content) return target;
      continue;
    }
    if (link(path.c_str(), target.c_str()) != 0) {
      if (errno == EEXIST) continue;
      // A file system without second names (EPERM, EXDEV, ENOTSUP and the like) gets a copy.
      Replace(target, content ? *content : Read(path));
    }
    FlushFolderOf(target);
    return target;
  }
}

void CreateFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) Fail("create", path, error.message().c_str());
}

void Remove(const std::string& path) {
  // A file that is already missing counts as removed.
  if (unlink(path.c_str()) != 0 && errno != ENOENT) Fail("remove", path);
}

void Empty(const std::string& path) {
  // truncate creates nothing, so a missing file stays missing.
  if (truncate(path.c_str(), 0) != 0 && errno != ENOENT) Fail("empty", path);
}

}  // namespace lw::files
