/*
 * Keeps the device logged in with the backend and ties its account to the one of the platform's
 * game services. A connection that comes up starts a login; its result goes to the login updater,
 * and a failure starts a timer that asks again. Once the game is online, logged in and signed in
 * to the platform, the platform's account is compared with the current one, and the device is
 * linked, moved or left alone. Flags keep a second login or link from starting while one runs, so
 * each way out of those chains has to clear its flag. Changes from one id to another are reported
 * to the analytics.
 */
#include "backend/features/account/login_flow.h"

#include <algorithm>
#include <utility>

#include "analytics/analytics_bus.h"
#include "backend/connections/connectivity.h"
#include "backend/features/account/account_events.h"
#include "backend/features/account/platform_games.h"
#include "engine/reactive/timers.h"
#include "framework/events/event_bus.h"
#include "localization/script_localization.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// The connection has written the warning of a bad answer already.
void Warn(ILogger& logger, const char* step, const Failure& failure) {
  logger.Debug("{0} failed: {1}", step, failure.Message());
}

}  // namespace

// The returned promise is settled from the callbacks below, which hold copies of the same facade.
// A failure of any step ends in `fail`, so the caller gets one rejection whichever step it came
// from.
Promise<std::string> BackendAccountFactory::Create(const OptionalId& previousAccount) {
  const PromiseFacade<std::string> created;
  const auto fail = [this, created](const Failure& failure) {
    logger_.Debug("Error when creating Backend Account: {0}", failure.Message());
    created.Reject(failure);
  };
  // Without a previous account there is nothing to unlink and no transfer to report, so the forced
  // login alone decides the result.
  if (!previousAccount) {
    authentication_.ForceLoginWithDevice().Then(
        disposer_, [created](const std::string& id) { created.Resolve(id); }, fail);
    return created;
  }
  // Each step starts in the success callback of the one before: unlink, forced login, report of
  // the transfer. The new id is handed out only after the report has succeeded. The previous id is
  // copied into the callback, because the parameter is a reference that may be gone when the
  // answer arrives.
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
                     BackendIdOfLogin& logins, IConnectionProvider& connection, ILogger& logger, IDisposer& disposer)
    : authentication_(authentication),
      accounts_(accounts),
      updater_(updater),
      logins_(logins),
      connection_(connection),
      logger_(logger),
      disposer_(disposer) {}

void LoginFlow::Start() {
  // A second start would subscribe again, and each return of the connection would then call LogIn
  // twice.
  if (started_) return;
  started_ = true;
  Observable<bool>(connection_.IsConnected()).IfTrue().Subscribe(disposer_, [this] { LogIn(); });
}

void LoginFlow::LogIn() {
  // The flag stays set from here through the creation of an account, and is cleared in LoggedIn
  // and AskAgainLater, the two ways in which a login ends.
  if (loggingIn_) return;
  // A retry still waiting would otherwise start one more login after this one. The length of the
  // pause is kept: if this login fails too, the doubling goes on from where it was.
  retry_.Dispose();
  loggingIn_ = true;
  // Three outcomes: an id is taken as it is, an answer without an id means that the device has no
  // account and one is created, and a failure waits for the next try. A creation that fails waits
  // in the same way.
  authentication_.TryToLoginWithDevice().Then(
      disposer_,
      [this](const OptionalId& id) {
        if (id) return LoggedIn(id);
        accounts_.Create().Then(
            disposer_,
            [this](const std::string& created) {
              // Noted before LoggedIn sets the id, so that code reacting to the id can read
              // already that this run made the account. ServerStateMigration asks for exactly that
              // when the id changes.
              logins_.NoteMadeForTheDevice(created);
              LoggedIn(created);
            },
            [this] { AskAgainLater(); });
      },
      [this](const Failure& failure) {
        Warn(logger_, "The login with the device", failure);
        AskAgainLater();
      });
}

void LoginFlow::LoggedIn(const OptionalId& id) {
  // Cleared before the id is set, so that a LogIn called in reaction to the id is not dropped.
  loggingIn_ = false;
  // The exchange sets the pause back to 0, so the next failure begins a new run of retries at the
  // first pause. The line is logged only if a failure came before this login.
  if (std::exchange(retryPause_, 0.0) > 0) logger_.Info("The login with the device got through again");
  updater_.SetBackendId(id);
}

// The connection has said why the login failed. The first failure of a run of them says what follows; a login that the
// connection coming back starts meanwhile takes the place of the one waiting.
void LoginFlow::AskAgainLater() {
  loggingIn_ = false;
  // Has to be read before the pause is set below: 0 marks the first failure of a run, and only
  // that one is announced.
  if (retryPause_ == 0) {
    logger_.Info(
        "The login with the device failed; it is asked again in {0} seconds, then after longer pauses of up "
        "to {1} minutes",
        static_cast<int>(FirstRetrySeconds), static_cast<int>(LongestRetrySeconds / 60));
  }
  // The pauses run 5, 10, 20, 40, 80 and 160 seconds; twice 160 would be 320, so the next is cut
  // to 300, and it stays there until a login gets through.
  retryPause_ = retryPause_ == 0 ? FirstRetrySeconds : std::min(2 * retryPause_, LongestRetrySeconds);
  retry_.Dispose();
  retry_ = After(
      disposer_, retryPause_,
      [this] {
        // Without a connection the retry lapses and no new timer is set. The subscription made in
        // Start logs in when the connection is back.
        if (connection_.IsConnected().Value()) LogIn();
      },
      TimeBase::Unscaled);
}

PlatformAccountLink::PlatformAccountLink(IAuthenticationBackend& authentication, LoginFlow& logins,
                                         ILoginUpdater& updater, ILoginService& login,
                                         ISocialAuthenticationModel& signedIn, ISocialAuthenticationService& platform,
                                         IEventBus& bus, ILogger& logger, IDisposer& disposer)
    : authentication_(authentication),
      logins_(logins),
      updater_(updater),
      login_(login),
      signedIn_(signedIn),
      platform_(platform),
      bus_(bus),
      logger_(logger),
      disposer_(disposer) {}

void PlatformAccountLink::Start() {
  if (std::exchange(started_, true)) return;
  // Either condition may come last: a sign-in during a running session starts the link, and so
  // does a login that follows an earlier sign-in.
  CombineLatest(Observable<bool>(login_.IsConnectedAndLoggedIn()), Observable<bool>(signedIn_.ConnectedToPlatform()),
                [](bool online, bool signedIn) { return online && signedIn; })
      .IfTrue()
      .Subscribe(disposer_, [this] { Link(); });
}

void PlatformAccountLink::Link() {
  // The flag covers the whole chain, including MoveTo and Settle, so a second link cannot start
  // while the device is being moved.
  if (linking_) return;
  linking_ = true;
  authentication_.TryToLoginWithPlatform().Then(
      disposer_,
      [this](const OptionalId& platformAccount) {
        // The current id is read when the answer arrives, not when the question was asked. With
        // "A" played and "B" as the platform's account, the device moves to "B"; with "A" in both
        // places, nothing is left to do.
        if (platformAccount && *platformAccount != login_.CurrentBackendId().Value()) return MoveTo(*platformAccount);
        if (platformAccount) {
          linking_ = false;
          return;
        }
        // The platform has no account yet, so it is linked to the one being played. The id stays
        // the same, and the updater is not told.
        authentication_.LinkWithPlatform().Then(
            disposer_, [this] { linking_ = false; },
            [this](const Failure& failure) {
              linking_ = false;
              Warn(logger_, "Linking the platform's account", failure);
            });
      },
      [this](const Failure& failure) {
        linking_ = false;
        Warn(logger_, "The login with the platform's account", failure);
      });
}

// The savegame writes down the account that it goes with before the server is asked to move the device.
void PlatformAccountLink::MoveTo(const std::string& platformAccount) {
  bus_.Publish(DeviceMovingToAccountEvent{platformAccount});
  authentication_.ForceLinkWithDevice().Then(
      disposer_,
      [this, platformAccount] {
        linking_ = false;
        updater_.SetBackendId(platformAccount);
      },
      [this, platformAccount](const Failure& failure) {
        Warn(logger_, "Moving the device to the platform's account", failure);
        authentication_.TryToLoginWithDevice().Then(
            disposer_, [this, platformAccount](const OptionalId& holder) { Settle(platformAccount, holder); },
            [this, platformAccount](const Failure& again) {
              Warn(logger_, "The device's login after a move that failed", again);
              // A login that fails is passed on as no holder, the same as an answer without an id;
              // Settle treats both alike.
              Settle(platformAccount, std::nullopt);
            });
      });
}

// A move whose answer was lost may have run: the device's login tells. Without its answer, the device's login is
// asked again as after a lost connection.
void PlatformAccountLink::Settle(const std::string& platformAccount, const OptionalId& holder) {
  linking_ = false;
  // An empty holder is never equal to a string, so this branch needs a real answer that names the
  // platform's account. It returns before the sign-out below, since the move did take place.
  if (holder == platformAccount) {
    logger_.Info("The device moved to the platform's account although the move's answer said otherwise");
    return updater_.SetBackendId(platformAccount);
  }
  // Take "A" as the account played and "B" as the platform's. No holder leads to a login through
  // LoginFlow, with its retries and its creation of an account; holder "A" changes nothing; holder
  // "C" becomes the current id. In all three cases the player is then signed out and offered the
  // sign-in.
  if (!holder) {
    logins_.LogIn();
  } else if (holder != login_.CurrentBackendId().Value()) {
    updater_.SetBackendId(holder);
  }
  StayAndOfferTheSignIn();
}

// Signed out of the platform's game services, the player can sign in again from the panel or the settings, and the
// move is asked anew.
void PlatformAccountLink::StayAndOfferTheSignIn() {
  logger_.Info("The device stays with its account: the server did not move it to the platform's account");
  platform_.Logout();
  bus_.Publish(OpenConnectToPlatformPanelCommand{
      .Text = ScriptLocalization::Get("PlatformMoveRefused", ScriptLocalization::Get("GamePlatformName"))});
}

void LoginSwitchedTracker::Initialize() {
  // The latest id is watched rather than the current one, because LoginService starts it from the
  // stored id and keeps it through a logout. With "A" stored, a login as "A" sends nothing and a
  // later one as "B" sends "A" to "B". Repeated ids are dropped before the pairing, so a
  // reconnection makes no pair of equal ids.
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
