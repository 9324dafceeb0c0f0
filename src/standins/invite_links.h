#pragma once

#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "features/social/referrals.h"
#include "features/social/sharing.h"

namespace lw {

class ILogger;

// How the invite-link stand-in behaves: the preference "StandIn.Share". Fail refuses every share, NoChannels offers
// no channel.
LW_ENUM(StandInShareMode, Working, Fail, NoChannels);

// The platform's invite links as they run on this machine. The channels are "native", which takes a picture, and
// "link". A share settles a frame later and appends its channel, text, custom data and picture (a PNG beside it, in
// "shares/") as one line of shares.jsonl in the data folder; one that cannot be noted there fails. A link is
// "lodeworks://invite?" and its custom data as a query. A new game whose preferences hold "StandIn.InstallLink" takes
// that link's data as the data of its first install, once.
class StandInInviteLinks final : public Implements<IInviteLinkService, IReferralDataSource> {
 public:
  LW_INJECT(StandInInviteLinks(ILogger& logger)) : logger_(logger) {}

  std::vector<InviteChannel> SupportedChannels() const override;
  Promise<> Send(IDisposer& owner, const InviteShare& share) override;
  std::string InviteLink(const ShareCustomData& customData) const override;
  Promise<std::optional<ReferralData>> TryToGetReferralData(IDisposer& owner) override;

  // The custom data of a link; none for a link that is not ours.
  static std::optional<ShareCustomData> ParseInviteLink(const std::string& link);
  static StandInShareMode Mode();

 private:
  ILogger& logger_;
};

}  // namespace lw
