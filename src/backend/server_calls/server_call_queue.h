#pragma once

#include <concepts>
#include <memory>
#include <optional>

#include "backend/connections/connectivity.h"
#include "backend/server_calls/server_call.h"
#include "backend/server_calls/server_call_state_machine.h"
#include "engine/core/type_name.h"
#include "engine/reactive/timers.h"
#include "utility/progress/operation_progress.h"
#include "utility/reactive/reactive_extensions.h"
#include "utility/text/format.h"

namespace lw {

// Performs one kind of request. The queue runs an attempt once the executor is ready; the executor reports through
// the process: OnStart when it has sent the request, OnProgress in 0..1, then OnSuccess (the result may be absent) or
// OnError. It may throw.
template <class TRequest, class TResult>
class ICallExecutor {
 public:
  virtual ~ICallExecutor() = default;

  virtual ReadOnlyProperty<bool> CanBeExecuted() const = 0;
  virtual void ExecuteServerCall(const TRequest& request, const Progression<std::optional<TResult>>& process) = 0;
};

// Runs requests for the rest of the game: it waits for the connection and the executor, runs one attempt, watches it
// for a time-out, and tries again as the request decides, always reporting on the one handle that it returns at once.
// Nothing is kept in order, and any number of attempts may be under way. It owns all that it makes until it ends.
class IServerCallQueue {
 public:
  virtual ~IServerCallQueue() = default;

  // Never blocks, never fails: every outcome reaches the handle. The executor must outlive the queue.
  template <std::derived_from<IServerCallRequest> TRequest, class TResult>
  IServerCall<TResult>& Request(ICallExecutor<TRequest, TResult>& executor, const TRequest& request);

 protected:
  virtual IConnectionProvider& Connection() = 0;
  virtual IServerCallLogger& CallLogger() = 0;
  // Everything the queue makes belongs to it, in the order made.
  virtual IDisposer& Owned() = 0;

 private:
  template <class TRequest, class TResult>
  struct Run;
};

// One attempt under way: it hands the executor a process and passes what that reports on to the attempt's call.
template <class TRequest, class TResult>
class ServerCallExecution final : public IDisposable {
 public:
  ServerCallExecution(ICallExecutor<TRequest, TResult>& executor, std::shared_ptr<const TRequest> request,
                      IMutableServerCall<TResult>& call, IServerCallLogger& logger)
      : executor_(executor), request_(std::move(request)), call_(call), logger_(logger) {}

  void Execute() {
    logger_.Trace(*request_, "Trying to execute server call");
    try {
      const auto progress =
          OperationProgress<std::optional<TResult>>::Create([this](const Progression<std::optional<TResult>>& process) {
            executor_.ExecuteServerCall(*request_, process);
          });
      progress.Start().Subscribe(owned_, [this] { call_.ToSent(); });
      progress.Progress().Subscribe(owned_, [this](float value) { call_.Progress(value); });
      progress.Success().Subscribe(owned_, [this](const std::optional<TResult>& result) { OnResult(result); });
      progress.Error().Subscribe(owned_, [this](const Failure& error) { OnError("Server Execution", error); });
      logger_.Trace(*request_, "Server Call successfully executed. Waiting for a server response...");
    } catch (...) {
      OnError("Local Execution", Failure::Current());
    }
    WatchForTimeout();
  }

  // Ends its subscriptions; an attempt still under way is cancelled.
  void Dispose() override {
    if (owned_.IsDisposed()) return;
    owned_.Dispose();
    const ServerCallState state = call_.State();
    if (state == ServerCallState::Pending || state == ServerCallState::Sent) call_.ToCancel();
  }

 private:
  void OnResult(const std::optional<TResult>& result) {
    if (call_.State() == ServerCallState::Timeout) return;
    if (result) {
      logger_.Trace(*request_, Format("Successfully extracted result: {0}", ShortTypeName<TResult>()));
      call_.ToSuccess(result);
      logger_.Succeeded(*request_);
    } else if (!request_->NullIsValidResult() && !std::same_as<TResult, Unit>) {
      OnError("Result Extraction", ServerCallWithoutResultException(ShortTypeName<TResult>()));
    } else {
      call_.ToSuccess(std::nullopt);
      logger_.Trace(*request_, "Server call returned without result, but that's a valid result");
      logger_.Succeeded(*request_);
    }
  }

  void OnError(const char* label, const Failure& error) {
    if (call_.State() != ServerCallState::Timeout) call_.ToError(error);
    const std::string message = Format("{0} occured during {1}", FullText(error), label);
    if (FullText(error).find("ServiceUnavailable") != std::string::npos) {
      logger_.Warning(*request_, message);
    } else {
      logger_.Error(*request_, error, message);
    }
  }

  // Fires once the progress has stood still for the request's time-out, and then only for an attempt that was sent.
  void WatchForTimeout() {
    call_.OnProgress(owned_, [this](float) {
      if (watchIsOver_) return;
      timer_.Add(After(
          owned_, request_->Timeout(),
          [this] {
            watchIsOver_ = true;
            if (call_.State() == ServerCallState::Sent) call_.ToTimeout();
          },
          TimeBase::Unscaled));
    });
  }

  ICallExecutor<TRequest, TResult>& executor_;
  std::shared_ptr<const TRequest> request_;
  IMutableServerCall<TResult>& call_;
  IServerCallLogger& logger_;
  CompositeDisposable owned_;
  SerialDisposable timer_;
  bool watchIsOver_ = false;
};

template <class TRequest, class TResult>
struct IServerCallQueue::Run {
  IServerCallQueue& Queue;
  ICallExecutor<TRequest, TResult>& Executor;
  std::shared_ptr<const TRequest> Request;
  ServerCallCallbacks<TResult>& Handle;

  void Attempt(int retries) const {
    IDisposer& owned = Queue.Owned();
    auto& call = Make<SingleServerCall<TResult>>(owned, std::make_shared<ServerCallStateMachine>(Queue.CallLogger()));
    Handle.AddServerCall(call, Request->NullIsValidResult());

    CombineUsingAnd(Queue.Connection().IsConnected(), Executor.CanBeExecuted())
        .IfTrue()
        .First()
        .Subscribe(owned, [run = *this, &call] {
          Make<ServerCallExecution<TRequest, TResult>>(run.Queue.Owned(), run.Executor, run.Request, call,
                                                       run.Queue.CallLogger())
              .Execute();
        });

    call.OnTimeout(owned, [run = *this, &call, retries] { run.TimedOut(call, retries); });
    call.OnError(owned, [run = *this, &call, retries](const Failure& error) { run.Failed(call, retries, error); });
  }

  void TimedOut(SingleServerCall<TResult>& call, int retries) const {
    if (Request->ShouldRetryOnTimeout(retries)) {
      call.Dispose();
      Queue.CallLogger().Debug(Format("Server Call timed out {0} times. Will retry in {1}.\n{2}", retries + 1,
                                      Request->TimeUntilRetry(), Request->ToString()));
      RetryLater(retries + 1);
      return;
    }
    const std::string message =
        Format("Server Call timed out {0} times, but will not be retried anymore.\n{1}", retries, Request->ToString());
    Queue.CallLogger().Debug(message);
    call.ToError(ServerCallTimeoutException(message));
  }

  void Failed(SingleServerCall<TResult>& call, int retries, const Failure& error) const {
    if (FullText(error).find("ServiceUnavailable") != std::string::npos)
      Queue.CallLogger().Warning(Format("Server Call failed with exception {0}", error.Message()));
    if (Request->ShouldRetryOnError(error, retries)) {
      call.Dispose();
      Queue.CallLogger().Debug(
          Format("Server Call failed. Will retry in {0}.\n{1}", Request->TimeUntilRetry(), Request->ToString()));
      RetryLater(retries + 1);
      return;
    }
    Queue.CallLogger().Debug(
        Format("Server Call failed {0} times, but will not be retried anymore.\n{1}", retries, Request->ToString()));
    Handle.ToError(error);
  }

  void RetryLater(int retries) const {
    After(
        Queue.Owned(), Request->TimeUntilRetry(), [run = *this, retries] { run.Attempt(retries); }, TimeBase::Unscaled);
  }
};

template <std::derived_from<IServerCallRequest> TRequest, class TResult>
IServerCall<TResult>& IServerCallQueue::Request(ICallExecutor<TRequest, TResult>& executor, const TRequest& request) {
  auto& handle = Make<ServerCallCallbacks<TResult>>(Owned());
  Run<TRequest, TResult>{*this, executor, std::make_shared<const TRequest>(request), handle}.Attempt(0);
  return handle;
}

// The project's queue. Its timers are the frame loop's, in unscaled time.
class ServerCallQueue final : public Implements<IServerCallQueue>, public IDisposable {
 public:
  LW_INJECT(ServerCallQueue(IConnectionProvider& connection, IServerCallLogger& logger))
      : connection_(connection), logger_(logger) {}

  void Dispose() override { owned_.Dispose(); }

 protected:
  IConnectionProvider& Connection() override { return connection_; }
  IServerCallLogger& CallLogger() override { return logger_; }
  IDisposer& Owned() override { return owned_; }

 private:
  IConnectionProvider& connection_;
  IServerCallLogger& logger_;
  CompositeDisposable owned_;
};

}  // namespace lw
