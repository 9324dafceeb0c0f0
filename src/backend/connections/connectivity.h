#pragma once

#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "engine/reactive/property.h"

namespace lw {

class IDispatcher;

LW_ENUM(ConnectionState, Unknown = 0, NoConnection = 1, Connecting = 2, Connected = 3);

// Whether the outside services can be reached. Both are bound on the project level.
class IConnectionProvider {
 public:
  virtual ~IConnectionProvider() = default;
  virtual ReadOnlyProperty<bool> IsConnected() const = 0;
};

class IConnectionService : public Implements<IConnectionProvider> {
 public:
  // Connecting until the first check has answered.
  virtual ReadOnlyProperty<lw::ConnectionState> ConnectionState() const = 0;
};

class IInternetCheckProvider {
 public:
  virtual ~IInternetCheckProvider() = default;
  virtual bool CheckIfReachable() const = 0;
};

// Whether the device itself has a network at all.
class IDeviceNetwork {
 public:
  virtual ~IDeviceNetwork() = default;
  virtual bool IsOnline() const = 0;
};

// Checks every second, and on each return from the background.
class ReachabilityConnectionService final : public Implements<IConnectionService> {
 public:
  LW_INJECT(ReachabilityConnectionService(IInternetCheckProvider& internet, IDispatcher& dispatcher,
                                          IDisposer& disposer));

  ReadOnlyProperty<bool> IsConnected() const override { return isConnected_; }
  ReadOnlyProperty<lw::ConnectionState> ConnectionState() const override { return state_; }

 private:
  ReactiveProperty<bool> isConnected_;
  ReactiveProperty<lw::ConnectionState> state_{lw::ConnectionState::Connecting};
};

}  // namespace lw
