#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "utility/promises/promise.h"

namespace lw {

class IConnectionService;

// Whether a text has the form of the server's player ids: 1 to 64 ASCII letters, digits, '-' or '_'. An id of any
// other form is no player's, and is neither shown nor stored.
bool IsBackendPlayerId(std::string_view id);

// Who is logged in to the backend. An id is the backend's name for the player's account.
class ILoginProvider {
 public:
  virtual ~ILoginProvider() = default;

  // The id of the current login; none while logged out.
  virtual ReadOnlyProperty<std::optional<std::string>> CurrentBackendId() const = 0;
  // The current id, or else the last one that this device knew (the preference "backend.lastId").
  virtual ReadOnlyProperty<std::optional<std::string>> LatestBackendId() const = 0;
  virtual ReadOnlyProperty<bool> IsLoggedIn() const = 0;
};

// The login flow sets the id; an empty one logs out.
class ILoginUpdater {
 public:
  virtual ~ILoginUpdater() = default;
  virtual void SetBackendId(const std::optional<std::string>& id) = 0;
};

// Holding calls back until the player is logged in. Each waits for one login, never fails by itself, and waits as long
// as it takes.
class ILoginService : public Implements<ILoginProvider> {
 public:
  // Logged in, and the network is up.
  virtual ReadOnlyProperty<bool> IsConnectedAndLoggedIn() const = 0;

  // Subscribes to the call once logged in and online (at once when that holds already).
  template <class T>
  Observable<T> DoOnNextLogin(const Observable<T>& call) const {
    return IsConnectedAndLoggedIn().IfTrue().First().SelectMany([call](bool) { return call; });
  }
  // Makes the call once logged in and online, and settles as its promise does.
  template <class F>
  auto DoOnNextLogin(IDisposer& owner, F call) const -> decltype(call()) {
    using P = decltype(call());
    return FirstToPromise(owner, IsConnectedAndLoggedIn().IfTrue().First())
        .ThenContinueWith(owner, [call = std::move(call)](bool) mutable -> P { return call(); });
  }
  // The same with the first id of a login, whether the network is up or not.
  template <class T>
  Observable<T> DoOnNextLoginWithId(Callback<Observable<T>(const std::string&)> call) const {
    return NextId().SelectMany([call = std::move(call)](const std::string& id) { return call(id); });
  }
  template <class F>
  auto DoOnNextLoginWithId(IDisposer& owner, F call) const -> decltype(call(std::string())) {
    using P = decltype(call(std::string()));
    return FirstToPromise(owner, NextId())
        .ThenContinueWith(owner, [call = std::move(call)](const std::string& id) mutable -> P { return call(id); });
  }

 private:
  Observable<std::string> NextId() const {
    return CurrentBackendId()
        .First([](const std::optional<std::string>& id) { return id.has_value(); })
        .Select([](const std::optional<std::string>& id) { return *id; });
  }
};

// The login state of the running game. The login flow itself (device, platform account, linking) is elsewhere.
class LoginService final : public Implements<ILoginService, ILoginUpdater> {
 public:
  LW_INJECT(LoginService(IConnectionService& connection, IDisposer& disposer));

  ReadOnlyProperty<std::optional<std::string>> CurrentBackendId() const override { return currentId_; }
  ReadOnlyProperty<std::optional<std::string>> LatestBackendId() const override { return latestId_; }
  ReadOnlyProperty<bool> IsLoggedIn() const override { return isLoggedIn_; }
  ReadOnlyProperty<bool> IsConnectedAndLoggedIn() const override { return isConnectedAndLoggedIn_; }

  // Also remembers a present id as the device's last one.
  void SetBackendId(const std::optional<std::string>& id) override;

 private:
  ReactiveProperty<std::optional<std::string>> currentId_;
  ReactiveProperty<std::optional<std::string>> latestId_;
  ReactiveProperty<bool> isLoggedIn_{false};
  ReactiveProperty<bool> isConnectedAndLoggedIn_{false};
};

}  // namespace lw
