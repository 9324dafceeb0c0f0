#pragma once

#include "engine/core/errors.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/timers.h"
#include "utility/promises/promise_core.h"

namespace lw {

// A rejection reached no handler. The message is the reason's.
LW_ERROR(PromiseException, Error);
LW_ERROR(EndOfStreamError, Error);

template <class T = Unit, class E = Failure>
class PromiseFacade;

// One result that arrives later: a value T, or a reason E why there is none. It is a cheap shared handle.
//
// Nothing is queued: a callback runs inside the call that settles the promise, or at once if it is settled already.
// Callbacks may take their argument or nothing, and are dropped with their owner. A rejection that no callback handles
// throws PromiseException, from Reject or from the Then that comes too late.
template <class T = Unit, class E = Failure>
class Promise {
 public:
  using ValueType = T;

  // A promise that never settles, and two that have.
  Promise() : core_(new rx::PromiseCore(&rx::Describe<T>, &rx::Describe<E>)) {}
  static Promise Resolved(const T& value = {}) {
    return Create([&](const auto& result) { result.Resolve(value); });
  }
  static Promise Rejected(const E& reason) {
    return Create([&](const auto& result) { result.Reject(reason); });
  }

  // Calls `start(PromiseFacade<T, E>)` at once. Where the reason is a Failure, what it throws rejects the promise.
  template <class F>
  static Promise Create(F start) {
    const PromiseFacade<T, E> result;
    if constexpr (std::same_as<E, Failure>) {
      try {
        start(result);
      } catch (...) {
        result.Reject(Failure::Current());
      }
    } else {
      start(result);
    }
    return result;
  }

  // Attaching callbacks. These return this same promise.
  template <class F, class G = std::nullptr_t>
  Promise Then(IDisposer& owner, F onResolve, G onReject = nullptr) const {
    return Attach(&owner, std::move(onResolve), std::move(onReject));
  }
  template <class G>
  Promise Handle(IDisposer& owner, G onReject) const {
    return Then(
        owner, [] {}, std::move(onReject));
  }
  Promise Finally(IDisposer& owner, const Action& action) const { return Then(owner, action, action); }
  template <class G = std::nullptr_t>
  Promise ThenIfTrue(IDisposer& owner, Action action, G onReject = nullptr) const requires std::same_as<T, bool> {
    return Then(owner, OnlyIf(true, std::move(action)), std::move(onReject));
  }
  template <class G = std::nullptr_t>
  Promise ThenIfFalse(IDisposer& owner, Action action, G onReject = nullptr) const requires std::same_as<T, bool> {
    return Then(owner, OnlyIf(false, std::move(action)), std::move(onReject));
  }

  // Settles `target` the way this promise settles.
  void ForwardTo(IDisposer& owner, const PromiseFacade<T, E>& target) const {
    Then(owner, ResolverOf(target), RejecterOf(target));
  }

  // Chaining. These return a new promise, to which a rejection is passed on unless `recover` is given. The functions of
  // ThenSelect and Catch return a value; those of the others return a promise.
  template <class F, class G = std::nullptr_t>
  auto ThenSelect(IDisposer& owner, F map, G recover = nullptr) const {
    return Chain<rx::ResultOf<F, T>>(owner, std::move(map), std::move(recover),
                                     [](const auto& value, const auto& result) { result.Resolve(value); });
  }
  template <class F, class G = std::nullptr_t>
  auto ThenContinueWith(IDisposer& owner, F next, G recover = nullptr) const {
    return Chain<typename rx::ResultOf<F, T>::ValueType>(
        owner, std::move(next), std::move(recover),
        [&owner](const auto& promise, const auto& result) { promise.ForwardTo(owner, result); });
  }
  template <class IfTrue, class IfFalse, class G = std::nullptr_t>
  auto ThenConditionally(IDisposer& owner, IfTrue ifTrue, IfFalse ifFalse,
                         G recover = nullptr) const requires std::same_as<T, bool> {
    return ThenContinueWith(
        owner, [=](bool answer) mutable { return answer ? ifTrue() : ifFalse(); }, std::move(recover));
  }
  template <class G>
  Promise Catch(IDisposer& owner, G recover) const {
    return ThenSelect(
        owner, [](const T& value) { return value; }, std::move(recover));
  }
  template <class G>
  Promise TryToCatch(IDisposer& owner, G recover) const {
    return ThenContinueWith(owner, &Promise::Resolved, std::move(recover));
  }

  // This promise's value, once the promise that `next` returns has resolved too.
  template <class F>
  Promise WaitFor(IDisposer& owner, F next) const {
    return ThenContinueWith(owner, [&owner, next = std::move(next)](const T& value) mutable {
      return rx::Call(next, value).ThenSelect(owner, [value] { return value; });
    });
  }

  Promise<Unit, E> ToUnitPromise() const {
    const PromiseFacade<Unit, E> result;
    Attach(
        nullptr, [result] { result.Resolve(); }, RejecterOf(result));
    return result;
  }

  // Rejects with TimeoutError if this promise takes longer. That rejection needs no handler. This promise settling
  // after the time ran out (a late answer, or its own failure) is what a time limit is for, and is dropped.
  Promise Timeout(IDisposer& owner, double seconds, TimeBase base = TimeBase::Game) const {
    const PromiseFacade<T, E> result;
    Attach(
        nullptr,
        [result](const T& value) {
          if (result.IsPending()) result.Resolve(value);
        },
        [result](const E& reason) {
          if (result.IsPending()) result.Reject(reason);
        });
    const Disposable timer = After(
        owner, seconds, [result] { result.Reject(TimeoutError("The operation has timed out.")); }, base);
    const auto cancel = [timer] { timer.Dispose(); };
    return Promise(result).Attach(nullptr, cancel, cancel);
  }

  // The value is posted (see Post), so it never arrives inside the resolving call. A rejection is passed on at once.
  Promise ThenWithDispatcher(IDisposer& owner) const {
    const PromiseFacade<T, E> result;
    Then(
        owner, [&owner, result](const T& value) { Post(owner, [result, value] { result.Resolve(value); }); },
        RejecterOf(result));
    return result;
  }

  // Each subscriber gets the value and completion, or the reason as the stream's failure.
  Observable<T> ToObservable() const {
    return Observable<T>::Create([promise = *this](const Observer<T>& observer) {
      const auto finish = [observer](const T& value) {
        observer.OnNext(value);
        observer.OnCompleted();
      };
      promise.Then(observer.Owner(), finish, [observer](const Failure& reason) { observer.OnError(reason); });
    });
  }

 protected:
  rx::Ref<rx::PromiseCore> core_;

 private:
  template <class F, class G>
  Promise Attach(IDisposer* owner, F onResolve, [[maybe_unused]] G onReject) const {
    const Promise self = *this;  // a callback that runs at once may destroy this handle
    rx::OnValue rejected;
    if constexpr (!std::is_null_pointer_v<G>) rejected = rx::Handler<E>(std::move(onReject));
    self.core_->Then(owner, rx::Handler<T>(std::move(onResolve)), std::move(rejected));
    return self;
  }

  // `settle(what the function returned, result)` is how the new promise gets its outcome.
  template <class R, class F, class G, class Settle>
  Promise<R, E> Chain(IDisposer& owner, F map, [[maybe_unused]] G recover, Settle settle) const {
    return Promise<R, E>::Create([&](const PromiseFacade<R, E>& result) {
      const auto through = [&](auto function) {
        return [=](const auto& outcome) mutable -> void { settle(rx::Call(function, outcome), result); };
      };
      if constexpr (std::is_null_pointer_v<G>) {
        Then(owner, through(std::move(map)), RejecterOf(result));
      } else {
        Then(owner, through(std::move(map)), through(std::move(recover)));
      }
    });
  }

  static auto ResolverOf(const PromiseFacade<T, E>& target) {
    return [target](const T& value) { target.Resolve(value); };
  }
  template <class R>
  static auto RejecterOf(const PromiseFacade<R, E>& target) {
    return [target](const E& reason) { target.Reject(reason); };
  }
  static auto OnlyIf(bool wanted, Action action) {
    return [wanted, action = std::move(action)](bool answer) {
      if (answer == wanted) action();
    };
  }
};

// A promise together with the means to settle it: keep this, and hand it out as a Promise. Copies are the same promise.
template <class T, class E>
class PromiseFacade : public Promise<T, E> {
 public:
  // The first settlement wins; a later one is only logged. If a callback throws, the promise stays pending.
  void Resolve(const T& value) const { this->core_->Resolve(rx::Box::Copy<T>(&value)); }
  void Resolve() const requires std::same_as<T, Unit> { Resolve(Unit{}); }
  void Reject(const E& reason) const { this->core_->Reject(rx::Box::Copy<E>(&reason)); }

  // A promise is still pending while its callbacks run. A disposed one counts as resolved.
  bool IsPending() const { return !IsSet(); }
  bool IsSet() const { return this->core_->IsSet(); }
  bool IsResolved() const { return this->core_->IsResolved(); }

  // Drops the waiting callbacks, and silently ignores everything from now on.
  void Dispose() const { this->core_->Dispose(); }
};

// A copy of the promise that can be cut off with Dispose without touching the original.
template <class T>
PromiseFacade<T> CreateDisposablePromise(IDisposer& owner, const Promise<T>& promise) {
  const PromiseFacade<T> copy;
  promise.ForwardTo(owner, copy);
  return copy;
}

// Settles when both have, also if the first fails. Two failures become one, with both messages.
Promise<> WaitAll(IDisposer& owner, const Promise<>& first, const Promise<>& second);
template <class A, class B>
Promise<> WaitAll(IDisposer& owner, const Promise<A>& first, const Promise<B>& second) {
  return WaitAll(owner, first.ToUnitPromise(), second.ToUnitPromise());
}

// The stream's first value. Its failure, or EndOfStreamError if it completes without one, needs no handler.
template <class T>
Promise<T> FirstToPromise(IDisposer& owner, const Observable<T>& stream) {
  const PromiseFacade<T> result;
  result.Handle(owner, [] {});
  stream.First().Subscribe(
      owner, [result](const T& value) { result.Resolve(value); },
      [result](const Failure& failure) { result.Reject(failure); },
      [result] {
        if (result.IsSet()) return;
        result.Reject(EndOfStreamError("IObservable was completed without any result. Promise could not be resolved."));
      });
  return result;
}

}  // namespace lw
