#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/mine_identifier.h"
#include "engine/json/json_apart.h"
#include "engine/json/json_shape.h"
#include "engine/json/json_stream.h"
#include "engine/json/mapping.h"
#include "savegame/model/entry_ids.h"
#include "utility/logging/logger.h"

// Reading a damaged savegame's text straight into its records, field by field, as the parser goes: no document is
// built first. A field that does not read keeps the value that it had, an entry of a list of records that does not
// read is left out, and each loss is noted with its path. What is noted is told once the whole text is read, in the
// order of the records' fields, as one reading of a built document would tell it: one line a loss, the first few of
// each list and one line for the rest of them, and each list past its bound kept to it as it is read.
namespace lw::damaged {

// One thing that the reading has to say, gathered where it is found.
struct Note {
  enum class Kind : unsigned char {
    Loss,         // a field or entry lost, with its line
    LostQuietly,  // a field or entry lost, which another line tells
    Line,         // a line alone
  };
  Kind What = Kind::Loss;
  std::string Path;
  // What the line says after "The savegame's " and the path.
  std::string Text;
  // How many plain values the lost value held.
  std::size_t Values = 0;
  // Whether the innermost list around it counted it among its losses, and whether its line is shown.
  bool Counted = false;
  bool Shown = true;
};

// What reading one value gave: its notes, in order, and how many plain values it held.
struct Outcome {
  std::vector<Note> Notes;
  std::size_t Values = 0;

  void Append(Outcome&& other) {
    Notes.insert(Notes.end(), std::make_move_iterator(other.Notes.begin()), std::make_move_iterator(other.Notes.end()));
    Values += other.Values;
    other = {};
  }
  void Lose(const std::string& path, std::string_view outcome, std::string_view reason, std::size_t values) {
    Notes.push_back({Note::Kind::Loss, path, fmt::format(" could not be read, and {}: {}", outcome, reason), values});
  }
  void LoseType(const std::string& path, const Json& found, const char* expected, std::string_view outcome,
                std::size_t values) {
    try {
      found.ThrowExpected(expected);
    } catch (const JsonError& error) {
      Lose(path, outcome, error.what(), values);
    }
  }
};

// What the fillers of one text share: the parser's stream, for a text that parses whole, or none where the reader that
// takes up again after damage hands the events.
struct Reading {
  JsonStream* Stream = nullptr;
  const IMineIdentifierData& Identity;
  // The texts of the list of granted store transactions, as the bound of its list leaves them.
  std::vector<std::string> GrantedTexts;
  // The members of the top record that the text holds, which tell what a cut took.
  std::vector<std::string> TopKeys;

  // What builds a value as a document, as the shape names it, and hands it over when it closes.
  std::unique_ptr<JsonFiller> Build(bool isObject, int line, const JsonShape* shape, std::function<void(Json&&)> done) {
    return Stream ? Stream->Build(isObject, line, shape, std::move(done))
                  : BuildApart(isObject, line, shape, std::move(done));
  }
  // What takes a list or object that is read only to fail: the reader that takes up again after damage still tells
  // what in it is damaged, and how it ends.
  std::unique_ptr<JsonFiller> PassOver() const { return Stream ? nullptr : PassOverApart(); }
  // The reader that takes up again after damage tells the lists cut itself.
  void TellCut(const std::string& reason) const {
    if (Stream) Stream->TellCut(reason);
  }
};

// The path of the granted store transactions, which are kept whatever else of the purchases is lost.
inline constexpr std::string_view GrantedPath = "Iaps/GrantedTransactionIds";

// The plain values that a built value holds, at every depth.
std::size_t PlainValuesIn(const Json& json);

// A logger that keeps the lines of a list's mending, to be told among the notes.
class NotedLines final : public ILogger {
 public:
  NotedLines(const std::string& path, Outcome& into) : path_(path), into_(into) {}
  void Log(LogLevel level, const std::string& message, const std::exception* cause) override;
  bool LogEnabled(LogLevel) const override { return true; }

 private:
  const std::string& path_;
  Outcome& into_;
};

template <class T>
using SharedRecord = lw::detail::IsShared<T>;
template <class T>
using ListOf = lw::detail::IsVector<T>;

// A list of records, or of shared records: its entries are known by what they hold, not by their place.
template <class Element>
constexpr bool IsRecordEntry = lw::detail::JsonRecord<Element> || SharedRecord<Element>::value;

template <class T>
T Fresh() {
  if constexpr (SharedRecord<T>::value) {
    return std::make_shared<typename T::element_type>();
  } else {
    return T{};
  }
}

// Whether the record names the field among those whose entries stand for their place.
template <class Record>
bool IsPositional(std::string_view key) {
  if constexpr (requires { Record::PositionalLists; }) {
    const std::vector<std::string_view> positional = lw::detail::SplitFieldList(Record::PositionalLists);
    return std::ranges::find(positional, key) != positional.end();
  } else {
    return false;
  }
}

// Reads a plain value, or notes its loss at the path that `pathOf()` gives, which is made only for a loss. False where
// it did not read.
template <class T, class PathOf>
bool ReadPlainAt(const Json& json, T& value, const PathOf& pathOf, std::string_view outcome, Outcome& into) {
  const std::size_t values = PlainValuesIn(json);
  into.Values += values;
  if (const std::string* reason = UnreadableReason(json)) {
    into.Lose(pathOf(), outcome, *reason, values);
    return false;
  }
  T read{};
  try {
    ReadJson(json, read);
  } catch (const JsonError& error) {
    into.Lose(pathOf(), outcome, error.what(), values);
    return false;
  }
  value = std::move(read);
  return true;
}

template <class T>
bool ReadPlain(const Json& json, T& value, const std::string& path, std::string_view outcome, Outcome& into) {
  return ReadPlainAt(
      json, value, [&path] { return path; }, outcome, into);
}

// Where a field is read, and how.
struct FieldPlace {
  std::string Path;
  const JsonShape* Shape = nullptr;
  bool Positional = false;
  // A record or list of the top that is of another kind in the file costs itself, as a value that does not read.
  bool AtTop = false;
};

template <class Record>
class RecordFiller;
template <class Element>
class ListFiller;

// Whether a value of the top of that kind is of another kind than its record's.
inline bool Misshapen(const FieldPlace& place, bool isObject, bool isList) {
  if (!place.AtTop || !place.Shape) return false;
  switch (place.Shape->GetKind()) {
    case JsonShape::Kind::Record:
    case JsonShape::Kind::Map: return !isObject;
    case JsonShape::Kind::List: return !isList;
    default: return false;
  }
}

inline void LoseMisshapen(const FieldPlace& place, Outcome& into) {
  into.Values += 1;
  into.Lose(place.Path, "takes its default", "a value of another kind than its record", 1);
}

// A plain value in a field.
template <class T>
void FillPlainField(T& value, Json&& json, const FieldPlace& place, Outcome& into) {
  if (json.IsNull()) return;
  if (UnreadableReason(json)) {
    ReadPlain(json, value, place.Path, "takes its default", into);
  } else if (Misshapen(place, false, false)) {
    LoseMisshapen(place, into);
  } else if constexpr (lw::detail::JsonRecord<T> || SharedRecord<T>::value) {
    if constexpr (SharedRecord<T>::value) {
      if (!value) value = Fresh<T>();
    }
    into.Values += 1;
    into.LoseType(place.Path, json, "an object", "takes its default", 1);
  } else if constexpr (ListOf<T>::value) {
    into.Values += 1;
    into.LoseType(place.Path, json, "a list", "takes its default", 1);
  } else {
    ReadPlain(json, value, place.Path, "takes its default", into);
  }
}

// A list or object in a field: a record or list is read as it comes; anything else is built as its shape names and
// read whole.
template <class T>
std::unique_ptr<JsonFiller> OpenField(T& value, bool isObject, int line, const FieldPlace& place, Outcome& into,
                                      Reading& reading) {
  if (Misshapen(place, isObject, !isObject)) {
    LoseMisshapen(place, into);
    return reading.PassOver();
  }
  if constexpr (lw::detail::JsonRecord<T> || SharedRecord<T>::value) {
    if constexpr (SharedRecord<T>::value) {
      if (!value) value = Fresh<T>();
    }
    auto& record = lw::detail::Deref(value);
    if (isObject)
      return std::make_unique<RecordFiller<std::remove_cvref_t<decltype(record)>>>(record, place, into, reading);
    into.LoseType(place.Path, Json::Array(), "an object", "takes its default", 0);
    return reading.PassOver();
  } else if constexpr (ListOf<T>::value) {
    if (!isObject) return std::make_unique<ListFiller<typename T::value_type>>(value, place, into, reading);
    into.LoseType(place.Path, Json::Object(), "a list", "takes its default", 0);
    return reading.PassOver();
  } else {
    return reading.Build(isObject, line, place.Shape, [&value, &into, path = place.Path](Json&& built) {
      ReadPlain(built, value, path, "takes its default", into);
    });
  }
}

// What puts the field back as it was before a list or object was read into it, for one that turns out damaged: a
// shared record is copied before it is written, so that the one it was stays as it was.
template <class T>
std::function<void()> Snapshot(T& field) {
  if constexpr (SharedRecord<T>::value) {
    T old = field;
    if (field) field = std::make_shared<typename T::element_type>(*field);
    return [&field, old] { field = old; };
  } else {
    return [&field, old = field] { field = old; };
  }
}

// Whether the value at the path holds the granted store transactions, which go where it turns out damaged.
inline bool HoldsGranted(const std::string& path) {
  return path == GrantedPath || GrantedPath.starts_with(path + "/");
}

// A record, field by field. Its notes are handed on in the order of its fields, whatever the order of the text.
template <class Record>
class RecordFiller final : public JsonFiller {
 public:
  RecordFiller(Record& record, FieldPlace place, Outcome& into, Reading& reading, bool* unnamed = nullptr)
      : record_(record),
        place_(std::move(place)),
        into_(into),
        reading_(reading),
        unnamed_(unnamed),
        fields_(FieldCount()),
        seen_(FieldCount()),
        before_(FieldCount()) {}

  void Key(std::string& key) override {
    key_ = std::move(key);
    undo_ = nullptr;
    const std::string_view* keys = lw::detail::KeysOf<Record>();
    field_ = static_cast<std::size_t>(std::ranges::find(keys, keys + FieldCount(), key_) - keys);
    idDue_ = false;
    if (field_ == FieldCount()) return;
    if (seen_[field_]) {
      ForgetEarlier();
    } else {
      seen_[field_] = true;
      OnField([&](auto& field) { before_[field_] = Snapshot(field); });
      if (place_.Path.empty()) reading_.TopKeys.push_back(key_);
    }
    if constexpr (NamedEntry<Record>) idDue_ = key_ == Record::EntryId;
  }

  void Plain(Json&& value) override {
    if (field_ == FieldCount()) return;
    if (idDue_) id_ = value;
    OnField([&](auto& field) { FillPlainField(field, std::move(value), Place(), fields_[field_]); });
  }

  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
    if (field_ == FieldCount()) return nullptr;
    if (idDue_) id_ = isObject ? Json::Object() : Json::Array();
    std::unique_ptr<JsonFiller> filler;
    OnField([&](auto& field) {
      undo_ = Snapshot(field);
      filler = OpenField(field, isObject, line, Place(), fields_[field_], reading_);
    });
    return filler;
  }

  // The list or object of the field turned out damaged: it costs the field, which keeps the value that it had.
  void Fail(const JsonError& error) override {
    if (field_ == FieldCount()) return;
    if (undo_) undo_();
    if (idDue_) id_ = UnreadableMark(error.what());
    const FieldPlace place = Place();
    if (HoldsGranted(place.Path)) reading_.GrantedTexts.clear();
    fields_[field_] = {};
    fields_[field_].Values = 1;
    fields_[field_].Lose(place.Path, "takes its default", error.what(), 1);
  }

  void Close() override {
    for (Outcome& field : fields_) into_.Append(std::move(field));
    if (unnamed_) *unnamed_ = !HasReadableId();
  }

  std::string Step() const override { return key_; }

 private:
  static std::size_t FieldCount() {
    static const std::size_t count = lw::detail::SplitFieldList(Record::FieldList).size();
    return count;
  }

  // Of two members with one key the later holds: the field is read again from what it held before the first, and
  // what reading the first said is forgotten.
  void ForgetEarlier() {
    before_[field_]();
    fields_[field_] = {};
    if (HoldsGranted(Place().Path)) reading_.GrantedTexts.clear();
    if constexpr (NamedEntry<Record>) {
      if (key_ == Record::EntryId) id_.reset();
    }
  }

  FieldPlace Place() const {
    return {place_.Path.empty() ? key_ : fmt::format("{}/{}", place_.Path, key_),
            place_.Shape ? place_.Shape->Member(key_) : nullptr, IsPositional<Record>(key_), place_.Path.empty()};
  }

  template <class Action>
  void OnField(Action&& action) {
    record_.VisitFields(
        [&, index = std::size_t{0}](auto&... fields) mutable { ((index++ == field_ ? action(fields) : void()), ...); });
  }

  // Whether the entry's id reads; one that does not is told from the rest of its list once the list is read. An entry
  // whose id a server gives keeps none, and is told when the savegame is mended, with the server's ids at hand.
  bool HasReadableId() const {
    if constexpr (ServerNamedEntry<Record>) {
      return true;
    } else if constexpr (NamedEntry<Record>) {
      Record probe{};
      return id_ && !id_->IsNull() && !UnreadableReason(*id_) && SetEntryId(probe, id_->ToString());
    } else {
      return true;
    }
  }

  Record& record_;
  FieldPlace place_;
  Outcome& into_;
  Reading& reading_;
  bool* unnamed_;
  std::string key_;
  std::size_t field_ = 0;
  bool idDue_ = false;
  std::optional<Json> id_;
  std::function<void()> undo_;
  std::vector<Outcome> fields_;
  std::vector<bool> seen_;
  // What puts each field read back as it was before its first member.
  std::vector<std::function<void()>> before_;
};

// Takes a list's losses out of those of the lists around it: of the first few each has its line, and the line that
// says how many more there were comes after the list's own.
std::optional<Note> CountListLosses(const std::string& path, Outcome& list);
// Logs the note's line, where it has one to show.
void Tell(const Note& note, ILogger& logger);
// Gives the notes of an entry that a list's bound moved the index that they name.
void Renumber(Outcome& entry, const std::string& list, std::size_t from, std::size_t to);

// A list, entry by entry, within the bound of its shape: the first entries, or the last. A list of places keeps them:
// an entry that does not read takes its default there.
template <class Element>
class ListFiller final : public JsonFiller {
  struct Entry {
    std::optional<Element> Value;
    std::size_t Index = 0;
    bool Unnamed = false;
    Outcome Read;
    std::optional<std::string> Text;
  };

 public:
  ListFiller(std::vector<Element>& list, FieldPlace place, Outcome& into, Reading& reading)
      : list_(list), place_(std::move(place)), into_(into), reading_(reading), granted_(place_.Path == GrantedPath) {}

  void Key(std::string&) override {}

  void Plain(Json&& value) override {
    if (!Place()) return;
    Entry& entry = entries_.back();
    if (granted_ && value.IsString()) entry.Text = value.AsString();
    if constexpr (IsRecordEntry<Element>) {
      if (value.IsNull()) return;
      entry.Read.Values += 1;
      const std::string at = EntryPath(entry);
      if (const std::string* reason = UnreadableReason(value)) return entry.Read.Lose(at, "is left out", *reason, 1);
      entry.Read.LoseType(at, value, "an object", "is left out", 1);
    } else {
      ReadEntry(entry, value);
    }
  }

  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
    if (!Place()) return nullptr;
    Entry& entry = entries_.back();
    if constexpr (IsRecordEntry<Element>) {
      const std::string at = EntryPath(entry);
      if (!isObject) {
        entry.Read.LoseType(at, Json::Array(), "an object", "is left out", 0);
        return reading_.PassOver();
      }
      entry.Value = Fresh<Element>();
      auto& record = lw::detail::Deref(*entry.Value);
      return std::make_unique<RecordFiller<std::remove_cvref_t<decltype(record)>>>(
          record, FieldPlace{at, EntryShape()}, entry.Read, reading_, &entry.Unnamed);
    } else {
      return reading_.Build(isObject, line, EntryShape(),
                            [this, index = entries_.size() - 1](Json&& built) { ReadEntry(entries_[index], built); });
    }
  }

  // The entry that came last, a list or object, turned out damaged: it costs itself, as a value that does not read.
  void Fail(const JsonError& error) override {
    if (!lastPlaced_) return;
    Entry& entry = entries_.back();
    entry = Entry{std::nullopt, entry.Index};
    const Json mark = UnreadableMark(error.what());
    if constexpr (IsRecordEntry<Element>) {
      entry.Read.Values = 1;
      entry.Read.Lose(EntryPath(entry), "is left out", error.what(), 1);
    } else {
      ReadEntry(entry, mark);
    }
  }

  // An entry that the cut went into goes as a whole, since what names it may be what the cut took.
  void CloseCut(bool lastOpen) override {
    cutEntry_ = lastOpen;
    Close();
  }

  void Close() override {
    const std::size_t bound = Bound();
    if (KeepsLast()) KeepLast(bound);
    if (cutEntry_ && !entries_.empty()) entries_.pop_back();
    if (seen_ > bound)
      reading_.TellCut(KeepsLast() ? lw::detail::LeftOutBefore(seen_ - bound, bound)
                                   : lw::detail::LeftOutPast(seen_ - bound, bound));
    Outcome read;
    std::vector<Element> kept;
    std::vector<std::size_t> unnamed;
    std::vector<std::pair<std::string, std::size_t>> unnamedLost;
    for (std::size_t index = 0; index < entries_.size(); ++index) {
      Entry& entry = entries_[index];
      if (entry.Index != index) Renumber(entry.Read, place_.Path, entry.Index, index);
      entry.Index = index;
      if (entry.Value) {
        if (entry.Unnamed) {
          unnamed.push_back(kept.size());
          unnamedLost.emplace_back(EntryPath(entry), entry.Read.Values);
        }
        kept.push_back(std::move(*entry.Value));
      }
      if (entry.Text) reading_.GrantedTexts.push_back(std::move(*entry.Text));
      read.Append(std::move(entry.Read));
    }
    entries_.clear();
    std::optional<Note> rest = CountListLosses(place_.Path, read);
    if constexpr (IsRecordEntry<Element> && NamedEntry<typename lw::detail::EntryOf<Element>::Type>) {
      const std::size_t before = kept.size();
      NotedLines lines(place_.Path, read);
      NameUnnamedEntries(kept, unnamed, ExpectedEntryIds(kept, list_, reading_.Identity), place_.Path, lines);
      if (kept.size() < before) {
        for (auto& [path, values] : unnamedLost)
          read.Notes.push_back({Note::Kind::LostQuietly, std::move(path), {}, values, true});
      }
    }
    if (rest) read.Notes.push_back(std::move(*rest));
    list_ = std::move(kept);
    into_.Append(std::move(read));
  }

  std::string Step() const override { return std::to_string(entries_.size() - 1); }

 private:
  std::size_t Bound() const { return IsList() ? place_.Shape->MaxEntries() : SIZE_MAX; }
  bool IsList() const { return place_.Shape && place_.Shape->GetKind() == JsonShape::Kind::List; }
  bool KeepsLast() const { return IsList() && place_.Shape->KeepsLast(); }
  const JsonShape* EntryShape() const { return IsList() ? &place_.Shape->Entry() : nullptr; }
  std::string EntryPath(const Entry& entry) const { return fmt::format("{}/{}", place_.Path, entry.Index); }

  // Whether the entry that comes now is read: past the bound only where the last entries are kept, of which the
  // oldest go once there are a quarter more than are kept.
  bool Place() {
    lastPlaced_ = false;
    if (seen_++ >= Bound() && !KeepsLast()) return false;
    lastPlaced_ = true;
    if (KeepsLast()) {
      const std::size_t kept = Bound();
      if (entries_.size() >= kept + std::max<std::size_t>(1, kept / 4)) KeepLast(kept);
    }
    entries_.push_back({std::nullopt, placed_++});
    return true;
  }

  void KeepLast(std::size_t count) {
    if (entries_.size() <= count) return;
    entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(count));
  }

  void ReadEntry(Entry& entry, const Json& json) {
    Element read{};
    const bool positional = place_.Positional;
    const auto path = [&] { return EntryPath(entry); };
    if (ReadPlainAt(json, read, path, positional ? "takes its default" : "is left out", entry.Read) || positional)
      entry.Value = std::move(read);
  }

  std::vector<Element>& list_;
  FieldPlace place_;
  Outcome& into_;
  Reading& reading_;
  // Whether this is the list of granted store transactions, whose texts are kept whatever else is lost.
  bool granted_;
  bool lastPlaced_ = false;
  bool cutEntry_ = false;
  std::size_t seen_ = 0;
  std::size_t placed_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace lw::damaged
