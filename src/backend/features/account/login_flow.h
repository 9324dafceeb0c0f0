#pragma once

#include "backend/features/account/accounts.h"
#include "engine/container/inject.h"
#include "engine/core/disposable.h"

namespace lw {

class IAnalyticsBus;
class IConnectionProvider;
class IEventBus;
class ILogger;
class ISocialAuthenticationModel;
class ISocialAuthenticationService;

// Makes a fresh account for the device. With a previous account, the device leaves that one first, and the move is
// reported; a step that fails fails the whole, with a log line.
class BackendAccountFactory final : public Implements<IBackendAccountFactory> {
 public:
  LW_INJECT(BackendAccountFactory(IAuthenticationBackend& authentication, ILinkTransferTracker& transfers,
                                  ILogger& logger, IDisposer& disposer))
      : authentication_(authentication), transfers_(transfers), logger_(logger), disposer_(disposer) {}

  Promise<std::string> Create(const OptionalId& previousAccount = std::nullopt) override;

 private:
  IAuthenticationBackend& authentication_;
  ILinkTransferTracker& transfers_;
  ILogger& logger_;
  IDisposer& disposer_;
};

// Tells the analytics when this device goes from one backend account to another: each change of the latest id from one
// id to another, also across a restart (the stored "backend.lastId" against the first login). A first login, and a
// logout, are no switch.
class LoginSwitchedTracker final : public Implements<IInitializable> {
 public:
  static constexpr const char* EventName = "BackendAccountSwitch";

  LW_INJECT(LoginSwitchedTracker(ILoginProvider& login, IAnalyticsBus& analytics, IDisposer& disposer))
      : login_(login), analytics_(analytics), disposer_(disposer) {}

  void Initialize() override;
  void SendAccountSwitchEvent(const std::string& oldBackendId, const std::string& newBackendId);

 private:
  ILoginProvider& login_;
  IAnalyticsBus& analytics_;
  IDisposer& disposer_;
};

// Logs the device in once the player has consented, and again whenever the connection comes back: with the account
// that has the device, else a new one. A login that fails (refused, timed out, an answer that does not read) is asked
// again after a pause that doubles from a few seconds to a few minutes, so that a server that answers again is used
// within the run; the calls that wait for a login follow it.
class LoginFlow {
 public:
  static constexpr double FirstRetrySeconds = 5;
  static constexpr double LongestRetrySeconds = 300;

  LW_INJECT(LoginFlow(IAuthenticationBackend& authentication, IBackendAccountFactory& accounts, ILoginUpdater& updater,
                      BackendIdOfLogin& logins, IConnectionProvider& connection, ILogger& logger, IDisposer& disposer));

  // For the start, after the consent.
  void Start();
  // Logs in with the device anew, as after a lost connection: its session becomes the one of the calls.
  void LogIn();

 private:
  void LoggedIn(const OptionalId& id);
  void AskAgainLater();

  IAuthenticationBackend& authentication_;
  IBackendAccountFactory& accounts_;
  ILoginUpdater& updater_;
  BackendIdOfLogin& logins_;
  IConnectionProvider& connection_;
  ILogger& logger_;
  IDisposer& disposer_;
  bool started_ = false;
  bool loggingIn_ = false;
  // The pause before the next login after one that failed; 0 while the last login got through.
  double retryPause_ = 0;
  Disposable retry_;
};

// A sign-in to the platform's game services links the platform to the account logged in, or, when the platform has an
// account already, moves the device there; the cloud save then offers the choice between the two savegames. The login
// to the platform's account opens its session, but the run names that account only once the server has confirmed the
// move. A move that it did not confirm changes no account: the device's own login, whose answer names the account that
// holds the device now, takes the session back, and where that is still the account played, the player reads so and
// is offered the sign-in again.
class PlatformAccountLink {
 public:
  LW_INJECT(PlatformAccountLink(IAuthenticationBackend& authentication, LoginFlow& logins, ILoginUpdater& updater,
                                ILoginService& login, ISocialAuthenticationModel& signedIn,
                                ISocialAuthenticationService& platform, IEventBus& bus, ILogger& logger,
                                IDisposer& disposer));

  // For the start, after the consent.
  void Start();

 private:
  void Link();
  void MoveTo(const std::string& platformAccount);
  void Settle(const std::string& platformAccount, const OptionalId& holder);
  void StayAndOfferTheSignIn();

  IAuthenticationBackend& authentication_;
  LoginFlow& logins_;
  ILoginUpdater& updater_;
  ILoginService& login_;
  ISocialAuthenticationModel& signedIn_;
  ISocialAuthenticationService& platform_;
  IEventBus& bus_;
  ILogger& logger_;
  IDisposer& disposer_;
  bool started_ = false;
  bool linking_ = false;
};

}  // namespace lw
