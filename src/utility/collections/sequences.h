#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/ordered_map.h"
#include "engine/core/strings.h"
#include "utility/text/format.h"

// Queries over sequences that <algorithm> lacks, or has only with more ceremony.
namespace lw {

// The element with the greatest or smallest key, the earliest of equals. An empty sequence throws.
template <class Range, class KeyOf>
auto MaxBy(const Range& source, KeyOf keyOf) {
  if (source.begin() == source.end()) throw InvalidOperationError("sequence is empty");
  return *std::max_element(source.begin(), source.end(), [&](auto& a, auto& b) { return keyOf(a) < keyOf(b); });
}

template <class Range, class KeyOf>
auto MinBy(const Range& source, KeyOf keyOf) {
  if (source.begin() == source.end()) throw InvalidOperationError("sequence is empty");
  return *std::min_element(source.begin(), source.end(), [&](auto& a, auto& b) { return keyOf(a) < keyOf(b); });
}

// The elements grouped by key; keys and elements keep their order.
template <class Range, class KeyOf>
auto ToMultiElementDictionary(const Range& source, KeyOf keyOf) {
  using Element = std::decay_t<decltype(*source.begin())>;
  OrderedMap<std::decay_t<decltype(keyOf(*source.begin()))>, std::vector<Element>> groups;
  for (const Element& element : source) groups[keyOf(element)].push_back(element);
  return groups;
}

// The first element of each key.
template <class Range, class KeyOf>
auto DistinctBy(const Range& source, KeyOf keyOf) {
  std::vector<std::decay_t<decltype(*source.begin())>> firsts;
  for (const auto& [key, group] : ToMultiElementDictionary(source, keyOf)) firsts.push_back(group.front());
  return firsts;
}

// "[1, 2, 3]", for logs and error messages.
template <class Range, class TextOf>
std::string ToPrettyString(const Range& source, TextOf textOf) {
  std::vector<std::string> texts;
  for (const auto& element : source) texts.push_back(textOf(element));
  return '[' + Join(texts, ", ") + ']';
}

template <class Range>
std::string ToPrettyString(const Range& source) {
  return ToPrettyString(source, [](const auto& element) { return ToText(element); });
}

}  // namespace lw
