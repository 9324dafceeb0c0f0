#pragma once

#include <memory>

#include "engine/core/ordered_map.h"
#include "engine/reactive/subject.h"

namespace lw {

template <class K, class V>
struct DictionaryEntry {
  K Key;
  V Value;
};

template <class K, class V>
struct DictionaryReplace {
  K Key;
  V OldValue;
  V NewValue;
};

// A small map, in insertion order, that tells of each change after it was made. It is a cheap shared handle.
template <class K, class V>
class ReadOnlyDictionary {
 public:
  auto begin() const { return Entries().begin(); }
  auto end() const { return Entries().end(); }
  int Count() const { return static_cast<int>(Entries().size()); }

  // For a missing key Find gives null and At throws.
  const V* Find(const K& key) const { return Entries().Find(key); }
  const V& At(const K& key) const { return Entries().At(key); }
  bool Contains(const K& key) const { return Entries().Contains(key); }

  Observable<DictionaryEntry<K, V>> ObserveAdd() const { return state_->added; }
  Observable<DictionaryEntry<K, V>> ObserveRemove() const { return state_->removed; }
  Observable<DictionaryReplace<K, V>> ObserveReplace() const { return state_->replaced; }
  Observable<int> ObserveCountChanged() const { return state_->counted; }

 protected:
  struct State {
    OrderedMap<K, V> entries;
    Subject<DictionaryEntry<K, V>> added;
    Subject<DictionaryEntry<K, V>> removed;
    Subject<DictionaryReplace<K, V>> replaced;
    Subject<int> counted;
  };

  const OrderedMap<K, V>& Entries() const { return state_->entries; }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The writable side. Copies are the same dictionary.
template <class K, class V>
class ReactiveDictionary : public ReadOnlyDictionary<K, V> {
 public:
  // Adds the key, or replaces its value.
  void Set(K key, V value) const {
    const ReactiveDictionary pin = *this;
    if (V* stored = pin.state_->entries.Find(key)) {
      V old = std::exchange(*stored, value);
      return pin.state_->replaced.OnNext({std::move(key), std::move(old), std::move(value)});
    }
    pin.state_->entries.Set(key, value);
    pin.state_->added.OnNext({std::move(key), std::move(value)});
    pin.state_->counted.OnNext(pin.Count());
  }

  // Says whether the key was there.
  bool Remove(const K& key) const {
    const ReactiveDictionary pin = *this;
    if (!pin.Contains(key)) return false;
    const DictionaryEntry<K, V> entry{key, pin.At(key)};
    pin.state_->entries.Remove(entry.Key);
    pin.state_->removed.OnNext(entry);
    pin.state_->counted.OnNext(pin.Count());
    return true;
  }
};

}  // namespace lw
