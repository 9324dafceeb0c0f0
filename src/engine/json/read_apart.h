#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_apart.h"
#include "engine/json/mapping.h"

// Reading for what comes from outside, where one bad part costs only itself. A record is read field by field: a field
// that does not read, or did not parse (a text read by ReadJsonApart), keeps its default. A list is read entry by
// entry: an entry that does not read is left out whole, and so is every entry past `MaxEntries`. Each miss is handed to
// `miss(path, reason)`, the path rooted at the value read ("/Friends/3"), so that the caller writes one line for it.
//
//   FriendsDto friends;
//   ReadApart(answer, friends, {.MaxEntries = 100}, [&](const std::string& path, const std::string& why) { ... });
//
// A record names the bound of each of its lists beside its fields, and so does every record within it; a list that
// no record names keeps the limits' MaxEntries:
//   static constexpr ListBound ListBounds[] = {{"Items", 16}};
// CutToBounds holds a record that was read whole to the same bounds.
namespace lw {

struct ReadApartLimits {
  // Entries past this many in one list are left out, with one miss for all of them.
  size_t MaxEntries = 1000;
  // A list's entry that is a record is read field by field too, as a stored record is: only one that is no object is
  // left out whole.
  bool RecordEntriesApart = false;
};

// How many entries of one of its lists a record keeps.
struct ListBound {
  std::string_view Field;
  size_t MaxEntries = 0;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

// The bound that the record T names for its field, or `otherwise`. Bounds of another kind (a stored record's, which
// keeps the newest entries when it is mended) are not a reader's.
template <class T>
constexpr size_t BoundOf(std::string_view field, size_t otherwise) {
  if constexpr (requires { T::ListBounds; }) {
    if constexpr (std::same_as<std::remove_cvref_t<decltype(T::ListBounds[0])>, ListBound>) {
      for (const ListBound& bound : T::ListBounds)
        if (bound.Field == field) return bound.MaxEntries;
    }
  }
  return otherwise;
}

// "left out 12 entries past the first 100"
std::string LeftOutPast(size_t count, size_t bound);

template <class T, class Miss>
void CutToBoundsAt(T& value, const std::string& path, Miss& miss);

// The list itself (a field that may be absent holds it), or null.
template <class T>
auto* ListIn(T& field) {
  if constexpr (IsOptional<T>::value) {
    return field ? ListIn(*field) : nullptr;
  } else if constexpr (IsVector<T>::value) {
    return &field;
  } else {
    return static_cast<std::vector<int>*>(nullptr);
  }
}

template <class T, class Miss>
void CutFieldsToBounds(T& record, const std::string& path, Miss& miss) {
  record.VisitFields([&, key = KeysOf<T>()]<class... Field>(Field&... fields) mutable {
    [[maybe_unused]] const auto cutOne = [&](std::string_view name, auto& field) {
      const std::string at = path + "/" + std::string(name);
      const size_t bound = BoundOf<T>(name, 0);
      if (auto* list = ListIn(field); list && bound > 0 && list->size() > bound) {
        miss(at, LeftOutPast(list->size() - bound, bound));
        list->resize(bound);
      }
      CutToBoundsAt(field, at, miss);
    };
    (cutOne(*key++, fields), ...);
  });
}

// Cuts every list that a record names a bound for, at every depth, with one miss a list.
template <class T, class Miss>
void CutToBoundsAt(T& value, const std::string& path, Miss& miss) {
  if constexpr (IsOptional<T>::value || IsShared<T>::value) {
    if (value) CutToBoundsAt(*value, path, miss);
  } else if constexpr (IsVector<T>::value) {
    for (size_t index = 0; index < value.size(); ++index)
      CutToBoundsAt(value[index], path + "/" + std::to_string(index), miss);
  } else if constexpr (JsonRecord<T>) {
    CutFieldsToBounds(value, path, miss);
  }
}

template <class T, class Miss>
void ReadApartAt(const Json& json, T& value, const ReadApartLimits& limits, const std::string& path, Miss& miss);

// One entry of a list, at `at`: added to it when it reads, else a miss. A null record is left out without one.
template <class Entry, class Miss>
void ReadApartEntry(const Json& element, std::vector<Entry>& list, const ReadApartLimits& limits, const std::string& at,
                    Miss& miss) {
  if (JsonRecord<Entry> && element.IsNull()) return;
  if (const std::string* reason = UnreadableReason(element)) return miss(at, *reason);
  if constexpr (JsonRecord<Entry>) {
    if (limits.RecordEntriesApart) {
      if (!element.IsObject()) return miss(at, std::string("expected an object"));
      return ReadApartAt(element, list.emplace_back(), limits, at, miss);
    }
  }
  try {
    Entry entry{};
    ReadJson(element, entry);
    CutToBoundsAt(entry, at, miss);
    list.push_back(std::move(entry));
  } catch (const JsonError& error) {
    miss(at, std::string(error.what()));
  }
}

template <class T, class Miss>
void ReadApartAt(const Json& json, T& value, const ReadApartLimits& limits, const std::string& path, Miss& miss) {
  // A value that did not parse (see ReadJsonApart) costs itself, whatever was to be read there.
  if (const std::string* reason = UnreadableReason(json)) return miss(path, *reason);
  if constexpr (IsOptional<T>::value) {
    if (json.IsNull()) return;
    if (!value) value.emplace();
    ReadApartAt(json, *value, limits, path, miss);
  } else if constexpr (IsVector<T>::value) {
    value.clear();
    if (!json.IsArray()) return miss(path, std::string("expected an array"));
    for (size_t index = 0; const Json& element : json.Elements()) {
      if (index == limits.MaxEntries) {
        miss(path, LeftOutPast(json.Size() - index, limits.MaxEntries));
        break;
      }
      ReadApartEntry(element, value, limits, path + "/" + std::to_string(index++), miss);
    }
  } else if constexpr (JsonRecord<T>) {
    if (!json.IsObject()) return miss(path, std::string("expected an object"));
    value.VisitFields([&, key = KeysOf<T>()]<class... Field>(Field&... fields) mutable {
      const auto readOne = [&](std::string_view name, auto& field) {
        const Json* member = json.Find(name);
        ReadApartLimits own = limits;
        own.MaxEntries = BoundOf<T>(name, limits.MaxEntries);
        if (member && !member->IsNull()) ReadApartAt(*member, field, own, path + "/" + std::string(name), miss);
      };
      (readOne(*key++, fields), ...);
    });
  } else {
    try {
      T read{};
      ReadJson(json, read);
      CutToBoundsAt(read, path, miss);
      value = std::move(read);
    } catch (const JsonError& error) {
      miss(path, std::string(error.what()));
    }
  }
}

}  // namespace detail

template <class T, class Miss>
void ReadApart(const Json& json, T& value, const ReadApartLimits& limits, Miss&& miss) {
  detail::ReadApartAt(json, value, limits, std::string(), miss);
}

// Holds a record read whole to the bounds that it and the records within it name, with a miss for each list cut.
template <class T, class Miss>
void CutToBounds(T& value, Miss&& miss) {
  detail::CutToBoundsAt(value, std::string(), miss);
}

// A list whose entries are each read apart in turn, as records are: for a list of records that hold lists.
template <class T, class Miss>
void ReadEachApart(const Json& json, std::vector<T>& list, const ReadApartLimits& limits, Miss&& miss) {
  list.clear();
  if (!json.IsArray()) return miss(std::string(), std::string("expected an array"));
  for (size_t index = 0; const Json& element : json.Elements()) {
    if (index == limits.MaxEntries) return miss(std::string(), detail::LeftOutPast(json.Size() - index, index));
    const std::string path = "/" + std::to_string(index++);
    if (!element.IsObject()) {
      miss(path, std::string("expected an object"));
      continue;
    }
    detail::ReadApartAt(element, list.emplace_back(), limits, path, miss);
  }
}

// Gathers the misses of one reading as lines to log: one a miss, the first few of them, and one line for the rest.
class ReadApartMisses {
 public:
  static constexpr size_t Shown = 5;

  void operator()(const std::string& path, const std::string& reason);
  bool Empty() const { return count_ == 0; }
  // "/Friends/3: expected a number", ..., "12 more values": each reads after "left out" too.
  std::vector<std::string> Lines() const;

 private:
  std::vector<std::string> shown_;
  size_t count_ = 0;
};

}  // namespace lw
