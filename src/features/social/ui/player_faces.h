#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "engine/reactive/observable.h"
#include "ui/friends/friends_progress.h"

namespace lw {

class IFriendAvatarProvider;
class IPlayerAvatarProvider;
class IPremiumVisualsService;
class Node;

// Who a row or the profile shows: a player's avatar ("social/avatar"), and the plate under the name in the colours of
// the player's last season pass.
class PlayerFaces {
 public:
  LW_INJECT(PlayerFaces(IPlayerAvatarProvider& player, IFriendAvatarProvider& friends, IPremiumVisualsService& visuals))
      : player_(player), friends_(friends), visuals_(visuals) {}

  struct Face {
    std::string PlayFabId;
    std::string AvatarUrl;
    std::string Name;
    int LastPurchasedEventSeasonPass = 0;
    bool IsPlayer = false;
  };

  // A row shows one player at a time: what followed the player before in the same avatar ends.
  void Show(Node& avatar, Node& namePlate, const Face& face);
  void ShowColors(Node& namePlate, int lastPurchasedEventSeasonPass) const;
  // At once, and whenever another season makes other players premium.
  Observable<Unit> ColorsChanged() const;
  // Before the views that it filled go.
  void Forget() { shown_.clear(); }

 private:
  IPlayerAvatarProvider& player_;
  IFriendAvatarProvider& friends_;
  IPremiumVisualsService& visuals_;
  std::map<Node*, std::unique_ptr<CompositeDisposable>> shown_;
};

// The friends' markers on the map and the mainland show the pictures that the friends' rows show.
class FriendMarkerPictures final : public Implements<IFriendMarkerPictures> {
 public:
  LW_INJECT(FriendMarkerPictures(IFriendAvatarProvider& friends)) : friends_(friends) {}

  ReadOnlyProperty<FriendMarkerPicture> PictureOf(const FriendProgress& friendProgress) override;

 private:
  IFriendAvatarProvider& friends_;
};

}  // namespace lw
