#pragma once

#include <string>
#include <vector>

#include "backend/features/account/platform_games.h"
#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "engine/reactive/subject.h"
#include "standins/standin_file.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

class IDisposer;
class ILogger;
class StandInNetwork;

// How the stand-in platform answers a sign-in that the player asked for: as it should, as if the player cancelled,
// with a failure, or never.
LW_ENUM(StandInPlatformMode, Working, Cancel, Fail, NeverAnswers);

// Which of the platform's own screens the game asked for.
LW_ENUM(StandInPlatformScreen, Achievements, Leaderboard);

// The platform's game services on this machine: one player, whom the preference "EditorPlatformId" names (else
// "local-player"), who signs in a second after asking, while the network is up. The sign-in is kept in the preference
// "EditorPlatformLoggedIn", as a phone keeps it, and what the game reported (the achievements, the best score) in
// standin_platform_games.json in the data folder; a report that cannot be written there is not taken, and the game's
// next report of it tries again. A desktop has no account to sign in to unasked, so only a sign-in
// that the player asked for signs in. Bound on the project level.
class StandInPlatformGames final : public Implements<ISocialAuthenticationSdk, ISocialPlatformSdk> {
 public:
  static constexpr double SignInSeconds = 1;
  static constexpr const char* DefaultPlayerId = "local-player";

  struct Reported {
    std::vector<std::string> AchievementIds;
    // How each reads, in the order in which they were first reported.
    std::vector<std::string> AchievementTexts;
    int BestScore = 0;
  };

  LW_INJECT(StandInPlatformGames(IPlayerPrefs& prefs, StandInNetwork& network, ILogger& logger, IDisposer& disposer));

  bool IsAuthenticated() const override { return prefs_.EditorPlatformLoggedIn.Get(); }
  void Authenticate(bool interactive, Callback<void(bool)> onResolve, Callback<void(const Failure&)> onReject) override;
  void RequestAuthToken(Callback<void(const std::string&)> onResolve, Callback<void(const Failure&)> onReject) override;
  void Logout() override { prefs_.EditorPlatformLoggedIn.Set(false); }

  void UnlockAchievement(const Achievement& achievement) override;
  void AddScoreToLeaderboard(int score, const std::string& leaderboardId) override;
  void ShowAchievementsUI() override { screens_.OnNext(StandInPlatformScreen::Achievements); }
  void ShowLeaderboardUI() override { screens_.OnNext(StandInPlatformScreen::Leaderboard); }

  // What has been reported so far, also in earlier runs.
  const Reported& Reports() const { return reported_; }
  // The screens as the game asks for them; the application shows them.
  Observable<StandInPlatformScreen> ScreenRequests() const { return screens_; }

  // How it answers from now on, also in later runs: the preference "StandIn.GamePlatform".
  StandInPlatformMode Mode() const;
  void SetMode(StandInPlatformMode mode) { mode_.Set(EnumName(mode)); }

 private:
  std::string PlayerId() const;
  void SignIn(const Callback<void(bool)>& onResolve, const Callback<void(const Failure&)>& onReject);
  Reported Read() const;
  // Changes what was reported; nothing changes when it could not be written.
  void Keep(const Callback<void(Reported&)>& change);

  IPlayerPrefs& prefs_;
  StandInNetwork& network_;
  ILogger& logger_;
  IDisposer& disposer_;
  StandInFile file_;
  Reported reported_;
  Subject<StandInPlatformScreen> screens_;
  Preference<std::string> mode_{"StandIn.GamePlatform"};
};

}  // namespace lw
