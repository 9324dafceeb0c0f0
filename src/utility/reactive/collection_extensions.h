#pragma once

// Bringing a reactive collection in line with a fresh list one item at a time, so that views see only the differences.
// `equal(a, b)` says whether two items stand for the same thing.

#include <algorithm>
#include <vector>

#include "engine/core/errors.h"
#include "engine/reactive/collection.h"

namespace lw {

// Removes the items that satisfy the condition, first to last, and says how many there were.
template <class T, class F>
int RemoveMultiple(const ReactiveCollection<T>& collection, F condition) {
  std::vector<int> matches;
  for (int index = 0; index < collection.Count(); ++index) {
    if (condition(collection[index])) matches.push_back(index);
  }
  int removed = 0;
  for (const int index : matches) collection.RemoveAt(index - removed++);
  return removed;
}

namespace detail {

// The first of `items`, from `start` on, that is equal to `item`; or -1.
template <class T, class Equal>
int IndexOfEqual(const std::vector<T>& items, const T& item, Equal& equal, int start = 0) {
  const auto found =
      std::find_if(items.begin() + start, items.end(), [&](const T& other) { return equal(item, other); });
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// Removes what is gone, calls `keep(index, new item)` for the rest, and then `add(index in the list, new item)`.
template <class T, class Equal, class Keep, class Add>
void Reconcile(const ReactiveCollection<T>& collection, const std::vector<T>& list, Equal& equal, Keep keep, Add add) {
  RemoveMultiple(collection, [&](const T& item) { return IndexOfEqual(list, item, equal) < 0; });
  for (int index = 0; index < collection.Count(); ++index) {
    keep(index, list.at(static_cast<std::size_t>(IndexOfEqual(list, collection[index], equal))));
  }
  const std::vector<T> kept = collection.Items();
  for (std::size_t index = 0; index < list.size(); ++index) {
    if (IndexOfEqual(kept, list[index], equal) < 0) add(static_cast<int>(index), list[index]);
  }
}

}  // namespace detail

// Removes what is gone, replaces what stays by its new version, and appends what is new.
template <class T, class Equal>
void UpdateWithNewValues(const ReactiveCollection<T>& collection, const std::vector<T>& list, Equal equal) {
  detail::Reconcile(
      collection, list, equal, [&](int index, const T& item) { collection.Replace(index, item); },
      [&](int, const T& item) { collection.Add(item); });
}

// The same, but items that stay (pointers or handles) are kept and given to `update(old, new)`.
template <class T, class Equal, class Update>
void UpdateWithNewValues(const ReactiveCollection<T>& collection, const std::vector<T>& list, Equal equal,
                         Update update) {
  detail::Reconcile(
      collection, list, equal, [&](int index, const T& item) { update(collection[index], item); },
      [&](int, const T& item) { collection.Add(item); });
}

// The same again, ending in the list's order. Throws if two items of the list stand for one that stays.
template <class T, class Equal, class Update>
void UpdateStableWithNewValues(const ReactiveCollection<T>& collection, const std::vector<T>& list, Equal equal,
                               Update update) {
  detail::Reconcile(
      collection, list, equal, [&](int index, const T& item) { update(collection[index], item); },
      [&](int index, const T& item) { collection.Insert(std::min(index, collection.Count()), item); });
  int place = 0;
  for (const T& item : list) {
    const int index = detail::IndexOfEqual(collection.Items(), item, equal, place);
    if (index < 0) throw InvalidOperationError("More than one new item matches an item of the collection");
    if (index != place) collection.Move(index, place);
    ++place;
  }
}

}  // namespace lw
