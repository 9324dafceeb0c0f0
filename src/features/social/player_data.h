#pragma once

#include <optional>
#include <string>

#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "framework/lifetime/base_classes.h"

// The player's public face: the display name and the avatar location that the server keeps. They come from the
// server's profile at each login; a change is sent to the server and shown once the server has taken it.
namespace lw {

class ILogger;
class IManagerData;
class IPlayerProfileBackend;
class IUserDataBackend;

// What a name may be: at most 25 characters, without the spaces that the server pads it with.
std::string TrimmedDisplayName(const std::string& name);

class PlayerDataService final : public Implements<IInitializable> {
 public:
  static constexpr int K_maxNameLength = 25;

  LW_INJECT(PlayerDataService(IPlayerProfileBackend& profiles, IUserDataBackend& userData, const IManagerData& managers,
                              ILogger& logger, IDisposer& disposer))
      : profiles_(profiles), userData_(userData), managers_(managers), logger_(logger), disposer_(disposer) {}

  void Initialize() override;

  // None until the first profile.
  ReadOnlyProperty<std::optional<std::string>> PlayerName() const { return name_; }
  ReadOnlyProperty<std::optional<std::string>> PlayerImageUrl() const { return imageUrl_; }
  ReadOnlyProperty<bool> BackendUpdateInProgress() const { return updating_; }

  // An unchanged value sends nothing. A failure is logged as a warning and leaves the value as it was.
  Promise<std::string> UpdateName(const std::string& name);
  Promise<std::string> UpdateImageUrl(const std::string& imageUrl);

 private:
  // A profile without a name gets a manager's, drawn at random, and keeps it.
  void TakeProfile(const std::string& name, const std::string& avatarUrl);

  IPlayerProfileBackend& profiles_;
  IUserDataBackend& userData_;
  const IManagerData& managers_;
  ILogger& logger_;
  IDisposer& disposer_;
  ReactiveProperty<std::optional<std::string>> name_;
  ReactiveProperty<std::optional<std::string>> imageUrl_;
  ReactiveProperty<bool> updating_{false};
};

}  // namespace lw
