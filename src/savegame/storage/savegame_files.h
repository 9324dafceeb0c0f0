#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/container/inject.h"

namespace lw {

class CloudCopyHold;
class IBuildInfoProvider;
class SavegamePath;

class ISavegameFileReader {
 public:
  virtual ~ISavegameFileReader() = default;

  // The files that exist: there may be more than one copy of the savegame.
  virtual std::vector<std::string> SavegameFiles() = 0;
  virtual std::vector<std::string> BackupFiles() = 0;
  bool DoesSavegameFileExist() { return !SavegameFiles().empty(); }
  bool DoesBackupSavegameFileExist() { return !BackupFiles().empty(); }

  // A file that cannot be read is logged, and gives an empty text or a SavegameReadingFileException.
  virtual std::string ReadJsonFile() = 0;
  virtual std::string ReadBackupFile() = 0;
};

// The backup half, which all readers share.
class AbstractSavegameFileReader : public Implements<ISavegameFileReader> {
 public:
  explicit AbstractSavegameFileReader(SavegamePath& path) : path_(path) {}

  std::vector<std::string> BackupFiles() override;
  std::string ReadBackupFile() override;

 protected:
  SavegamePath& path_;
};

// For the desktop and iOS, where the savegame has only ever been in one place.
class SinglePathSavegameFileReader final : public AbstractSavegameFileReader {
 public:
  LW_INJECT(SinglePathSavegameFileReader(SavegamePath& path)) : AbstractSavegameFileReader(path) {}

  std::vector<std::string> SavegameFiles() override;
  std::string ReadJsonFile() override;
};

// Reads the newer of the internal savegame and the one that older installations left in the external folder.
class SavegameFileReaderAndroid final : public AbstractSavegameFileReader {
 public:
  LW_INJECT(SavegameFileReaderAndroid(SavegamePath& path));

  std::vector<std::string> SavegameFiles() override;
  std::string ReadJsonFile() override;

 private:
  // Empty when the folder could not be found.
  std::string internalPath_;
  std::string externalPath_;
};

// Keeps the files that the loader refused, which may be all that is left of a player's progress. Each stays in its
// place, where the next start reads it again, until the savegame played instead is written: just before that, every one
// is kept as "savegame.json.refused-1" (then -2, and so on) in the data folder, a second name of the same file, so that
// no moment leaves neither it nor the savegame that replaces it. None of these names is ever written over. A copy that
// the savers do not write (Android's older external one) leaves its place once the savegame file is written.
class RefusedSavegameFiles {
 public:
  LW_INJECT(RefusedSavegameFiles(SavegamePath& path)) : path_(path) {}

  void Keep(const std::string& file);
  bool Refused(const std::string& file) const;
  // Before any savegame file is written. Throws IoError while a refused file could not be kept.
  void MakeWay();
  void Written(const std::string& file);

 private:
  struct Refusal {
    std::string File;
    bool Kept = false;
  };

  SavegamePath& path_;
  std::vector<Refusal> refusals_;
};

class ISavegameFileWriter {
 public:
  virtual ~ISavegameFileWriter() = default;

  // The file holds the old text or the new one, whatever happens meanwhile. A failure is tried again once: one that
  // the retry mends is logged, a second one is thrown for the caller to report. An empty text is an ArgumentError,
  // and one longer than a start reads a SavegameTooLargeError, which leaves the file as it was.
  virtual void WriteJsonFile(const std::string& json) = 0;
  virtual void WriteBackupFile(const std::string& json) = 0;
};

class SavegameFileWriter final : public Implements<ISavegameFileWriter> {
 public:
  LW_INJECT(SavegameFileWriter(SavegamePath& path, RefusedSavegameFiles& refused, CloudCopyHold& hold,
                               IBuildInfoProvider& build))
      : path_(path), refused_(refused), hold_(hold), build_(build) {}

  void WriteJsonFile(const std::string& json) override;
  void WriteBackupFile(const std::string& json) override;

  // For the developer tools: while it is set, writing the savegame fails as if another program held the file.
  bool WriteAccessBlocked = false;

 private:
  void Write(const std::string& json, const std::string& file, bool retry);
  void Replace(const std::string& json, const std::string& file, bool retry);

  SavegamePath& path_;
  RefusedSavegameFiles& refused_;
  CloudCopyHold& hold_;
  IBuildInfoProvider& build_;
};

}  // namespace lw
