#pragma once

#include "engine/reactive/observable.h"

namespace lw {
namespace rx {

template <class T>
class PropertyCore final : public Broadcaster {
 public:
  PropertyCore(T initial, bool isSet) : value(std::move(initial)), hasValue(isSet) {}

  void Attach(const SinkRef& sink) override {
    Broadcaster::Attach(sink);
    if (!hasValue) return;
    const T current = value;
    sink->Next(&current);
  }

  // `next` is the caller's own copy, so it holds still while handlers set the property again.
  void Set(const T& next, bool force) {
    if (!force && hasValue && Same<T>(&value, &next)) return;
    const Ref<Source> pin(this);
    FinishDelivery();
    value = next;
    hasValue = true;
    Emit(&next);
  }

  T value;
  bool hasValue;
};

}  // namespace rx

// A value that can be read and watched: a subscriber gets the current value at once, then every change.
// It is a cheap shared handle, and what a model returns from its getters.
template <class T>
class ReadOnlyProperty : public Observable<T> {
 public:
  // A property that never has a value, and one that never changes.
  ReadOnlyProperty() : ReadOnlyProperty(T{}, false) {}
  static ReadOnlyProperty Constant(T value) { return ReadOnlyProperty(std::move(value), true); }

  // While there is no value yet, Value reads T{} and subscribers get nothing.
  const T& Value() const { return Core().value; }
  bool HasValue() const { return Core().hasValue; }

 protected:
  ReadOnlyProperty(T value, bool hasValue)
      : Observable<T>(rx::Stream(new rx::PropertyCore<T>(std::move(value), hasValue))) {}

  rx::PropertyCore<T>& Core() const { return *static_cast<rx::PropertyCore<T>*>(this->Untyped().GetSource()); }
};

// The writable side. Like a pointer, copies of it are the same property, and const does not reach through.
template <class T>
class ReactiveProperty : public ReadOnlyProperty<T> {
 public:
  ReactiveProperty() : ReactiveProperty(T{}, true) {}
  explicit ReactiveProperty(T value) : ReactiveProperty(std::move(value), true) {}
  static ReactiveProperty WithoutValue() { return ReactiveProperty(T{}, false); }

  // Set drops a value that equals the current one. When a handler sets the property again, the remaining subscribers
  // first get the value under way, so that all see the same order and end on the current value.
  void Set(T value) const { this->Core().Set(value, false); }
  void SetValueAndForceNotify(T value) const { this->Core().Set(value, true); }

  // Sets every value of the stream until the owner ends.
  Disposable Follow(IDisposer& owner, const Observable<T>& source) const {
    return source.Subscribe(owner, [property = *this](const T& value) { property.Set(value); });
  }

  // Completes all subscriptions. The value can still be read and set, but nobody hears of it.
  void Dispose() const { this->Core().End(); }

 private:
  ReactiveProperty(T value, bool hasValue) : ReadOnlyProperty<T>(std::move(value), hasValue) {}
};

template <class T>
ReadOnlyProperty<T> Observable<T>::ToReadOnlyProperty(IDisposer& owner) const {
  const auto property = ReactiveProperty<T>::WithoutValue();
  property.Follow(owner, *this);
  return property;
}

template <class T>
ReadOnlyProperty<T> Observable<T>::ToReadOnlyProperty(IDisposer& owner, T initial) const {
  const ReactiveProperty<T> property(std::move(initial));
  property.Follow(owner, *this);
  return property;
}

}  // namespace lw
