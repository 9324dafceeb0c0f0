#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/mapping.h"
#include "savegame/model/entry_ids.h"
#include "savegame/model/record.h"
#include "utility/logging/logger.h"

namespace lw {

// No list of the savegame comes near this many entries in play; a record names a tighter bound for each list that a
// record of its own holds, or that grows with play, in `static constexpr FieldBound ListBounds[]` beside its
// LW_FIELDS. A longer list is damage, and keeps its newest entries (or its first, where they stand for their place),
// so that the bounds together keep every savegame under the length that a start reads.
inline constexpr size_t MostEntriesOfAnyList = 10'000;
// A text of the savegame is an id, a name, a key or a hash; a record names a longer bound, for what a server hands a
// feature or an address, in `static constexpr FieldBound TextBounds[]`. A text past its bound is damage: a field keeps
// its default, and a list's entry is left out.
inline constexpr size_t MostTextBytes = 256;

namespace detail {

constexpr size_t BoundIn(std::span<const FieldBound> bounds, std::string_view field, size_t otherwise) {
  for (const FieldBound& bound : bounds) {
    if (bound.Field == field) return bound.Most;
  }
  return otherwise;
}

}  // namespace detail

// The most entries of the list `field` of a Record.
template <class Record>
constexpr size_t ListBoundOf(std::string_view field) {
  if constexpr (requires { Record::ListBounds; }) {
    return detail::BoundIn(Record::ListBounds, field, MostEntriesOfAnyList);
  }
  return MostEntriesOfAnyList;
}

// The most bytes of the text `field` of a Record, or of each text of the list `field`.
template <class Record>
constexpr size_t TextBoundOf(std::string_view field) {
  if constexpr (requires { Record::TextBounds; }) return detail::BoundIn(Record::TextBounds, field, MostTextBytes);
  return MostTextBytes;
}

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

// The bounds that hold for one value: of its entries, when it is a list, and of its texts.
struct BoundsHere {
  size_t Entries = MostEntriesOfAnyList;
  size_t TextBytes = MostTextBytes;
  bool Positional = false;
};

template <class T>
void KeepListsWithinAt(T& value, const std::string& path, BoundsHere bounds, ILogger& logger) {
  if constexpr (JsonRecord<T>) {
    value.VisitFields([&, key = KeysOf<T>()](auto&... fields) mutable {
      const auto one = [&](auto& field) {
        const std::string_view name = *key++;
        KeepListsWithinAt(field, path.empty() ? std::string(name) : fmt::format("{}/{}", path, name),
                          {ListBoundOf<T>(name), TextBoundOf<T>(name), IsPositional<T>(name)}, logger);
      };
      (one(fields), ...);
    });
  } else if constexpr (std::same_as<T, std::string>) {
    if (value.size() > bounds.TextBytes) {
      logger.Warning("The savegame's {0} held a text of {1} bytes, past its bound of {2}, and takes its default: {3}",
                     path, value.size(), bounds.TextBytes, value.substr(0, 40));
      value.clear();
    }
  } else if constexpr (ListOfEntries<T>::value) {
    if (value.size() > bounds.Entries) {
      const size_t past = value.size() - bounds.Entries;
      logger.Warning("The savegame's {0} held {1} entries; the {2} {3} are left out", path, value.size(), past,
                     bounds.Positional ? "last" : "oldest");
      if (bounds.Positional) {
        value.resize(bounds.Entries);
      } else {
        value.erase(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(past));
      }
    }
    using Entry = typename EntryOf<typename T::value_type>::Type;
    if constexpr (std::same_as<Entry, std::string>) {
      const size_t before = value.size();
      std::erase_if(value, [&bounds](const std::string& text) { return text.size() > bounds.TextBytes; });
      if (value.size() != before) {
        logger.Warning("The savegame's {0} held {1} texts past their bound of {2} bytes, which are left out", path,
                       before - value.size(), bounds.TextBytes);
      }
    } else if constexpr (JsonRecord<Entry>) {
      for (size_t index = 0; index < value.size(); ++index) {
        KeepListsWithinAt(Deref(value[index]), fmt::format("{}/{}", path, index), {}, logger);
      }
    }
  } else if constexpr (requires { typename T::element_type; }) {
    if (value) KeepListsWithinAt(*value, path, bounds, logger);
  }
}

}  // namespace detail

// A list longer than this, ten times what any list comes near, is far past what play or a mending leaves: reading
// builds only its newest so many entries (or its first, where they stand for their place) as it is read, and says how
// many it left out. A shorter list reads whole, and is held to its own bound as any other.
inline constexpr size_t MostEntriesRead = 10 * MostEntriesOfAnyList;

namespace detail {

template <class Field>
constexpr bool IsListOfNamedEntries() {
  if constexpr (ListOfEntries<Field>::value) {
    return NamedEntry<typename EntryOf<typename Field::value_type>::Type>;
  }
  return false;
}

// Whether the list `field` of a Record keeps one entry per id: which of its entries stand is known only once the
// repeats are gone, so that it is held to its bound after reading.
template <class Record>
bool KeepsOnePerId(std::string_view field) {
  bool named = false;
  Record record{};
  record.VisitFields([&, key = KeysOf<Record>()]<class... Field>(Field&...) mutable {
    ((named = named || (*key++ == field && IsListOfNamedEntries<Field>())), ...);
  });
  return named;
}

}  // namespace detail

// The bounds that reading a savegame's text gives its lists (see ShapeOf): each list's own, so that what holding it
// to its bound would leave out is never built, but for a list that keeps one entry per id. An older savegame is read
// with the bounds of this version at the same paths.
struct StoredListBounds {
  template <class Record>
  static size_t Of(std::string_view field, size_t) {
    return detail::KeepsOnePerId<Record>(field) ? MostEntriesRead
                                                : std::min(ListBoundOf<Record>(field), MostEntriesRead);
  }
  template <class Record>
  static bool KeepsLast(std::string_view field) {
    return !detail::IsPositional<Record>(field);
  }
};

// Holds every list of the record, at every depth, to its bound, and every text to its own, with one line for each list
// or text that held more.
template <class Record>
void KeepEveryListWithin(Record& record, ILogger& logger) {
  detail::KeepListsWithinAt(record, std::string(), {}, logger);
}

}  // namespace lw
