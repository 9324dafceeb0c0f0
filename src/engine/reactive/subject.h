#pragma once

#include "engine/reactive/observable.h"

namespace lw {

// A stream that is fed by hand and keeps nothing for later subscribers. Like a pointer, copies of it are the same
// subject, and const does not reach through. Expose it as an Observable<T>.
template <class T = Unit>
class Subject : public Observable<T> {
 public:
  Subject() : Observable<T>(rx::Stream(new rx::Broadcaster)) {}

  void OnNext(const T& value) const { Core().Emit(&value); }
  void OnNext() const requires std::same_as<T, Unit> { OnNext(Unit{}); }

  // Both are final: later values are dropped, and later subscribers get the same ending.
  void OnCompleted() const { Core().End(); }
  void OnError(const Failure& failure) const { Core().End(failure); }

  bool HasObservers() const { return Core().HasSinks(); }

 private:
  rx::Broadcaster& Core() const { return *static_cast<rx::Broadcaster*>(this->Untyped().GetSource()); }
};

}  // namespace lw
