#pragma once

#include <string>

#include "backend/features/account/platform_games.h"
#include "engine/container/inject.h"

namespace lw {

class ILogger;
class IPlayerPrefs;
class StandInNetwork;

// The platform's game services on this machine: one player, who signs in a second after asking, while the network is
// up. The sign-in is kept in the preferences, as a phone keeps it. Bound on the project level.
class StandInPlatformGames final
    : public Implements<ISocialAuthenticationService, ISocialAuthenticationModel, ISocialPlatformService> {
 public:
  static constexpr double SignInSeconds = 1;
  // The player's id on the platform, unless the preferences name another.
  static constexpr const char* DefaultPlayerId = "local-player";

  LW_INJECT(StandInPlatformGames(IPlayerPrefs& prefs, StandInNetwork& network, ILogger& logger, IDisposer& disposer));

  Promise<bool> IsAuthenticated() override { return Promise<bool>::Resolved(connected_.Value()); }
  Promise<std::string> GetAuthenticationToken() override;
  ReadOnlyProperty<bool> ConnectedToPlatform() const override { return connected_; }
  ReadOnlyProperty<bool> LoginProcessOngoing() const override { return signingIn_; }
  void ChangeSocialPlatformState() override;

 private:
  void SignIn();
  void SetConnected(bool connected);
  std::string PlayerId() const;

  IPlayerPrefs& prefs_;
  StandInNetwork& network_;
  ILogger& logger_;
  IDisposer& disposer_;
  ReactiveProperty<bool> connected_;
  ReactiveProperty<bool> signingIn_;
};

}  // namespace lw
