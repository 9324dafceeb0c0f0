#pragma once

#include <string>

#include "backend/server_calls/server_call_queue.h"
#include "engine/json/mapping.h"
#include "engine/reactive/subject.h"

namespace lw {

// The door through which features submit queued calls (content-bundle downloads, for one). Every call's final error
// is checked for the server's request limits, and those that break them are published on LimitExceeded.
class IBackend {
 public:
  virtual ~IBackend() = default;

  // Only those who watch at that moment hear of it.
  virtual Observable<Failure> LimitExceeded() const = 0;

  // Submits the request to the queue with its executor, as IServerCallQueue::Request does.
  template <std::derived_from<IServerCallRequest> TRequest, class TResult>
  IServerCall<TResult>& Request(ICallExecutor<TRequest, TResult>& executor, const TRequest& request) {
    IServerCall<TResult>& call = Queue().Request(executor, request);
    call.OnError(Keeper(), [this](const Failure& error) { CheckLimit(error); });
    return call;
  }

 protected:
  virtual IServerCallQueue& Queue() = 0;
  virtual IDisposer& Keeper() = 0;
  virtual void CheckLimit(const Failure& error) = 0;
};

// Given to the cloud-save, login and link-transfer parts, which go around the queue's rules.
class IUnsafeBackend {
 public:
  virtual ~IUnsafeBackend() = default;
};

class Backend final : public Implements<IBackend, IUnsafeBackend> {
 public:
  LW_INJECT(Backend(IServerCallQueue& queue, IDisposer& disposer)) : queue_(queue), disposer_(disposer) {}

  Observable<Failure> LimitExceeded() const override { return limitExceeded_; }

  // Whether the message names one of the server's request limits.
  static bool IsLimitExceedance(const std::string& message);

 protected:
  IServerCallQueue& Queue() override { return queue_; }
  IDisposer& Keeper() override { return disposer_; }
  void CheckLimit(const Failure& error) override {
    if (IsLimitExceedance(error.Message())) limitExceeded_.OnNext(error);
  }

 private:
  IServerCallQueue& queue_;
  IDisposer& disposer_;
  Subject<Failure> limitExceeded_;
};

// An executor that is always ready, whatever the one that it wraps says.
template <class TRequest, class TResult>
class UnsafeCallExecutor final : public ICallExecutor<TRequest, TResult> {
 public:
  explicit UnsafeCallExecutor(ICallExecutor<TRequest, TResult>& wrapped) : wrapped_(wrapped) {}

  ReadOnlyProperty<bool> CanBeExecuted() const override { return ReadOnlyProperty<bool>::Constant(true); }
  void ExecuteServerCall(const TRequest& request, const Progression<std::optional<TResult>>& process) override {
    wrapped_.ExecuteServerCall(request, process);
  }

 private:
  ICallExecutor<TRequest, TResult>& wrapped_;
};

}  // namespace lw
