#pragma once

#include "backend/features/account/accounts.h"
#include "engine/container/inject.h"
#include "engine/core/disposable.h"

namespace lw {

class IAnalyticsBus;
class IConnectionProvider;
class ILogger;
class ISocialAuthenticationModel;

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
// within the run; the calls that wait for a login follow it. A sign-in to the platform's game services links the
// platform to that account, or, when the platform has an account already, moves the device there.
class LoginFlow {
 public:
  static constexpr double FirstRetrySeconds = 5;
  static constexpr double LongestRetrySeconds = 300;

  LW_INJECT(LoginFlow(IAuthenticationBackend& authentication, IBackendAccountFactory& accounts, ILoginUpdater& updater,
                      ILoginService& login, IConnectionProvider& connection, ISocialAuthenticationModel& platform,
                      ILogger& logger, IDisposer& disposer));

  // For the start, after the consent.
  void Start();

 private:
  void LogIn();
  void LoggedIn(const OptionalId& id);
  void AskAgainLater();
  void LinkPlatform();
  void SwitchTo(const std::string& platformAccount);
  void Warn(const char* step, const Failure& failure);

  IAuthenticationBackend& authentication_;
  IBackendAccountFactory& accounts_;
  ILoginUpdater& updater_;
  ILoginService& login_;
  IConnectionProvider& connection_;
  ISocialAuthenticationModel& platform_;
  ILogger& logger_;
  IDisposer& disposer_;
  bool started_ = false;
  bool loggingIn_ = false;
  // The pause before the next login after one that failed; 0 while the last login got through.
  double retryPause_ = 0;
  Disposable retry_;
  bool linking_ = false;
};

}  // namespace lw
