#pragma once

#include <string>
#include <string_view>

#include "engine/core/enum.h"
#include "engine/core/errors.h"

namespace lw {

class Json;

// A piece of a savegame's text for a line of the log: its first characters and its whole length, so that a line about a
// file of any size stays a line.
std::string ExcerptOf(std::string_view text);

// The source that a savegame was read from.
LW_ENUM(LoadingContext, Local = 0, Backup = 1, CloudSave = 2, Compressed = 3);

LW_ENUM(LoadErrorReason, NoError = 0, Unknown = 1, SavegameVersionTooHigh = 2, Authenticate = 3, NoFile = 4,
        Timeout = 5, JsonParsing = 6, NoVersion = 7, EmptyJsonString = 8, DecompressionError = 9,
        BadServerResponse = 10);

// Why one source did not yield a savegame. Every stage of loading throws one of the kinds below, and nothing else.
class LoadError : public Error {
 public:
  LoadError(LoadErrorReason reason, const std::string& text) : Error(text), reason_(reason) {}

  std::string Text() const { return what(); }
  LoadErrorReason Reason() const { return reason_; }

  // Records a non-fatal exception, named after the error's class.
  void LogToCrashReporter(LoadingContext context) const;

 private:
  LoadErrorReason reason_;
};

// No text could be had, or it is not a JSON object with a version.
class SavegameLoadingFetchingError : public LoadError {
 public:
  using LoadError::LoadError;

  static SavegameLoadingFetchingError NoFile();
  static SavegameLoadingFetchingError ReadingError(const std::exception& cause);
  static SavegameLoadingFetchingError EmptyJson();
  static SavegameLoadingFetchingError JsonParsingError(const std::exception& cause, const std::string& json);
  static SavegameLoadingFetchingError ParsedJsonIsEmpty(const std::string& json);
  static SavegameLoadingFetchingError JsonWithoutAVersion(const Json& document, const std::exception* cause = nullptr);

  static SavegameLoadingFetchingError EmptyStringToDecompress();
  static SavegameLoadingFetchingError DecompressionError(const std::exception& cause, const std::string& compressed);
  static SavegameLoadingFetchingError EmptyDecompressedString();
};

class SavegameLoadingError : public LoadError {
 public:
  using LoadError::LoadError;

  static SavegameLoadingError VersionTooHigh(int version, int maxVersion, const std::string& json);
  static SavegameLoadingError UnknownError(const std::exception& cause);
};

class SavegameLoadingMigrationError : public LoadError {
 public:
  using LoadError::LoadError;

  static SavegameLoadingMigrationError ErrorWhileMigrating(int from, int to, const std::exception& cause,
                                                           const Json* document = nullptr);
  static SavegameLoadingMigrationError SavegameVersionTooHigh(int from, int to, const Json& document);
};

// The migrated document does not make a savegame.
class SavegameLoadingDtoCreationError : public LoadError {
 public:
  SavegameLoadingDtoCreationError(const Json& document, const std::exception& cause);
  // Of a text read straight into its records.
  SavegameLoadingDtoCreationError(std::string_view text, const std::exception& cause);
};

// While one lives, a savegame from elsewhere (the cloud's) is being read. Its faults are an outside answer, which its
// reader reports in one line: the loading's own reports of them stay at the Debug level.
class ForeignSavegameRead {
 public:
  ForeignSavegameRead();
  ~ForeignSavegameRead();
  ForeignSavegameRead(const ForeignSavegameRead&) = delete;
  ForeignSavegameRead& operator=(const ForeignSavegameRead&) = delete;

  static bool Active();
};

}  // namespace lw
