#pragma once

// The untyped state behind promise.h.

#include <string>
#include <type_traits>

#include "engine/reactive/stream.h"

namespace lw::rx {

using Describer = std::string (*)(const void*);

// A value or reason as text, for log lines and the message of an unhandled rejection.
template <class T>
std::string Describe(const void* pointer) {
  [[maybe_unused]] const T& value = As<T>(pointer);
  if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_arithmetic_v<T>) {
    return std::to_string(value);
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<long long>(value));
  } else if constexpr (requires { std::string(value.ToString()); }) {
    return std::string(value.ToString());
  } else if constexpr (requires { std::string(value.Message()); }) {
    return std::string(value.Message());
  } else {
    return "{}";
  }
}

class PromiseCore final : public Broadcaster {
 public:
  PromiseCore(Describer describeValue, Describer describeReason);

  void Then(IDisposer* owner, OnValue onResolve, OnValue onReject);
  void Resolve(Box value) { Settle(State::Resolved, std::move(value)); }
  void Reject(Box reason) { Settle(State::Rejected, std::move(reason)); }
  void Dispose();

  // Asking counts as observing the promise.
  bool IsSet();
  bool IsResolved() { return IsSet() && state_ != State::Rejected; }

 private:
  enum class State { Unobserved, Pending, Settling, Resolved, Rejected, Disposed };
  struct Outcome;

  void Attach(const SinkRef& sink) override;
  void Settle(State result, Box outcome);
  void RunCallbacks();
  void ReportSecondSettlement(State attempt, const Box& outcome) const;
  bool WouldLoseRejection() const;
  void Observe();

  Describer describeValue_;
  Describer describeReason_;
  State state_ = State::Unobserved;
  State result_ = State::Pending;  // Resolved or Rejected, from the moment settling begins
  Box outcome_;
  bool hadCallback_ = false;
  bool hadRejectCallback_ = false;
};

}  // namespace lw::rx
