#pragma once

#include "backend/connections/connectivity.h"
#include "backend/features/account/platform_games.h"
#include "engine/container/inject.h"

namespace lw {

class IBuildInfoProvider;
class IDispatcher;
class IDisposer;
class IEventBus;
class ILoginProvider;
class ISavegameProvider;
class ILogger;
class IPlayerPrefs;

// The sign-in to the platform's game services, one request after another, each call to the platform failing after 10
// seconds without an answer. Whether the player agreed to the sign-in is the switch that also lets the progress go
// to the cloud: a player who signs out, cancels or meets a failure is not signed in again unasked. Bound on the
// project level.
class SocialAuthenticationService final : public Implements<ISocialAuthenticationService> {
 public:
  static constexpr double TimeoutSeconds = 10;

  LW_INJECT(SocialAuthenticationService(ISocialAuthenticationSdk& sdk, IPlayerPrefs& prefs, ILogger& logger,
                                        IDisposer& disposer));

  Promise<bool> IsAuthenticated() override;
  Promise<std::string> GetAuthenticationToken() override;
  Promise<bool> AuthenticateWithPermission() override;
  void Logout() override;

  // The player's agreement to the sign-in, kept in the preferences.
  bool PlatformEnabled() const;
  void SetPlatformEnabled(bool enabled);

 private:
  // Runs `request` once every request asked for before has settled, whichever way.
  template <class T>
  Promise<T> ScheduleNewRequest(Callback<Promise<T>()> request);
  Promise<bool> RequestAuthenticationState(bool ignorePlatformPreferences);
  Promise<bool> CanAuthenticateOnce(bool interactive);
  Promise<std::string> FetchAuthTokenOnce();

  ISocialAuthenticationSdk& sdk_;
  IPlayerPrefs& prefs_;
  ILogger& logger_;
  IDisposer& disposer_;
  bool latestAuthenticationSuccessful_ = false;
  Promise<bool> latestRequest_ = Promise<bool>::Resolved(true);
};

// What the game tells the platform and shows of it, each only while the player is signed in; and the connect button's
// sign-in or sign-out. Bound on the project level.
class SocialPlatformService final : public Implements<ISocialPlatformService> {
 public:
  LW_INJECT(SocialPlatformService(ISocialAuthenticationService& authentication, ISocialPlatformSdk& sdk,
                                  IDisposer& disposer));

  ReadOnlyProperty<bool> LoginProcessOngoing() const override { return loginProcessOngoing_; }
  void ChangeSocialPlatformState() override;

  void UnlockAchievement(const Achievement& achievement) override;
  void AddScoreToLeaderboard(int score) override;
  void ShowAchievementUi() override;
  void ShowLeaderboardUi() override;

 private:
  void IfPlatformConnected(Action action);

  ISocialAuthenticationService& authentication_;
  ISocialPlatformSdk& sdk_;
  IDisposer& disposer_;
  ReactiveProperty<bool> loginProcessOngoing_{false};
};

// Whether the player is signed in, asked again whenever that may have changed: on every return to the game and
// every change of the connection or of the player's agreement, once a sign-in has ended, and whenever the settings
// open. Bound on the project level.
class SocialAuthenticationModel final : public Implements<ISocialAuthenticationModel> {
 public:
  LW_INJECT(SocialAuthenticationModel(ISocialAuthenticationService& authentication, ISocialPlatformService& platform,
                                      IConnectionService& connection, IDispatcher& dispatcher, IPlayerPrefs& prefs,
                                      IDisposer& disposer));

  ReadOnlyProperty<bool> ConnectedToPlatform() const override { return connectedToPlatform_; }
  void DetermineConnectionState();

 private:
  ISocialAuthenticationService& authentication_;
  IDisposer& disposer_;
  ReactiveProperty<bool> connectedToPlatform_{false};
};

// The player's lines for the settings and the support, kept current: the id line once both the savegame and the
// backend's answer are known (before the first login, its last part is empty), and the sign-in in the player's
// language, said anew when the player picks another. Bound on the project level.
class PlayerCommunityInfoService final : public Implements<IPlayerCommunityInfoService> {
 public:
  LW_INJECT(PlayerCommunityInfoService(const IBuildInfoProvider& build, ISavegameProvider& savegames,
                                       ILoginProvider& login, ISocialAuthenticationModel& authentication,
                                       IEventBus& bus, IDisposer& disposer));

  ReadOnlyProperty<std::string> ConnectedText() const override { return connectedText_; }
  ReadOnlyProperty<std::string> PlayerInfoText() const override { return playerInfoText_; }
  ReactiveProperty<Color> TextColor() const override { return textColor_; }

 private:
  ReactiveProperty<std::string> connectedText_;
  ReactiveProperty<std::string> playerInfoText_;
  ReactiveProperty<Color> textColor_{Color{1, 1, 1}};
};

}  // namespace lw
