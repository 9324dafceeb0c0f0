#pragma once

#include <optional>
#include <string>

#include "backend/backend_events.h"
#include "backend/connections/backend_connection.h"
#include "engine/container/inject.h"
#include "utility/promises/promise.h"

// The player's own data on the server: the display name and avatar that the player chose, the device's advertising id
// and social-network id, the server's clock, and the profile. Each backend waits for the next login, and is the only
// class that receives its connection.
namespace lw {

class IEventBus;
class ILoginService;

// Server functions: "updateDisplayName" {DisplayName} and "updateAvatarUrl" {AvatarUrl}, each answered by the text now
// stored.
class IUserDataConnection {
 public:
  virtual ~IUserDataConnection() = default;
  virtual Promise<std::string> UpdateAvatarUrl(IDisposer& owner, const std::string& avatarUrl) = 0;
  virtual Promise<std::string> UpdateDisplayName(IDisposer& owner, const std::string& newName) = 0;
};

class UserDataConnection final : public AbstractBackendConnection, public Implements<IUserDataConnection> {
 public:
  // Names are sent exactly this long: padded with spaces, or cut.
  static constexpr int K_nameLength = 25;

  LW_INJECT(UserDataConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger))
      : AbstractBackendConnection(client, analytics, logger) {}

  Promise<std::string> UpdateAvatarUrl(IDisposer& owner, const std::string& avatarUrl) override;
  Promise<std::string> UpdateDisplayName(IDisposer& owner, const std::string& newName) override;

  // Cut at a character, never inside one.
  static std::string AssureDisplayNameRestrictions(const std::string& name);
};

class IUserDataBackend {
 public:
  virtual ~IUserDataBackend() = default;
  virtual Promise<std::string> UpdateAvatarUrl(IDisposer& owner, const std::string& avatarUrl) = 0;
  virtual Promise<std::string> UpdateDisplayName(IDisposer& owner, const std::string& name) = 0;
};

class UserDataBackend final : public Implements<IUserDataBackend> {
 public:
  LW_INJECT(UserDataBackend(IUserDataConnection& connection, ILoginService& login))
      : connection_(connection), login_(login) {}

  Promise<std::string> UpdateAvatarUrl(IDisposer& owner, const std::string& avatarUrl) override;
  Promise<std::string> UpdateDisplayName(IDisposer& owner, const std::string& name) override;

 private:
  IUserDataConnection& connection_;
  ILoginService& login_;
};

// Server functions: "getServerTime" answered by {Time: ISO 8601}, "setAdId" {AdId} and "setFacebookId" {FacebookId}.
class IToolingConnection {
 public:
  virtual ~IToolingConnection() = default;
  // A time that is no date of the years 1 to 9999 is dropped with a warning.
  virtual Observable<GotServerTimeEvent> GetServerTime() = 0;
  virtual Observable<Unit> SetFacebookId(const std::string& facebookId) = 0;
  virtual Observable<Unit> SetAdId(const std::string& adId) = 0;
};

class ToolingConnection final : public AbstractBackendConnection, public Implements<IToolingConnection> {
 public:
  LW_INJECT(ToolingConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger))
      : AbstractBackendConnection(client, analytics, logger) {}

  Observable<GotServerTimeEvent> GetServerTime() override;
  Observable<Unit> SetFacebookId(const std::string& facebookId) override;
  Observable<Unit> SetAdId(const std::string& adId) override;
};

class IToolingBackend {
 public:
  virtual ~IToolingBackend() = default;
  virtual Observable<GotServerTimeEvent> GetServerTime() = 0;
  virtual Observable<Unit> SetAdId(const std::string& adId) = 0;
  virtual Observable<Unit> SetFacebookId(const std::string& facebookId) = 0;
};

class ToolingBackend final : public Implements<IToolingBackend> {
 public:
  LW_INJECT(ToolingBackend(IToolingConnection& connection, ILoginService& login))
      : connection_(connection), login_(login) {}

  Observable<GotServerTimeEvent> GetServerTime() override;
  Observable<Unit> SetAdId(const std::string& adId) override;
  Observable<Unit> SetFacebookId(const std::string& facebookId) override;

 private:
  IToolingConnection& connection_;
  ILoginService& login_;
};

// The player's profile as the server keeps it. Read apart: a field that does not read, or whose text is past its
// bound, costs only itself.
struct PlayerProfile {
  std::string DisplayName;
  std::string AvatarUrl;
  static constexpr size_t MaxEntriesApart = 0;
  LW_FIELDS(DisplayName, AvatarUrl)
};

// Server function "getPlayerProfile", answered by a PlayerProfile.
class IProfileConnection {
 public:
  virtual ~IProfileConnection() = default;
  virtual Observable<PlayerProfile> GetPlayerProfile() = 0;
};

class PlayerProfileConnection final : public AbstractBackendConnection, public Implements<IProfileConnection> {
 public:
  LW_INJECT(PlayerProfileConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger))
      : AbstractBackendConnection(client, analytics, logger) {}

  Observable<PlayerProfile> GetPlayerProfile() override;
};

// The profile of whoever is logged in, read again at each new login.
class IPlayerProfileBackend {
 public:
  virtual ~IPlayerProfileBackend() = default;
  virtual ReadOnlyProperty<std::optional<PlayerProfile>> Profile() const = 0;
};

// Each profile that arrives is announced with GotAccountInfoEvent.
class PlayerProfileBackend final : public Implements<IPlayerProfileBackend> {
 public:
  // What the profile keeps of the server's: a plain name of a display name's length, and an avatar address no longer
  // than any picture's (a longer one is none), since both are stored among the preferences.
  static constexpr int MaxNameCharacters = 25;
  static constexpr size_t MaxAvatarUrlBytes = 2048;

  LW_INJECT(PlayerProfileBackend(ILoginService& login, IProfileConnection& connection, IEventBus& bus,
                                 IDisposer& disposer));

  ReadOnlyProperty<std::optional<PlayerProfile>> Profile() const override { return profile_; }
  void UpdatePlayerProfile();

 private:
  ILoginService& login_;
  IProfileConnection& connection_;
  IEventBus& bus_;
  SerialDisposable update_;
  ReactiveProperty<std::optional<PlayerProfile>> profile_;
};

// Keeps the last profile on the device ("backend.profile.name", "backend.profile.avatar"), for the start before a
// login.
class PlayerProfileCache final : public Implements<IInitializable> {
 public:
  LW_INJECT(PlayerProfileCache(IPlayerProfileBackend& profiles, ILogger& logger, IDisposer& disposer))
      : profiles_(profiles), logger_(logger), disposer_(disposer) {}

  void Initialize() override;

  // The cached profile; none before the first.
  static std::optional<PlayerProfile> Cached();

 private:
  IPlayerProfileBackend& profiles_;
  ILogger& logger_;
  IDisposer& disposer_;
};

}  // namespace lw
