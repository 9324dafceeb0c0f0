#pragma once

#include <optional>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/geometry.h"
#include "engine/reactive/property.h"
#include "utility/promises/promise.h"

namespace lw {

// One achievement of the platform's game services: what the game counts it by, the step of its category that reaches
// it, how it reads ("Shaft 10"), and its ids in the two phone platforms' consoles.
struct Achievement {
  int Id = 0;
  int StepThatUnlocksAchievement = 0;
  std::string Text;
  std::string PlayStoreId;
  std::string AppleStoreId;

  bool IsUnlocked(int step) const { return step >= StepThatUnlocksAchievement; }
  // The id that the running platform's services know it by.
  const std::string& CurrentStoreId() const { return PlayStoreId; }
};

// The platform's own sign-in, as its library offers it.
class ISocialAuthenticationSdk {
 public:
  virtual ~ISocialAuthenticationSdk() = default;

  // Read at once from the platform.
  virtual bool IsAuthenticated() const = 0;
  // Resolves true once signed in and false when the player cancelled; rejects when the platform failed. Only an
  // `interactive` sign-in may show the platform's own screens.
  virtual void Authenticate(bool interactive, Callback<void(bool)> onResolve,
                            Callback<void(const Failure&)> onReject) = 0;
  // The token of the signed-in player that the game's server checks with the platform.
  virtual void RequestAuthToken(Callback<void(const std::string&)> onResolve,
                                Callback<void(const Failure&)> onReject) = 0;
  virtual void Logout() = 0;
};

// What the game tells the platform's game services, and the screens they show of it.
class ISocialPlatformSdk {
 public:
  virtual ~ISocialPlatformSdk() = default;

  virtual void UnlockAchievement(const Achievement& achievement) = 0;
  virtual void AddScoreToLeaderboard(int score, const std::string& leaderboardId) = 0;
  virtual void ShowAchievementsUI() = 0;
  virtual void ShowLeaderboardUI() = 0;
};

// The platform's game services: the phone's own sign-in, under which the player's backend account and cloud
// savegame follow them from device to device. All three are bound on the project level.
class ISocialAuthenticationService {
 public:
  virtual ~ISocialAuthenticationService() = default;

  // Whether the player is signed in now; a player who agreed to the sign-in before is signed in silently.
  virtual Promise<bool> IsAuthenticated() = 0;
  // What the backend knows the signed-in player by; rejected while nobody is signed in.
  virtual Promise<std::string> GetAuthenticationToken() = 0;
  // Signs in on the player's request; true once signed in.
  virtual Promise<bool> AuthenticateWithPermission() = 0;
  virtual void Logout() = 0;
};

class ISocialAuthenticationModel {
 public:
  virtual ~ISocialAuthenticationModel() = default;

  // True while the player is signed in.
  virtual ReadOnlyProperty<bool> ConnectedToPlatform() const = 0;
};

// What the settings and the support are told of the player: "Connected" or "Disconnected", the build's, savegame's
// and backend's ids on one line, and that line's colour, which a player test may change.
class IPlayerCommunityInfoService {
 public:
  virtual ~IPlayerCommunityInfoService() = default;

  virtual ReadOnlyProperty<std::string> ConnectedText() const = 0;
  virtual ReadOnlyProperty<std::string> PlayerInfoText() const = 0;
  virtual ReactiveProperty<Color> TextColor() const = 0;
};

class ISocialPlatformService {
 public:
  virtual ~ISocialPlatformService() = default;

  // True while a sign-in runs.
  virtual ReadOnlyProperty<bool> LoginProcessOngoing() const = 0;
  // Signs in when signed out, and out when signed in.
  virtual void ChangeSocialPlatformState() = 0;

  // Each of these acts only while the player is signed in.
  virtual void UnlockAchievement(const Achievement& achievement) = 0;
  virtual void AddScoreToLeaderboard(int score) = 0;
  virtual void ShowAchievementUi() = 0;
  virtual void ShowLeaderboardUi() = 0;
};

}  // namespace lw
