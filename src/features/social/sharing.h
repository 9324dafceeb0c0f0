#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/picture.h"
#include "engine/container/inject.h"
#include "engine/core/process_wide.h"
#include "engine/reactive/subject.h"
#include "ui/widgets/share_button.h"
#include "utility/promises/promise.h"

// Sharing an invitation: where it was asked for (a placement), the custom data of its link, the channel that the
// player picks, and the hand-over to the platform's invite-link service.
namespace lw {

class ILoginProvider;
class IScreenShotService;

using ShareCustomData = std::vector<std::pair<std::string, std::string>>;

// Where a share comes from; its id is the link's "content".
class ISharePlacement {
 public:
  virtual ~ISharePlacement() = default;
  virtual std::string PlacementId() const = 0;
  // None: the channel's own text.
  virtual std::optional<std::string> ShareText() const = 0;
  // The receiver adds the sharer as a friend.
  virtual bool AddFriends() const = 0;
  virtual bool CountAsReferral() const = 0;
  virtual bool TakeScreenShot() const = 0;
};

// An invite button: the receiver becomes a friend, and a referral.
class AddFriendsPlacement final : public ISharePlacement {
 public:
  std::string PlacementId() const override { return "AddFriends"; }
  std::optional<std::string> ShareText() const override { return std::nullopt; }
  bool AddFriends() const override { return true; }
  bool CountAsReferral() const override { return true; }
  bool TakeScreenShot() const override { return false; }
};

// An achievement's popup: a text of its own, with a picture where the channel takes one.
class AchievementPlacement final : public ISharePlacement {
 public:
  AchievementPlacement(std::string id, std::string text) : id_(std::move(id)), text_(std::move(text)) {}

  std::string PlacementId() const override { return id_; }
  std::optional<std::string> ShareText() const override { return text_; }
  bool AddFriends() const override { return false; }
  bool CountAsReferral() const override { return false; }
  bool TakeScreenShot() const override { return true; }

 private:
  std::string id_;
  std::string text_;
};

// The debug console's test share, with its own text and flags, and a picture where the channel takes one.
class DebugPlacement final : public ISharePlacement {
 public:
  DebugPlacement(std::string text, bool addFriends, bool countAsReferral)
      : text_(std::move(text)), addFriends_(addFriends), countAsReferral_(countAsReferral) {}

  std::string PlacementId() const override { return "Testing"; }
  std::optional<std::string> ShareText() const override { return text_; }
  bool AddFriends() const override { return addFriends_; }
  bool CountAsReferral() const override { return countAsReferral_; }
  bool TakeScreenShot() const override { return true; }

 private:
  std::string text_;
  bool addFriends_;
  bool countAsReferral_;
};

// "content" always; "PlayFabId" always, the sharer's id only when the receiver is to add the sharer; "ReferrerId"
// only for a referral, and only while the sharer's id is known.
class ReferralCustomDataFactory final {
 public:
  LW_INJECT(ReferralCustomDataFactory(const ILoginProvider& login)) : login_(login) {}

  ShareCustomData Create(const ISharePlacement& placement) const;

 private:
  const ILoginProvider& login_;
};

struct InviteChannel {
  std::string ChannelId;
  std::string Name;
  bool SupportsImage = false;
};

// One invitation as the invite-link service takes it.
struct InviteShare {
  std::string ChannelId;
  std::string Text;
  ShareCustomData CustomData;
  // The middle square of the screen, 512 pixels wide; none where the channel or the placement takes none.
  std::optional<Bitmap> Picture;
};

// The platform's invite-link service.
class IInviteLinkService {
 public:
  virtual ~IInviteLinkService() = default;
  // The channels that this device can share through, in its order.
  virtual std::vector<InviteChannel> SupportedChannels() const = 0;
  // Settles once the share has ended, on a later frame; rejected when it failed.
  virtual Promise<> Send(IDisposer& owner, const InviteShare& share) = 0;
  // The link that carries the custom data.
  virtual std::string InviteLink(const ShareCustomData& customData) const = 0;
};

// What every channel may carry. The debug console can let every channel take text and a picture, as the fullest
// platform does, for the run; it then reloads the game so that the invite panel is built anew.
struct InviteChannelSettings {
  static InviteChannelSettings& Get() { return ProcessWide<InviteChannelSettings>(); }

  bool FullChannelSupportCheatActive = false;
};

// The player picks the channel in the invite panel; a new request takes the next pick (project level).
class InviteChannelService final {
 public:
  LW_INJECT(InviteChannelService(IInviteLinkService& links)) : links_(links) {}

  // The device's channels, those that take a picture first, each group in the device's order; with full channel
  // support, each takes a picture.
  std::vector<InviteChannel> SupportedChannels() const;
  // Emits once per channel that a share waits for.
  Observable<Unit> OnChannelRequired() const { return required_; }
  Promise<InviteChannel> AskForInviteChannel();
  void PickChannel(const InviteChannel& channel);
  void CancelChannelPick();

 private:
  IInviteLinkService& links_;
  Subject<Unit> required_;
  std::vector<PromiseFacade<InviteChannel>> waiting_;
};

// Shares a placement: asks for a channel, takes the picture where both want one, builds the link's data and hands it
// over. A failed or cancelled share rejects the promise, and is never reported as unhandled.
// The side of the square picture that a share takes, in pixels; the debug console can change it for the run.
struct ShareScreenShotSettings {
  static ShareScreenShotSettings& Get() { return ProcessWide<ShareScreenShotSettings>(); }

  int DesiredScreenShotSize = 512;
};

class SocialSharingService final {
 public:
  LW_INJECT(SocialSharingService(InviteChannelService& channels, IInviteLinkService& links,
                                 const ReferralCustomDataFactory& customData, IScreenShotService& screenshots,
                                 IDisposer& disposer))
      : channels_(channels), links_(links), customData_(customData), screenshots_(screenshots), disposer_(disposer) {}

  Promise<> ShareLink(std::shared_ptr<const ISharePlacement> placement);
  Promise<> ShareLink(std::shared_ptr<const ISharePlacement> placement, const InviteChannel& channel);

 private:
  InviteChannelService& channels_;
  IInviteLinkService& links_;
  const ReferralCustomDataFactory& customData_;
  IScreenShotService& screenshots_;
  IDisposer& disposer_;
};

// The reward popup's share button: the feedback's placement, through a channel that the player picks.
class FeedbackSharingService final : public Implements<IFeedbackSharing> {
 public:
  LW_INJECT(FeedbackSharingService(SocialSharingService& sharing)) : sharing_(sharing) {}

  Promise<> Share(const FeedbackShare& share) override {
    return sharing_.ShareLink(std::make_shared<AchievementPlacement>(share.PlacementId, share.Text));
  }

 private:
  SocialSharingService& sharing_;
};

}  // namespace lw
