#include "backend/features/account/login_flow.h"

#include <algorithm>
#include <utility>

#include "analytics/analytics_bus.h"
#include "backend/connections/connectivity.h"
#include "backend/features/account/platform_games.h"
#include "engine/reactive/timers.h"
#include "utility/logging/logger.h"

namespace lw {

Promise<std::string> BackendAccountFactory::Create(const OptionalId& previousAccount) {
  const PromiseFacade<std::string> created;
  const auto fail = [this, created](const Failure& failure) {
    logger_.Debug("Error when creating Backend Account: {0}", failure.Message());
    created.Reject(failure);
  };
  if (!previousAccount) {
    authentication_.ForceLoginWithDevice().Then(
        disposer_, [created](const std::string& id) { created.Resolve(id); }, fail);
    return created;
  }
  authentication_.UnlinkDevice().Then(
      disposer_,
      [this, previous = *previousAccount, created, fail] {
        authentication_.ForceLoginWithDevice().Then(
            disposer_,
            [this, previous, created, fail](const std::string& id) {
              transfers_.TrackAccountTransfer(previous, id)
                  .Then(
                      disposer_, [created, id] { created.Resolve(id); }, fail);
            },
            fail);
      },
      fail);
  return created;
}

LoginFlow::LoginFlow(IAuthenticationBackend& authentication, IBackendAccountFactory& accounts, ILoginUpdater& updater,
                     ILoginService& login, IConnectionProvider& connection, ISocialAuthenticationModel& platform,
                     ILogger& logger, IDisposer& disposer)
    : authentication_(authentication),
      accounts_(accounts),
      updater_(updater),
      login_(login),
      connection_(connection),
      platform_(platform),
      logger_(logger),
      disposer_(disposer) {}

void LoginFlow::Start() {
  if (started_) return;
  started_ = true;
  Observable<bool>(connection_.IsConnected()).IfTrue().Subscribe(disposer_, [this] { LogIn(); });
  CombineLatest(Observable<bool>(login_.IsConnectedAndLoggedIn()), Observable<bool>(platform_.ConnectedToPlatform()),
                [](bool online, bool signedIn) { return online && signedIn; })
      .IfTrue()
      .Subscribe(disposer_, [this] { LinkPlatform(); });
}

void LoginFlow::LogIn() {
  if (loggingIn_) return;
  retry_.Dispose();
  loggingIn_ = true;
  authentication_.TryToLoginWithDevice().Then(
      disposer_,
      [this](const OptionalId& id) {
        if (id) return LoggedIn(id);
        accounts_.Create().Then(
            disposer_, [this](const std::string& created) { LoggedIn(created); }, [this] { AskAgainLater(); });
      },
      [this](const Failure& failure) {
        Warn("The login with the device", failure);
        AskAgainLater();
      });
}

void LoginFlow::LoggedIn(const OptionalId& id) {
  loggingIn_ = false;
  if (std::exchange(retryPause_, 0.0) > 0) logger_.Info("The login with the device got through again");
  updater_.SetBackendId(id);
}

// The connection has said why the login failed. The first failure of a run of them says what follows; a login that the
// connection coming back starts meanwhile takes the place of the one waiting.
void LoginFlow::AskAgainLater() {
  loggingIn_ = false;
  if (retryPause_ == 0) {
    logger_.Info(
        "The login with the device failed; it is asked again in {0} seconds, then after longer pauses of up "
        "to {1} minutes",
        static_cast<int>(FirstRetrySeconds), static_cast<int>(LongestRetrySeconds / 60));
  }
  retryPause_ = retryPause_ == 0 ? FirstRetrySeconds : std::min(2 * retryPause_, LongestRetrySeconds);
  retry_.Dispose();
  retry_ = After(
      disposer_, retryPause_,
      [this] {
        if (connection_.IsConnected().Value()) LogIn();
      },
      TimeBase::Unscaled);
}

void LoginFlow::LinkPlatform() {
  if (linking_) return;
  linking_ = true;
  authentication_.TryToLoginWithPlatform().Then(
      disposer_,
      [this](const OptionalId& platformAccount) {
        if (platformAccount && *platformAccount != login_.CurrentBackendId().Value()) return SwitchTo(*platformAccount);
        if (platformAccount) {
          linking_ = false;
          return;
        }
        authentication_.LinkWithPlatform().Then(
            disposer_, [this] { linking_ = false; },
            [this](const Failure& failure) {
              linking_ = false;
              Warn("Linking the platform's account", failure);
            });
      },
      [this](const Failure& failure) {
        linking_ = false;
        Warn("The login with the platform's account", failure);
      });
}

// The platform's account has progress of its own: the device follows it there, and the cloud save then offers the
// choice between the two savegames.
void LoginFlow::SwitchTo(const std::string& platformAccount) {
  updater_.SetBackendId(platformAccount);
  authentication_.ForceLinkWithDevice().Then(
      disposer_, [this] { linking_ = false; },
      [this](const Failure& failure) {
        linking_ = false;
        Warn("Moving the device to the platform's account", failure);
      });
}

// The connection has written the warning of a bad answer already.
void LoginFlow::Warn(const char* step, const Failure& failure) {
  logger_.Debug("{0} failed: {1}", step, failure.Message());
}

void LoginSwitchedTracker::Initialize() {
  Observable<OptionalId>(login_.LatestBackendId())
      .DistinctUntilChanged()
      .Pairwise()
      .Subscribe(disposer_, [this](const Change<OptionalId>& change) {
        if (change.Previous && change.Current) SendAccountSwitchEvent(*change.Previous, *change.Current);
      });
}

void LoginSwitchedTracker::SendAccountSwitchEvent(const std::string& oldBackendId, const std::string& newBackendId) {
  analytics_.Publish(EventName, Json::Object({{"oldBackendId", oldBackendId}, {"newBackendId", newBackendId}}));
}

}  // namespace lw
