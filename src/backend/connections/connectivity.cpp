/*
 * Polls reachability and publishes each result as a flag and as a state, which never goes back to
 * Connecting.
 */
#include "backend/connections/connectivity.h"

#include "framework/events/dispatcher.h"

namespace lw {

ReachabilityConnectionService::ReachabilityConnectionService(IInternetCheckProvider& internet, IDispatcher& dispatcher,
                                                             IDisposer& disposer) {
  constexpr double CheckIntervalSeconds = 1;
  const auto check = [this, &internet] {
    const bool reachable = internet.CheckIfReachable();
    isConnected_.Set(reachable);
    // Set after the flag, so whoever reacts to the state already reads the matching IsConnected.
    state_.Set(reachable ? lw::ConnectionState::Connected : lw::ConnectionState::NoConnection);
  };
  Timer(0, CheckIntervalSeconds).Subscribe(disposer, check);
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, check);
}

}  // namespace lw
