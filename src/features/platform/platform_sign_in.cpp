/*
 * Signs the player in to the platform's game services and passes achievements, scores and screens
 * on to them. SocialAuthenticationService queues its requests so that one at a time talks to the
 * SDK, and keeps the player's agreement in the preferences. SocialPlatformService asks it before
 * passing anything on and drops the call when the player is signed out. SocialAuthenticationModel
 * repeats the question whenever the answer may have changed and publishes it as a property, from
 * which PlayerCommunityInfoService makes its connection text.
 */
#include "features/platform/platform_sign_in.h"

#include "backend/connections/login.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "framework/platform/build_info.h"
#include "localization/script_localization.h"
#include "player_services/settings/settings_events.h"
#include "savegame/model/cloud_conflict.h"
#include "savegame/model/savegame_provider.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

// The leaderboard's id is set up in each platform's console; the game has the one board.
constexpr const char* LeaderboardId = "";

}  // namespace

SocialAuthenticationService::SocialAuthenticationService(ISocialAuthenticationSdk& sdk, IPlayerPrefs& prefs,
                                                         ILogger& logger, IDisposer& disposer)
    : sdk_(sdk), prefs_(prefs), logger_(logger), disposer_(disposer) {}

bool SocialAuthenticationService::PlatformEnabled() const {
  return !prefs_.CloudSaveDisabled().Value();
}

void SocialAuthenticationService::SetPlatformEnabled(bool enabled) {
  prefs_.SetCloudSaveIsDisabled(!enabled);
}

// A request that runs inside the queue must not schedule another and wait for it, since that one
// would wait for the first to end. The private helpers therefore call each other directly.
template <class T>
Promise<T> SocialAuthenticationService::ScheduleNewRequest(Callback<Promise<T>()> request) {
  // The outer callback holds `request` by reference, which relies on Create running it before this
  // method returns; the inner one copies it because it can run much later.
  const Promise<T> chained = Promise<T>::Create([this, &request](const auto& result) {
    // This hooks onto the old tail, so it must come before latestRequest_ is replaced below;
    // otherwise the request would wait for itself.
    latestRequest_.Finally(disposer_, [this, request, result] {
      request().Then(
          disposer_, [result](const T& value) { result.Resolve(value); },
          [result](const Failure& failure) { result.Reject(failure); });
    });
  });
  // The next request runs however this one ends.
  latestRequest_ = Promise<bool>::Create([this, &chained](const auto& tail) {
    chained.Then(
        disposer_, [tail] { tail.Resolve(true); }, [tail] { tail.Resolve(true); });
  });
  return chained;
}

Promise<bool> SocialAuthenticationService::IsAuthenticated() {
  return ScheduleNewRequest<bool>([this] { return RequestAuthenticationState(false); });
}

// A cancelled sign-in, a timeout and an SDK failure all arrive as false from CanAuthenticateOnce,
// so they take the first handler and withdraw the agreement.
Promise<bool> SocialAuthenticationService::AuthenticateWithPermission() {
  return ScheduleNewRequest<bool>([this] { return RequestAuthenticationState(true); })
      .Then(
          disposer_, [this](bool signedIn) { SetPlatformEnabled(signedIn); },
          [this](const Failure& failure) {
            logger_.Critical("An Error occured when trying to Authenticate: {0}", failure.Message());
          });
}

Promise<std::string> SocialAuthenticationService::GetAuthenticationToken() {
  return ScheduleNewRequest<std::string>([this] { return FetchAuthTokenOnce(); })
      .Then(
          disposer_, [] {},
          [this](const Failure& failure) {
            logger_.Critical("Error when fetching the Auth token. {0}", failure.Message());
          });
}

// Runs at once and not through the queue, so the queued requests can call it themselves.
// Withdrawing the agreement keeps the next IsAuthenticated from starting a new sign-in.
void SocialAuthenticationService::Logout() {
  latestAuthenticationSuccessful_ = false;
  if (sdk_.IsAuthenticated()) sdk_.Logout();
  SetPlatformEnabled(false);
}

Promise<bool> SocialAuthenticationService::RequestAuthenticationState(bool ignorePlatformPreferences) {
  const bool previous = std::exchange(latestAuthenticationSuccessful_, sdk_.IsAuthenticated());
  // Signed out on the platform's side since the last look.
  if (previous && !latestAuthenticationSuccessful_) {
    Logout();
    return Promise<bool>::Resolved(false);
  }
  if (latestAuthenticationSuccessful_) return Promise<bool>::Resolved(true);
  // Only reached when the SDK is signed out: a plain query then ends here unless the player has
  // agreed, while AuthenticateWithPermission passes on to the SDK.
  if (!PlatformEnabled() && !ignorePlatformPreferences) return Promise<bool>::Resolved(false);
  return CanAuthenticateOnce(ignorePlatformPreferences);
}

Promise<bool> SocialAuthenticationService::CanAuthenticateOnce(bool interactive) {
  const Promise<bool> attempt = Promise<bool>::Create([this, interactive](const auto& result) {
    sdk_.Authenticate(
        interactive, [result](bool signedIn) { result.Resolve(signedIn); },
        [result](const Failure& failure) { result.Reject(failure); });
  });
  return Promise<bool>::Create([this, &attempt](const auto& outcome) {
    // Both handlers resolve the outcome and neither rejects it: a failure or 10 seconds of silence
    // counts as signed out. Logout comes before Resolve so that whoever waits finds the agreement
    // already withdrawn.
    attempt.Timeout(disposer_, TimeoutSeconds)
        .Then(
            disposer_,
            [this, outcome](bool signedIn) {
              if (signedIn) {
                latestAuthenticationSuccessful_ = true;
              } else {
                Logout();
              }
              outcome.Resolve(signedIn);
            },
            [this, outcome](const Failure& failure) {
              logger_.Critical("Error when trying to authenticate. logging player out: {0}", failure.Message());
              Logout();
              outcome.Resolve(false);
            });
  });
}

Promise<std::string> SocialAuthenticationService::FetchAuthTokenOnce() {
  return RequestAuthenticationState(false).ThenContinueWith(disposer_, [this](bool signedIn) {
    if (!signedIn) return Promise<std::string>::Rejected(InvalidOperationError("Unable to Authenticate"));
    // The time limit here covers the token alone; with a sign-in before it, which has its own
    // limit, the whole can take up to about 20 seconds.
    return Promise<std::string>::Create([this](const auto& result) {
             sdk_.RequestAuthToken([result](const std::string& token) { result.Resolve(token); },
                                   [result](const Failure& failure) { result.Reject(failure); });
           })
        .Timeout(disposer_, TimeoutSeconds);
  });
}

SocialPlatformService::SocialPlatformService(ISocialAuthenticationService& authentication, ISocialPlatformSdk& sdk,
                                             IDisposer& disposer)
    : authentication_(authentication), sdk_(sdk), disposer_(disposer) {}

// The flag blocks a second press while the first is being handled, so each path has to set it back
// to false. SocialAuthenticationModel also takes that change as the moment to ask again.
void SocialPlatformService::ChangeSocialPlatformState() {
  if (loginProcessOngoing_.Value()) return;
  loginProcessOngoing_.Set(true);
  // This query also clears a sign-in lost on the platform's side, so the
  // AuthenticateWithPermission that follows gets as far as asking the SDK.
  authentication_.IsAuthenticated().Then(
      disposer_,
      [this](bool signedIn) {
        if (signedIn) {
          authentication_.Logout();
          return loginProcessOngoing_.Set(false);
        }
        authentication_.AuthenticateWithPermission().Finally(disposer_, [this] { loginProcessOngoing_.Set(false); });
      },
      [this] { loginProcessOngoing_.Set(false); });
}

// An action is neither kept nor repeated: when the player is signed out or the query fails, it is
// simply dropped.
void SocialPlatformService::IfPlatformConnected(Action action) {
  authentication_.IsAuthenticated().Then(
      disposer_,
      [action](bool signedIn) {
        if (signedIn) action();
      },
      [] {});
}

void SocialPlatformService::UnlockAchievement(const Achievement& achievement) {
  // The achievement is captured by value, since the answer can come after the caller's reference
  // has ended.
  IfPlatformConnected([this, achievement] { sdk_.UnlockAchievement(achievement); });
}

void SocialPlatformService::AddScoreToLeaderboard(int score) {
  IfPlatformConnected([this, score] { sdk_.AddScoreToLeaderboard(score, LeaderboardId); });
}

void SocialPlatformService::ShowAchievementUi() {
  IfPlatformConnected([this] { sdk_.ShowAchievementsUI(); });
}

void SocialPlatformService::ShowLeaderboardUi() {
  IfPlatformConnected([this] { sdk_.ShowLeaderboardUI(); });
}

SocialAuthenticationModel::SocialAuthenticationModel(ISocialAuthenticationService& authentication,
                                                     ISocialPlatformService& platform, IConnectionService& connection,
                                                     IDispatcher& dispatcher, IPlayerPrefs& prefs, IDisposer& disposer)
    : authentication_(authentication), disposer_(disposer) {
  disposer.Add(Disposable([flag = connectedToPlatform_] { flag.Dispose(); }));
  dispatcher.OnApplicationPause().Subscribe(disposer, [this] { DetermineConnectionState(); });
  connection.ConnectionState().Subscribe(disposer, [this] { DetermineConnectionState(); });
  // Logout writes this preference, so a sign-out found during a query can lead to another query.
  // That one finds nothing left to sign out and ends the round.
  prefs.CloudSaveDisabled().Subscribe(disposer, [this] { DetermineConnectionState(); });
  platform.LoginProcessOngoing().SkipLatestValueOnSubscribe().Subscribe(disposer, [this](bool ongoing) {
    if (!ongoing) DetermineConnectionState();
  });
}

// A rejected query leaves the last known state in place.
void SocialAuthenticationModel::DetermineConnectionState() {
  authentication_.IsAuthenticated().Then(
      disposer_, [flag = connectedToPlatform_](bool signedIn) { flag.Set(signedIn); }, [] {});
}

PlayerCommunityInfoService::PlayerCommunityInfoService(const IBuildInfoProvider& build, ISavegameProvider& savegames,
                                                       ILoginProvider& login,
                                                       ISocialAuthenticationModel& authentication, IEventBus& bus,
                                                       IDisposer& disposer) {
  const auto sayConnected = [text = connectedText_](bool connected) {
    text.Set(ScriptLocalization::Get(connected ? "Connected" : "Disconnected"));
  };
  authentication.ConnectedToPlatform().Subscribe(disposer, sayConnected);
  // The word outlives the scene, which a new language builds anew.
  bus.OnEvent<LanguageChangedEvent>().Subscribe(disposer, [sayConnected, &authentication](const LanguageChangedEvent&) {
    sayConnected(authentication.ConnectedToPlatform().Value());
  });
  // IfNotNull holds the line back until a savegame exists, which makes the dereference below
  // valid; a missing backend id is passed on as it is.
  CombineLatest(Observable<std::shared_ptr<Savegame>>(savegames.Savegame()).IfNotNull(),
                Observable<std::optional<std::string>>(login.LatestBackendId()),
                [&build](const std::shared_ptr<Savegame>& savegame, const std::optional<std::string>& backendId) {
                  return "ID: " + ComposeSaveGameIDString(build, IdOf(*savegame), backendId);
                })
      .Subscribe(disposer, [text = playerInfoText_](const std::string& line) { text.Set(line); });
  disposer.Add(Disposable([connected = connectedText_, info = playerInfoText_, color = textColor_] {
    connected.Dispose();
    info.Dispose();
    color.Dispose();
  }));
}

}  // namespace lw
