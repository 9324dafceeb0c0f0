#include "savegame/storage/savegame_logger.h"

#include "savegame/model/load_error.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

bool IsNewPlayer() {
  return PlayerPrefsManager::Instance().SavegameId.Get().empty();
}

void SavegameLogger::LogPathError(const std::exception& error) {
  QORLogger::Critical(error, "{0}", error.what());
}

void SavegameLogger::LogNoSavegameFoundError(const std::string& text) {
  if (!IsNewPlayer()) LogReadingFileError(text);
}

void SavegameLogger::LogReadingFileError(const std::exception& error) {
  QORLogger::Critical(error, "Could not read file!");
}

void SavegameLogger::LogReadingFileError(const std::string& text) {
  LogReadingFileError(SavegameReadingFileException(text));
}

void SavegameLogger::LogParseError(const std::exception& error) {
  QORLogger::Critical(error, "Can't parse json into JObject");
}

void SavegameLogger::LogDtoCreationError(const std::exception& error) {
  QORLogger::Critical(error, "Can't create DTO from json");
}

void SavegameLogger::LogLoadingSaveGameError(const LoadError& error) {
  if (error.Reason() != LoadErrorReason::NoFile) QORLogger::Critical(error, "Loading Savegame failed with Error");
}

void SavegameLogger::LogFatalLoadingException(const std::exception& error) {
  const FatalSavegameException fatal("Fatal Savegame Loading Exception: " + DescribeException(error));
  QORLogger::Critical(fatal, "FATAL: No more savegame fallbacks!Have to create new savegame");
}

void SavegameLogger::LogNonExistingSavegameError() {
  QORLogger::Critical("A Savegame id in the player prefs exists, but couldn't find any file.");
}

void SavegameLogger::LogWritingFileError(const std::exception& error) {
  QORLogger::Critical(error, "Error while writing savegame to file");
}

void SavegameLogger::LogSetAside(const std::string& path, const std::string& newPath) {
  Logger().Warning("{0} could not be loaded, and is kept as {1}", path, newPath);
}

}  // namespace lw
