#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/container/inject.h"
#include "engine/json/json.h"

namespace lw {

class ILogger;
class IMineIdentifierData;
class JsonShape;
struct Savegame;

// No savegame comes near this many bytes; a longer text is not even parsed.
inline constexpr size_t MaxSavegameSize = 32 << 20;

// The file's envelope around the records, {Id, Data, Version}, as a reader of it looks at it (json_shape.h), with the
// bounds that reading gives its lists (StoredListBounds).
const JsonShape& SavegameFileShape();
// What an older file builds of what the file's shape does not name, since its migration changes it as a whole first:
// only the members whose names a record or a migration step has, at any depth, so that a member that nothing reads
// costs nothing.
const JsonShape& OlderSavegameMembers();
// Says that reading the text built only the entries of a list that its bound leaves (by the list's path, as a reader of
// that shape gives it).
void TellListLeftOut(const std::string& path, const std::string& reason, ILogger& logger);

// A savegame of this version read straight from its text into its records, as far as they read, and the error of the
// first value that did not (see ReadJsonText).
struct ReadRecords {
  std::shared_ptr<lw::Savegame> Savegame;
  std::optional<JsonError> Wrong;
};
// Throws the JsonError of a text that does not parse. A text whose top is no object is not read here: its error is
// the document's.
std::optional<ReadRecords> ReadSavegameRecords(std::string_view text, const Json::CutList& tell);

// The version that a savegame text names, found without building anything else of it; none where it names none.
std::optional<int> StoredSavegameVersion(std::string_view text);

class ISerializer {
 public:
  virtual ~ISerializer() = default;

  // {"Id":...,"Data":{...},"Version":...} on one line, or nothing when that fails. It never throws.
  virtual std::optional<std::string> Serialize(const Savegame& savegame) const = 0;
};

class JsonSerializer final : public Implements<ISerializer> {
 public:
  std::optional<std::string> Serialize(const Savegame& savegame) const override;
};

// Makes the records from a document of the current version.
class DtoCreatorFromVersion035 {
 public:
  LW_INJECT(DtoCreatorFromVersion035(const IMineIdentifierData& identity)) : identity_(identity) {}

  // Throws SavegameLoadingDtoCreationError for a member of the wrong type, and for a savegame that could not be played.
  std::shared_ptr<Savegame> Create(const Json& document) const;
  // The same, of records read from the text.
  std::shared_ptr<Savegame> Create(ReadRecords read, std::string_view text) const;

 private:
  template <class Read, class Excerpt>
  std::shared_ptr<Savegame> Completed(const Read& read, const Excerpt& excerpt) const;

  const IMineIdentifierData& identity_;
};

}  // namespace lw
