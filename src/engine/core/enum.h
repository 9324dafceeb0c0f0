#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Declares an enumeration, at namespace scope, whose one list also gives its names:
//   LW_ENUM(CashType, Regular = 0, Ice = 1, Event = 10000);
// Values are integer literals, or left out to count on.
#define LW_ENUM(Name, ...)                                       \
  enum class Name : int { __VA_ARGS__ };                         \
  [[maybe_unused]] constexpr const char* EnumDeclaration(Name) { \
    return #__VA_ARGS__;                                         \
  }                                                              \
  static_assert(true)

namespace lw {

template <class E>
concept NamedEnum = requires(E value) {
  EnumDeclaration(value);
};

namespace detail {

struct EnumTable {
  explicit EnumTable(std::string_view declaration);

  std::string NameOf(int value) const;
  std::optional<int> ValueOf(std::string_view name) const;
  bool Contains(int value) const;

  std::vector<std::string_view> Names;
  std::vector<int> Values;
};

template <class E>
const EnumTable& TableOf() {
  static const EnumTable table(EnumDeclaration(E{}));
  return table;
}

}  // namespace detail

// The value's name, or its number when it has none.
template <NamedEnum E>
std::string EnumName(E value) {
  return detail::TableOf<E>().NameOf(static_cast<int>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
  const std::optional<int> value = detail::TableOf<E>().ValueOf(name);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
bool IsDefined(E value) {
  return detail::TableOf<E>().Contains(static_cast<int>(value));
}

// All values, in the order declared.
template <NamedEnum E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const int value : detail::TableOf<E>().Values) values.push_back(static_cast<E>(value));
  return values;
}

}  // namespace lw
