#pragma once

#include <string>
#include <vector>

#include "engine/json/mapping.h"

// Reading for what comes from outside, where one bad part costs only itself. A record is read field by field: a field
// that does not read keeps its default. A list is read entry by entry: an entry that does not read is left out whole,
// and so is every entry past `MaxEntries`. Each miss is handed to `miss(path, reason)`, the path rooted at the value
// read ("/Friends/3"), so that the caller writes one line for it.
//
//   FriendsDto friends;
//   ReadApart(answer, friends, {.MaxEntries = 100}, [&](const std::string& path, const std::string& why) { ... });
namespace lw {

struct ReadApartLimits {
  // Entries past this many in one list are left out, with one miss for all of them.
  size_t MaxEntries = 1000;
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

template <class T, class Miss>
void ReadApartAt(const Json& json, T& value, const ReadApartLimits& limits, const std::string& path, Miss& miss) {
  if constexpr (IsOptional<T>::value) {
    if (json.IsNull()) return;
    if (!value) value.emplace();
    ReadApartAt(json, *value, limits, path, miss);
  } else if constexpr (IsVector<T>::value) {
    using Entry = typename T::value_type;
    value.clear();
    if (!json.IsArray()) return miss(path, std::string("expected an array"));
    for (size_t index = 0; const Json& element : json.Elements()) {
      if (index == limits.MaxEntries) {
        miss(path, "left out " + std::to_string(json.Size() - index) + " entries past the first " +
                       std::to_string(limits.MaxEntries));
        break;
      }
      const std::string at = path + "/" + std::to_string(index++);
      if (JsonRecord<Entry> && element.IsNull()) continue;
      try {
        Entry entry{};
        ReadJson(element, entry);
        value.push_back(std::move(entry));
      } catch (const JsonError& error) {
        miss(at, std::string(error.what()));
      }
    }
  } else if constexpr (JsonRecord<T>) {
    if (!json.IsObject()) return miss(path, std::string("expected an object"));
    value.VisitFields([&, key = KeysOf<T>()]<class... Field>(Field&... fields) mutable {
      const auto readOne = [&](std::string_view name, auto& field) {
        const Json* member = json.Find(name);
        if (member && !member->IsNull()) ReadApartAt(*member, field, limits, path + "/" + std::string(name), miss);
      };
      (readOne(*key++, fields), ...);
    });
  } else {
    try {
      T read{};
      ReadJson(json, read);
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

// A list whose entries are each read apart in turn, as records are: for a list of records that hold lists.
template <class T, class Miss>
void ReadEachApart(const Json& json, std::vector<T>& list, const ReadApartLimits& limits, Miss&& miss) {
  list.clear();
  if (!json.IsArray()) return miss(std::string(), std::string("expected an array"));
  for (size_t index = 0; const Json& element : json.Elements()) {
    if (index == limits.MaxEntries)
      return miss(std::string(), "left out " + std::to_string(json.Size() - index) + " entries past the first " +
                                     std::to_string(limits.MaxEntries));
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
  // "/Friends/3: expected a number", ..., "and 12 more".
  std::vector<std::string> Lines() const;

 private:
  std::vector<std::string> shown_;
  size_t count_ = 0;
};

}  // namespace lw
