/*
 * Finds, reads and replaces the savegame and its backup on disk. The readers list only files that
 * exist, and a failed read becomes an empty text or a SavegameReadingFileException. Both writes
 * run through one path that checks the text, gives refused files their second name, replaces the
 * target, and only then drops its refusal. That order keeps a refused file from being lost before
 * its successor is on disk. The list of refusals is the state that the loader and the writer
 * share.
 */
#include "savegame/storage/savegame_files.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/engine_log.h"
#include "engine/files/files.h"
#include "framework/platform/build_info.h"
#include "savegame/storage/cloud_copy_hold.h"
#include "savegame/storage/savegame_json.h"
#include "savegame/storage/savegame_logger.h"
#include "savegame/storage/savegame_path.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

std::vector<std::string> ExistingFiles(std::vector<std::string> paths) {
  // An empty path stands for a folder that could not be found, or for a duplicate, so it is
  // dropped before the disk is asked.
  std::erase_if(paths, [](const std::string& path) { return path.empty() || !files::Exists(path); });
  return paths;
}

std::optional<std::string> TryToReadFile(const std::string& path) {
  try {
    return files::Read(path, MaxSavegameSize);
  } catch (const std::exception& error) {
    SavegameLogger::LogReadingFileError(fmt::format("Error in reading savegame: {}", error.what()));
    return std::nullopt;
  }
}

// Takes the getter as a member pointer, so that one catch serves every path. A path that fails is
// logged and becomes empty, which ExistingFiles then leaves out.
std::string PathOrEmpty(SavegamePath& path, const std::string& (SavegamePath::*get)()) {
  try {
    return (path.*get)();
  } catch (const std::exception& error) {
    SavegameLogger::LogPathError(error);
    return {};
  }
}

}  // namespace

std::vector<std::string> AbstractSavegameFileReader::BackupFiles() {
  return ExistingFiles({PathOrEmpty(path_, &SavegamePath::CompleteBackupPath)});
}

std::string AbstractSavegameFileReader::ReadBackupFile() {
  return TryToReadFile(path_.CompleteBackupPath()).value_or("");
}

std::vector<std::string> SinglePathSavegameFileReader::SavegameFiles() {
  return ExistingFiles({PathOrEmpty(path_, &SavegamePath::GetCompleteInternalPath)});
}

std::string SinglePathSavegameFileReader::ReadJsonFile() {
  const std::string& file = path_.GetCompleteInternalPath();
  std::optional<std::string> text = TryToReadFile(file);
  // An empty file counts as a failed read. When the text is missing, TryToReadFile has logged the
  // cause already, so the message below adds a reason only for the empty file.
  if (text && !text->empty()) return std::move(*text);
  throw SavegameReadingFileException(
      fmt::format("Couldn't read savegame file from path: {}{}", file, text ? ". Reason: file empty!" : ""));
}

// Both paths are found once, here, and a folder that fails leaves its path empty instead of
// stopping the construction.
SavegameFileReaderAndroid::SavegameFileReaderAndroid(SavegamePath& path)
    : AbstractSavegameFileReader(path),
      internalPath_(PathOrEmpty(path, &SavegamePath::GetCompleteInternalPath)),
      externalPath_(PathOrEmpty(path, &SavegamePath::GetCompleteExternalPath)) {}

std::vector<std::string> SavegameFileReaderAndroid::SavegameFiles() {
  // When both folders lead to the same file it is listed once; otherwise one file would pass for
  // two copies below.
  return ExistingFiles({internalPath_, externalPath_ == internalPath_ ? "" : externalPath_});
}

std::string SavegameFileReaderAndroid::ReadJsonFile() {
  const std::vector<std::string> copies = SavegameFiles();
  if (copies.empty()) {
    throw SavegameReadingFileException(fmt::format(
        "Couldn't read files from internal and external path.\ninternal: {} exists: False.\nexternal: {} exists False.",
        internalPath_, externalPath_));
  }
  if (copies.size() == 1) return TryToReadFile(copies.front()).value_or("");

  // Both copies exist from here on, so both paths are set and differ.
  const int64_t internalTime = files::LastWriteTime(internalPath_);
  const int64_t externalTime = files::LastWriteTime(externalPath_);
  EngineLog::Info(fmt::format("Two files found for reading. Choosing Latest.. Internal {} => {}. External {} => {}.",
                              internalPath_, internalTime, externalPath_, externalTime));
  // Equal times go to the internal copy: 100 and 100 read the internal one, 100 and 101 the
  // external one.
  return TryToReadFile(internalTime >= externalTime ? internalPath_ : externalPath_).value_or("");
}

void RefusedSavegameFiles::Keep(const std::string& file) {
  // A file is listed once, so keeping it again does not reset its Kept flag and give it yet
  // another name.
  if (!Refused(file)) refusals_.push_back({file});
}

bool RefusedSavegameFiles::Refused(const std::string& file) const {
  return std::ranges::any_of(refusals_, [&file](const Refusal& refusal) { return refusal.File == file; });
}

void RefusedSavegameFiles::MakeWay() {
  for (Refusal& refusal : refusals_) {
    // Kept is set only after the second name exists. If that throws, this file is tried again at
    // the next write, while those before it are not named twice.
    if (refusal.Kept) continue;
    if (files::Exists(refusal.File)) {
      SavegameLogger::LogSetAside(refusal.File,
                                  files::KeepUnderAnotherName(refusal.File, path_.InternalFolder(), "refused"));
    }
    refusal.Kept = true;
  }
}

void RefusedSavegameFiles::Written(const std::string& file) {
  // The path now holds a good text; a refusal left here would make a later load in this run skip
  // it.
  std::erase_if(refusals_, [&file](const Refusal& refusal) { return refusal.File == file; });
  // Writing the backup must not remove other refused copies, since the savegame file that replaces
  // them is not written yet.
  if (file != path_.GetCompleteInternalPath()) return;
  // A refused copy elsewhere, kept under another name already, leaves its place, so that no start reads it again.
  std::erase_if(refusals_, [this](const Refusal& refusal) {
    // The backup stays in its place and stays refused until WriteBackupFile replaces it.
    if (refusal.File == path_.CompleteBackupPath()) return false;
    try {
      files::Remove(refusal.File);
      return true;
    } catch (const IoError& error) {
      // Kept in the list, so the next write of the savegame file tries again.
      Logger("SavegameFileWriter")
          .Warning(error, "A refused copy of the savegame stays in its place; the next save tries to remove it again");
      return false;
    }
  });
}

void SavegameFileWriter::WriteJsonFile(const std::string& json) {
  Write(json, path_.GetCompleteInternalPath(), true);
}

void SavegameFileWriter::WriteBackupFile(const std::string& json) {
  Write(json, path_.CompleteBackupPath(), true);
}

void SavegameFileWriter::Write(const std::string& json, const std::string& file, bool retry) {
  if (json.empty()) throw ArgumentError("json is null or empty!");
  // The writer keeps to the limit that TryToReadFile passes on, 33554432 bytes; a text of just
  // that size is still written.
  if (json.size() > MaxSavegameSize) {
    throw SavegameTooLargeError(
        fmt::format("The savegame of {} bytes is longer than the {} that a start reads; {} keeps its last save",
                    json.size(), MaxSavegameSize, file));
  }
  try {
    Replace(json, file, retry);
  } catch (const IoError& error) {
    if (!retry) throw;
    // A failure that the retry mends is logged here; one that it does not is the caller's to report, once.
    Write(json, file, false);
    // The inner call has already recorded the version, so this one only logs the first failure.
    return SavegameLogger::LogWritingFileError(error);
  }
  PlayerPrefsManager::Instance().LastSavegameVersion.Set(fmt::format("{}:{}", build_.Version(), build_.BuildNumber()));
}

void SavegameFileWriter::Replace(const std::string& json, const std::string& file, bool retry) {
  // Only the savegame file is blocked, backups still go through. Thrown before any step below, it
  // leaves refusals and files as they were.
  if (WriteAccessBlocked && file == path_.GetCompleteInternalPath()) throw IoError(file + ": the file is blocked");
  hold_.Store();
  refused_.MakeWay();
  try {
    files::Replace(file, json);
  } catch (const files::SizeMismatchError& error) {
    throw SavegameSerializationException(
        fmt::format("Savegame filesize does not match expected size! Expected: {} Actual: {}\nRetry: {}",
                    error.Expected, error.Actual, retry ? "True" : "False"));
  }
  refused_.Written(file);
}

}  // namespace lw
