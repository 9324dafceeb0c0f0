#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enum.h"
#include "utility/logging/logger.h"

namespace lw {

// Mends a stored value that no play can give, as from a damaged file, an old fault or content that changed since, with
// one warning that names it. The game plays on with the mended value; it never refuses to start over one.
class StoredValueRepair {
 public:
  explicit StoredValueRepair(ILogger& logger) : logger_(logger) {}

  // Brings the value up to `lowest`.
  template <class T>
  void AtLeast(T& value, T lowest, const std::string& what) {
    if (!(value < lowest)) return;
    logger_.Warning("The stored {0} was {1}; it is {2} now", what, value, lowest);
    value = lowest;
  }

  // Brings the value down to `highest`.
  template <class T>
  void AtMost(T& value, T highest, const std::string& what) {
    if (!(value > highest)) return;
    logger_.Warning("The stored {0} was {1}; it is {2} now", what, value, highest);
    value = highest;
  }

  // Brings every value of the list up to `lowest`; `what` names one of them by its index.
  template <class T, class Name>
  void EachAtLeast(std::vector<T>& values, T lowest, const Name& what) {
    for (size_t index = 0; index < values.size(); ++index) AtLeast(values[index], lowest, what(index));
  }

  // Leaves out of the list each value that `known` refuses.
  template <class T, class Known>
  void KeepKnown(std::vector<T>& values, const Known& known, const std::string& what) {
    std::erase_if(values, [&](const T& value) {
      if (known(value)) return false;
      logger_.Warning("The stored {0} held {1}, which is none; it is left out", what, value);
      return true;
    });
  }

  // Gives a state of no known value the fallback.
  template <NamedEnum State>
  void KnownOr(State& state, State fallback, const std::string& what) {
    if (IsDefined(state)) return;
    logger_.Warning("The stored {0} was {1}, which is none; it is {2} now", what, static_cast<int64_t>(state),
                    EnumName(fallback));
    state = fallback;
  }

  // The same for a state in each record of a list, with one line for all of them.
  template <class Record, NamedEnum State>
  void EachKnownOr(std::vector<std::shared_ptr<Record>>& records, State Record::*field, State fallback,
                   const std::string& what) {
    size_t mended = 0;
    for (const auto& record : records) {
      if (IsDefined((*record).*field)) continue;
      (*record).*field = fallback;
      ++mended;
    }
    if (mended > 0)
      logger_.Warning("{0} stored {1} were of no known value; they are {2} now", mended, what, EnumName(fallback));
  }

  // Keeps the first `most` entries of a list, with one line for those left out.
  template <class T>
  void AtMostEntries(std::vector<T>& values, size_t most, const std::string& what) {
    if (values.size() <= most) return;
    logger_.Warning("The stored {0} held {1} entries; the {2} past the first {3} are left out", what, values.size(),
                    values.size() - most, most);
    values.resize(most);
  }

  // Keeps the last `most` entries of a list, the newest where a list grows at its end, with one line for the rest.
  template <class T>
  void AtMostNewestEntries(std::vector<T>& values, size_t most, const std::string& what) {
    if (values.size() <= most) return;
    const size_t past = values.size() - most;
    logger_.Warning("The stored {0} held {1} entries; the {2} oldest are left out", what, values.size(), past);
    values.erase(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(past));
  }

 private:
  ILogger& logger_;
};

// The lines of one kind of repair over a list: the first entry has its own line, and the rest one line with their
// count, so that a damaged list of any length logs two lines at most.
//
//   LinesOfMany unknown(logger, "stored items of no item were dropped");
//   for (...) if (unknown.First()) logger.Warning("Dropped {0} stored items of {1}, which is no item", ...);
class LinesOfMany {
 public:
  LinesOfMany(ILogger& logger, std::string rest) : logger_(logger), rest_(std::move(rest)) {}
  LinesOfMany(const LinesOfMany&) = delete;
  LinesOfMany& operator=(const LinesOfMany&) = delete;
  ~LinesOfMany() {
    if (count_ > 1) logger_.Warning("{0} more {1}", count_ - 1, rest_);
  }

  // Counts one entry, and says whether it is the first, which the caller then says in its own line.
  bool First() { return count_++ == 0; }

 private:
  ILogger& logger_;
  std::string rest_;
  size_t count_ = 0;
};

}  // namespace lw
