#pragma once

#include <string>

#include "engine/core/callback.h"

namespace lw {

// What the platform knows about the application's folders. Asking for one may throw, or give an empty text.
struct SavegameFolders {
  // The data folder for everything, as on the desktop.
  static SavegameFolders AllIn(const std::string& folder);

  Callback<std::string()> Internal;
  Callback<std::string()> External;
  std::string InternalFallback;  // on Android, /data/data/<bundle identifier>/files
  std::string PersistentData;    // the fallback for the external folder
};

// Where the savegame files are. Each path is worked out once, and its folder created; that may throw IoError.
class SavegamePath {
 public:
  static constexpr const char* FileName = "savegame.json";
  static constexpr const char* BackupFileName = "savegame_bkp.json";

  explicit SavegamePath(SavegameFolders folders) : folders_(std::move(folders)) {}

  // The two files that are written.
  const std::string& GetCompleteInternalPath();
  const std::string& CompleteBackupPath();
  // Where older Android installations kept the savegame.
  const std::string& GetCompleteExternalPath();

  const std::string& InternalFolder();

 private:
  std::string AskForExternalFolder() const;

  SavegameFolders folders_;
  std::string internalFolder_;
  std::string internalPath_;
  std::string backupPath_;
  std::string externalPath_;
};

}  // namespace lw
