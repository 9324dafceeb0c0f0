/*
 * Turns a savegame from one of several sources into a SavegameFetchResult: parsed text with its
 * version. Each fetcher only obtains the text, the two that read files through FetchFile, and
 * passes it to FillInSavegameVersion. That parses it either straight into records or into a
 * document, whose version is then read. Failures on the way are turned into kinds of
 * SavegameLoadingFetchingError, so a caller can tell a missing file from an empty or unreadable
 * one.
 */
#include "savegame/storage/savegame_fetchers.h"

#include "engine/json/json.h"
#include "savegame/model/load_error.h"
#include "savegame/model/savegame.h"
#include "savegame/model/savegame_factory.h"
#include "savegame/storage/savegame_files.h"
#include "savegame/storage/savegame_json.h"
#include "savegame/storage/savegame_logger.h"
#include "savegame/storage/string_compressor.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

using FetchingError = SavegameLoadingFetchingError;

// A file of this game's version is read straight into its records, so that neither a member that none has nor a
// list that one reads costs a document; an older one is built as a document, since its migration changes it as a
// whole, but only of the members that a record or a migration step names. Either builds a list only within its bound.
SavegameFetchResult ParseSavegameText(std::string json) {
  // Both ways of reading report through this one list, which travels with the result instead of
  // being logged here.
  std::vector<std::pair<std::string, std::string>> cuts;
  const Json::CutList tell = [&cuts](const std::string& path, const std::string& reason) {
    cuts.emplace_back(path, reason);
  };
  try {
    const bool current = StoredSavegameVersion(json) == Savegame::CurrentVersion;
    if (current) {
      // When the records cannot be read, control falls through to the document, so a text of the
      // current version can also end up as one.
      if (std::optional<ReadRecords> read = ReadSavegameRecords(json, tell)) {
        // Filled Records tell FillInSavegameVersion that the version is settled and no document
        // needs asking.
        return {Savegame::CurrentVersion, std::move(json), Json(), std::make_shared<ReadRecords>(std::move(*read)),
                std::move(cuts)};
      }
    }
    Json document = current ? Json::Parse(json, SavegameFileShape(), tell)
                            : Json::ParseWithinBounds(json, SavegameFileShape(), tell, OlderSavegameMembers());
    // A JSON null gets its own error kind, apart from other values that are no object.
    if (document.IsNull()) {
      SavegameLogger::LogParseError(ArgumentError("The text holds no object"));
      throw FetchingError::ParsedJsonIsEmpty(json);
    }
    if (!document.IsObject()) document.ThrowExpected("an object");
    // The 0 only holds the place until FillInSavegameVersion reads the version from the document.
    return {0, std::move(json), std::move(document), nullptr, std::move(cuts)};
  } catch (const JsonError& error) {
    SavegameLogger::LogParseError(error);
    throw FetchingError::JsonParsingError(error, json);
  }
}

// A Version of 0 counts as none: it passes over the return and ends at the last throw, just as a
// missing member does. A value that AsInt refuses with a JsonError is logged, and the error goes
// along as the cause.
int ReadVersion(const Json& document) {
  try {
    if (const Json* version = document.Find("Version"); version && version->AsInt() != 0) return version->AsInt();
  } catch (const JsonError& error) {
    SavegameLogger::LogParseError(
        ArgumentError("Version token was not available, either it's an unversioned savegame or something went wrong!"));
    throw FetchingError::JsonWithoutAVersion(document, &error);
  }
  throw FetchingError::JsonWithoutAVersion(document);
}

// Reading is a callback, so the file is touched only once it is known to exist. The parse stands
// outside the try block, so its errors keep their own kind and are not reported as reading errors.
SavegameFetchResult FetchFile(bool exists, const Callback<std::string()>& read, const char* whenMissing,
                              const char* whenEmpty) {
  if (!exists) {
    SavegameLogger::LogNoSavegameFoundError(whenMissing);
    throw FetchingError::NoFile();
  }
  std::string json;
  try {
    json = read();
  } catch (const std::exception& error) {
    SavegameLogger::LogReadingFileError(error);
    throw FetchingError::ReadingError(error);
  }
  if (json.empty()) {
    SavegameLogger::LogReadingFileError(whenEmpty);
    throw FetchingError::EmptyJson();
  }
  return FillInSavegameVersion(std::move(json));
}

}  // namespace

// Records are present only for a text of the current version, and Document is then empty, so
// ReadVersion would throw on it; hence the test.
SavegameFetchResult FillInSavegameVersion(std::string json) {
  SavegameFetchResult parsed = ParseSavegameText(std::move(json));
  if (!parsed.Records) parsed.Version = ReadVersion(parsed.Document);
  return parsed;
}

SavegameFetchResult LocalSavegameFetcher::LoadSavegame() const {
  return FetchFile(
      reader_.DoesSavegameFileExist(), [this] { return reader_.ReadJsonFile(); }, "No local savegame found.",
      "Savegame Json string is empty.");
}

SavegameFetchResult LocalBackupSavegameFetcher::LoadSavegame() const {
  return FetchFile(
      reader_.DoesBackupSavegameFileExist(), [this] { return reader_.ReadBackupFile(); },
      "No local backup savegame found.", "Backup savegame Json string is empty.");
}

// The new game is written to text and parsed back, so its result has the same form as a loaded
// one, with the version taken from the text.
SavegameFetchResult NewSavegameFetcher::LoadSavegame() const {
  return FillInSavegameVersion(serializer_.Serialize(*factory_.Create()).value_or(""));
}

SavegameFetchResult CompressedSavegameFetcher::LoadSavegame() const {
  // Empty input and empty output are told apart: this error means there was nothing to decompress,
  // the later one that decompression gave nothing.
  if (toDecompress_.empty()) throw FetchingError::EmptyStringToDecompress();
  std::string json;
  try {
    json = StringCompressor::DecompressString(toDecompress_);
  } catch (const Error& error) {
    throw FetchingError::DecompressionError(error, toDecompress_);
  }
  if (json.empty()) throw FetchingError::EmptyDecompressedString();
  return FillInSavegameVersion(std::move(json));
}

SavegameFetchResult TextSavegameFetcher::LoadSavegame() const {
  if (json_.empty()) throw FetchingError::EmptyJson();
  // The member is copied, not moved, so LoadSavegame can be called again with the same outcome.
  return FillInSavegameVersion(json_);
}

}  // namespace lw
