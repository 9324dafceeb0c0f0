#pragma once

#include <exception>
#include <string>

#include "engine/core/errors.h"

namespace lw {

class LoadError;

LW_ERROR(SavegameReadingFileException, IoError);
LW_ERROR(SavegameSerializationException, IoError);
LW_ERROR(FatalSavegameException, Error);
// A savegame longer than a start reads (MaxSavegameSize) is not written: the file keeps the last save that reads.
LW_ERROR(SavegameTooLargeError, Error);

// Whether this device has never loaded a savegame, going by the id in its preferences.
bool IsNewPlayer();

// A request of the savegame's server that failed: the HTTP status of its answer (0 without one), and why.
struct SavegameServerFailure {
  int Status = 0;
  std::string Message;
  bool ConnectionLost = false;  // no way to the server: the game says so elsewhere, and it is no fault to report
};

// "InternalServerError" for 500: the name of an HTTP status, or its number where it has none here.
std::string StatusCodeName(int status);

// Decides the text and level of every problem with a savegame. Those that only mean "there is no savegame yet" are kept
// quiet for a new player, so that the reports show real losses.
class SavegameLogger {
 public:
  // Finding and reading the files.
  static void LogPathError(const std::exception& error);
  static void LogNoSavegameFoundError(const std::string& text);
  static void LogReadingFileError(const std::exception& error);
  static void LogReadingFileError(const std::string& text);

  // Making a savegame of a text.
  static void LogParseError(const std::exception& error);
  static void LogDtoCreationError(const std::exception& error);
  static void LogLoadingSaveGameError(const LoadError& error);
  static void LogFatalLoadingException(const std::exception& error);
  static void LogNonExistingSavegameError();

  // The server's word on a savegame.
  static void LogServerError(const std::string& text);
  static void LogServerError(const SavegameServerFailure& failure, const std::exception& error);

  // Writing, and keeping what was refused.
  static void LogWritingFileError(const std::exception& error);
  static void LogSetAside(const std::string& path, const std::string& newPath);
};

}  // namespace lw
