#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/errors.h"

// Whole-file operations for the player's data. What fails throws IoError, naming the path and the system's reason.
namespace lw::files {

// A file that was written does not have the length of its content.
class SizeMismatchError : public IoError {
 public:
  SizeMismatchError(const std::string& path, size_t expected, size_t actual);

  size_t Expected;
  size_t Actual;
};

// Looking. `LastWriteTime` is in nanoseconds and only good for comparing two files.
bool Exists(const std::string& path);
int64_t LastWriteTime(const std::string& path);

// The content of a regular file of at most `maxSize` bytes; `ReadIfExists` has none for a missing one.
std::string Read(const std::string& path, size_t maxSize = SIZE_MAX);
std::optional<std::string> ReadIfExists(const std::string& path);

// Adds to the end of a file, creating it when it is missing.
void Append(const std::string& path, std::string_view content);

// What a replaced file has to outlast: a killed process, or the power failing too, for which it waits for the disk
// (about a millisecond here). The stand-ins' files play the part of a server's own store, which keeps itself safe in
// its own way: they need outlast only the game's being killed.
enum class Outlasting { PowerFailure, Kill };

// Gives a file a new content. Whenever the process is killed, the power fails (as `outlasting` says) or the disk fills
// up, the file holds either all of the old content or all of the new.
void Replace(const std::string& path, std::string_view content, Outlasting outlasting);
void Replace(const std::string& path, std::string_view content);
// Waits until a file's content, and its name in its folder, are on the disk: what `Replace` with Outlasting::Kill wrote
// then outlasts the power failing as well.
void FlushToDisk(const std::string& path);

// Moves a file, readable or not, into `folder` under a name that nothing else has ("save.json" becomes
// "save.json.<label>-1", or -2 and so on), and returns the new path.
std::string SetAside(const std::string& path, const std::string& folder, std::string_view label);
// The same name for a file that stays where it is: a second name of the file where the file system allows it, else a
// copy. A name that holds the same file already, as one given before a kill, is given again rather than another one.
// What is no regular file (a folder in the file's place) is set aside.
std::string KeepUnderAnotherName(const std::string& path, const std::string& folder, std::string_view label);

// None minds when there is nothing to do. Emptying keeps the file's name, which costs more to give than to keep.
void CreateFolder(const std::string& path);
void Remove(const std::string& path);
void Empty(const std::string& path);

}  // namespace lw::files
