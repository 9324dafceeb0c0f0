#pragma once

#include <memory>

#include <vector>

#include "engine/container/inject.h"
#include "features/social/ui/social_views.h"
#include "framework/lifetime/base_classes.h"
#include "framework/panels/panel_controller.h"
#include "framework/views/view_factory.h"
#include "shop/offers/offers_interfaces.h"

// Inviting friends: the channel panel that every invitation goes through, and the referral rewards.
namespace lw {

struct ContinentConfig;

class FriendReferralCollectionModel;
class FriendReferralRewardImporter;
class FriendReferralRewardsModel;
class IConnectionProvider;
class IConsumableItemModelPool;
class IConsumableSpriteService;
class InviteChannelService;
class InviteMoments;
class SocialSharingService;
struct InviteChannel;

// Every invite button shares the same invitation; offline, a banner says why nothing happens. The channel panel opens
// whenever a share waits for a channel, and closing it cancels the share.
class InviteFriendsPanelController final : public LegacyLazyPanelController<InviteFriendsPanelView> {
 public:
  LW_INJECT(InviteFriendsPanelController(ViewMaker<InviteFriendsPanelView> createView, InviteChannelService& channels,
                                         SocialSharingService& sharing, const IConnectionProvider& connection,
                                         IViewFactory<InviteFriendPlatformView>& buttons));

 private:
  void InitializeView() override;
  void OnViewReleased() override { buttons_.clear(); }
  void OnPanelClosed() override;
  void ShowNoConnection();
  void Pick(const InviteChannel& channel);

  InviteChannelService& channels_;
  SocialSharingService& sharing_;
  const IConnectionProvider& connection_;
  IViewFactory<InviteFriendPlatformView>& buttonFactory_;
  std::vector<InviteFriendPlatformView*> buttons_;
  bool picked_ = false;
};

// A row per tier of the table, and the invitation.
// What the rankings compare; the continents that the game does not offer have no row.
class LeaderBoardInfoPanelController final : public LegacyLazyPanelController<LeaderboardInfoPanelView> {
 public:
  LW_INJECT(LeaderBoardInfoPanelController(ViewMaker<LeaderboardInfoPanelView> createView,
                                           const ContinentConfig& continents));

 private:
  void InitializeView() override;

  const ContinentConfig& continents_;
};

class FriendReferralRewardsPanelController final : public LegacyLazyPanelController<FriendReferralRewardsPanelView> {
 public:
  LW_INJECT(FriendReferralRewardsPanelController(
      ViewMaker<FriendReferralRewardsPanelView> createView, FriendReferralCollectionModel& collection,
      FriendReferralRewardsModel& rewards, const FriendReferralRewardImporter& tiers,
      const IConsumableItemModelPool& items, const IConsumableSpriteService& sprites,
      IViewFactory<FriendReferralRewardItemView>& rows));

 private:
  void InitializeView() override;
  void OnViewReleased() override { rows_.clear(); }
  void Fill();
  void FillRow(FriendReferralRewardItemView& row, int tierId);

  FriendReferralCollectionModel& collection_;
  FriendReferralRewardsModel& rewards_;
  const FriendReferralRewardImporter& tiers_;
  const IConsumableItemModelPool& items_;
  const IConsumableSpriteService& sprites_;
  IViewFactory<FriendReferralRewardItemView>& rowFactory_;
  std::vector<FriendReferralRewardItemView*> rows_;
};

}  // namespace lw

namespace lw {

class HudBubble;
class ITutorialModel;

// The HUD's bubble of referral rewards: it shows while a tier waits to be collected, and when a later start reminds a
// player who has invited before of the friends; it leads to the rewards through the hub's friends.
class FriendReferralRewardsBubbleController final : public AbstractController {
 public:
  LW_INJECT(FriendReferralRewardsBubbleController(HudBubble& bubble, FriendReferralCollectionModel& collection,
                                                  const ITutorialModel& tutorials, const InviteMoments& moments));

 private:
  std::unique_ptr<ITriggerStrategy> gameStart_;
};

}  // namespace lw
