#include "savegame/storage/partial_savegame.h"

#include <fmt/core.h>

#include <algorithm>
#include <ranges>
#include <span>
#include <utility>

#include "domain/mine_identifier.h"
#include "engine/json/json_apart.h"
#include "engine/json/json_shape.h"
#include "engine/json/mapping.h"
#include "savegame/migrations/migrators.h"
#include "savegame/model/entry_ids.h"
#include "savegame/model/list_bounds.h"
#include "savegame/model/records.h"
#include "savegame/model/savegame_consistency_enforcer.h"
#include "savegame/model/savegame_factory.h"
#include "savegame/storage/damaged_fillers.h"
#include "savegame/storage/playability.h"
#include "savegame/storage/savegame_json.h"
#include "utility/logging/logger.h"
#include "utility/text/text_helpers.h"

namespace lw {
namespace {

using damaged::Fresh;
using damaged::IsPositional;
using damaged::IsRecordEntry;
using damaged::ListOf;
using damaged::PlainValuesIn;
using damaged::SharedRecord;

// Reads a record field by field, at every depth: a field that does not read keeps the value that it had, and an entry
// of a list of records that does not read is left out. One line names each.
class FieldReader {
 public:
  FieldReader(ILogger& logger, std::vector<std::string>& lost, const IMineIdentifierData& identity)
      : logger_(logger), lost_(lost), identity_(identity) {}

  template <class Record>
  void ReadRecord(const Json& json, Record& record, const std::string& path) {
    if (!json.IsObject()) return LoseType(path, json, "an object", "takes its default");
    const std::string_view* key = detail::KeysOf<Record>();
    const auto readField = [&](auto& field) {
      const std::string_view name = *key++;
      const Json* member = json.Find(name);
      if (!member || member->IsNull()) return;
      Read(*member, field, path.empty() ? std::string(name) : fmt::format("{}/{}", path, name),
           IsPositional<Record>(name));
    };
    record.VisitFields([&](auto&... fields) { (readField(fields), ...); });
  }

 private:
  template <class T>
  void Read(const Json& json, T& value, const std::string& path, bool positional) {
    if (const std::string* reason = UnreadableReason(json)) return Lose(path, "takes its default", *reason);
    if constexpr (detail::JsonRecord<T>) {
      ReadRecord(json, value, path);
    } else if constexpr (SharedRecord<T>::value) {
      if (!value) value = Fresh<T>();
      ReadRecord(json, *value, path);
    } else if constexpr (ListOf<T>::value) {
      ReadList(json, value, path, positional);
    } else {
      ReadPlain(json, value, path, "takes its default");
    }
  }

  // A list of places keeps them: an entry that does not read takes its default there.
  template <class Element>
  void ReadList(const Json& json, std::vector<Element>& list, const std::string& path, bool positional) {
    if (!json.IsArray()) return LoseType(path, json, "a list", "takes its default");
    std::vector<Element> read;
    read.reserve(json.Size());
    std::vector<size_t> unnamed;
    std::vector<std::string> unnamedPaths;
    const ListLines lines(*this, path);
    for (std::size_t index = 0; const Json& element : json.Elements()) {
      const std::string at = fmt::format("{}/{}", path, index++);
      if constexpr (IsRecordEntry<Element>) {
        if (element.IsNull()) continue;
        if (const std::string* reason = UnreadableReason(element)) {
          Lose(at, "is left out", *reason);
        } else if (!element.IsObject()) {
          LoseType(at, element, "an object", "is left out");
        } else {
          Element entry = Fresh<Element>();
          Read(element, entry, at, false);
          if (!HasReadableId<Element>(element)) {
            unnamed.push_back(read.size());
            unnamedPaths.push_back(at);
          }
          read.push_back(std::move(entry));
        }
      } else {
        Element entry{};
        if (ReadPlain(element, entry, at, positional ? "takes its default" : "is left out") || positional) {
          read.push_back(std::move(entry));
        }
      }
    }
    if constexpr (IsRecordEntry<Element> && NamedEntry<typename detail::EntryOf<Element>::Type>) {
      const size_t before = read.size();
      NameUnnamedEntries(read, unnamed, ExpectedEntryIds(read, list, identity_), path, logger_);
      if (read.size() < before) lost_.insert(lost_.end(), unnamedPaths.begin(), unnamedPaths.end());
    }
    list = std::move(read);
  }

  template <class T>
  bool ReadPlain(const Json& json, T& value, const std::string& path, const char* outcome) {
    if (const std::string* reason = UnreadableReason(json)) {
      Lose(path, outcome, *reason);
      return false;
    }
    T read{};
    try {
      ReadJson(json, read);
    } catch (const JsonError& error) {
      Lose(path, outcome, error.what());
      return false;
    }
    value = std::move(read);
    return true;
  }

  void LoseType(const std::string& path, const Json& found, const char* expected, const char* outcome) {
    try {
      found.ThrowExpected(expected);
    } catch (const JsonError& error) {
      Lose(path, outcome, error.what());
    }
  }

  void Lose(const std::string& path, const char* outcome, std::string_view reason) {
    lost_.push_back(path);
    if (!lists_.empty() && ++lists_.back().Losses > ShownPerList) return;
    logger_.Warning("The savegame's {0} could not be read, and {1}: {2}", path, outcome, reason);
  }

  // The losses within one list, of which the first few have a line each and the rest one line: a list of any length
  // logs a few lines.
  static constexpr size_t ShownPerList = 5;
  struct ListLosses {
    std::string Path;
    size_t Losses = 0;
  };
  class ListLines {
   public:
    ListLines(FieldReader& reader, const std::string& path) : reader_(reader) { reader_.lists_.push_back({path}); }
    ListLines(const ListLines&) = delete;
    ListLines& operator=(const ListLines&) = delete;
    ~ListLines() {
      const ListLosses list = std::move(reader_.lists_.back());
      reader_.lists_.pop_back();
      if (list.Losses <= ShownPerList) return;
      reader_.logger_.Warning(
          "The savegame's {0} lost {1} more of its fields or entries, which take their defaults or "
          "are left out",
          list.Path, list.Losses - ShownPerList);
    }

   private:
    FieldReader& reader_;
  };

  // Whether the entry's id reads; one that does not is told from the rest of its list once the list is read. An entry
  // whose id a server gives keeps none, and is told when the savegame is mended, with the server's ids at hand.
  template <class Element>
  static bool HasReadableId(const Json& element) {
    using Record = typename detail::EntryOf<Element>::Type;
    if constexpr (ServerNamedEntry<Record>) {
      return true;
    } else if constexpr (NamedEntry<Record>) {
      const Json* id = element.Find(Record::EntryId);
      Record probe{};
      return id && !id->IsNull() && !UnreadableReason(*id) && SetEntryId(probe, id->ToString());
    } else {
      return true;
    }
  }

  ILogger& logger_;
  std::vector<std::string>& lost_;
  const IMineIdentifierData& identity_;
  std::vector<ListLosses> lists_;
};

// Whether the text names another version than this game's; one that names none, as one cut short before its version,
// is read as this version.
bool OfAnotherVersion(const std::string& text) {
  const std::optional<int> version = StoredSavegameVersion(text);
  return version && *version != Savegame::CurrentVersion;
}

// A file of this game's version builds only what its records read, so that a member that none has costs nothing; an
// older one is built as its migration changes it, of the members that a record or a step names.
JsonApart ReadSavegameApart(const std::string& text) {
  if (OfAnotherVersion(text))
    return ReadJsonApart(text, SavegameFileShape(), JsonApartBuilds::Everything, &OlderSavegameMembers());
  return ReadJsonApart(text, SavegameFileShape());
}

// One line for each kind of damage that the text holds, with its count, and one for each list past its bound.
void TellDamage(const JsonApart& read, ILogger& logger) {
  for (const auto& [kind, count] : read.DamageByKind)
    logger.Warning("The savegame's text holds {0} damaged values of one kind: {1}", count, kind);
  for (const auto& [path, reason] : read.LeftOut) TellListLeftOut(path, reason, logger);
}

// The ids that the document lists as granted, oldest first, bounded as an undamaged savegame's list is: its newest ids
// within the list's bound, and none longer than an id's.
std::vector<std::string> GrantedIds(std::vector<std::string> texts) {
  constexpr size_t longest = TextBoundOf<IapSavegame>("GrantedTransactionIds");
  std::erase_if(texts, [](const std::string& id) { return id.empty() || id.size() > longest; });
  KeepNewest(texts, IapSavegame::MostGrantedTransactionIds);
  return texts;
}

std::vector<std::string> GrantedIds(const Json& document) {
  std::vector<std::string> texts;
  const Json* granted = document.FindPointer("/Data/Iaps/GrantedTransactionIds");
  if (!granted || !granted->IsArray()) return texts;
  for (const Json& id : granted->Elements()) {
    if (id.IsString()) texts.push_back(id.AsString());
  }
  return GrantedIds(std::move(texts));
}

// A cut leaves each container on its way incomplete. An entry of a list that the cut went into goes as a whole, since
// what names it may be what the cut took; a record that is no list's entry keeps the fields that came before the cut,
// and the rest take their defaults. Gives the name of what the cut went into, and whether it is left out; nothing when
// the cut was between the root's records.
struct Cut {
  std::string Name;
  bool LeftOut = false;
  // How many steps of the open path lead to it.
  std::size_t Steps = 0;
};

std::optional<Cut> CutOf(const JsonApart& read) {
  const std::vector<std::string>& openPath = read.OpenPath;
  if (read.Whole || openPath.size() < 2 || openPath[0] != "Data") return std::nullopt;
  Cut cut;
  for (std::size_t step = 1; step < openPath.size(); ++step) {
    cut.Name += (cut.Name.empty() ? "" : "/") + openPath[step];
    cut.Steps = step + 1;
    if (read.OpenPathIndexes[step]) {
      cut.LeftOut = true;
      break;
    }
  }
  return cut;
}

void TakeOutCutEntry(Json& document, const std::vector<std::string>& openPath, const Cut& cut) {
  if (!cut.LeftOut) return;
  Json* container = &document.At("Data");
  for (std::size_t step = 1; step + 1 < cut.Steps; ++step) container = &container->At(openPath[step]);
  container->RemoveAt(std::stoul(openPath[cut.Steps - 1]));
}

// The version that the file names, where it names one that reads.
std::optional<int> NamedVersion(const Json* version) {
  if (!version || !version->IsNumber()) return std::nullopt;
  try {
    if (version->AsInt() > 0) return version->AsInt();
  } catch (const JsonError&) {
  }
  return std::nullopt;
}

void TellNoVersion(ILogger& logger) {
  logger.Warning("The savegame names no version; it is read as version {0}, which this game writes",
                 Savegame::CurrentVersion);
}

int VersionOf(const Json* version, ILogger& logger) {
  if (const std::optional<int> named = NamedVersion(version)) return *named;
  TellNoVersion(logger);
  return Savegame::CurrentVersion;
}

// The root's fields after `cutIn` that the data of the file lacks: the game writes them all, in their order, so these
// are those that the cut has taken.
template <class Holds>
std::string MissingRecords(const Holds& holds, std::string_view cutIn) {
  const std::vector<std::string_view> keys = detail::SplitFieldList(Savegame::FieldList);
  auto after = std::ranges::find(keys, cutIn);
  after = after == keys.end() ? keys.begin() : after + 1;
  std::string missing;
  for (; after != keys.end(); ++after) {
    if (!holds(*after)) missing += fmt::format("{}{}", missing.empty() ? "" : ", ", *after);
  }
  return missing.empty() ? "none" : missing;
}

// What the data holds, less what the read lost: a field or entry by its path, a mine that cannot be played by its
// record. A lost field costs one value at least, as a list that does not read is still a loss.
std::size_t KeptValues(const Json& data, const std::vector<std::string>& lost, const std::optional<Cut>& cut,
                       const std::vector<std::shared_ptr<MineSavegame>>& unplayable) {
  // The cut costs one value: what came before it in a record that keeps it is kept.
  std::size_t losses = cut ? 1 : 0;
  for (const std::string& path : lost | std::views::drop(cut ? 1 : 0)) {
    if (path.starts_with("Mine ")) continue;
    const Json* value = data.FindPointer("/" + path);
    losses += std::max<std::size_t>(1, value ? PlainValuesIn(*value) : 0);
  }
  for (const auto& mine : unplayable) losses += PlainValuesIn(ToJson(*mine));
  const std::size_t all = PlainValuesIn(data);
  return all > losses ? all - losses : 0;
}

// Notes the cut as lost, and says which records start anew; `holds` says which the data holds.
template <class Holds>
void TellCut(const JsonApart& read, const std::optional<Cut>& cut, const Holds& holds, PartialSavegame& partial,
             ILogger& logger) {
  if (cut) partial.Lost.push_back(cut->Name);
  const std::string_view cutIn = read.OpenPath.size() > 1 ? std::string_view(read.OpenPath[1]) : "";
  logger.Warning("The savegame is cut short in {0}{1}; the records that were not written start anew: {2}",
                 cut ? cut->Name : "between its records",
                 !cut           ? ""
                 : cut->LeftOut ? ", which is left out"
                                : ", which keeps what came before the cut",
                 MissingRecords(holds, cutIn));
}

// A record or list of the root that is of another kind in the file is damage, as a value that does not read: marked so,
// it costs itself, where a migration that changes it would fail for the whole savegame.
void MarkMisshapenRecords(Json& data) {
  const JsonShape& root = ShapeOf<Savegame>();
  for (auto& [key, value] : data.Members()) {
    const JsonShape* shape = root.Member(key);
    if (!shape || value.IsNull() || UnreadableReason(value)) continue;
    const bool fits = shape->GetKind() == JsonShape::Kind::Record || shape->GetKind() == JsonShape::Kind::Map
                          ? value.IsObject()
                      : shape->GetKind() == JsonShape::Kind::List ? value.IsArray()
                                                                  : true;
    if (!fits) value = UnreadableMark("a value of another kind than its record");
  }
}

// False for a version newer than this game's, or one that cannot be migrated.
bool MigrateDamaged(const All<IMigrator>& migrators, Json& document, ILogger& logger) {
  const int version = VersionOf(document.Find("Version"), logger);
  if (version > Savegame::CurrentVersion) return false;
  try {
    MigrateToCurrentVersion(migrators, document, version);
  } catch (const std::exception& error) {
    logger.Warning(error, "The damaged savegame could not be migrated from version {0}", version);
    return false;
  }
  return true;
}

void ReadId(const Json& id, Savegame& savegame, ILogger& logger) {
  if (id.IsString() && TryParseGuid(id.AsString())) {
    savegame.Id = id.AsString();
  } else {
    logger.Warning("The savegame's Id could not be read; it is {0} now", savegame.Id);
  }
}

// Takes the mines that cannot be played out of the savegame, notes them as lost, and returns them.
std::vector<std::shared_ptr<MineSavegame>> TakeOutUnplayableMines(Savegame& savegame, PartialSavegame& partial,
                                                                  ILogger& logger) {
  std::vector<std::shared_ptr<MineSavegame>> unplayable;
  for (const std::shared_ptr<MineSavegame>& mine : std::exchange(savegame.Mines, {})) {
    try {
      RequirePlayableMine(*mine);
      savegame.Mines.push_back(mine);
    } catch (const FormatError& error) {
      logger.Warning("The savegame's mine {0} cannot be played, and is left out: {1}", mine->MineNumber, error.what());
      partial.Lost.push_back(fmt::format("Mine {}", mine->MineNumber));
      unplayable.push_back(mine);
    }
  }
  return unplayable;
}

void KeepANormalMine(Savegame& savegame, const RecordList<MineSavegame>& newGameMines,
                     const IMineIdentifierData& identity, ILogger& logger) {
  if (std::ranges::any_of(savegame.Mines, [&](const auto& mine) { return identity.IsNormalMine(mine->MineNumber); }))
    return;
  logger.Warning("The savegame kept no normal mine; it starts with the first mine of a new game");
  savegame.Mines.insert(savegame.Mines.begin(), newGameMines.begin(), newGameMines.end());
}

using Unplayable = std::vector<std::shared_ptr<MineSavegame>>;

// Mends what was read, keeps the granted ids, and leaves out the mines that cannot be played: gives those, or nothing
// where what is left cannot be played.
std::optional<Unplayable> Complete(PartialSavegame& partial, const std::vector<std::string>& granted,
                                   const RecordList<MineSavegame>& newGameMines, const IMineIdentifierData& identity,
                                   ILogger& logger) {
  Savegame& savegame = *partial.Savegame;
  MendStoredValues(savegame, identity, logger);
  savegame.Iaps->AddGrantedTransactions(granted);
  Unplayable unplayable = TakeOutUnplayableMines(savegame, partial, logger);
  KeepANormalMine(savegame, newGameMines, identity, logger);
  try {
    RequirePlayable(savegame, identity);
  } catch (const FormatError& error) {
    logger.Warning(error, "What could be read of the damaged savegame cannot be played");
    return std::nullopt;
  }
  return unplayable;
}

// What the envelope of the file, {Id, Data, Version}, held around the records.
struct Envelope {
  Json Id;
  Json Version;
  bool DataRead = false;
  // Whether the Data or the whole turned out damaged, which a document of it tells.
  bool Failed = false;
};

// The envelope, whose Data is read into the savegame's records as it comes; a file that holds it twice is read whole.
class EnvelopeFiller final : public JsonFiller {
 public:
  EnvelopeFiller(Savegame& savegame, Envelope& envelope, damaged::Outcome& data, damaged::Reading& reading)
      : savegame_(savegame), envelope_(envelope), data_(data), reading_(reading) {
    savegame.VisitFields([this](auto&... fields) { (fresh_.push_back(damaged::Snapshot(fields)), ...); });
  }

  void Key(std::string& key) override {
    key_ = std::move(key);
    if (key_ == "Data" && std::exchange(dataSeen_, true)) ForgetEarlierData();
  }
  void Plain(Json&& value) override {
    if (key_ == "Id") envelope_.Id = std::move(value);
    if (key_ == "Version") envelope_.Version = std::move(value);
  }
  std::unique_ptr<JsonFiller> Open(bool isObject, int) override {
    if (key_ == "Id") envelope_.Id = Json::Object();
    if (key_ == "Version") envelope_.Version = Json::Object();
    // What else the envelope holds is passed over as the document builds it, so that its damage is told alike.
    if (key_ != "Data" || !isObject) return reading_.PassOver();
    envelope_.DataRead = true;
    return std::make_unique<damaged::RecordFiller<Savegame>>(
        savegame_, damaged::FieldPlace{"", SavegameFileShape().Member("Data")}, data_, reading_);
  }
  void Fail(const JsonError& error) override {
    if (key_ == "Id") envelope_.Id = UnreadableMark(error.what());
    if (key_ == "Version") envelope_.Version = UnreadableMark(error.what());
    if (key_ == "Data") envelope_.Failed = true;
  }
  void Close() override {}
  std::string Step() const override { return key_; }

 private:
  // Of two Data the later holds, read into the records of a new game as the first was.
  void ForgetEarlierData() {
    for (const std::function<void()>& restore : fresh_) restore();
    data_ = {};
    reading_.GrantedTexts.clear();
    reading_.TopKeys.clear();
    envelope_.DataRead = false;
    envelope_.Failed = false;
  }

  Savegame& savegame_;
  // What puts the records back as a new game has them.
  std::vector<std::function<void()>> fresh_;
  Envelope& envelope_;
  damaged::Outcome& data_;
  damaged::Reading& reading_;
  std::string key_;
  bool dataSeen_ = false;
};

// The value at the top of the text, which is read only where it is an object.
class TopFiller final : public JsonFiller {
 public:
  TopFiller(Savegame& savegame, Envelope& envelope, damaged::Outcome& data, damaged::Reading& reading)
      : savegame_(savegame), envelope_(envelope), data_(data), reading_(reading) {}

  void Key(std::string&) override {}
  void Plain(Json&&) override {}
  std::unique_ptr<JsonFiller> Open(bool isObject, int) override {
    if (!isObject) return nullptr;
    return std::make_unique<EnvelopeFiller>(savegame_, envelope_, data_, reading_);
  }
  void Fail(const JsonError&) override { envelope_.Failed = true; }
  void Close() override {}
  std::string Step() const override { return {}; }

 private:
  Savegame& savegame_;
  Envelope& envelope_;
  damaged::Outcome& data_;
  damaged::Reading& reading_;
};

// The entries of the list of granted store transactions, within its bound: the texts, and nothing for the rest.
using GrantedEntries = std::vector<std::optional<std::string>>;

class GrantedListFiller final : public JsonFiller {
 public:
  GrantedListFiller(GrantedEntries& entries, const JsonShape& shape) : entries_(entries), shape_(shape) {}

  void Key(std::string&) override {}
  void Plain(Json&& value) override {
    Place(value.IsString() ? std::optional<std::string>(value.AsString()) : std::nullopt);
  }
  std::unique_ptr<JsonFiller> Open(bool, int) override {
    Place(std::nullopt);
    return PassOverApart();
  }
  void Fail(const JsonError&) override {}
  void Close() override { KeepLast(shape_.MaxEntries()); }
  std::string Step() const override { return std::to_string(entries_.size() - 1); }

 private:
  // A list that keeps its last entries drops the oldest once there are a quarter more than it keeps.
  void Place(std::optional<std::string> entry) {
    const std::size_t kept = shape_.MaxEntries();
    if (shape_.KeepsLast() && entries_.size() >= kept + std::max<std::size_t>(1, kept / 4)) KeepLast(kept);
    entries_.push_back(std::move(entry));
  }
  void KeepLast(std::size_t count) {
    if (!shape_.KeepsLast() || entries_.size() <= count) return;
    entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(count));
  }

  GrantedEntries& entries_;
  const JsonShape& shape_;
};

// Follows the way to the granted store transactions, one record a step, and passes over every other list and object:
// nothing else is built, and reading takes up again after damage where the document's reading does. Of two members
// with one key the later holds.
class GrantedWayFiller final : public JsonFiller {
 public:
  GrantedWayFiller(std::span<const std::string_view> way, const JsonShape* shape, GrantedEntries& entries)
      : way_(way), shape_(shape), entries_(entries) {}

  void Key(std::string& key) override {
    key_ = std::move(key);
    if (OnTheWay()) entries_.clear();
  }
  void Plain(Json&&) override {}
  std::unique_ptr<JsonFiller> Open(bool isObject, int) override {
    const JsonShape* next = shape_ ? shape_->Member(key_) : nullptr;
    if (!OnTheWay() || !next) return PassOverApart();
    if (way_.size() == 1) {
      if (isObject) return PassOverApart();
      return std::make_unique<GrantedListFiller>(entries_, *next);
    }
    if (!isObject) return PassOverApart();
    return std::make_unique<GrantedWayFiller>(way_.subspan(1), next, entries_);
  }
  void Fail(const JsonError&) override {
    if (OnTheWay()) entries_.clear();
  }
  void Close() override {}
  std::string Step() const override { return key_; }

 private:
  bool OnTheWay() const { return !way_.empty() && key_ == way_.front(); }

  std::span<const std::string_view> way_;
  const JsonShape* shape_;
  GrantedEntries& entries_;
  std::string key_;
};

class GrantedTopFiller final : public JsonFiller {
 public:
  explicit GrantedTopFiller(GrantedEntries& entries) : entries_(entries) {}

  void Key(std::string&) override {}
  void Plain(Json&&) override {}
  std::unique_ptr<JsonFiller> Open(bool isObject, int) override {
    static constexpr std::string_view way[] = {"Data", "Iaps", "GrantedTransactionIds"};
    if (!isObject) return PassOverApart();
    return std::make_unique<GrantedWayFiller>(way, &SavegameFileShape(), entries_);
  }
  void Fail(const JsonError&) override {}
  void Close() override {}
  std::string Step() const override { return {}; }

 private:
  GrantedEntries& entries_;
};

}  // namespace

std::optional<PartialSavegame> PartialSavegameReader::Read(const std::string& text) const {
  Logger logger("PartialSavegameReader");
  return Read(text, logger);
}

std::optional<PartialSavegame> PartialSavegameReader::Read(const std::string& text, ILogger& logger) const {
  if (std::optional<std::optional<PartialSavegame>> read = ReadAsItComes(text, logger)) return std::move(*read);
  return ReadFromDocument(text, logger);
}

std::optional<std::optional<PartialSavegame>> PartialSavegameReader::ReadAsItComes(const std::string& text,
                                                                                   ILogger& logger) const {
  // An older savegame migrates as a document.
  if (OfAnotherVersion(text)) return std::nullopt;
  PartialSavegame partial{factory_.Create(), {}, 0};
  Savegame& savegame = *partial.Savegame;
  const RecordList<MineSavegame> newGameMines = savegame.Mines;
  std::vector<std::pair<std::string, std::string>> cuts;
  const Json::CutList keepCut = [&cuts](const std::string& path, const std::string& why) {
    cuts.emplace_back(path, why);
  };
  JsonStream stream(keepCut);
  const bool parses = Json::IsWellFormed(text);
  damaged::Reading reading{parses ? &stream : nullptr, identity_, {}};
  Envelope envelope;
  damaged::Outcome data;
  TopFiller top(savegame, envelope, data, reading);
  JsonApart apart;
  try {
    if (parses) {
      stream.Run(text, top);
    } else {
      apart = ReadJsonApartInto(text, SavegameFileShape(), top);
    }
  } catch (const JsonError&) {
    return std::nullopt;
  } catch (const JsonStreamGivesUp&) {
    return std::nullopt;
  }
  if (envelope.Failed) return std::nullopt;
  // Data that does not read as a record at all is left to the document, which decides whether anything of it plays.
  if (!envelope.DataRead) return std::nullopt;

  // The version that the envelope names decides as it does for the document: an older one migrates, which only the
  // document's reading does, and a newer one is not read.
  const std::optional<int> version = NamedVersion(&envelope.Version);
  if (version && *version < Savegame::CurrentVersion) return std::nullopt;

  apart.LeftOut.insert(apart.LeftOut.begin(), cuts.begin(), cuts.end());
  TellDamage(apart, logger);
  const std::optional<Cut> cut = CutOf(apart);
  if (!apart.Whole) {
    const std::vector<std::string>& held = reading.TopKeys;
    TellCut(
        apart, cut, [&held](std::string_view key) { return std::ranges::find(held, key) != held.end(); }, partial,
        logger);
  }
  if (version > Savegame::CurrentVersion) return std::optional<PartialSavegame>();
  if (!version) TellNoVersion(logger);
  ReadId(envelope.Id, savegame, logger);
  std::size_t losses = cut ? 1 : 0;
  for (const damaged::Note& note : data.Notes) {
    damaged::Tell(note, logger);
    if (note.What == damaged::Note::Kind::Line) continue;
    partial.Lost.push_back(note.Path);
    losses += std::max<std::size_t>(1, note.Values);
  }
  const std::optional<Unplayable> unplayable =
      Complete(partial, GrantedIds(std::move(reading.GrantedTexts)), newGameMines, identity_, logger);
  if (!unplayable) return std::optional<PartialSavegame>();
  for (const auto& mine : *unplayable) losses += PlainValuesIn(ToJson(*mine));
  partial.Kept = data.Values > losses ? data.Values - losses : 0;
  return partial;
}

std::optional<PartialSavegame> PartialSavegameReader::ReadFromDocument(const std::string& text, ILogger& logger) const {
  JsonApart prefix = ReadSavegameApart(text);
  Json& document = prefix.Value;
  if (!document.IsObject() || !document.Has("Data") || !document.At("Data").IsObject()) return std::nullopt;

  TellDamage(prefix, logger);
  PartialSavegame partial;
  const std::vector<std::string> granted = GrantedIds(document);
  const std::optional<Cut> cut = CutOf(prefix);
  if (cut) TakeOutCutEntry(document, prefix.OpenPath, *cut);
  if (!prefix.Whole) {
    const Json& data = document.At("Data");
    TellCut(
        prefix, cut, [&data](std::string_view key) { return data.Has(key); }, partial, logger);
  }
  MarkMisshapenRecords(document.At("Data"));
  if (!MigrateDamaged(migrators_, document, logger)) return std::nullopt;

  partial.Savegame = factory_.Create();
  Savegame& savegame = *partial.Savegame;
  const RecordList<MineSavegame> newGameMines = savegame.Mines;
  const Json* id = document.Find("Id");
  ReadId(id ? *id : Json(), savegame, logger);
  FieldReader(logger, partial.Lost, identity_).ReadRecord(document.At("Data"), savegame, "");
  const std::optional<Unplayable> unplayable = Complete(partial, granted, newGameMines, identity_, logger);
  if (!unplayable) return std::nullopt;
  partial.Kept = KeptValues(document.At("Data"), partial.Lost, cut, *unplayable);
  return partial;
}

std::vector<std::string> GrantedTransactionIdsIn(const std::string& text) {
  GrantedEntries entries;
  GrantedTopFiller top(entries);
  if (OfAnotherVersion(text)) {
    ReadJsonApartInto(text, SavegameFileShape(), top, JsonApartBuilds::Everything, &OlderSavegameMembers());
  } else {
    ReadJsonApartInto(text, SavegameFileShape(), top);
  }
  std::vector<std::string> texts;
  for (std::optional<std::string>& entry : entries) {
    if (entry) texts.push_back(std::move(*entry));
  }
  return GrantedIds(std::move(texts));
}

}  // namespace lw
