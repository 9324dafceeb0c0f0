/*
 * Reads plain values from parsed JSON and does the untemplated part of reading records, lists and
 * maps. A field list's text is split into keys, and each member or element is then read through a
 * function pointer that knows the field's type. A JsonError gains one path step at each level it
 * passes on its way out.
 */
#include "engine/json/mapping.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <limits>

namespace lw {

void ReadJson(const Json& json, Json& value) {
  value = json;
}
void ReadJson(const Json& json, bool& value) {
  value = json.AsBool();
}
void ReadJson(const Json& json, std::string& value) {
  value = json.AsString();
}

void ReadJson(const Json& json, DateTime& value) {
  if (!json.IsString()) {
    // Ticks out of range are pulled to the nearest end, so -5 becomes 0.
    value.Ticks = std::clamp<int64_t>(json.AsInt64(), 0, DateTime::MaxTicks);
    return;
  }
  const std::optional<DateTime> parsed = DateTime::ParseIso(json.AsString());
  if (!parsed) json.ThrowExpected("a time");
  value = *parsed;
}

namespace detail {

// The keys are views into `list`, which must outlive them. The text `Id, Keyed("n", Name)` gives
// Id and n.
std::vector<std::string_view> SplitFieldList(std::string_view list) {
  std::vector<std::string_view> keys;
  for (size_t start = 0; (start = list.find_first_not_of(", ", start)) != list.npos;) {
    const std::string_view rest = list.substr(start);
    if (rest.starts_with("Keyed(")) {
      const size_t keyStart = rest.find('"') + 1;
      const size_t keyEnd = rest.find('"', keyStart);
      keys.push_back(rest.substr(keyStart, keyEnd - keyStart));
      start += rest.find(')', keyEnd) + 1;
    } else {
      keys.push_back(rest.substr(0, rest.find_first_of(", ")));
      start += keys.back().size();
    }
  }
  return keys;
}

void ReadField(const Json& object, std::string_view key, void* field, FieldReader read) {
  if (const Json* member = object.Find(key); member && !member->IsNull()) ReadChild(*member, key, 0, field, read);
}

void ReadChild(const Json& child, std::string_view key, size_t index, void* field, FieldReader read) {
  try {
    read(child, field);
  } catch (const JsonError& error) {
    const std::string_view inner = error.what();
    const std::string step = key.empty() ? std::to_string(index) : std::string(key);
    // An inner path is joined on directly: "/3: expected a number" under Friends becomes
    // "/Friends/3: expected a number".
    throw JsonError(fmt::format("/{}{}{}", step, inner.starts_with('/') ? "" : ": ", inner), error.Line());
  }
}

float ReadFloat(const Json& json) {
  // Converting a double beyond float's range would be undefined, hence the clamp first.
  constexpr double Largest = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(json.AsDouble(), -Largest, Largest));
}

Json ParseMapKey(const std::string& key) {
  int64_t number = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
  // The whole key must be a number that fits: "12" becomes an integer, "12a" stays text.
  return error == std::errc() && end == key.data() + key.size() ? Json(number) : Json(key);
}

}  // namespace detail
}  // namespace lw
