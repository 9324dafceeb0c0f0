#pragma once

#include "engine/core/numeric.h"
#include "engine/reactive/property.h"
#include "utility/promises/promise.h"

namespace lw {

template <class T>
class Progression;

// A longer operation that starts, says how far it has come, and ends with a result or a failure. A late subscriber
// still gets what has happened. It is a cheap shared handle.
template <class T>
class OperationProgress {
 public:
  using ValueType = T;

  // Calls `run(Progression<T>)` at once; what it throws becomes the operation's failure.
  template <class F>
  static OperationProgress Create(F run) {
    const Progression<T> process;
    try {
      run(process);
    } catch (...) {
      process.OnError(Failure::Current());
    }
    return process;
  }

  Observable<Unit> Start() const { return start_; }
  Observable<T> Success() const { return success_; }
  ReadOnlyProperty<float> Progress() const { return progress_; }
  Observable<Failure> Error() const { return error_; }

  // The same operation with its result mapped.
  template <class F>
  auto Select(IDisposer& owner, F map) const {
    return OperationProgress<rx::ResultOf<F, T>>::Create([&](const auto& process) {
      ForwardProgress(owner, process, 0, 1);
      ForwardError(owner, process);
      success_.Select(std::move(map)).Subscribe(owner, [process](const auto& result) { process.OnSuccess(result); });
    });
  }

  // This operation and then the one that `next(result)` returns, each filling half of the bar.
  template <class F>
  auto ContinueWith(IDisposer& owner, F next) const {
    using Next = OperationProgress<typename rx::ResultOf<F, T>::ValueType>;
    return Next::Create([&](const auto& process) {
      ForwardProgress(owner, process, 0, Half);
      ForwardError(owner, process);
      success_.Select(std::move(next)).Subscribe(owner, [&owner, process](const Next& second) {
        second.ForwardTo(owner, process, Half);
      });
    });
  }

  // This operation or, if it fails, the one that `fallback()` returns, which fills the second half of the bar.
  template <class F>
  OperationProgress ToFallback(IDisposer& owner, F fallback) const {
    return Create([&](const Progression<T>& process) {
      ForwardProgress(owner, process, 0, 1);
      ForwardSuccess(owner, process);
      error_.Subscribe(owner, [&owner, process, fallback]() mutable { fallback().ForwardTo(owner, process, Half); });
    });
  }

  // Reports this operation as the part of `process` that runs from the given fraction to its end.
  void ForwardTo(IDisposer& owner, const Progression<T>& process, float from = 0) const {
    ForwardProgress(owner, process, from, 1);
    ForwardError(owner, process);
    ForwardSuccess(owner, process);
  }

 protected:
  ReactiveProperty<Unit> start_ = ReactiveProperty<Unit>::WithoutValue();
  ReactiveProperty<T> success_ = ReactiveProperty<T>::WithoutValue();
  ReactiveProperty<float> progress_;
  ReactiveProperty<Failure> error_ = ReactiveProperty<Failure>::WithoutValue();

 private:
  static constexpr float Half = 0.5F;

  template <class R>
  void ForwardProgress(IDisposer& owner, const Progression<R>& process, float from, float to) const {
    start_.Subscribe(owner, [process, from] { from == 0 ? process.OnStart() : process.OnProgress(from); });
    progress_.Subscribe(owner, [=](float fraction) { process.OnProgress(Lerp(from, to, fraction)); });
  }
  template <class R>
  void ForwardError(IDisposer& owner, const Progression<R>& process) const {
    error_.Subscribe(owner, [process](const Failure& failure) { process.OnError(failure); });
  }
  void ForwardSuccess(IDisposer& owner, const Progression<T>& process) const {
    success_.Subscribe(owner, [process](const T& result) { process.OnSuccess(result); });
  }
};

// The reporting side. The order of the calls is not checked.
template <class T>
class Progression : public OperationProgress<T> {
 public:
  void OnStart() const { this->start_.Set({}); }
  void OnProgress(float fraction) const { this->progress_.Set(Clamp01(fraction)); }
  void OnError(const Failure& failure) const { this->error_.Set(failure); }
  void OnSuccess(const T& result) const {
    const ReactiveProperty<T> success = this->success_;  // a full bar may already end whoever holds this handle
    OnProgress(1);
    success.Set(result);
  }
};

// An operation that does everything at the moment the promise resolves. If that rejects, the operation that
// `fallback()` returns (or `fallback(reason)`) takes its place.
template <class T, class F>
OperationProgress<T> ToProgressWithFallback(IDisposer& owner, const Promise<T>& promise, F fallback) {
  return OperationProgress<T>::Create([&](const Progression<T>& process) {
    const auto succeed = [process](const T& result) {
      process.OnStart();
      process.OnSuccess(result);
    };
    promise.Then(owner, succeed, [&owner, process, fallback](const Failure& reason) mutable {
      rx::Call(fallback, reason).ForwardTo(owner, process);
    });
  });
}

// The same without a fallback: a rejection fills the bar and is the operation's failure.
template <class T>
OperationProgress<T> ToProgress(IDisposer& owner, const Promise<T>& promise) {
  return ToProgressWithFallback(owner, promise, [](const Failure& reason) {
    const Progression<T> failed;
    failed.OnStart();
    failed.OnProgress(1);
    failed.OnError(reason);
    return failed;
  });
}

}  // namespace lw
