/*
 * Parses the text of an enumeration's declaration into two parallel lists, names and values, and
 * answers lookups by linear search. The names are views into that text, so it must outlive the
 * table; LW_ENUM passes a string literal, which does.
 */
#include "engine/core/enum.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/strings.h"

namespace lw::detail {

EnumTable::EnumTable(std::string_view declaration) {
  int next = 0;
  for (const std::string_view entry : Split(declaration, ',')) {
    const std::vector<std::string_view> sides = Split(entry, '=');
    // Skips the empty entry that a trailing comma leaves.
    if (Trim(sides[0]).empty()) continue;
    if (sides.size() > 1) {
      const std::optional<int> value = ParseInt(sides[1]);
      if (!value) throw FormatError("Not a decimal enumeration value: " + std::string(entry));
      next = *value;
    }
    Names.push_back(Trim(sides[0]));
    // Counts on as the language does: "A = 5, B" gives B the value 6.
    Values.push_back(next++);
  }
}

std::string EnumTable::NameOf(int value) const {
  const auto found = std::find(Values.begin(), Values.end(), value);
  // Where two names share a value, the one declared first is found.
  return found == Values.end() ? std::to_string(value) : std::string(Names[found - Values.begin()]);
}

std::optional<int> EnumTable::ValueOf(std::string_view name) const {
  const auto found = std::find(Names.begin(), Names.end(), name);
  if (found == Names.end()) return std::nullopt;
  return Values[found - Names.begin()];
}

bool EnumTable::Contains(int value) const {
  return std::find(Values.begin(), Values.end(), value) != Values.end();
}

}  // namespace lw::detail
