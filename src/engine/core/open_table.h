#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace lw {

// A map in one array, for the look-ups that a frame makes by the thousand: one mostly reads a single cache line, where
// a map of linked nodes reads two or more. It forgets its keys all at once, or in a rebuild that keeps the rest. A
// reference to a value holds until the next Add or RemoveIf, or while the Adds stay within the room reserved.
template <class Key, class Value, class Hash>
class OpenTable {
 public:
  std::size_t Size() const { return count_; }

  // The value of the key, or null.
  Value* Find(const Key& key) {
    if (slots_.empty()) return nullptr;
    Slot& slot = slots_[SlotOf(key)];
    return slot.IsUsed ? &slot.Entry : nullptr;
  }
  const Value* Find(const Key& key) const { return const_cast<OpenTable&>(*this).Find(key); }

  // For a key that is not in the table.
  Value& Add(const Key& key, Value value) {
    // At most half full, so that probes stay short.
    if (2 * (count_ + 1) > slots_.size()) Grow();
    Slot& slot = slots_[SlotOf(key)];
    slot = {key, std::move(value), true};
    ++count_;
    return slot.Entry;
  }

  void Clear() {
    slots_.assign(slots_.size(), {});
    count_ = 0;
  }

  // Takes the slots for `entries` at once, for a table whose bound is known: it then never grows while it fills.
  void Reserve(std::size_t entries) {
    while (2 * entries > slots_.size()) Grow();
  }

  // Forgets each entry for which `isGone(key, value)` holds.
  template <class Predicate>
  void RemoveIf(Predicate isGone) {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.size()));
    count_ = 0;
    for (Slot& slot : old) {
      if (!slot.IsUsed || isGone(std::as_const(slot.Name), std::as_const(slot.Entry))) continue;
      slots_[SlotOf(slot.Name)] = std::move(slot);
      ++count_;
    }
  }

 private:
  struct Slot {
    Key Name{};
    Value Entry{};
    bool IsUsed = false;
  };

  // The key's slot, or the empty one where it would go. The product spreads a plain hash over the low bits.
  std::size_t SlotOf(const Key& key) const {
    std::uint64_t hash = static_cast<std::uint64_t>(Hash{}(key)) * 0x9e3779b97f4a7c15;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = (hash ^ hash >> 32) & mask;; slot = (slot + 1) & mask) {
      if (!slots_[slot].IsUsed || slots_[slot].Name == key) return slot;
    }
  }

  void Grow() {
    constexpr std::size_t FirstSlots = 256;
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.empty() ? FirstSlots : 2 * slots_.size()));
    for (Slot& slot : old) {
      if (slot.IsUsed) slots_[SlotOf(slot.Name)] = std::move(slot);
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

// A set in one array whose slots are no larger than its keys, for keys of which the default value, such as a null
// pointer, is never added: that value marks an empty slot.
template <class Key, class Hash>
class OpenSet {
 public:
  std::size_t Size() const { return count_; }

  bool Contains(const Key& key) const { return !slots_.empty() && slots_[SlotOf(key)] == key; }

  // For a key that is not in the set.
  void Add(const Key& key) {
    // At most half full, so that probes stay short.
    if (2 * (count_ + 1) > slots_.size()) Grow();
    slots_[SlotOf(key)] = key;
    ++count_;
  }

  void Clear() {
    slots_.assign(slots_.size(), Key{});
    count_ = 0;
  }

 private:
  // The key's slot, or the empty one where it would go. The product spreads a plain hash over the low bits.
  std::size_t SlotOf(const Key& key) const {
    std::uint64_t hash = static_cast<std::uint64_t>(Hash{}(key)) * 0x9e3779b97f4a7c15;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = (hash ^ hash >> 32) & mask;; slot = (slot + 1) & mask) {
      if (slots_[slot] == Key{} || slots_[slot] == key) return slot;
    }
  }

  void Grow() {
    constexpr std::size_t FirstSlots = 256;
    std::vector<Key> old = std::exchange(slots_, std::vector<Key>(slots_.empty() ? FirstSlots : 2 * slots_.size()));
    for (const Key& key : old) {
      if (key != Key{}) slots_[SlotOf(key)] = key;
    }
  }

  std::vector<Key> slots_;
  std::size_t count_ = 0;
};

}  // namespace lw
