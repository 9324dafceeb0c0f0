#include "standins/platform_games.h"

#include "engine/reactive/timers.h"
#include "standins/network.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

StandInPlatformGames::StandInPlatformGames(IPlayerPrefs& prefs, StandInNetwork& network, ILogger& logger,
                                           IDisposer& disposer)
    : prefs_(prefs),
      network_(network),
      logger_(logger),
      disposer_(disposer),
      connected_(prefs.EditorPlatformLoggedIn.Get()) {}

Promise<std::string> StandInPlatformGames::GetAuthenticationToken() {
  if (!connected_.Value()) return Promise<std::string>::Rejected(InvalidOperationError("Not signed in"));
  return Promise<std::string>::Resolved(PlayerId());
}

void StandInPlatformGames::ChangeSocialPlatformState() {
  if (signingIn_.Value()) return;
  if (connected_.Value()) return SetConnected(false);
  signingIn_.Set(true);
  After(disposer_, SignInSeconds, [this] { SignIn(); });
}

void StandInPlatformGames::SignIn() {
  signingIn_.Set(false);
  if (!network_.CheckIfReachable()) {
    logger_.Warning("The sign-in to the platform's game services failed: no connection");
    return;
  }
  SetConnected(true);
}

void StandInPlatformGames::SetConnected(bool connected) {
  prefs_.EditorPlatformLoggedIn.Set(connected);
  connected_.Set(connected);
}

std::string StandInPlatformGames::PlayerId() const {
  const std::string stored = prefs_.EditorPlatformId.Get();
  return stored.empty() ? DefaultPlayerId : stored;
}

}  // namespace lw
