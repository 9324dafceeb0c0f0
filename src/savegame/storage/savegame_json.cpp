/*
 * Turns a savegame into its text and back. A text is read either straight into records or through
 * a Json document that migrations may have changed first; both ways end in Completed, which
 * settles the Id, mends stored values and refuses what cannot be played. Errors of the content
 * pass through it unchanged, and other failures become a SavegameLoadingDtoCreationError.
 */
#include "savegame/storage/savegame_json.h"

#include "engine/core/engine_log.h"
#include "engine/core/random.h"
#include "engine/json/json_apart.h"
#include "engine/json/json_shape.h"
#include "engine/json/json_stream.h"
#include "engine/json/mapping.h"
#include "savegame/migrations/step_names.h"
#include "savegame/model/list_bounds.h"
#include "savegame/model/load_error.h"
#include "savegame/model/records.h"
#include "savegame/model/savegame_consistency_enforcer.h"
#include "savegame/storage/playability.h"
#include "savegame/storage/savegame_logger.h"
#include "utility/logging/logger.h"
#include "utility/text/text_helpers.h"

namespace lw {
namespace {

// The envelope of the file, around a `Savegame` or a `const Savegame`.
template <class Root>
struct SavegameDto {
  // A reference, so reading fills the caller's savegame directly. Id and Version are its own
  // members, though the file holds them beside Data.
  Root& Data;
  LW_FIELDS(Keyed("Id", Data.Id), Data, Keyed("Version", Data.Version))
};

}  // namespace

// Built at the first call and shared by all later ones.
const JsonShape& SavegameFileShape() {
  static const std::unique_ptr<JsonShape> shape =
      JsonShape::RecordOf({{"Id", &JsonShape::Whole()},
                           {"Data", &ShapeOf<Savegame, SIZE_MAX, StoredListBounds>()},
                           {"Version", &JsonShape::Whole()}});
  return *shape;
}

const JsonShape& OlderSavegameMembers() {
  static const std::unique_ptr<JsonShape> shape = [] {
    // The names of the migration steps are added to those of the records; without them, a member
    // that only a step reads would be missing when that step runs.
    std::vector<std::string_view> names = SavegameFileShape().MemberNames();
    const std::span<const std::string_view> steps = migration::NamesThatStepsUse();
    names.insert(names.end(), steps.begin(), steps.end());
    return JsonShape::WholeOfMembers(std::move(names));
  }();
  return *shape;
}

void TellListLeftOut(const std::string& path, const std::string& reason, ILogger& logger) {
  // The first character of the path is dropped: "/Data/List" is told as "Data/List", and the empty
  // path of the root as "/".
  logger.Warning("The savegame's {0} is past its bound, and reading it {1}", path.empty() ? "/" : path.substr(1),
                 reason);
}

std::optional<int> StoredSavegameVersion(std::string_view text) {
  static const std::unique_ptr<JsonShape> shape = JsonShape::RecordOf({{"Version", &JsonShape::Whole()}});
  const Json read = ReadJsonApart(text, *shape).Value;
  const Json* version = read.Find("Version");
  // A version written as a string, as in {"Version":"35"}, counts as none, and so does a number
  // that AsInt refuses.
  if (!version || !version->IsNumber()) return std::nullopt;
  try {
    return version->AsInt();
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

std::optional<std::string> JsonSerializer::Serialize(const Savegame& savegame) const {
  std::optional<std::string> text;
  // When the writing fails, text is never assigned, and the caller gets nothing instead of half a
  // savegame.
  Guarded([&] { text = ToJsonText(SavegameDto<const Savegame>{savegame}); });
  return text;
}

std::optional<ReadRecords> ReadSavegameRecords(std::string_view text, const Json::CutList& tell) {
  // Spaces and line breaks may come before the brace; a blank text or one that starts with "[" is
  // left to the document.
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || text[first] != '{') return std::nullopt;
  ReadRecords read{std::make_shared<Savegame>(), std::nullopt};
  SavegameDto<Savegame> dto{*read.Savegame};
  // The lists cut are told once it is known that the document is not read instead, which tells them itself.
  std::vector<std::pair<std::string, std::string>> cuts;
  const Json::CutList keep = [&cuts](const std::string& path, const std::string& why) { cuts.emplace_back(path, why); };
  try {
    // A value that does not fit is returned in Wrong and not thrown, so the records come back
    // together with their first error.
    read.Wrong = ReadJsonText(text, dto, SavegameFileShape(), keep);
  } catch (const JsonStreamGivesUp&) {
    return std::nullopt;
  }
  for (const auto& [path, why] : cuts) tell(path, why);
  return read;
}

std::shared_ptr<Savegame> DtoCreatorFromVersion035::Create(const Json& document) const {
  return Completed(
      [&] {
        auto savegame = std::make_shared<Savegame>();
        SavegameDto<Savegame> dto{*savegame};
        ReadJson(document, dto);
        return savegame;
      },
      [&](const std::exception& error) { return SavegameLoadingDtoCreationError(document, error); });
}

std::shared_ptr<Savegame> DtoCreatorFromVersion035::Create(ReadRecords read, std::string_view text) const {
  return Completed(
      [&] {
        // Thrown inside Completed, so that a wrong value is logged and wrapped just as it is for a
        // document.
        if (read.Wrong) throw *read.Wrong;
        return std::move(read.Savegame);
      },
      [&](const std::exception& error) { return SavegameLoadingDtoCreationError(text, error); });
}

// Shared by both forms of Create: read yields the savegame and is called once, and excerpt builds
// the error from whichever source the caller had.
template <class Read, class Excerpt>
std::shared_ptr<Savegame> DtoCreatorFromVersion035::Completed(const Read& read, const Excerpt& excerpt) const {
  try {
    std::shared_ptr<Savegame> savegame = read();
    // Comes before the GUID check, so a savegame without an Id gets a new one, and only a text
    // that is no GUID is refused.
    if (savegame->Id.empty()) savegame->Id = Random::NewGuid();
    // The id goes to the preferences and names the savegame to the cloud; any other text there would name a savegame
    // that nothing finds again. Such a file is refused like any other damage, and the next source is tried.
    if (!TryParseGuid(savegame->Id)) throw FormatError("The savegame's Id is no GUID: " + savegame->Id);
    Logger logger("SavegameLoader");
    // Mending comes first, so that a value that can be put right does not make RequirePlayable
    // refuse the savegame.
    MendStoredValues(*savegame, identity_, logger);
    RequirePlayable(*savegame, identity_);
    return savegame;
  } catch (const ContentError&) {
    throw;
  } catch (const std::exception& error) {
    SavegameLogger::LogDtoCreationError(error);
    throw excerpt(error);
  }
}

}  // namespace lw
