#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/errors.h"

namespace lw {

// A small map that is enumerated in insertion order. Lookup is linear, and adding or removing moves the values; a big
// table that is only looked up belongs in a std::unordered_map.
template <class Key, class Value>
class OrderedMap {
 public:
  using Entry = std::pair<Key, Value>;
  using key_type = Key;
  using mapped_type = Value;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<Entry> entries) : entries_(entries) {}

  // Find gives null for a missing key, At throws KeyNotFoundError, and [] adds a default value.
  const Value* Find(const Key& key) const {
    for (const Entry& entry : entries_) {
      if (entry.first == key) return &entry.second;
    }
    return nullptr;
  }
  Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
  const Value& At(const Key& key) const {
    if (const Value* value = Find(key)) return *value;
    throw KeyNotFoundError("The given key was not present in the map");
  }
  Value& At(const Key& key) { return const_cast<Value&>(std::as_const(*this).At(key)); }
  Value& operator[](const Key& key) {
    Value* value = Find(key);
    return value ? *value : entries_.emplace_back(key, Value{}).second;
  }
  bool Contains(const Key& key) const { return Find(key) != nullptr; }

  // A key that is set again keeps its place.
  Value& Set(const Key& key, Value value) {
    if (Value* existing = Find(key)) return *existing = std::move(value);
    return entries_.emplace_back(key, std::move(value)).second;
  }
  bool Remove(const Key& key) {
    return std::erase_if(entries_, [&key](const Entry& entry) { return entry.first == key; }) > 0;
  }
  void Clear() { entries_.clear(); }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  bool operator==(const OrderedMap&) const = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace lw
