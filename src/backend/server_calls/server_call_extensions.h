#pragma once

#include <optional>

#include "backend/server_calls/server_call.h"
#include "utility/progress/operation_progress.h"
#include "utility/promises/promise.h"

// Server calls as promises and as operation progresses. A call that has ended already settles them at once.
namespace lw {

LW_ERROR(OperationCancelledError, Error);

// Resolves on success (also without a result when `triggerOnNullResult`; otherwise such a success leaves it pending),
// rejects on an error or a cancel ("Request cancelled"). The first outcome wins.
template <class T>
Promise<std::optional<T>> ToPromise(IDisposer& owner, IServerCall<T>& call, bool triggerOnNullResult) {
  const PromiseFacade<std::optional<T>> result;
  call.OnSuccess(
          owner, [result](const std::optional<T>& value) { result.Resolve(value); }, triggerOnNullResult)
      .OnError(owner, [result](const Failure& error) { result.Reject(error); })
      .OnCancel(owner, [result] { result.Reject(OperationCancelledError("Request cancelled")); });
  return result;
}

// Starts when the first attempt is sent; its bar follows the handle's, which starts at 0 again with each attempt.
template <class T>
OperationProgress<T> ToOperationProgress(IDisposer& owner, IServerCall<T>& call) {
  return OperationProgress<T>::Create([&](const Progression<T>& process) {
    call.OnSuccess(owner, [process](const T& value) { process.OnSuccess(value); })
        .OnSent(owner, [process] { process.OnStart(); })
        .OnProgress(owner, [process](float value) { process.OnProgress(value); })
        .OnError(owner, [process](const Failure& error) { process.OnError(error); })
        .OnCancel(owner, [process] { process.OnError(OperationCancelledError("Request cancelled")); });
  });
}

// The promise that `continuation(value)` returns, once the first has resolved; a rejection is passed on without
// calling it.
template <class A, class F>
auto ContinueWith(IDisposer& owner, const Promise<A>& promise, F continuation) {
  return promise.ThenContinueWith(owner, std::move(continuation));
}

}  // namespace lw
