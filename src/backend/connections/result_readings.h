#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/connections/backend_client.h"
#include "engine/json/json_apart.h"
#include "engine/json/json_shape.h"
#include "engine/json/json_stream.h"
#include "engine/json/read_apart.h"
#include "engine/json/read_apart_text.h"

// How an answer's result is read straight into its record as the transport reads the answer's text, each reading the
// record as the document of the result would be read: one whole (ReadJson), one apart (ReadApart), or a list whose
// entries are each read apart (ReadEachApart). No document of the result is built first.
namespace lw {

// A result that nothing reads, as that of a call whose answer only says that it ran.
class UnreadResult final : public IResultReading {
 public:
  JsonFiller& Filler() override { return *filler_; }

 private:
  std::unique_ptr<JsonFiller> filler_ = PassOverApart();
};

// A record read whole: a value that does not read refuses it, with that value's error.
template <class T>
class WholeResultReading final : public IResultReading {
 public:
  explicit WholeResultReading(const JsonShape& shape) : root_(value_, shape, stream_) {}

  JsonFiller& Filler() override { return root_; }
  // The record, or the error of the first value that did not read.
  std::optional<JsonError> Error() {
    if (!error_) error_.emplace(root_.TakeError());
    return *error_;
  }
  const T& Value() const { return value_; }

 private:
  // The reader apart tells the lists that it cut itself.
  Json::CutList noCuts_ = [](const std::string&, const std::string&) {};
  JsonStream stream_{noCuts_, JsonStream::Reader::Apart};
  T value_{};
  detail::RootFiller<T> root_;
  std::optional<std::optional<JsonError>> error_;
};

// A record read apart: a field or entry that does not read costs only itself.
template <class T>
class ApartResultReading final : public IResultReading {
 public:
  ApartResultReading(const JsonShape& shape, const ReadApartLimits& limits) : read_(shape, limits) {}

  JsonFiller& Filler() override { return read_.Filler(); }
  // Whether the result was an object at all.
  bool OfItsKind() const { return read_.ReadAnObject(); }
  static constexpr const char* Expected = "expected an object";
  const T& Value() { return read_.Value(); }
  template <class Miss>
  void TellMisses(Miss&& miss) {
    read_.TellMisses(miss);
  }

 private:
  ApartReading<T> read_;
};

namespace detail {

// A list of records, each read apart where it is an object; anything else costs its entry with a miss. An entry that
// proves damaged stands as its mark does: an empty record, with the damage as its miss.
template <class E>
class EntriesApartFiller final : public JsonFiller {
 public:
  EntriesApartFiller(std::vector<E>& list, const JsonShape* shape, const ReadApartLimits& limits, ApartMisses& out)
      : list_(list), shape_(shape), limits_(limits), out_(out) {}

  void Key(std::string&) override {}

  void Plain(Json&& value) override {
    Begin(false);
    if (const std::string* reason = UnreadableReason(value)) return Damaged(*reason);
    misses_.emplace_back(At(), "expected an object");
  }

  std::unique_ptr<JsonFiller> Open(bool isObject, int) override {
    Begin(isObject);
    if (!isObject) {
      misses_.emplace_back(At(), "expected an object");
      return PassOverApart();
    }
    return std::make_unique<RecordApartFiller<E>>(list_.emplace_back(), ShapeWithin(shape_, false, {}), limits_, At(),
                                                  misses_);
  }

  void Fail(const JsonError& error) override {
    misses_.resize(missesBefore_);
    if (lastIsEntry_) list_.pop_back();
    Damaged(error.what());
  }

  void Close() override {
    if (seen_ > limits_.MaxEntries)
      misses_.emplace_back(std::string(), LeftOutPast(seen_ - limits_.MaxEntries, limits_.MaxEntries));
    out_.insert(out_.end(), misses_.begin(), misses_.end());
  }

  std::string Step() const override { return std::to_string(seen_ - 1); }

 private:
  void Begin(bool isEntry) {
    ++seen_;
    missesBefore_ = misses_.size();
    lastIsEntry_ = isEntry;
  }

  void Damaged(const std::string& reason) {
    list_.emplace_back();
    lastIsEntry_ = true;
    misses_.emplace_back(At(), reason);
  }

  std::string At() const { return "/" + std::to_string(seen_ - 1); }

  std::vector<E>& list_;
  const JsonShape* shape_;
  ReadApartLimits limits_;
  ApartMisses& out_;
  ApartMisses misses_;
  std::size_t seen_ = 0;
  std::size_t missesBefore_ = 0;
  bool lastIsEntry_ = false;
};

// The top of such a result: a list, or else nothing that reads.
template <class E>
class EntriesRoot final : public JsonFiller {
 public:
  EntriesRoot(std::vector<E>& list, const JsonShape& shape, const ReadApartLimits& limits)
      : list_(list), shape_(shape), limits_(limits) {}

  void Key(std::string&) override {}
  void Plain(Json&&) override { isList_ = false; }
  std::unique_ptr<JsonFiller> Open(bool isObject, int) override {
    list_.clear();
    misses_.clear();
    isList_ = !isObject;
    if (isObject) return PassOverApart();
    return std::make_unique<EntriesApartFiller<E>>(list_, &shape_, limits_, misses_);
  }
  void Fail(const JsonError&) override { isList_ = false; }
  void Close() override {}
  std::string Step() const override { return {}; }

  bool IsList() const { return isList_; }
  const ApartMisses& Misses() const { return misses_; }

 private:
  std::vector<E>& list_;
  const JsonShape& shape_;
  ReadApartLimits limits_;
  ApartMisses misses_;
  bool isList_ = false;
};

}  // namespace detail

// A list whose entries are read apart, each as a record: an entry that does not read costs only itself.
template <class E>
class EntriesResultReading final : public IResultReading {
 public:
  EntriesResultReading(const JsonShape& shape, const ReadApartLimits& limits) : root_(list_, shape, limits) {}

  JsonFiller& Filler() override { return root_; }
  // Whether the result was a list at all.
  bool OfItsKind() const { return root_.IsList(); }
  static constexpr const char* Expected = "expected an array";
  const std::vector<E>& Value() const { return list_; }
  template <class Miss>
  void TellMisses(Miss&& miss) const {
    for (const auto& [path, reason] : root_.Misses()) miss(path, reason);
  }

 private:
  std::vector<E> list_;
  detail::EntriesRoot<E> root_;
};

}  // namespace lw
