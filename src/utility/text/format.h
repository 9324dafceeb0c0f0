#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/enum.h"

namespace lw {

// Up to 15 significant digits, with a point: "0.1", "1500", "1E+15".
std::string ToText(double value);

// A value's plain text: an enumeration gives its name, a class its ToString().
template <class T>
std::string ToText(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (NamedEnum<T>) {
    return EnumName(value);
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<int>(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    return ToText(static_cast<double>(value));
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(value);
  } else {
    return value.ToString();
  }
}

// Fills {0}, {1} and so on; "{{" and "}}" are braces. A placeholder without a value throws FormatError.
std::string FormatTexts(std::string_view pattern, std::initializer_list<std::string> values);

// Without values the pattern is returned as it is, braces and all.
template <class... Values>
std::string Format(std::string_view pattern, const Values&... values) {
  if constexpr (sizeof...(Values) == 0) {
    return std::string(pattern);
  } else {
    return FormatTexts(pattern, {ToText(values)...});
  }
}

}  // namespace lw
