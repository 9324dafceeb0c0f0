#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/reactive/observable.h"

namespace lw {

// Subscribes to a stream for as long as it lives, and keeps what arrives.
template <class T>
class Recorder {
 public:
  explicit Recorder(const Observable<T>& stream) {
    stream.Subscribe(
        subscription_, [this](const T& value) { Values.push_back(value); },
        [this](const Failure& failure) { Error = failure.Message(); }, [this] { Completed = true; });
  }

  // The values since the last call.
  std::vector<T> Take() { return std::exchange(Values, {}); }

  std::vector<T> Values;
  std::string Error;
  bool Completed = false;

 private:
  CompositeDisposable subscription_;
};

}  // namespace lw
