#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/json/json_shape.h"
#include "engine/json/mapping.h"

// Reading a text straight into its records, as the parser goes: no document is built first. What it reads, and every
// error it throws, is what `ReadJson(Json::Parse(text, shape, cut), value)` reads and throws: a text that does not
// parse throws its JsonError, a value of the wrong type comes back as the error that names its path, members that no
// record has are passed over, each list keeps what its shape's bound leaves and is told to `cut` as the parse tells it.
// Only a value that no record reads field by field (a Json member, a type with a reader of its own, a list or object
// where the record awaits another kind) is built as a document, and only as its shape names.
//
//   Savegame savegame;
//   if (const std::optional<JsonError> wrong = ReadJsonText(text, dto, shape, cut)) ...  // it names the path
namespace lw {

// Thrown where what comes next decides how what came before reads: a member that comes twice and cannot be set
// afresh, such as a record that holds what cannot be copied, or an entry that does not read in a list that keeps its
// last entries. The caller reads the text as a document instead.
struct JsonStreamGivesUp {};

// Where the events for one open list or object go, from either reader: ReadJsonText, which gives up on a text that
// does not parse, and ReadJsonApartInto (json_apart.h), which reads past damage. Members and entries that the shape
// passes over never arrive. From the reader that reads apart, damage arrives as events too:
// - a value that does not read (no JSON value, a broken text, a number beyond a double, a nesting too deep) comes as
//   `Plain(UnreadableMark(reason))` in its place; a plain value comes only once what follows shows it whole;
// - a list or object that turns out damaged fails within the filler that opened it, as one that does not read: that
//   filler hears `Fail` with the reason (the error's what()). One that is never closed is dropped without `Close`;
//   one whose closer proves to be damage hears `Close` first.
// - a text cut short closes every list and object still open with `CloseCut`, the innermost first; the reader says that
//   the text was not whole (JsonApart::Whole and OpenPath), and what the cut took never arrives.
class JsonFiller {
 public:
  virtual ~JsonFiller() = default;
  // The key of the member whose value comes next.
  virtual void Key(std::string& key) = 0;
  // The next value is plain.
  virtual void Plain(Json&& value) = 0;
  // The next value is a list or object: what fills it, or null where nothing reads it.
  virtual std::unique_ptr<JsonFiller> Open(bool isObject, int line) = 0;
  // The value that came last, a list or object, did not read.
  virtual void Fail(const JsonError& error) = 0;
  // The list or object ends: throws the first error of what it holds, as reading it whole would.
  virtual void Close() = 0;
  // The text was cut short within the list or object, which ends there; `lastOpen` says whether the list or object
  // that it opened last was cut too, and so holds only what came before the cut. Most fillers close as usual.
  virtual void CloseCut(bool lastOpen) {
    static_cast<void>(lastOpen);
    Close();
  }
  // The key or index of the value being read, as a path names it.
  virtual std::string Step() const = 0;
  // Where the value handed over last lies in the text, from its first character to just past its last, once it is
  // whole: for a filler that keeps a value's text rather than what it holds. Only the reader that takes up again after
  // damage tells it, and never of a value that did not read.
  virtual void Spans(std::size_t /*begin*/, std::size_t /*end*/) {}
};

// What the fillers share while one text is read. The fillers below serve either reader: for the one that reads apart
// (ReadJsonApartInto), the stream builds values as that reader builds them, leaves the lists cut to it, which tells
// them itself, and takes a Fail that it sends for damage, which costs the value what a mark in its place costs a
// document: the fillers then read what ReadJson reads of ReadJsonApart's document.
class JsonStream {
 public:
  enum class Reader { Parser, Apart };
  explicit JsonStream(const Json::CutList& cut, Reader reader = Reader::Parser) : cut_(cut), reader_(reader) {}

  // The path from the root to the list or object that is closing.
  std::string PathToClosing() const;
  void TellCut(const std::string& reason) const {
    if (reader_ == Reader::Parser) cut_(PathToClosing(), reason);
  }

  // What builds a value as a document, as the shape names it, and hands it over when it closes.
  std::unique_ptr<JsonFiller> Build(bool isObject, int line, const JsonShape* shape, std::function<void(Json&&)> done);

  // A filler's Close is about to throw: the Fail that follows it tells of what the value held, not of damage.
  void NoteCloseFails() { closeFails_ = true; }
  // Whether the Fail that a filler hears now is of damage, in place of the value that came last.
  bool FailIsDamage() { return !std::exchange(closeFails_, false) && reader_ == Reader::Apart; }

  // Reads the text, with `root` as what fills the value at the top; throws the JsonError of a text that does not parse.
  void Run(std::string_view text, JsonFiller& root);

 private:
  const Json::CutList& cut_;
  Reader reader_;
  bool closeFails_ = false;
  std::vector<std::unique_ptr<JsonFiller>> open_;
};

namespace detail {

// The mark that a document holds in place of a value that the reader apart found damaged.
Json MarkOf(const JsonError& damage);

// Throws the error of a filler's Close, telling the stream first.
[[noreturn]] void CloseFails(JsonStream& stream, const JsonError& error);

// The error of a value read at `step`, as reading through its container names it ("/Mines/3: expected ...").
JsonError WithinStep(const JsonError& error, std::string_view step);

template <class T>
std::unique_ptr<JsonFiller> FillerOf(T& value, bool isObject, int line, const JsonShape* shape, JsonStream& stream);

// Reads a plain value into `value`, or keeps the error it gives.
template <class T>
std::optional<JsonError> ReadPlainValue(Json&& json, T& value) {
  try {
    ReadJson(json, value);
    return std::nullopt;
  } catch (const JsonError& error) {
    return error;
  }
}

// A record, field by field. Of two members with one key the later holds, and the error thrown is that of the first
// field, in the record's order, that did not read.
template <class T>
class RecordFiller final : public JsonFiller {
 public:
  RecordFiller(T& record, const JsonShape* shape, JsonStream& stream)
      : record_(record), shape_(shape), stream_(stream), errors_(FieldCount()), seen_(FieldCount()) {}

  void Key(std::string& key) override {
    key_ = std::move(key);
    const std::string_view* keys = KeysOf<T>();
    field_ = std::ranges::find(keys, keys + FieldCount(), key_) - keys;
    if (field_ == FieldCount()) return;
    if (seen_[field_]) ResetField();
    seen_[field_] = true;
    errors_[field_].reset();
  }

  void Plain(Json&& value) override {
    if (field_ == FieldCount() || value.IsNull()) return;
    OnField([&](auto& field) {
      if (std::optional<JsonError> error = ReadPlainValue(std::move(value), field)) Note(*error);
    });
  }

  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
    if (field_ == FieldCount()) return nullptr;
    std::unique_ptr<JsonFiller> filler;
    OnField([&](auto& field) { filler = FillerOf(field, isObject, line, MemberShape(), stream_); });
    return filler;
  }

  void Fail(const JsonError& error) override {
    const bool damage = stream_.FailIsDamage();
    if (field_ == FieldCount()) return;
    if (!damage) return Note(error);
    // The field reads as if it held the damage's mark from the first.
    ResetField();
    errors_[field_].reset();
    Plain(MarkOf(error));
  }

  void Close() override {
    for (const std::optional<JsonError>& error : errors_)
      if (error) CloseFails(stream_, *error);
  }

  std::string Step() const override { return key_; }

 private:
  static std::size_t FieldCount() {
    static const std::size_t count = SplitFieldList(T::FieldList).size();
    return count;
  }

  const JsonShape* MemberShape() const { return shape_ ? shape_->Member(key_) : nullptr; }

  void Note(const JsonError& error) { errors_[field_].emplace(WithinStep(error, key_)); }

  template <class Action>
  void OnField(Action&& action) {
    record_.VisitFields(
        [&, index = std::size_t{0}](auto&... fields) mutable { ((index++ == field_ ? action(fields) : void()), ...); });
  }

  // A key that comes again reads as if the earlier value had not been there.
  void ResetField() {
    if constexpr (std::default_initializable<T>) {
      T fresh{};
      fresh.VisitFields([&](auto&... freshFields) {
        OnField([&](auto& field) {
          std::size_t index = 0;
          ((index++ == field_ ? Assign(field, freshFields) : void()), ...);
        });
      });
    } else {
      OnField([](auto& field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_move_assignable_v<Field>) {
          field = Field{};
        } else {
          throw JsonStreamGivesUp();
        }
      });
    }
  }

  template <class Field, class Fresh>
  static void Assign(Field& field, Fresh& fresh) {
    if constexpr (std::same_as<Field, Fresh>) field = std::move(fresh);
  }

  T& record_;
  const JsonShape* shape_;
  JsonStream& stream_;
  std::string key_;
  std::size_t field_ = 0;
  std::vector<std::optional<JsonError>> errors_;
  std::vector<bool> seen_;
};

template <class E>
constexpr bool OpensInPlace =
    JsonRecord<E> || JsonMap<E> || IsVector<E>::value || IsOptional<E>::value || IsShared<E>::value;

// A list, entry by entry, within its shape's bound: the first entries, or the last. Null records are left out, as
// reading it whole leaves them out, and the error thrown is that of the first entry that did not read.
template <class E>
class ListFiller final : public JsonFiller {
  static constexpr bool HoldsRecords = JsonRecord<E> || requires { typename E::element_type; };

 public:
  ListFiller(std::vector<E>& list, const JsonShape* shape, JsonStream& stream)
      : list_(list), shape_(shape), stream_(stream) {
    list_.clear();
  }

  void Key(std::string&) override {}

  void Plain(Json&& value) override {
    // After an entry that did not read, the list only fails: what follows is passed over.
    if (!Place() || error_) return;
    if (HoldsRecords && value.IsNull()) return NotePlaced(false);
    E entry{};
    if (std::optional<JsonError> error = ReadPlainValue(std::move(value), entry)) {
      NotePlaced(false);
      return Note(*error);
    }
    list_.push_back(std::move(entry));
    NotePlaced(true);
  }

  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
    if (!Place() || error_) return nullptr;
    if constexpr (OpensInPlace<E>) {
      NotePlaced(true);
      return FillerOf(list_.emplace_back(), isObject, line, EntryShape(), stream_);
    } else {
      NotePlaced(false);
      const std::size_t at = placed_.size() - 1;
      return stream_.Build(isObject, line, EntryShape(), [this, at](Json&& built) {
        E entry{};
        ReadJson(built, entry);
        // Entries after this one are placed only once it closes, so it takes its place now.
        placed_[at] = true;
        list_.push_back(std::move(entry));
      });
    }
  }

  // Of a list that keeps its last entries, an entry that did not read may yet be left out: whether it counts is known
  // only at the list's end, so such a list is read as a document.
  void Fail(const JsonError& error) override {
    if (KeepsLast()) throw JsonStreamGivesUp();
    if (!stream_.FailIsDamage() || placed_.empty()) return Note(error);
    // The entry opened last reads as the damage's mark. Entries after one that did not read are never opened, so an
    // error of the list is that entry's own.
    if (placed_.back()) list_.pop_back();
    placed_.pop_back();
    error_.reset();
    --seen_;
    Plain(MarkOf(error));
  }

  void Close() override {
    const std::size_t bound = shape_ ? shape_->MaxEntries() : SIZE_MAX;
    if (KeepsLast()) KeepLast(bound);
    if (seen_ > bound)
      stream_.TellCut(KeepsLast() ? LeftOutBefore(seen_ - bound, bound) : LeftOutPast(seen_ - bound, bound));
    if (error_) CloseFails(stream_, *error_);
  }

  std::string Step() const override { return std::to_string(placed_.size() - 1); }

 private:
  bool KeepsLast() const { return shape_ && shape_->GetKind() == JsonShape::Kind::List && shape_->KeepsLast(); }
  const JsonShape* EntryShape() const {
    return !shape_ || shape_->GetKind() != JsonShape::Kind::List ? shape_ : &shape_->Entry();
  }

  // Whether the entry that comes now is read: past the bound only where the last entries are kept.
  bool Place() {
    const bool within = !shape_ || seen_++ < shape_->MaxEntries() || KeepsLast();
    if (within && KeepsLast()) {
      const std::size_t kept = shape_->MaxEntries();
      if (placed_.size() >= kept + std::max<std::size_t>(1, kept / 4)) KeepLast(kept);
    }
    return within;
  }

  // Whether each entry placed so far stands in the list, as a null record or an entry that failed does not.
  void NotePlaced(bool inList) { placed_.push_back(inList); }

  void Note(const JsonError& error) {
    if (!error_) error_.emplace(WithinStep(error, std::to_string(placed_.size() - 1)));
  }

  void KeepLast(std::size_t count) {
    if (placed_.size() <= count) return;
    const std::size_t dropped = placed_.size() - count;
    const auto inList = std::count(placed_.begin(), placed_.begin() + static_cast<std::ptrdiff_t>(dropped), true);
    list_.erase(list_.begin(), list_.begin() + inList);
    placed_.erase(placed_.begin(), placed_.begin() + static_cast<std::ptrdiff_t>(dropped));
  }

  std::vector<E>& list_;
  const JsonShape* shape_;
  JsonStream& stream_;
  std::size_t seen_ = 0;
  std::vector<bool> placed_;
  std::optional<JsonError> error_;
};

// A map, member by member, each key read as its type.
template <class Map>
class MapFiller final : public JsonFiller {
  using KeyType = typename Map::key_type;
  using Value = typename Map::mapped_type;

 public:
  MapFiller(Map& map, const JsonShape* shape, JsonStream& stream) : map_(map), shape_(shape), stream_(stream) {
    map_ = Map();
  }

  void Key(std::string& name) override {
    name_ = std::move(name);
    value_ = nullptr;
    KeyType key{};
    const Json keyValue = std::same_as<KeyType, std::string> ? Json(name_) : ParseMapKey(name_);
    errorIsLast_ = false;
    if (std::optional<JsonError> error = ReadPlainValue(Json(keyValue), key)) return Note(*error);
    value_ = &map_[key];
    if (!names_.insert(name_).second) *value_ = Value{};
  }

  void Plain(Json&& value) override {
    if (!value_) return;
    if (std::optional<JsonError> error = ReadPlainValue(std::move(value), *value_)) Note(*error);
  }

  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
    if (!value_) return nullptr;
    return FillerOf(*value_, isObject, line, shape_ ? shape_->Member(name_) : nullptr, stream_);
  }

  void Fail(const JsonError& error) override {
    const bool damage = stream_.FailIsDamage();
    if (!value_) return;
    if (!damage) return Note(error);
    // The member's value reads as the damage's mark.
    *value_ = Value{};
    if (errorIsLast_) error_.reset();
    Plain(MarkOf(error));
  }

  void Close() override {
    if (error_) CloseFails(stream_, *error_);
  }

  std::string Step() const override { return name_; }

 private:
  void Note(const JsonError& error) {
    if (error_) return;
    error_.emplace(WithinStep(error, name_));
    errorIsLast_ = true;
  }

  Map& map_;
  const JsonShape* shape_;
  JsonStream& stream_;
  std::string name_;
  Value* value_ = nullptr;
  std::unordered_set<std::string> names_;
  std::optional<JsonError> error_;
  // Whether the error is that of the member read last.
  bool errorIsLast_ = false;
};

// What fills a T that a list or object opens: a record, list or map is filled as it is read; anything else is built
// as its shape names and read whole, which for a value of the wrong kind gives the same error as reading it whole.
template <class T>
std::unique_ptr<JsonFiller> FillerOf(T& value, bool isObject, int line, const JsonShape* shape, JsonStream& stream) {
  if constexpr (IsOptional<T>::value) {
    if (!value) value.emplace();
    return FillerOf(*value, isObject, line, shape, stream);
  } else if constexpr (IsShared<T>::value) {
    if (!value) value = std::make_shared<typename T::element_type>();
    return FillerOf(*value, isObject, line, shape, stream);
  } else {
    if constexpr (IsVector<T>::value) {
      if (!isObject) return std::make_unique<ListFiller<typename T::value_type>>(value, shape, stream);
    } else if constexpr (JsonRecord<T>) {
      if (isObject) return std::make_unique<RecordFiller<T>>(value, shape, stream);
    } else if constexpr (JsonMap<T>) {
      if (isObject) return std::make_unique<MapFiller<T>>(value, shape, stream);
    }
    return stream.Build(isObject, line, shape, [&value](Json&& built) { ReadJson(built, value); });
  }
}

// The value at the top of the text.
template <class T>
class RootFiller final : public JsonFiller {
 public:
  RootFiller(T& value, const JsonShape& shape, JsonStream& stream) : value_(value), shape_(shape), stream_(stream) {}

  void Key(std::string&) override {}
  void Plain(Json&& value) override { error_ = ReadPlainValue(std::move(value), value_); }
  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
    return FillerOf(value_, isObject, line, &shape_, stream_);
  }
  void Fail(const JsonError& error) override {
    if (!stream_.FailIsDamage()) return void(error_.emplace(error));
    if constexpr (std::default_initializable<T> && std::is_move_assignable_v<T>) value_ = T{};
    error_.reset();
    Plain(MarkOf(error));
  }
  void Close() override {}
  std::string Step() const override { return {}; }

  std::optional<JsonError> TakeError() { return std::move(error_); }

 private:
  T& value_;
  const JsonShape& shape_;
  JsonStream& stream_;
  std::optional<JsonError> error_;
};

}  // namespace detail

// Reads the text into `value` as it parses (see above). Throws the JsonError of a text that does not parse; gives back
// that of a value that did not read, where `value` is left as far as it was read.
template <class T>
std::optional<JsonError> ReadJsonText(std::string_view text, T& value, const JsonShape& shape,
                                      const Json::CutList& cut) {
  JsonStream stream(cut);
  detail::RootFiller<T> root(value, shape, stream);
  stream.Run(text, root);
  return root.TakeError();
}

}  // namespace lw
