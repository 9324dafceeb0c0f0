/*
 * Turns numbers into text and fills numbered placeholders in one pass from left to right, so
 * braces inside an inserted value are never read as placeholders.
 */
#include "utility/text/format.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/core/errors.h"
#include "engine/core/strings.h"

namespace lw {

std::string ToText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Comparing with 0 also catches negative zero, which would otherwise print as "-0".
  return value == 0 ? "0" : fmt::format("{:.15G}", value);
}

std::string FormatTexts(std::string_view pattern, std::initializer_list<std::string> values) {
  std::string result;
  for (std::string_view rest = pattern; !rest.empty();) {
    if (rest.starts_with("{{") || rest.starts_with("}}")) {
      result += rest[0];
      rest.remove_prefix(2);
    } else if (rest[0] == '{') {
      const std::size_t end = rest.find('}');
      // For "{0}" end is 2 and the number is one character long; a '{' that is never closed gives
      // -1 and throws below.
      const int index = end == std::string_view::npos ? -1 : ParseInt(rest.substr(1, end - 1)).value_or(-1);
      if (index < 0 || index >= std::ssize(values)) {
        throw FormatError(fmt::format("\"{}\" does not fit {} values", pattern, values.size()));
      }
      result += values.begin()[index];
      rest.remove_prefix(end + 1);
    } else {
      result += rest[0];
      rest.remove_prefix(1);
    }
  }
  return result;
}

}  // namespace lw
