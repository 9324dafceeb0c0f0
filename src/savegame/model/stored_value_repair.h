#pragma once

#include <algorithm>
#include <string>
#include <vector>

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

 private:
  ILogger& logger_;
};

}  // namespace lw
