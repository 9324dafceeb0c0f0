#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/enum.h"
#include "engine/core/errors.h"
#include "engine/core/type_name.h"
#include "engine/reactive/failure.h"
#include "engine/reactive/property.h"
#include "engine/reactive/subject.h"

namespace lw {

// Where one attempt of a server call stands. Success, Error and Cancel are final.
LW_ENUM(ServerCallState, Pending = 0, Sent = 1, Success = 2, Timeout = 3, Error = 4, Cancel = 5);

class IServerCallRequest;

// What the server calls write about themselves. The messages come formatted.
class IServerCallLogger {
 public:
  virtual ~IServerCallLogger() = default;

  virtual void Trace(const IServerCallRequest& request, const std::string& message) = 0;
  virtual void Warning(const std::string& message) = 0;
  virtual void Warning(const IServerCallRequest& request, const std::string& message) = 0;
  virtual void Debug(const std::string& message) = 0;
  virtual void Error(const IServerCallRequest& request, const Failure& exception, const std::string& message) = 0;
  // An attempt of the request that got its answer.
  virtual void Succeeded(const IServerCallRequest& request) = 0;
};

// The policy half of every request record: how long an attempt may stand still, and whether and when to try again.
class IServerCallRequest {
 public:
  virtual ~IServerCallRequest() = default;

  // Seconds that an attempt may go without any change of its progress.
  virtual double Timeout() const = 0;
  // Whether an answer without a result counts as success.
  virtual bool NullIsValidResult() const = 0;
  virtual bool ShouldRetryOnTimeout(int retriesSoFar) const = 0;
  virtual bool ShouldRetryOnError(const Failure& error, int retriesSoFar) const = 0;
  // Seconds between a failed attempt and the next one.
  virtual double TimeUntilRetry() const = 0;
  // The request in log lines.
  virtual std::string ToString() const = 0;
};

// Watching a server call. Each registration returns the call, for chaining, and ends with its owner. A handler that is
// registered while the call already is in its state runs at once.
template <class T>
class IServerCall {
 public:
  virtual ~IServerCall() = default;

  virtual IServerCall& OnSent(IDisposer& owner, Action handler) = 0;
  // The current progress at once, in 0..1, then every change.
  virtual IServerCall& OnProgress(IDisposer& owner, Callback<void(float)> handler) = 0;
  // A success without a result reaches only handlers that asked for it (triggerOnNullResult).
  virtual IServerCall& OnSuccess(IDisposer& owner, Callback<void(const std::optional<T>&)> handler,
                                 bool triggerOnNullResult) = 0;
  virtual IServerCall& OnError(IDisposer& owner, Callback<void(const Failure&)> handler) = 0;
  virtual IServerCall& OnCancel(IDisposer& owner, Action handler) = 0;

  // The same, for the usual case: a handler that needs a result.
  IServerCall& OnSuccess(IDisposer& owner, Callback<void(const T&)> handler) {
    return OnSuccess(
        owner, [handler = std::move(handler)](const std::optional<T>& result) { handler(*result); }, false);
  }

  // A handle on the same call whose results are mapped. It lives as long as this call.
  template <class F>
  IServerCall<std::invoke_result_t<F, const T&>>& Select(F map);

 protected:
  // What keeps the handles that Select makes.
  virtual IDisposer& Keeper() = 0;
};

// The state of one attempt (ServerCallStateMachine), with the allowed moves. A move that is not allowed is logged and
// changes nothing.
class IServerCallStateMachine {
 public:
  virtual ~IServerCallStateMachine() = default;

  virtual ServerCallState State() const = 0;
  // The current state at once, then every change, until the owner ends.
  virtual Disposable WatchState(IDisposer& owner, Callback<void(ServerCallState)> handler) = 0;

  virtual void Send() = 0;
  virtual void Succeed() = 0;
  virtual void Timeout() = 0;
  virtual void Fail() = 0;
  virtual void Cancel() = 0;
};

// One attempt, as its execution drives it.
template <class T>
class ISingleServerCall : public IServerCall<T>, public IDisposable {
 public:
  virtual ISingleServerCall& OnTimeout(IDisposer& owner, Action handler) = 0;
};

template <class T>
class IMutableServerCall : public ISingleServerCall<T> {
 public:
  virtual ServerCallState State() const = 0;
  virtual void ToSent() = 0;
  // Clamped to 0..1.
  virtual void Progress(float progress) = 0;
  virtual void ToSuccess(const std::optional<T>& result) = 0;
  virtual void ToTimeout() = 0;
  virtual void ToError(const Failure& exception) = 0;
  virtual void ToCancel() = 0;
};

template <class T>
class ServerCallCallbacks;

// A value that late watchers still get, and that can be forgotten without telling anybody.
template <class T>
class ReplaySlot {
 public:
  void Store(const T& value) {
    value_ = value;
    changes_.OnNext(value);
  }
  void Clear() { value_.reset(); }
  const std::optional<T>& Value() const { return value_; }

  Disposable Watch(IDisposer& owner, Callback<void(const T&)> handler) const {
    if (value_) handler(*value_);
    return changes_.Subscribe(owner, std::move(handler));
  }

 private:
  std::optional<T> value_;
  Subject<T> changes_;
};

// One attempt. Its handlers watch the state machine, which the calls made by Select share.
template <class T>
class SingleServerCall final : public IMutableServerCall<T> {
 public:
  explicit SingleServerCall(std::shared_ptr<IServerCallStateMachine> machine) : machine_(std::move(machine)) {}

  SingleServerCall& OnSent(IDisposer& owner, Action handler) override {
    return WhenIn(owner, ServerCallState::Sent, std::move(handler));
  }
  SingleServerCall& OnTimeout(IDisposer& owner, Action handler) override {
    return WhenIn(owner, ServerCallState::Timeout, std::move(handler));
  }
  SingleServerCall& OnCancel(IDisposer& owner, Action handler) override {
    return WhenIn(owner, ServerCallState::Cancel, std::move(handler));
  }
  SingleServerCall& OnError(IDisposer& owner, Callback<void(const Failure&)> handler) override {
    return WhenIn(owner, ServerCallState::Error, [this, handler = std::move(handler)] { handler(exception_); });
  }
  SingleServerCall& OnSuccess(IDisposer& owner, Callback<void(const std::optional<T>&)> handler,
                              bool triggerOnNullResult) override {
    return WhenIn(owner, ServerCallState::Success, [this, handler = std::move(handler), triggerOnNullResult] {
      if (triggerOnNullResult || result_) handler(result_);
    });
  }
  using IServerCall<T>::OnSuccess;
  SingleServerCall& OnProgress(IDisposer& owner, Callback<void(float)> handler) override {
    owner.Add(progress_.Subscribe(handlers_, std::move(handler)));
    return *this;
  }

  ServerCallState State() const override { return machine_->State(); }
  void ToSent() override { machine_->Send(); }
  void Progress(float progress) override { progress_.Set(std::clamp(progress, 0.0F, 1.0F)); }
  void ToSuccess(const std::optional<T>& result) override {
    result_ = result;
    Progress(1);
    machine_->Succeed();
  }
  void ToTimeout() override { machine_->Timeout(); }
  void ToError(const Failure& exception) override {
    exception_ = exception;
    machine_->Fail();
  }
  void ToCancel() override { machine_->Cancel(); }

  // Ends every handler of this call.
  void Dispose() override { handlers_.Dispose(); }

 protected:
  IDisposer& Keeper() override { return handlers_; }

 private:
  SingleServerCall& WhenIn(IDisposer& owner, ServerCallState wanted, Action handler) {
    owner.Add(machine_->WatchState(handlers_, [wanted, handler = std::move(handler)](ServerCallState state) {
      if (state == wanted) handler();
    }));
    return *this;
  }

  std::shared_ptr<IServerCallStateMachine> machine_;
  CompositeDisposable handlers_;
  std::optional<T> result_;
  Failure exception_;
  ReactiveProperty<float> progress_{0.0F};
};

// The caller's handle on a request. It outlives the retries, is connected to the newest attempt alone, and keeps the
// latest sent marker, progress, result, error and cancel marker for handlers that come late.
template <class T>
class ServerCallCallbacks final : public IServerCall<T>, public IDisposable {
 public:
  // Makes `call` the current attempt, forgetting what the one before left (without telling anybody). Its errors are
  // not connected: the queue reports an error with ToError once it has decided not to try again.
  void AddServerCall(ISingleServerCall<T>& call, bool triggerOnNullResult) {
    current_.Dispose();
    sent_.Clear();
    success_.Clear();
    error_.Clear();
    cancel_.Clear();
    current_ = Disposable::Of(call);
    composite_.Add(current_);
    call.OnSent(composite_, [this] { StoreSent(); });
    call.OnProgress(composite_, [this](float progress) { StoreProgress(progress); });
    call.OnSuccess(
        composite_, [this](const std::optional<T>& result) { StoreSuccess(result); }, triggerOnNullResult);
    call.OnCancel(composite_, [this] { StoreCancel(); });
  }

  ServerCallCallbacks& OnSent(IDisposer& owner, Action handler) override {
    owner.Add(sent_.Watch(composite_, [handler = std::move(handler)](Unit) { handler(); }));
    return *this;
  }
  ServerCallCallbacks& OnProgress(IDisposer& owner, Callback<void(float)> handler) override {
    owner.Add(progress_.Subscribe(composite_, std::move(handler)));
    return *this;
  }
  ServerCallCallbacks& OnSuccess(IDisposer& owner, Callback<void(const std::optional<T>&)> handler,
                                 bool triggerOnNullResult) override {
    owner.Add(
        success_.Watch(composite_, [handler = std::move(handler), triggerOnNullResult](const std::optional<T>& result) {
          if (triggerOnNullResult || result) handler(result);
        }));
    return *this;
  }
  using IServerCall<T>::OnSuccess;
  ServerCallCallbacks& OnError(IDisposer& owner, Callback<void(const Failure&)> handler) override {
    owner.Add(error_.Watch(composite_, std::move(handler)));
    return *this;
  }
  ServerCallCallbacks& OnCancel(IDisposer& owner, Action handler) override {
    owner.Add(cancel_.Watch(composite_, [handler = std::move(handler)](Unit) { handler(); }));
    return *this;
  }

  // What the current attempt reports, and the final error. Select's handles are fed the same way.
  void StoreSent() { sent_.Store({}); }
  void StoreProgress(float progress) { progress_.Set(progress); }
  void StoreSuccess(const std::optional<T>& result) { success_.Store(result); }
  void StoreCancel() { cancel_.Store({}); }
  void ToError(const Failure& error) { error_.Store(error); }

  // Ends every registration, and the current attempt.
  void Dispose() override { composite_.Dispose(); }

 protected:
  IDisposer& Keeper() override { return composite_; }

 private:
  ReplaySlot<Unit> sent_;
  ReactiveProperty<float> progress_{0.0F};
  ReplaySlot<std::optional<T>> success_;
  ReplaySlot<Failure> error_;
  ReplaySlot<Unit> cancel_;
  CompositeDisposable composite_;
  Disposable current_;
};

template <class T>
template <class F>
IServerCall<std::invoke_result_t<F, const T&>>& IServerCall<T>::Select(F map) {
  using R = std::invoke_result_t<F, const T&>;
  IDisposer& keeper = Keeper();
  auto& mapped = Make<ServerCallCallbacks<R>>(keeper);
  OnSent(keeper, [&mapped] { mapped.StoreSent(); });
  OnProgress(keeper, [&mapped](float progress) { mapped.StoreProgress(progress); });
  OnSuccess(
      keeper,
      [&mapped, map = std::move(map)](const std::optional<T>& result) {
        mapped.StoreSuccess(result ? std::optional<R>(map(*result)) : std::nullopt);
      },
      true);
  OnError(keeper, [&mapped](const Failure& error) { mapped.ToError(error); });
  OnCancel(keeper, [&mapped] { mapped.StoreCancel(); });
  return mapped;
}

// An answer without the result that the call's type asks for.
class ServerCallWithoutResultException : public Error {
 public:
  explicit ServerCallWithoutResultException(const std::string& typeName)
      : Error("Received null result, although Server Call result of type " + typeName + " expected.") {}
};

// A failure that the server reported, with the log lines that the call wrote.
class ServerCallExecutionException : public Error {
 public:
  ServerCallExecutionException(const std::string& error, const std::string& message, const std::string& stackTrace,
                               const std::vector<std::string>& errorLogs);
};

// An attempt that stood still for too long, and was not tried again.
LW_ERROR(ServerCallTimeoutException, TimeoutError);

// A type's name without namespaces or template arguments: "string", "AssetBundle".
template <class T>
std::string ShortTypeName() {
  if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else {
    std::string name = TypeName<T>();
    name = name.substr(0, name.find('<'));
    return name.substr(name.rfind("::") == std::string::npos ? 0 : name.rfind("::") + 2);
  }
}

// The text that a failure is known by in log lines and in the retry rules: its type and its message.
std::string FullText(const Failure& failure);

}  // namespace lw
