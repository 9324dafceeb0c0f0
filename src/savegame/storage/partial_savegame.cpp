#include "savegame/storage/partial_savegame.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <utility>

#include "domain/mine_identifier.h"
#include "engine/json/mapping.h"
#include "savegame/migrations/migrators.h"
#include "savegame/model/records.h"
#include "savegame/model/savegame_factory.h"
#include "savegame/storage/playability.h"
#include "utility/logging/logger.h"
#include "utility/text/text_helpers.h"

namespace lw {
namespace {

template <class T>
struct RecordListOf {
  static constexpr bool Is = false;
};
template <class Record>
struct RecordListOf<RecordList<Record>> {
  static constexpr bool Is = true;
  using Element = Record;
};

template <class T>
struct SharedRecord {
  static constexpr bool Is = false;
};
template <class Record>
struct SharedRecord<std::shared_ptr<Record>> {
  static constexpr bool Is = true;
  using Element = Record;
};

// A value as a new one, apart from the one that the savegame holds, so that a read that fails halfway changes nothing.
template <class T>
T Fresh() {
  if constexpr (SharedRecord<T>::Is) {
    return std::make_shared<typename SharedRecord<T>::Element>();
  } else {
    return T{};
  }
}

// Reads the root's fields one by one, noting each that does not read.
class RecordReader {
 public:
  RecordReader(const Json& data, ILogger& logger, std::vector<std::string>& lost)
      : data_(data), logger_(logger), lost_(lost) {}

  template <class Field>
  void Read(std::string_view key, Field& field) {
    const Json* member = data_.Find(key);
    if (!member || member->IsNull()) return;
    if constexpr (RecordListOf<Field>::Is) {
      if (member->IsArray()) return ReadElements<typename RecordListOf<Field>::Element>(key, *member, field);
    }
    Field fresh = Fresh<Field>();
    try {
      ReadJson(*member, fresh);
      field = std::move(fresh);
    } catch (const std::exception& error) {
      Lose(std::string(key), "starts anew", error);
    }
  }

 private:
  template <class Record>
  void ReadElements(std::string_view key, const Json& elements, RecordList<Record>& list) {
    RecordList<Record> read;
    for (size_t index = 0; const Json& element : elements.Elements()) {
      if (!element.IsNull()) {
        auto record = std::make_shared<Record>();
        try {
          ReadJson(element, *record);
          read.push_back(std::move(record));
        } catch (const std::exception& error) {
          Lose(fmt::format("{}/{}", key, index), "is left out", error);
        }
      }
      ++index;
    }
    list = std::move(read);
  }

  void Lose(std::string name, const char* outcome, const std::exception& error) {
    logger_.Warning("The savegame's record {0} could not be read, and {1}: {2}", name, outcome, error.what());
    lost_.push_back(std::move(name));
  }

  const Json& data_;
  ILogger& logger_;
  std::vector<std::string>& lost_;
};

std::vector<std::string> GrantedIds(const Json& document) {
  std::vector<std::string> ids;
  const Json* granted = document.FindPointer("/Data/Iaps/GrantedTransactionIds");
  if (!granted || !granted->IsArray()) return ids;
  for (const Json& id : granted->Elements()) {
    if (id.IsString() && !id.AsString().empty()) ids.push_back(id.AsString());
  }
  return ids;
}

// Takes the record that a cut left incomplete out of the document, as if it had never been written; a list cut between
// its elements keeps those that are whole. Gives the record's name, or nothing when the cut was outside the records.
std::optional<std::string> RemoveCutRecord(Json& document, const std::vector<std::string>& openPath) {
  if (openPath.size() < 2 || openPath[0] != "Data") return std::nullopt;
  Json& data = document.At("Data");
  const std::string& key = openPath[1];
  Json& record = data.At(key);
  if (!record.IsArray()) {
    data.Remove(key);
    return key;
  }
  if (openPath.size() == 2) return key;
  record.RemoveAt(std::stoul(openPath[2]));
  return key + "/" + openPath[2];
}

int VersionOf(const Json& document, ILogger& logger) {
  if (const Json* version = document.Find("Version"); version && version->IsNumber()) {
    try {
      if (version->AsInt() > 0) return version->AsInt();
    } catch (const JsonError&) {
    }
  }
  logger.Warning("The savegame names no version; it is read as version {0}, which this game writes",
                 Savegame::CurrentVersion);
  return Savegame::CurrentVersion;
}

// The root's fields after `cutIn` that the data of the file lacks: the game writes them all, in their order, so these
// are those that the cut has taken.
std::string MissingRecords(const Json& data, std::string_view cutIn) {
  const std::vector<std::string_view> keys = detail::SplitFieldList(Savegame::FieldList);
  auto after = std::ranges::find(keys, cutIn);
  after = after == keys.end() ? keys.begin() : after + 1;
  std::string missing;
  for (; after != keys.end(); ++after) {
    if (!data.Has(*after)) missing += fmt::format("{}{}", missing.empty() ? "" : ", ", *after);
  }
  return missing.empty() ? "none" : missing;
}

}  // namespace

std::optional<PartialSavegame> PartialSavegameReader::Read(const std::string& text) const {
  Logger logger("PartialSavegameReader");
  JsonPrefix prefix = Json::ParsePrefix(QuoteNonNumbers(text));
  Json& document = prefix.Value;
  if (!document.IsObject() || !document.Has("Data") || !document.At("Data").IsObject()) return std::nullopt;

  PartialSavegame partial;
  const std::vector<std::string> granted = GrantedIds(document);
  if (!prefix.Whole) {
    const std::optional<std::string> cut = RemoveCutRecord(document, prefix.OpenPath);
    if (cut) partial.LostRecords.push_back(*cut);
    const std::string_view cutIn = prefix.OpenPath.size() > 1 ? std::string_view(prefix.OpenPath[1]) : "";
    logger.Warning("The savegame is cut short in {0}; it starts anew, and so do the records that were not written: {1}",
                   cut.value_or("between its records"), MissingRecords(document.At("Data"), cutIn));
  }
  const int version = VersionOf(document, logger);
  if (version > Savegame::CurrentVersion) return std::nullopt;
  try {
    MigrateToCurrentVersion(migrators_, document, version);
  } catch (const std::exception& error) {
    logger.Warning(error, "The damaged savegame could not be migrated from version {0}", version);
    return std::nullopt;
  }

  partial.Savegame = factory_.Create();
  Savegame& savegame = *partial.Savegame;
  const RecordList<MineSavegame> newGameMines = savegame.Mines;
  if (const Json* id = document.Find("Id"); id && id->IsString() && TryParseGuid(id->AsString())) {
    savegame.Id = id->AsString();
  } else {
    logger.Warning("The savegame's Id could not be read; it is {0} now", savegame.Id);
  }
  RecordReader reader(document.At("Data"), logger, partial.LostRecords);
  const std::string_view* key = detail::KeysOf<Savegame>();
  savegame.VisitFields([&](auto&... fields) { (reader.Read(*key++, fields), ...); });

  for (const std::string& id : granted) {
    std::vector<std::string>& known = savegame.Iaps->GrantedTransactionIds;
    if (std::ranges::find(known, id) == known.end()) known.push_back(id);
  }
  for (const std::shared_ptr<MineSavegame>& mine : std::exchange(savegame.Mines, {})) {
    try {
      RequirePlayableMine(*mine);
      savegame.Mines.push_back(mine);
    } catch (const FormatError& error) {
      logger.Warning("The savegame's mine {0} cannot be played, and is left out: {1}", mine->MineNumber, error.what());
      partial.LostRecords.push_back(fmt::format("Mine {}", mine->MineNumber));
    }
  }
  if (std::ranges::none_of(savegame.Mines,
                           [&](const auto& mine) { return identity_.IsNormalMine(mine->MineNumber); })) {
    logger.Warning("The savegame kept no normal mine; it starts with the first mine of a new game");
    savegame.Mines.insert(savegame.Mines.begin(), newGameMines.begin(), newGameMines.end());
  }
  try {
    RequirePlayable(savegame, identity_);
  } catch (const FormatError& error) {
    logger.Warning(error, "What could be read of the damaged savegame cannot be played");
    return std::nullopt;
  }
  return partial;
}

std::vector<std::string> GrantedTransactionIdsIn(const std::string& text) {
  return GrantedIds(Json::ParsePrefix(QuoteNonNumbers(text)).Value);
}

std::string QuoteNonNumbers(std::string_view text) {
  constexpr std::array<std::string_view, 3> NonNumbers = {"-Infinity", "Infinity", "NaN"};
  std::string quoted;
  quoted.reserve(text.size());
  bool inString = false;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (inString) {
      quoted += c;
      if (c == '\\' && at + 1 < text.size()) {
        quoted += text[++at];
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    const auto word =
        std::ranges::find_if(NonNumbers, [&](std::string_view w) { return text.substr(at).starts_with(w); });
    if (word != NonNumbers.end()) {
      quoted += fmt::format("\"{}\"", *word);
      at += word->size() - 1;
      continue;
    }
    inString = c == '"';
    quoted += c;
  }
  return quoted;
}

}  // namespace lw
