/*
 * Sends invitation links through a channel that the player picks. ShareLink without a channel
 * raises a request through InviteChannelService and continues once PickChannel resolves it; a
 * cancelled pick never reaches the sending step. The custom data attached to the link uses the
 * keys that AddReferrerService reads on the receiving side.
 */
#include "features/social/sharing.h"

#include <algorithm>

#include "backend/connections/login.h"
#include "framework/platform/screenshots.h"

namespace lw {

LW_ERROR(ChannelPickCanceledError, Error);

ShareCustomData ReferralCustomDataFactory::Create(const ISharePlacement& placement) const {
  const std::optional<std::string> id = login_.LatestBackendId().Value();
  // "PlayFabId" is present in every link, empty when the placement adds no friends or no backend
  // id is known yet. "ReferrerId" is left out altogether in such cases, so the receiver finds no
  // referrer.
  ShareCustomData data{{"content", placement.PlacementId()},
                       {"PlayFabId", placement.AddFriends() && id ? *id : std::string()}};
  if (placement.CountAsReferral() && id) data.emplace_back("ReferrerId", *id);
  return data;
}

// Works on a local list. The cheat has to act before the partition, which sorts by the flag it
// sets. The partition is stable: A, B, C, D with pictures on B and D become B, D, A, C.
std::vector<InviteChannel> InviteChannelService::SupportedChannels() const {
  std::vector<InviteChannel> channels = links_.SupportedChannels();
  if (InviteChannelSettings::Get().FullChannelSupportCheatActive) {
    for (InviteChannel& channel : channels) channel.SupportsImage = true;
  }
  // A channel that carries the picture is the better invitation, so those come first.
  std::ranges::stable_partition(channels, &InviteChannel::SupportsImage);
  return channels;
}

// The pick is queued before the signal, so a subscriber that answers at once already finds it.
Promise<InviteChannel> InviteChannelService::AskForInviteChannel() {
  PromiseFacade<InviteChannel> pick;
  waiting_.push_back(pick);
  required_.OnNext();
  return pick;
}

// One choice answers every waiting request. The list is emptied before the promises resolve, so a
// callback that asks again joins a new list instead of changing the one being walked.
void InviteChannelService::PickChannel(const InviteChannel& channel) {
  for (const PromiseFacade<InviteChannel>& pick : std::exchange(waiting_, {})) pick.Resolve(channel);
}

void InviteChannelService::CancelChannelPick() {
  for (const PromiseFacade<InviteChannel>& pick : std::exchange(waiting_, {})) {
    pick.Reject(ChannelPickCanceledError("Channel Picking was canceled"));
  }
}

Promise<> SocialSharingService::ShareLink(std::shared_ptr<const ISharePlacement> placement) {
  return channels_.AskForInviteChannel()
      .ThenContinueWith(disposer_,
                        [this, placement](const InviteChannel& channel) { return ShareLink(placement, channel); })
      .Handle(disposer_, [] {});
}

Promise<> SocialSharingService::ShareLink(std::shared_ptr<const ISharePlacement> placement,
                                          const InviteChannel& channel) {
  // Captures the placement and channel by value, because the screenshot may finish after this
  // method has returned.
  const auto send = [this, placement, channel](std::optional<Bitmap> picture) {
    InviteShare share{.ChannelId = channel.ChannelId,
                      .Text = placement->ShareText().value_or(""),
                      .CustomData = customData_.Create(*placement),
                      .Picture = std::move(picture)};
    return links_.Send(disposer_, share);
  };
  if (!channel.SupportsImage || !placement->TakeScreenShot()) return send(std::nullopt).Handle(disposer_, [] {});
  return screenshots_.CaptureMiddleSquare()
      .ThenContinueWith(disposer_,
                        [send](Bitmap picture) {
                          // Keeps the configured side within 16 to 2048: 10 becomes 16 and 4096
                          // becomes 2048. The same side serves both dimensions, as the capture is
                          // square.
                          const int side = std::clamp(ShareScreenShotSettings::Get().DesiredScreenShotSize, 16, 2048);
                          TextureScale::Bilinear(picture, side, side);
                          return send(std::move(picture));
                        })
      .Handle(disposer_, [] {});
}

}  // namespace lw
