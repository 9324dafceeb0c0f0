#pragma once

#include <memory>
#include <vector>

#include "engine/reactive/property.h"
#include "engine/reactive/subject.h"

namespace lw {

template <class T>
struct CollectionItem {
  int Index;
  T Value;
};

template <class T>
struct CollectionReplace {
  int Index;
  T OldValue;
  T NewValue;
};

template <class T>
struct CollectionMove {
  int OldIndex;
  int NewIndex;
  T Value;
};

namespace rx {

// Throws unless 0 <= index < count.
void CheckIndex(int index, int count);

}  // namespace rx

// A list that tells of each change after it was made. It is a cheap shared handle.
template <class T>
class ReadOnlyCollection {
 public:
  const std::vector<T>& Items() const { return state_->items; }
  auto begin() const { return Items().begin(); }
  auto end() const { return Items().end(); }
  int Count() const { return static_cast<int>(Items().size()); }
  decltype(auto) operator[](int index) const {
    rx::CheckIndex(index, Count());
    return Items()[static_cast<std::size_t>(index)];
  }

  // IndexOf gives -1 for an item that is not there.
  int IndexOf(const T& item) const {
    for (int index = 0; index < Count(); ++index) {
      if ((*this)[index] == item) return index;
    }
    return -1;
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }

  // The single changes. Clearing is one reset, not a removal per item.
  Observable<CollectionItem<T>> ObserveAdd() const { return state_->added; }
  Observable<CollectionItem<T>> ObserveRemove() const { return state_->removed; }
  Observable<CollectionReplace<T>> ObserveReplace() const { return state_->replaced; }
  Observable<CollectionMove<T>> ObserveMove() const { return state_->moved; }
  Observable<Unit> ObserveReset() const { return state_->reset; }

  // The new count after each addition, removal or reset.
  Observable<int> ObserveCountChanged(bool notifyCurrentCount = false) const {
    if (!notifyCurrentCount) return state_->counted;
    return Observable<int>::Defer([self = *this] { return self.state_->counted.StartWith(self.Count()); });
  }

 protected:
  struct State {
    std::vector<T> items;
    Subject<CollectionItem<T>> added;
    Subject<CollectionItem<T>> removed;
    Subject<CollectionReplace<T>> replaced;
    Subject<CollectionMove<T>> moved;
    Subject<> reset;
    Subject<int> counted;
  };

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The writable side. Copies are the same collection. A bad index throws.
template <class T>
class ReactiveCollection : public ReadOnlyCollection<T> {
 public:
  ReactiveCollection() = default;
  explicit ReactiveCollection(std::vector<T> items) { this->state_->items = std::move(items); }

  void Add(T item) const { Insert(this->Count(), std::move(item)); }
  void Insert(int index, T item) const {
    rx::CheckIndex(index, this->Count() + 1);
    List().insert(List().begin() + index, item);
    Announce(this->state_->added, {index, std::move(item)});
  }

  // Remove takes the first equal item, and says whether there was one.
  bool Remove(const T& item) const {
    const int index = this->IndexOf(item);
    if (index >= 0) RemoveAt(index);
    return index >= 0;
  }
  void RemoveAt(int index) const { Announce(this->state_->removed, {index, Extract(index)}); }
  void Clear() const {
    if (std::exchange(List(), {}).empty()) return this->state_->reset.OnNext();
    Announce(this->state_->reset, {});
  }

  void Replace(int index, T item) const {
    T old = (*this)[index];
    List()[static_cast<std::size_t>(index)] = item;
    this->state_->replaced.OnNext({index, std::move(old), std::move(item)});
  }
  void Move(int oldIndex, int newIndex) const {
    rx::CheckIndex(newIndex, this->Count());
    T item = Extract(oldIndex);
    List().insert(List().begin() + newIndex, item);
    this->state_->moved.OnNext({oldIndex, newIndex, std::move(item)});
  }

 private:
  std::vector<T>& List() const { return this->state_->items; }

  T Extract(int index) const {
    T item = (*this)[index];
    List().erase(List().begin() + index);
    return item;
  }

  template <class Event>
  void Announce(const Subject<Event>& subject, const Event& event) const {
    const ReactiveCollection pin = *this;
    subject.OnNext(event);
    pin.state_->counted.OnNext(pin.Count());
  }
};

}  // namespace lw
