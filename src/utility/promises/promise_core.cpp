#include "utility/promises/promise_core.h"

#include <fmt/core.h>

#include "engine/core/engine_log.h"
#include "utility/promises/promise.h"

namespace lw::rx {

struct PromiseCore::Outcome {
  bool resolved;
  const void* value;
  bool settledBefore;  // the callbacks were registered too late to count as handling a rejection together
};

PromiseCore::PromiseCore(Describer describeValue, Describer describeReason)
    : describeValue_(describeValue), describeReason_(describeReason) {}

void PromiseCore::Then(IDisposer* owner, OnValue onResolve, OnValue onReject) {
  Observe();
  hadCallback_ = true;
  if (onReject) hadRejectCallback_ = true;
  Stream(this).Subscribe(owner, [onResolve, onReject, describe = describeReason_](const void* pointer) {
    const auto& outcome = As<Outcome>(pointer);
    if (outcome.resolved) return onResolve(outcome.value);
    if (onReject) return onReject(outcome.value);
    if (outcome.settledBefore) throw PromiseException(describe(outcome.value));
  });
}

void PromiseCore::Attach(const SinkRef& sink) {
  if (state_ == State::Pending || state_ == State::Disposed) return Broadcaster::Attach(sink);
  const Box value = outcome_;
  const Outcome outcome{result_ == State::Resolved, value.Get(), state_ != State::Settling};
  sink->Next(&outcome);
}

void PromiseCore::Settle(State result, Box outcome) {
  if (state_ == State::Settling || state_ == State::Disposed) return;
  if (state_ == State::Resolved || state_ == State::Rejected) return ReportSecondSettlement(result, outcome);
  if (result == State::Rejected && WouldLoseRejection()) throw PromiseException(describeReason_(outcome.Get()));
  result_ = result;
  outcome_ = std::move(outcome);
  RunCallbacks();
}

void PromiseCore::RunCallbacks() {
  const Ref<Source> pin(this);
  const Box value = outcome_;
  const Outcome outcome{result_ == State::Resolved, value.Get(), false};
  state_ = State::Settling;
  try {
    Emit(&outcome);
  } catch (...) {
    if (state_ == State::Settling) state_ = State::Pending;
    throw;
  }
  if (state_ == State::Settling) state_ = result_;
  End();
}

// Callbacks that were dropped with their owners mean that nobody cares any more, not that a handler was forgotten.
bool PromiseCore::WouldLoseRejection() const {
  return state_ == State::Pending && !hadRejectCallback_ && (!hadCallback_ || HasSinks());
}

void PromiseCore::ReportSecondSettlement(State attempt, const Box& outcome) const {
  const auto describe = [this](State state, const Box& box) {
    return state == State::Resolved ? "value: " + describeValue_(box.Get()) : "reason: " + describeReason_(box.Get());
  };
  EngineLog::Info(fmt::format(
      "Tried to {} an already {} promise.\nExisting {}\nNew {}", attempt == State::Resolved ? "resolve" : "reject",
      state_ == State::Resolved ? "resolved" : "rejected", describe(state_, outcome_), describe(attempt, outcome)));
}

void PromiseCore::Dispose() {
  const Ref<Source> pin(this);
  state_ = State::Disposed;
  outcome_ = {};
  End();
}

bool PromiseCore::IsSet() {
  Observe();
  return state_ != State::Pending && state_ != State::Settling;
}

void PromiseCore::Observe() {
  if (state_ == State::Unobserved) state_ = State::Pending;
}

}  // namespace lw::rx
