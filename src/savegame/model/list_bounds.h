#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/mapping.h"
#include "savegame/model/entry_ids.h"
#include "utility/logging/logger.h"

namespace lw {

// No list of the savegame comes near this many entries in play; those that grow with it keep fewer (the paid tickets,
// the granted purchases, the coupon codes, the A/B tests). A longer one is damage, and keeps its newest entries, so
// that no list brings the savegame near the length that a start reads.
inline constexpr size_t MostEntriesOfAnyList = 10'000;

namespace detail {

// A list whose entries stand for their place keeps its first entries; any other grows at its end.
template <class Record>
bool IsPositional(std::string_view field) {
  if constexpr (requires { Record::PositionalLists; }) {
    for (const std::string_view name : SplitFieldList(Record::PositionalLists)) {
      if (name == field) return true;
    }
  }
  return false;
}

template <class T>
void KeepListsWithinAt(T& value, const std::string& path, bool positional, size_t most, ILogger& logger) {
  if constexpr (JsonRecord<T>) {
    value.VisitFields([&, key = KeysOf<T>()](auto&... fields) mutable {
      const auto one = [&](auto& field) {
        const std::string_view name = *key++;
        KeepListsWithinAt(field, path.empty() ? std::string(name) : fmt::format("{}/{}", path, name),
                          IsPositional<T>(name), most, logger);
      };
      (one(fields), ...);
    });
  } else if constexpr (ListOfEntries<T>::value) {
    if (value.size() > most) {
      const size_t past = value.size() - most;
      logger.Warning("The savegame's {0} held {1} entries; the {2} {3} are left out", path, value.size(), past,
                     positional ? "last" : "oldest");
      if (positional) {
        value.resize(most);
      } else {
        value.erase(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(past));
      }
    }
    if constexpr (JsonRecord<typename EntryOf<typename T::value_type>::Type>) {
      for (size_t index = 0; index < value.size(); ++index) {
        KeepListsWithinAt(Deref(value[index]), fmt::format("{}/{}", path, index), false, most, logger);
      }
    }
  } else if constexpr (requires { typename T::element_type; }) {
    if (value) KeepListsWithinAt(*value, path, false, most, logger);
  }
}

}  // namespace detail

// Holds every list of the record, at every depth, to `most` entries, with one line for each list that held more.
template <class Record>
void KeepEveryListWithin(Record& record, size_t most, ILogger& logger) {
  detail::KeepListsWithinAt(record, std::string(), false, most, logger);
}

}  // namespace lw
