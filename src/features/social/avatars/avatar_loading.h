#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/container/inject.h"
#include "features/social/avatars/avatars_interfaces.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class IHttpClient;
class ILogger;
class ILoginProvider;
class PlayerDataService;

// Fetches the picture at an address that other players set, and so takes only what a picture of a face needs: an http
// or https address, a PNG of at most 1 MB and 512 pixels a side, within 10 seconds. Anything else fails, without
// a request for an address of another kind.
class IAvatarLoadingConnection {
 public:
  virtual ~IAvatarLoadingConnection() = default;
  // The sprite that shows the picture.
  virtual Promise<std::string> GetAvatarPicture(IDisposer& owner, const std::string& avatarUrl) = 0;
};

class AvatarLoadingConnection final : public Implements<IAvatarLoadingConnection> {
 public:
  static constexpr std::size_t K_maxBytes = 1024 * 1024;
  static constexpr int K_maxPixels = 512;
  static constexpr double K_timeoutSeconds = 10;

  LW_INJECT(AvatarLoadingConnection(IHttpClient& http)) : http_(http) {}

  Promise<std::string> GetAvatarPicture(IDisposer& owner, const std::string& avatarUrl) override;
  static bool IsFetchedAddress(const std::string& avatarUrl);

 private:
  IHttpClient& http_;
};

// The picture of a location: none for "" (the initials), the catalogue's for its id, or the download of an address.
// Each location is loaded once while it succeeds; a failure is forgotten, so that the next request tries again.
class AvatarLoadingBackend final : public Implements<IAvatarLoadingBackend, ICheatAvatarLoadingBackend> {
 public:
  LW_INJECT(AvatarLoadingBackend(const ISocialHubConfig& config, IAvatarLoadingConnection& connection, ILogger& logger,
                                 IDisposer& disposer))
      : config_(config), connection_(connection), logger_(logger), disposer_(disposer) {}

  Promise<AvatarPicture> RequestAvatarPicture(const std::string& avatarLocation) override;

  bool ForceUserNameInitials() const override { return forceInitials_; }
  void SetForceUserNameInitials(bool force) override { forceInitials_ = force; }

 private:
  Promise<AvatarPicture> Load(const std::string& avatarLocation);

  const ISocialHubConfig& config_;
  IAvatarLoadingConnection& connection_;
  ILogger& logger_;
  IDisposer& disposer_;
  bool forceInitials_ = false;
  std::map<std::string, Promise<AvatarPicture>> avatars_;
};

// The pictures of the player and of the friends, for the whole run. Where the picture cannot be had, the player shows
// the default one and a friend the initials, which tell the friends apart.
class AvatarService final : public Implements<IPlayerAvatarProvider, IFriendAvatarProvider, IInitializable> {
 public:
  LW_INJECT(AvatarService(const ISocialHubConfig& config, IAvatarLoadingBackend& backend, PlayerDataService& player,
                          ILoginProvider& login, IDisposer& disposer))
      : config_(config), backend_(backend), player_(player), login_(login), disposer_(disposer) {}

  void Initialize() override;
  ReadOnlyProperty<std::optional<AvatarPicture>> PlayerAvatar() const override { return playerAvatar_; }
  ReadOnlyProperty<std::optional<AvatarPicture>> GetFriendAvatar(const std::string& id,
                                                                 const std::string& avatarUrl) override;

 private:
  // Starts loading into `picture`, which takes `fallback` when the picture cannot be had.
  void LoadInto(ReactiveProperty<std::optional<AvatarPicture>> picture, const std::string& location,
                const AvatarPicture& fallback, IDisposer& owner);

  const ISocialHubConfig& config_;
  IAvatarLoadingBackend& backend_;
  PlayerDataService& player_;
  ILoginProvider& login_;
  IDisposer& disposer_;
  ReactiveProperty<std::optional<AvatarPicture>> playerAvatar_;
  SerialDisposable playerLoad_;
  struct FriendAvatar {
    std::string Location;
    ReactiveProperty<std::optional<AvatarPicture>> Picture;
  };
  std::map<std::string, FriendAvatar> friendAvatars_;
};

}  // namespace lw
