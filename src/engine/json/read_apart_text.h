#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/json_apart.h"
#include "engine/json/json_shape.h"
#include "engine/json/json_stream.h"
#include "engine/json/read_apart.h"

// Reading a text from outside straight into its record, as ReadApart reads the document that ReadJsonApart builds of
// it, with the same record and the same misses, in the same order, as that reading gives:
//
//   AnswerDto answer;
//   const JsonApart read = ReadApartText(body, ShapeOf<AnswerDto>(), answer, {.MaxEntries = 100}, miss);
//
// Records and their lists are filled as the text is read; only a value that its reader reads whole (a map, a raw
// member, a list's entry that is no record read apart) is built, and only as far as the shape names. What no record
// reads is passed over unbuilt. The JsonApart that comes back says what the reading found, its Value null.
namespace lw {
namespace detail {

using ApartMisses = std::vector<std::pair<std::string, std::string>>;

inline auto MissInto(ApartMisses& misses) {
  return [&misses](const std::string& path, const std::string& reason) { misses.emplace_back(path, reason); };
}

template <class T>
std::unique_ptr<JsonFiller> ApartFillerOf(T& value, bool isObject, int line, const JsonShape* shape,
                                          const ReadApartLimits& limits, const std::string& path, ApartMisses& out);

// What sets the value back to what it holds now, as a value that fails after it was partly read must be.
template <class T>
std::function<void()> RestoringAsNow(T& value) {
  if constexpr (std::copy_constructible<T> && std::is_copy_assignable_v<T>) {
    return [&value, kept = T(value)] { value = kept; };
  } else if constexpr (std::default_initializable<T> && std::is_move_assignable_v<T>) {
    return [&value] { value = T{}; };
  } else {
    return [] {};
  }
}

// A record, field by field. Its misses are told in the order of its fields as it closes, since that is the order in
// which a reading of the document tells them; a field that comes twice, or fails, reads as if it had not come before.
template <class T>
class RecordApartFiller final : public JsonFiller {
 public:
  RecordApartFiller(T& record, const JsonShape* shape, const ReadApartLimits& limits, std::string path,
                    ApartMisses& out)
      : record_(record),
        shape_(shape),
        limits_(limits),
        path_(std::move(path)),
        out_(out),
        misses_(FieldCount()),
        restore_(FieldCount()),
        seen_(FieldCount()) {}

  void Key(std::string& key) override {
    key_ = std::move(key);
    const std::string_view* keys = KeysOf<T>();
    field_ = static_cast<std::size_t>(std::ranges::find(keys, keys + FieldCount(), key_) - keys);
    if (field_ == FieldCount()) return;
    if (seen_[field_]) Restore();
    seen_[field_] = true;
  }

  void Plain(Json&& value) override {
    if (field_ == FieldCount() || value.IsNull()) return;
    Keep();
    auto miss = MissInto(misses_[field_]);
    OnField([&](auto& field) { ReadApartAt(value, field, Own(), FieldPath(), miss); });
  }

  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
    if (field_ == FieldCount()) return PassOverApart();
    Keep();
    std::unique_ptr<JsonFiller> filler;
    OnField([&](auto& field) {
      filler =
          ApartFillerOf(field, isObject, line, ShapeWithin(shape_, true, key_), Own(), FieldPath(), misses_[field_]);
    });
    return filler;
  }

  void Fail(const JsonError& error) override {
    if (field_ == FieldCount()) return;
    Restore();
    misses_[field_].emplace_back(FieldPath(), error.what());
  }

  void Close() override {
    for (ApartMisses& field : misses_) out_.insert(out_.end(), field.begin(), field.end());
  }

  std::string Step() const override { return key_; }

 private:
  static std::size_t FieldCount() {
    static const std::size_t count = SplitFieldList(T::FieldList).size();
    return count;
  }

  ReadApartLimits Own() const {
    ReadApartLimits own = limits_;
    own.MaxEntries = BoundOf<T>(key_, limits_.MaxEntries);
    return own;
  }

  std::string FieldPath() const { return path_ + "/" + key_; }

  template <class Action>
  void OnField(Action&& action) {
    record_.VisitFields(
        [&, index = std::size_t{0}](auto&... fields) mutable { ((index++ == field_ ? action(fields) : void()), ...); });
  }

  // Keeps what the field held before the text first set it, to go back to.
  void Keep() {
    if (!restore_[field_]) OnField([&](auto& field) { restore_[field_] = RestoringAsNow(field); });
  }

  void Restore() {
    if (restore_[field_]) restore_[field_]();
    misses_[field_].clear();
  }

  T& record_;
  const JsonShape* shape_;
  ReadApartLimits limits_;
  std::string path_;
  ApartMisses& out_;
  std::string key_;
  std::size_t field_ = 0;
  std::vector<ApartMisses> misses_;
  std::vector<std::function<void()>> restore_;
  std::vector<bool> seen_;
};

// A list, entry by entry, up to its bound: what lies past it is counted, and told as one miss as the list closes.
template <class E>
class ListApartFiller final : public JsonFiller {
 public:
  ListApartFiller(std::vector<E>& list, const JsonShape* shape, const ReadApartLimits& limits, std::string path,
                  ApartMisses& out)
      : list_(list), shape_(shape), limits_(limits), path_(std::move(path)), out_(out) {
    list_.clear();
  }

  void Key(std::string&) override {}

  void Plain(Json&& value) override {
    if (!Begin()) return;
    auto miss = MissInto(misses_);
    ReadApartEntry(value, list_, limits_, At(), miss);
  }

  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
    if (!Begin()) return PassOverApart();
    const JsonShape* shape = ShapeWithin(shape_, false, {});
    if constexpr (JsonRecord<E>) {
      if (isObject && limits_.RecordEntriesApart)
        return std::make_unique<RecordApartFiller<E>>(list_.emplace_back(), shape, limits_, At(), misses_);
    }
    return BuildApart(isObject, line, shape, [this, at = At()](Json&& built) {
      auto miss = MissInto(misses_);
      ReadApartEntry(built, list_, limits_, at, miss);
    });
  }

  void Fail(const JsonError& error) override {
    if (seen_ > limits_.MaxEntries) return;
    misses_.resize(missesBefore_);
    list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(entriesBefore_), list_.end());
    misses_.emplace_back(At(), error.what());
  }

  void Close() override {
    if (seen_ > limits_.MaxEntries)
      misses_.emplace_back(path_, LeftOutPast(seen_ - limits_.MaxEntries, limits_.MaxEntries));
    out_.insert(out_.end(), misses_.begin(), misses_.end());
  }

  std::string Step() const override { return std::to_string(seen_ - 1); }

 private:
  // Whether the entry that begins now is read, and where the list stood before it.
  bool Begin() {
    missesBefore_ = misses_.size();
    entriesBefore_ = list_.size();
    return seen_++ < limits_.MaxEntries;
  }

  std::string At() const { return path_ + "/" + std::to_string(seen_ - 1); }

  std::vector<E>& list_;
  const JsonShape* shape_;
  ReadApartLimits limits_;
  std::string path_;
  ApartMisses& out_;
  ApartMisses misses_;
  std::size_t seen_ = 0;
  std::size_t missesBefore_ = 0;
  std::size_t entriesBefore_ = 0;
};

// What fills a T that a list or object opens: a record or list is filled as it is read; anything else is built within
// its shape and read as ReadApart reads it, when it closes.
template <class T>
std::unique_ptr<JsonFiller> ApartFillerOf(T& value, bool isObject, int line, const JsonShape* shape,
                                          const ReadApartLimits& limits, const std::string& path, ApartMisses& out) {
  if constexpr (IsOptional<T>::value) {
    if (!value) value.emplace();
    return ApartFillerOf(*value, isObject, line, shape, limits, path, out);
  } else {
    if constexpr (JsonRecord<T>) {
      if (isObject) return std::make_unique<RecordApartFiller<T>>(value, shape, limits, path, out);
    } else if constexpr (IsVector<T>::value) {
      const bool keepsLast = shape && shape->GetKind() == JsonShape::Kind::List && shape->KeepsLast();
      if (!isObject && !keepsLast)
        return std::make_unique<ListApartFiller<typename T::value_type>>(value, shape, limits, path, out);
    }
    return BuildApart(isObject, line, shape, [&value, limits, path, &out](Json&& built) {
      auto miss = MissInto(out);
      ReadApartAt(built, value, limits, path, miss);
    });
  }
}

// The value at the top of the text.
template <class T>
class RootApartFiller final : public JsonFiller {
 public:
  RootApartFiller(T& value, const JsonShape& shape, const ReadApartLimits& limits)
      : value_(value), restore_(RestoringAsNow(value)), shape_(shape), limits_(limits) {}

  void Key(std::string&) override {}
  void Plain(Json&& value) override {
    placed_ = true;
    // A mark stands as an object in a document.
    if (UnreadableReason(value)) opened_ = Opened::Object;
    auto miss = MissInto(misses_);
    ReadApartAt(value, value_, limits_, std::string(), miss);
  }
  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
    placed_ = true;
    opened_ = isObject ? Opened::Object : Opened::List;
    return ApartFillerOf(value_, isObject, line, &shape_, limits_, std::string(), misses_);
  }
  void Fail(const JsonError& error) override {
    restore_();
    misses_.assign(1, {std::string(), error.what()});
    // What proved damaged stands as its mark does, whatever it opened as.
    opened_ = Opened::Object;
  }
  void Close() override {}
  std::string Step() const override { return {}; }

  // The misses, in order, once the text is read; a text that held no value at all reads as a null would.
  const ApartMisses& Misses() {
    if (!placed_) Plain(Json());
    return misses_;
  }

  enum class Opened { Neither, Object, List };
  // What the value at the top was, where it was a list or object.
  Opened TopOpened() const { return opened_; }

 private:
  T& value_;
  std::function<void()> restore_;
  const JsonShape& shape_;
  ReadApartLimits limits_;
  ApartMisses misses_;
  bool placed_ = false;
  Opened opened_ = Opened::Neither;
};

}  // namespace detail

// A record read straight from a text of which it is a part, as an answer's result is of its envelope: the reader of
// the whole text hands the part's events to Filler() (see ReadJsonApartInto).
template <class T>
class ApartReading {
 public:
  ApartReading(const JsonShape& shape, const ReadApartLimits& limits) : root_(value_, shape, limits) {}

  JsonFiller& Filler() { return root_; }
  T& Value() { return value_; }
  bool ReadAnObject() const { return root_.TopOpened() == detail::RootApartFiller<T>::Opened::Object; }
  bool ReadAList() const { return root_.TopOpened() == detail::RootApartFiller<T>::Opened::List; }
  // Hands each miss, in order, to `miss(path, reason)`.
  template <class Miss>
  void TellMisses(Miss&& miss) {
    for (const auto& [path, reason] : root_.Misses()) miss(path, reason);
  }

 private:
  T value_{};
  detail::RootApartFiller<T> root_;
};

template <class T, class Miss>
JsonApart ReadApartText(std::string_view text, const JsonShape& shape, T& value, const ReadApartLimits& limits,
                        Miss&& miss) {
  detail::RootApartFiller<T> root(value, shape, limits);
  JsonApart read = ReadJsonApartInto(text, shape, root);
  for (const auto& [path, reason] : root.Misses()) miss(path, reason);
  return read;
}

}  // namespace lw
