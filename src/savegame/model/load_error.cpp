/*
 * Builds the errors that the stages of loading a savegame throw, and counts the reads of foreign
 * savegames under way. Each factory pairs a LoadErrorReason, which code can branch on, with a text
 * for people that joins a shortened piece of the data and the described cause. All of it is turned
 * into text at once, so an error does not depend on the document or the exception it was made
 * from. The count of foreign reads is shared by the whole process.
 */
#include "savegame/model/load_error.h"

#include <fmt/core.h>

#include "engine/core/process_wide.h"
#include "engine/core/strings.h"
#include "engine/core/type_name.h"
#include "engine/json/json.h"
#include "utility/logging/crash_reporter.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// A cause, on a line of its own.
std::string Because(const std::exception& cause) {
  // The line break comes first, so a message that ends in this needs no separator of its own
  // before it.
  return "\r\n" + DescribeException(cause);
}

// Writes out the whole document before cutting it, so the cost grows with the savegame; here it is
// paid only when an error is built.
std::string ExcerptOfDocument(const Json& document) {
  return ExcerptOf(document.ToString());
}

// The type is also the key under which ProcessWide finds the one shared counter.
struct ForeignReads {
  int Depth = 0;
};

}  // namespace

std::string ExcerptOf(std::string_view text) {
  constexpr int ShownCharacters = 160;
  const std::string_view shown = FirstCharacters(text, ShownCharacters);
  // Both sizes are in bytes and the shown part is a prefix, so equal sizes mean that nothing was
  // cut. A plain ASCII text of 200 bytes gives its first 160 and "... (200 bytes in all)"; one of
  // 160 comes back whole, without the note.
  if (shown.size() == text.size()) return std::string(text);
  return fmt::format("{}... ({} bytes in all)", shown, text.size());
}

// A depth and not a flag, so that reads can nest: after two begin and one ends, the depth is 1 and
// Active() still holds.
ForeignSavegameRead::ForeignSavegameRead() {
  ++ProcessWide<ForeignReads>().Depth;
}

ForeignSavegameRead::~ForeignSavegameRead() {
  --ProcessWide<ForeignReads>().Depth;
}

bool ForeignSavegameRead::Active() {
  return ProcessWide<ForeignReads>().Depth > 0;
}

void LoadError::LogToCrashReporter(LoadingContext context) const {
  // typeid of the dereferenced object gives the class that was thrown, such as
  // SavegameLoadingMigrationError. An error caught by value as LoadError would be sliced and
  // reported under that name, so catch by reference.
  CrashReporterWrapper::RecordCustomException(TypeName(typeid(*this)),
                                              fmt::format("{}: {}", EnumName(context), Text()));
}

SavegameLoadingFetchingError SavegameLoadingFetchingError::NoFile() {
  return {LoadErrorReason::NoFile, "Could not find the savegame file."};
}

SavegameLoadingFetchingError SavegameLoadingFetchingError::ReadingError(const std::exception& cause) {
  return {LoadErrorReason::Unknown, "Error when reading the local file:" + Because(cause)};
}

SavegameLoadingFetchingError SavegameLoadingFetchingError::EmptyJson() {
  return {LoadErrorReason::EmptyJsonString, "The Json contained in the local file is empty."};
}

SavegameLoadingFetchingError SavegameLoadingFetchingError::JsonParsingError(const std::exception& cause,
                                                                            const std::string& json) {
  return {LoadErrorReason::JsonParsing, "Error when parsing JSON string: " + ExcerptOf(json) + Because(cause)};
}

// Shares its reason with JsonParsingError, so Reason() cannot tell the two apart; only the text
// does.
SavegameLoadingFetchingError SavegameLoadingFetchingError::ParsedJsonIsEmpty(const std::string& json) {
  return {LoadErrorReason::JsonParsing, "This JSON resulted in a JObject being null: " + ExcerptOf(json)};
}

SavegameLoadingFetchingError SavegameLoadingFetchingError::JsonWithoutAVersion(const Json& document,
                                                                               const std::exception* cause) {
  // The cause is optional and is dereferenced only when there is one; without it the text ends at
  // the excerpt.
  return {LoadErrorReason::NoVersion, "The JObject did not contain any version information: " +
                                          ExcerptOfDocument(document) + (cause ? Because(*cause) : "")};
}

SavegameLoadingFetchingError SavegameLoadingFetchingError::EmptyStringToDecompress() {
  return {LoadErrorReason::EmptyJsonString, "The string passed to be decompressed is empty."};
}

SavegameLoadingFetchingError SavegameLoadingFetchingError::DecompressionError(const std::exception& cause,
                                                                              const std::string& compressed) {
  return {LoadErrorReason::DecompressionError,
          "Error when decompressing the savegame string: " + ExcerptOf(compressed) + Because(cause)};
}

SavegameLoadingFetchingError SavegameLoadingFetchingError::EmptyDecompressedString() {
  return {LoadErrorReason::Unknown, "The Json contained in the decompressed string is empty."};
}

// Takes the text as it was read, where SavegameVersionTooHigh below takes a parsed document. Both
// give the same reason, but their classes differ, and so do the names in the crash reports.
SavegameLoadingError SavegameLoadingError::VersionTooHigh(int version, int maxVersion, const std::string& json) {
  return {LoadErrorReason::SavegameVersionTooHigh,
          fmt::format("Savegame version {} is too high to migrate. Max version: {}.\r\n{}", version, maxVersion,
                      ExcerptOf(json))};
}

SavegameLoadingError SavegameLoadingError::UnknownError(const std::exception& cause) {
  return {LoadErrorReason::Unknown, "Unhandled error while loading the savegame:" + Because(cause)};
}

SavegameLoadingMigrationError SavegameLoadingMigrationError::ErrorWhileMigrating(int from, int to,
                                                                                 const std::exception& cause,
                                                                                 const Json* document) {
  // The two last placeholders stand side by side because each part brings its own leading line
  // break. Without a document the second is empty, and the message ends after the cause.
  return {LoadErrorReason::Unknown,
          fmt::format("Migration failed while migrating from version {} to {}.{}{}\r\n", from, to, Because(cause),
                      document ? "\r\n" + ExcerptOfDocument(*document) : "")};
}

SavegameLoadingMigrationError SavegameLoadingMigrationError::SavegameVersionTooHigh(int from, int to,
                                                                                    const Json& document) {
  return {LoadErrorReason::SavegameVersionTooHigh,
          fmt::format("Tried to migrate a savegame of version {}, but max client version is {}.\r\n{}\r\n", from, to,
                      ExcerptOfDocument(document))};
}

SavegameLoadingDtoCreationError::SavegameLoadingDtoCreationError(const Json& document, const std::exception& cause)
    : LoadError(LoadErrorReason::Unknown,
                "Dto Creation failed when processing data: " + ExcerptOfDocument(document) + Because(cause)) {}

// The excerpt shows the text exactly as it was read, while the constructor above shows the
// document written out again.
SavegameLoadingDtoCreationError::SavegameLoadingDtoCreationError(std::string_view text, const std::exception& cause)
    : LoadError(LoadErrorReason::Unknown,
                "Dto Creation failed when processing data: " + ExcerptOf(text) + Because(cause)) {}

}  // namespace lw
