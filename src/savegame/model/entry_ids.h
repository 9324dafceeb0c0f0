#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "domain/mine_identifier.h"
#include "engine/core/enum.h"
#include "engine/json/mapping.h"
#include "engine/json/read_text.h"
#include "savegame/model/load_error.h"
#include "utility/logging/logger.h"

// The ids of a list's entries. A list of records that knows each entry by one of its fields names that field beside
// the record's fields, and so holds one entry per id:
//
//   struct GemSavegame {
//     int GemId = 0;
//     double GemAmount = 0;
//     LW_FIELDS(GemId, GemAmount)
//     static constexpr const char* EntryId = "GemId";
//   };
//
// A record whose ids are mine numbers says so too (`EntryIdIsMineNumber`): the ids that its list lacks are then the
// normal mines below its highest. Include it in sources.
namespace lw {

template <class Record>
concept NamedEntry = requires {
  Record::EntryId;
};

// A record whose ids a server gives (`EntryIdIsServers`): the game holds no list of them, so an entry whose id does not
// read keeps the id 0, none, and is told from the rest where the server's ids are known.
template <class Record>
concept ServerNamedEntry = NamedEntry<Record> && requires {
  Record::EntryIdIsServers;
};

namespace detail {

// The enumeration of a record's numeric ids, named through the id's type too, so that a compiler looks it up only for
// the records that have one, within the generic lambda that visits the id field.
template <class Record, class Id>
struct EntryIdValuesOf {
  using Type = typename Record::EntryIdValues;
};

template <class T>
struct EntryOf {
  using Type = T;
};
template <class T>
struct EntryOf<std::shared_ptr<T>> {
  using Type = T;
};

// Calls `action` with the record's id field.
template <NamedEntry Record, class Action>
void WithEntryId(Record& record, Action&& action) {
  record.VisitFields([&, key = KeysOf<Record>()](auto&... fields) mutable {
    const auto one = [&](auto& field) {
      if (*key++ == Record::EntryId) action(field);
    };
    (one(fields), ...);
  });
}

// The record of a list's entry, whether the list holds records or shared records.
template <class T>
auto& Deref(T& entry) {
  if constexpr (requires { typename T::element_type; }) {
    return *entry;
  } else {
    return entry;
  }
}

}  // namespace detail

// An entry's id as its list compares it: the id's JSON text.
template <NamedEntry Record>
std::string EntryIdOf(const Record& record) {
  std::string text;
  detail::WithEntryId(const_cast<Record&>(record), [&](const auto& id) { text = ToJsonText(id); });
  return text;
}

// Whether the game knows the id: an enumeration's must be one of its values, and so must a number whose record names
// the enumeration of its ids (`using EntryIdValues = GemType;`); a mine number must be a mine of the game's table, and
// a normal one where the record says so (`EntryIdIsNormalMine`). Mine numbers are checked only with the table at hand.
template <NamedEntry Record>
bool IsKnownEntryId(const Record& record, const IMineIdentifierData* identity = nullptr) {
  bool known = true;
  detail::WithEntryId(const_cast<Record&>(record), [&]<class Id>(const Id& id) {
    if constexpr (NamedEnum<Id>) {
      known = IsDefined(id);
    } else if constexpr (!std::integral<Id>) {
      // Only the id field is ever handed over; the others are of no concern.
    } else if constexpr (requires { typename Record::EntryIdValues; }) {
      known = IsDefined(static_cast<typename Record::EntryIdValues>(id));
    } else if constexpr (requires { Record::EntryIdIsNormalMine; }) {
      known = !identity || identity->IsNormalMine(static_cast<int>(id));
    } else if constexpr (requires { Record::EntryIdIsMineNumber; }) {
      known = !identity || identity->Find(static_cast<int>(id)) != nullptr;
    }
  });
  return known;
}

// Sets the entry's id from its JSON text; false when it does not read as one.
template <NamedEntry Record>
bool SetEntryId(Record& record, const std::string& text) {
  bool set = false;
  detail::WithEntryId(record, [&]<class Id>(Id& id) {
    if (const std::optional<Id> read = ReadNote<Id>(text)) {
      id = *read;
      set = true;
    }
  });
  return set;
}

// Of a whole list of such records: the ids that its entries may hold, where that is known beforehand. An enumeration's
// are its values; mine numbers are the normal mines below the highest of the list; and any list holds at least the ids
// of a new game's list (`fresh`).
template <class Element>
std::vector<std::string> ExpectedEntryIds(const std::vector<Element>& read, const std::vector<Element>& fresh,
                                          const IMineIdentifierData& identity) {
  using Record = typename detail::EntryOf<Element>::Type;
  std::vector<std::string> expected;
  for (const Element& entry : fresh) expected.push_back(EntryIdOf(detail::Deref(entry)));
  Record probe{};
  detail::WithEntryId(probe, [&]<class Id>(const Id&) {
    if constexpr (NamedEnum<Id>) {
      for (const Id value : EnumValues<Id>()) expected.push_back(ToJsonText(value));
    } else if constexpr (requires { typename Record::EntryIdValues; } && std::integral<Id>) {
      for (const auto value : EnumValues<typename detail::EntryIdValuesOf<Record, Id>::Type>())
        expected.push_back(std::to_string(static_cast<int64_t>(value)));
    } else if constexpr (requires { Record::EntryIdIsMineNumber; }) {
      int highest = 0;
      for (const Element& entry : read) {
        const std::optional<int64_t> number = ReadNote<int64_t>(EntryIdOf(detail::Deref(entry)));
        if (number && identity.IsNormalMine(static_cast<int>(*number)))
          highest = std::max(highest, static_cast<int>(*number));
      }
      for (int number = 1; number < highest; ++number) {
        if (identity.IsNormalMine(number)) expected.push_back(std::to_string(number));
      }
    }
  });
  return expected;
}

// One line for the entries that a repair of a list left out, however many: their count, what the first of them held.
template <class Element>
void ReportLeftOut(ILogger& logger, const std::string& list, const std::vector<Element>& leftOut,
                   std::string_view why) {
  if (leftOut.empty()) return;
  const std::string first = ExcerptOf(ToJsonText(detail::Deref(leftOut.front())));
  if (leftOut.size() == 1) {
    logger.Warning("The savegame's {0} held an entry {1}, which is left out: {2}", list, why, first);
  } else {
    logger.Warning("The savegame's {0} held {1} entries {2}, which are left out; the first: {3}", list, leftOut.size(),
                   why, first);
  }
}

template <class Element>
void NameUnnamedEntries(std::vector<Element>& list, const std::vector<size_t>& unnamed,
                        const std::vector<std::string>& expected, const std::string& name, ILogger& logger);

// Keeps one entry per id. An entry whose id the game does not know is one whose id was damaged: it takes the one id
// that its list lacks when that is certain, and is left out otherwise (NameUnnamedEntries); of entries that share an id
// the first stays. One line for each kind of loss of the list.
template <class Element>
void KeepOneEntryPerId(std::vector<Element>& list, const std::string& name, ILogger& logger,
                       const IMineIdentifierData& identity) {
  std::vector<size_t> unknown;
  for (size_t index = 0; index < list.size(); ++index) {
    if (!IsKnownEntryId(detail::Deref(list[index]), &identity)) unknown.push_back(index);
  }
  if (!unknown.empty()) {
    NameUnnamedEntries(list, unknown, ExpectedEntryIds(list, std::vector<Element>{}, identity), name, logger);
  }
  std::unordered_set<std::string> seen;
  seen.reserve(list.size());
  std::vector<Element> repeated;
  std::erase_if(list, [&](const Element& entry) {
    if (seen.insert(EntryIdOf(detail::Deref(entry))).second) return false;
    repeated.push_back(entry);
    return true;
  });
  ReportLeftOut(logger, name, repeated, "of an id that an entry before it holds");
}

// Gives the entries whose id did not read (at `unnamed`, in order) the one id that the list lacks, when that is
// certain: exactly one id is missing and exactly one entry lacks one. Otherwise they are left out, with a line that
// says what they held, since an entry given a wrong id would stand for another and its value would be read twice or not
// at all.
template <class Element>
void NameUnnamedEntries(std::vector<Element>& list, const std::vector<size_t>& unnamed,
                        const std::vector<std::string>& expected, const std::string& name, ILogger& logger) {
  if (unnamed.empty()) return;
  std::unordered_set<size_t> unnamedAt(unnamed.begin(), unnamed.end());
  std::unordered_set<std::string> held;
  for (size_t index = 0; index < list.size(); ++index) {
    if (!unnamedAt.contains(index)) held.insert(EntryIdOf(detail::Deref(list[index])));
  }
  std::vector<std::string> missing;
  for (const std::string& id : expected) {
    if (!held.contains(id) && std::ranges::find(missing, id) == missing.end()) missing.push_back(id);
  }
  if (unnamed.size() == 1 && missing.size() == 1 && SetEntryId(detail::Deref(list[unnamed.front()]), missing.front())) {
    logger.Warning("The savegame's {0}/{1} takes the id {2}, the one that its list lacks", name, unnamed.front(),
                   missing.front());
    return;
  }
  std::vector<Element> leftOut;
  for (size_t index = 0; index < list.size(); ++index) {
    if (unnamedAt.contains(index)) leftOut.push_back(std::move(list[index]));
  }
  size_t index = 0;
  std::erase_if(list, [&](const Element&) { return unnamedAt.contains(index++); });
  ReportLeftOut(logger, name, leftOut, "whose id could not be read and cannot be told");
}

}  // namespace lw

namespace lw {
namespace detail {

template <class T>
void KeepOneEntryPerIdAt(T& value, const std::string& path, ILogger& logger, const IMineIdentifierData& identity);

template <class T>
struct ListOfEntries : std::false_type {};
template <class T>
struct ListOfEntries<std::vector<T>> : std::true_type {};

template <class T>
void KeepOneEntryPerIdAt(T& value, const std::string& path, ILogger& logger, const IMineIdentifierData& identity) {
  if constexpr (JsonRecord<T>) {
    value.VisitFields([&, key = KeysOf<T>()](auto&... fields) mutable {
      const auto one = [&](auto& field) {
        const std::string_view name = *key++;
        KeepOneEntryPerIdAt(field, path.empty() ? std::string(name) : fmt::format("{}/{}", path, name), logger,
                            identity);
      };
      (one(fields), ...);
    });
  } else if constexpr (ListOfEntries<T>::value) {
    using Entry = typename EntryOf<typename T::value_type>::Type;
    if constexpr (JsonRecord<Entry>) {
      if constexpr (NamedEntry<Entry>) KeepOneEntryPerId(value, path, logger, identity);
      for (size_t index = 0; index < value.size(); ++index) {
        KeepOneEntryPerIdAt(Deref(value[index]), fmt::format("{}/{}", path, index), logger, identity);
      }
    }
  } else if constexpr (requires { typename T::element_type; }) {
    if (value) KeepOneEntryPerIdAt(*value, path, logger, identity);
  }
}

}  // namespace detail

// Holds every list of the record, at every depth, to one entry per id (see KeepOneEntryPerId).
template <class Record>
void KeepOneEntryPerIdIn(Record& record, ILogger& logger, const IMineIdentifierData& identity) {
  detail::KeepOneEntryPerIdAt(record, std::string(), logger, identity);
}

}  // namespace lw
