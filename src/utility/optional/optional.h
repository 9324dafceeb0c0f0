#pragma once

// A value that may be missing is a std::optional. These are the combinators that it lacks.

#include <optional>
#include <type_traits>
#include <utility>

namespace lw {

// Absent for a null pointer, plain or smart; otherwise present.
template <class T>
std::optional<T> ToOptional(T value) {
  if constexpr (std::is_pointer_v<T> || requires { typename T::element_type; }) {
    if (!value) return std::nullopt;
  }
  return std::optional<T>(std::in_place, std::move(value));
}

// The value stored under the key in a standard map or an OrderedMap.
template <class Map, class Key>
auto GetOptionalValue(const Map& map, const Key& key) {
  if constexpr (requires { map.Find(key); }) {
    const auto* found = map.Find(key);
    return found ? ToOptional(*found) : std::nullopt;
  } else {
    const auto found = map.find(key);
    return found != map.end() ? ToOptional(found->second) : std::nullopt;
  }
}

// Whether there is a value and it satisfies the predicate; and that value, if so.
template <class T, class F>
bool Matches(const std::optional<T>& optional, F predicate) {
  return optional && predicate(*optional);
}
template <class T, class F>
std::optional<T> Where(const std::optional<T>& optional, F predicate) {
  return Matches(optional, std::move(predicate)) ? optional : std::nullopt;
}

template <class T>
std::optional<T> Alternatively(const std::optional<T>& optional, const std::optional<T>& alternative) {
  return optional ? optional : alternative;
}

// `some(value)` or `none()`.
template <class T, class Some, class None>
auto Match(const std::optional<T>& optional, Some some, None none) {
  return optional ? some(*optional) : none();
}

// Maps the value, if any. For Select and Combine a null result is absent; SelectMany's function returns an optional.
template <class T, class F>
auto Select(const std::optional<T>& optional, F map) {
  return optional ? ToOptional(map(*optional)) : std::nullopt;
}
template <class T, class F>
auto SelectMany(const std::optional<T>& optional, F map) {
  return optional ? map(*optional) : std::nullopt;
}
template <class A, class B, class F>
auto Combine(const std::optional<A>& a, const std::optional<B>& b, F combine) {
  return a && b ? ToOptional(combine(*a, *b)) : std::nullopt;
}

template <class T>
std::optional<T> Flatten(const std::optional<std::optional<T>>& optional) {
  return optional ? *optional : std::nullopt;
}

}  // namespace lw
