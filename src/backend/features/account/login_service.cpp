/*
 * Holds the login state as reactive properties and runs calls that wait for a login. SetBackendId
 * feeds them all, and the connection adds the combined state.
 */
#include "backend/features/account/login_service.h"

#include "backend/connection.h"
#include "engine/core/strings.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

LoginService::LoginService(IConnectionProvider& connection, IPlayerPrefs& prefs, IDisposer& disposer)
    : prefs_(prefs), latestId_(StoredId()) {
  CombineLatest(Observable<bool>(connection.IsConnected()), Observable<bool>(isLoggedIn_),
                [](bool connected, bool loggedIn) { return connected && loggedIn; })
      .Subscribe(disposer, [this](bool both) { isConnectedAndLoggedIn_.Set(both); });
}

Promise<> LoginService::DoOnNextLogin(IDisposer& owner, Callback<Promise<>()> call) {
  const PromiseFacade<> result;
  // The call runs at most once, at the first moment that is both connected and logged in.
  Observable<bool>(isConnectedAndLoggedIn_).IfTrue().First().Subscribe(owner, [&owner, call, result] {
    call().ForwardTo(owner, result);
  });
  return result;
}

Promise<> LoginService::DoOnNextLoginWithId(IDisposer& owner, Callback<Promise<>(const std::string&)> call) {
  const PromiseFacade<> result;
  // Waits for an id alone and does not look at the connection.
  Observable<OptionalId>(currentId_)
      .Where([](const OptionalId& id) { return id.has_value(); })
      .First()
      .Subscribe(owner, [&owner, call, result](const OptionalId& id) { call(*id).ForwardTo(owner, result); });
  return result;
}

void LoginService::SetBackendId(const OptionalId& id) {
  // A blank id counts as a logout; any other is kept untrimmed.
  const OptionalId present = id && !Trim(*id).empty() ? id : std::nullopt;
  if (present) prefs_.LastBackendId.Set(*present);
  // Every login is news, also with the same id, as after a reconnection.
  if (present) {
    currentId_.SetValueAndForceNotify(present);
  } else {
    currentId_.Set(present);
  }
  // After a logout the latest id falls back to the stored one.
  latestId_.Set(present ? present : StoredId());
  // Set after the ids, so that a call waiting in DoOnNextLogin finds the new id in place.
  isLoggedIn_.Set(present.has_value());
}

OptionalId LoginService::StoredId() const {
  const std::string stored = prefs_.LastBackendId.Get();
  return Trim(stored).empty() ? std::nullopt : OptionalId(stored);
}

}  // namespace lw
