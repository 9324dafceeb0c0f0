#pragma once

#include "backend/server_calls/server_call.h"
#include "engine/reactive/property.h"

namespace lw {

// Pending, then Sent, then one of the endings:
//   Send     Pending                 -> Sent
//   Succeed  Pending, Sent           -> Success
//   Timeout  Sent                    -> Timeout
//   Fail     Pending, Sent, Timeout  -> Error
//   Cancel   Pending, Sent           -> Cancel
class ServerCallStateMachine final : public IServerCallStateMachine {
 public:
  explicit ServerCallStateMachine(IServerCallLogger& logger) : logger_(logger) {}

  ServerCallState State() const override { return state_.Value(); }
  Disposable WatchState(IDisposer& owner, Callback<void(ServerCallState)> handler) override {
    return state_.Subscribe(owner, std::move(handler));
  }

  void Send() override { MoveTo(ServerCallState::Sent); }
  void Succeed() override { MoveTo(ServerCallState::Success); }
  void Timeout() override { MoveTo(ServerCallState::Timeout); }
  void Fail() override { MoveTo(ServerCallState::Error); }
  void Cancel() override { MoveTo(ServerCallState::Cancel); }

  static bool IsAllowed(ServerCallState from, ServerCallState to);

 private:
  void MoveTo(ServerCallState wanted);

  IServerCallLogger& logger_;
  ReactiveProperty<ServerCallState> state_{ServerCallState::Pending};
};

}  // namespace lw
