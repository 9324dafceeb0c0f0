/*
 * Chooses the wording and severity for savegame trouble. File, parsing and loading problems go
 * through Report, which logs them as critical, or only at debug level while a foreign savegame is
 * being read. Server errors and files set aside go straight to the Logger, whatever is being read.
 * A missing file for a new player, a load error that only means there is no file, and a lost
 * connection produce no entry at all.
 */
#include "savegame/storage/savegame_logger.h"

#include "savegame/model/load_error.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"
#include "utility/text/format.h"

namespace lw {

namespace {

// A savegame from elsewhere is its reader's to report.
template <class... Values>
void Report(const std::exception& error, std::string_view message, const Values&... values) {
  // The message is formatted first and handed over as a value, since the debug line has a template
  // of its own that puts the error's text behind it.
  if (ForeignSavegameRead::Active()) return Logger().Debug("{0}: {1}", Format(message, values...), error.what());
  QORLogger::Critical(error, message, values...);
}

void Report(std::string_view message) {
  if (ForeignSavegameRead::Active()) return Logger().Debug(message);
  QORLogger::Critical(message);
}

}  // namespace

bool IsNewPlayer() {
  return PlayerPrefsManager::Instance().SavegameId.Get().empty();
}

void SavegameLogger::LogPathError(const std::exception& error) {
  // The text goes in as a value for the placeholder rather than as the template, so braces in a
  // path are not read as placeholders.
  Report(error, "{0}", error.what());
}

void SavegameLogger::LogNoSavegameFoundError(const std::string& text) {
  // Without a stored id a missing file is the normal first start; with one it means that a
  // savegame was lost.
  if (!IsNewPlayer()) LogReadingFileError(text);
}

void SavegameLogger::LogReadingFileError(const std::exception& error) {
  Report(error, "Could not read file!");
}

void SavegameLogger::LogReadingFileError(const std::string& text) {
  // Wrapped in an exception so that both overloads end in the same report, with the text kept as
  // its what().
  LogReadingFileError(SavegameReadingFileException(text));
}

void SavegameLogger::LogParseError(const std::exception& error) {
  Report(error, "Can't parse json into JObject");
}

void SavegameLogger::LogDtoCreationError(const std::exception& error) {
  Report(error, "Can't create DTO from json");
}

void SavegameLogger::LogLoadingSaveGameError(const LoadError& error) {
  if (error.Reason() != LoadErrorReason::NoFile) Report(error, "Loading Savegame failed with Error");
}

void SavegameLogger::LogFatalLoadingException(const std::exception& error) {
  // The original error survives only as text inside the new one, so the report carries the type
  // FatalSavegameException whatever the cause was.
  const FatalSavegameException fatal("Fatal Savegame Loading Exception: " + DescribeException(error));
  Report(fatal, "FATAL: No more savegame fallbacks!Have to create new savegame");
}

void SavegameLogger::LogNonExistingSavegameError() {
  Report("A Savegame id in the player prefs exists, but couldn't find any file.");
}

// Looks the status up in a short table: 404 gives "NotFound", while 418, which has no entry, gives
// "418", and the 0 of a request without an answer gives "0".
std::string StatusCodeName(int status) {
  static const std::pair<int, const char*> names[] = {{400, "BadRequest"},
                                                      {401, "Unauthorized"},
                                                      {403, "Forbidden"},
                                                      {404, "NotFound"},
                                                      {408, "RequestTimeout"},
                                                      {409, "Conflict"},
                                                      {413, "RequestEntityTooLarge"},
                                                      {429, "TooManyRequests"},
                                                      {500, "InternalServerError"},
                                                      {502, "BadGateway"},
                                                      {503, "ServiceUnavailable"},
                                                      {504, "GatewayTimeout"}};
  for (const auto& [code, name] : names) {
    if (code == status) return name;
  }
  return std::to_string(status);
}

void SavegameLogger::LogServerError(const std::string& text) {
  Logger().Error("Server Error: {0}", text);
}

void SavegameLogger::LogServerError(const SavegameServerFailure& failure, const std::exception& error) {
  if (failure.ConnectionLost) return;
  Logger().Error(error, "Network exception with status code: {0}, message: {1}", StatusCodeName(failure.Status),
                 failure.Message);
}

void SavegameLogger::LogWritingFileError(const std::exception& error) {
  Report(error, "Error while writing savegame to file");
}

void SavegameLogger::LogSetAside(const std::string& path, const std::string& newPath) {
  Logger().Warning("{0} could not be loaded, and is kept as {1}", path, newPath);
}

}  // namespace lw
