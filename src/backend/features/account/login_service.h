/*
 * Declares the login state that the game reads through properties and changes through SetBackendId
 * alone.
 */
#pragma once

#include "backend/features/account/login.h"
#include "engine/container/inject.h"

namespace lw {

class IConnectionProvider;
class IPlayerPrefs;

// The login state of the running game. Each id that is set is kept as the device's last one.
class LoginService final : public Implements<ILoginProvider, ILoginService, ILoginUpdater> {
 public:
  LW_INJECT(LoginService(IConnectionProvider& connection, IPlayerPrefs& prefs, IDisposer& disposer));

  ReadOnlyProperty<OptionalId> CurrentBackendId() const override { return currentId_; }
  ReadOnlyProperty<OptionalId> LatestBackendId() const override { return latestId_; }
  ReadOnlyProperty<bool> IsLoggedIn() const override { return isLoggedIn_; }
  ReadOnlyProperty<bool> IsConnectedAndLoggedIn() const override { return isConnectedAndLoggedIn_; }

  Promise<> DoOnNextLogin(IDisposer& owner, Callback<Promise<>()> call) override;
  Promise<> DoOnNextLoginWithId(IDisposer& owner, Callback<Promise<>(const std::string&)> call) override;

  void SetBackendId(const OptionalId& id) override;

 private:
  OptionalId StoredId() const;

  // Has to stay above latestId_: members are initialised in the order of their declaration, and
  // latestId_ starts from StoredId, which reads the preferences.
  IPlayerPrefs& prefs_;
  // Empty until the first login of the run and after a logout, whereas latestId_ still holds the
  // stored id then.
  ReactiveProperty<OptionalId> currentId_;
  ReactiveProperty<OptionalId> latestId_;
  ReactiveProperty<bool> isLoggedIn_;
  ReactiveProperty<bool> isConnectedAndLoggedIn_;
};

}  // namespace lw
