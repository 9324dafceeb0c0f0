/*
 * Fills an avatar node and the plate under the name for one player, and keeps the avatar current
 * by subscribing to its picture. The subscriptions are kept per avatar node, and their callbacks
 * hold references to the node, so Forget has to come before the nodes go. The friends' markers
 * take their pictures from the same provider.
 */
#include "features/social/ui/player_faces.h"

#include "engine/scene/node.h"
#include "features/events/seasons/season_interfaces.h"
#include "features/social/avatars/avatars_interfaces.h"
#include "features/social/ui/social_views.h"

namespace lw {

void PlayerFaces::Show(Node& avatar, Node& namePlate, const Face& face) {
  ShowColors(namePlate, face.LastPurchasedEventSeasonPass);
  std::unique_ptr<CompositeDisposable>& owner = shown_[&avatar];
  // Replacing the owner ends the former subscription even when the new face has only initials, so
  // a late picture of the former player cannot overwrite them.
  owner = std::make_unique<CompositeDisposable>();
  if (!face.IsPlayer && face.PlayFabId.empty()) return AvatarFace(avatar).ShowInitials(face.Name);
  const ReadOnlyProperty<std::optional<AvatarPicture>> picture =
      face.IsPlayer ? player_.PlayerAvatar() : friends_.GetFriendAvatar(face.PlayFabId, face.AvatarUrl);
  picture.Subscribe(*owner, [&avatar, name = face.Name](const std::optional<AvatarPicture>& picture) {
    AvatarFace(avatar).Show(picture, name);
  });
}

Observable<Unit> PlayerFaces::ColorsChanged() const {
  return visuals_.EventSeasonChanged();
}

// No season has the id 0, so its colours are those of a player without the current pass: the plate shows only for
// the others.
void PlayerFaces::ShowColors(Node& namePlate, int lastPurchasedEventSeasonPass) const {
  const Color top = visuals_.GetTopColor(lastPurchasedEventSeasonPass);
  const Color bottom = visuals_.GetBottomColor(lastPurchasedEventSeasonPass);
  namePlate.SetActive(top != visuals_.GetTopColor(0) || bottom != visuals_.GetBottomColor(0));
  ShowNameColors(namePlate, top, bottom);
}

ReadOnlyProperty<FriendMarkerPicture> FriendMarkerPictures::PictureOf(const FriendProgress& friendProgress) {
  return friends_.GetFriendAvatar(friendProgress.PlayFabId, friendProgress.AvatarUrl);
}

}  // namespace lw
