/*
 * Works out the full paths of the savegame files from the folders that the platform reports, and
 * creates those folders on the way. The internal folder is shared by the savegame and its backup.
 * An empty member means "not worked out yet", so a lookup that throws is tried again on the next
 * call.
 */
#include "savegame/storage/savegame_path.h"

#include "engine/core/engine_log.h"
#include "engine/files/files.h"
#include "utility/logging/crash_reporter.h"

namespace lw {
namespace {

std::string GetCompletePath(std::string folder, const char* fileName) {
  // Both "/data/files" and "/data/files/" lead to "/data/files/savegame.json".
  if (!folder.ends_with('/')) folder += '/';
  files::CreateFolder(folder);
  CrashReporterWrapper::SetKeyValue("SavegamePath", folder);
  return folder + fileName;
}

}  // namespace

SavegameFolders SavegameFolders::AllIn(const std::string& folder) {
  const auto answer = [folder] { return folder; };
  return {answer, answer, folder, folder};
}

const std::string& SavegamePath::GetCompleteInternalPath() {
  if (internalPath_.empty()) internalPath_ = GetCompletePath(InternalFolder(), FileName);
  return internalPath_;
}

const std::string& SavegamePath::CompleteBackupPath() {
  if (backupPath_.empty()) backupPath_ = GetCompletePath(InternalFolder(), BackupFileName);
  return backupPath_;
}

const std::string& SavegamePath::GetCompleteExternalPath() {
  if (!externalPath_.empty()) return externalPath_;
  const std::string folder = AskForExternalFolder();
  if (folder.empty()) throw IoError("Couldn't find external path!");
  return externalPath_ = GetCompletePath(folder, FileName);
}

const std::string& SavegamePath::InternalFolder() {
  if (internalFolder_.empty()) Guarded([this] { internalFolder_ = folders_.Internal(); });
  if (internalFolder_.empty()) {
    EngineLog::Info("Using fallback path");
    internalFolder_ = folders_.InternalFallback;
  }
  if (internalFolder_.empty()) throw IoError("Couldn't find internal path!");
  return internalFolder_;
}

std::string SavegamePath::AskForExternalFolder() const {
  try {
    // Only a throw leads to PersistentData; an empty answer is passed on, and
    // GetCompleteExternalPath turns it into an IoError.
    return folders_.External();
  } catch (const std::exception&) {
    return folders_.PersistentData;
  }
}

}  // namespace lw
