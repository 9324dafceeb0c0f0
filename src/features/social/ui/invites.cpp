/*
 * Carries an invitation from a button press to a chosen channel, and lets the player collect
 * rewards for referred friends. While connected, an InviteFriendsButtonClickedEvent starts a
 * share; when a channel is required the panel opens, and a pick or the closing answers the
 * request. The referral panel builds a row per tier and refills the rows when the collection
 * changes, while the HUD bubble follows the number of collectable rewards and opens that panel
 * through events. A separate panel shows which continents the leaderboard covers.
 */
#include "features/social/ui/invites.h"

#include "backend/connections/connectivity.h"
#include "features/social/referrals.h"
#include "features/social/sharing.h"
#include "features/tutorials/tutorial_events.h"
#include "framework/events/ui_events.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "map/model/map_config.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/hud/hud_view.h"
#include "utility/text/colors.h"

namespace lw {

InviteFriendsPanelController::InviteFriendsPanelController(ViewMaker<InviteFriendsPanelView> createView,
                                                           InviteChannelService& channels,
                                                           SocialSharingService& sharing,
                                                           const IConnectionProvider& connection,
                                                           IViewFactory<InviteFriendPlatformView>& buttons)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released),
      channels_(channels),
      sharing_(sharing),
      connection_(connection),
      buttonFactory_(buttons) {
  Subscribe<InviteFriendsButtonClickedEvent>([this] {
    // The connection is tested at the click, again when a channel is required and once more at the
    // pick, because it can drop between these steps.
    if (!connection_.IsConnected().Value()) return ShowNoConnection();
    sharing_.ShareLink(std::make_shared<AddFriendsPlacement>());
  });
  channels_.OnChannelRequired().Subscribe(Disposer(), [this] {
    if (!connection_.IsConnected().Value()) {
      // The request is waiting for an answer, and no panel opens here whose closing would cancel
      // it.
      channels_.CancelChannelPick();
      return ShowNoConnection();
    }
    // Cleared for each request: left true from an earlier pick, it would keep OnPanelClosed from
    // cancelling this one.
    picked_ = false;
    Panel();
    OpenPanel();
  });
}

void InviteFriendsPanelController::InitializeView() {
  InviteFriendsPanelView& view = Panel();
  for (const InviteChannel& channel : channels_.SupportedChannels()) {
    InviteFriendPlatformView& button = buttonFactory_.Instantiate(view.Options, true);
    button.ChannelName.SetText(ScriptLocalization::Get(channel.Name));
    button.GetNode().SetName(channel.ChannelId);
    button.Button.OnClick().Subscribe(ViewDisposer(), [this, channel] { Pick(channel); });
    buttons_.push_back(&button);
  }
  // buttons_ is emptied when a view is released, so it holds this view's channels alone and the
  // banner appears when there are none.
  view.NoPlatformsAvailableBanner.SetActive(buttons_.empty());
}

void InviteFriendsPanelController::Pick(const InviteChannel& channel) {
  if (!connection_.IsConnected().Value()) return ShowNoConnection();
  // Set before ClosePanel, because OnPanelClosed reads it and would otherwise cancel the share
  // that is about to get its channel. An offline pick returns earlier, without closing the panel,
  // so the request stays open.
  picked_ = true;
  ClosePanel();
  channels_.PickChannel(channel);
}

void InviteFriendsPanelController::OnPanelClosed() {
  LegacyLazyPanelController::OnPanelClosed();
  if (!picked_) channels_.CancelChannelPick();
}

void InviteFriendsPanelController::ShowNoConnection() {
  Publish(OpenTextBannerEvent{.Text = ScriptLocalization::Get("MakeSureYouHaveAnActiveInternetConnection")});
}

LeaderBoardInfoPanelController::LeaderBoardInfoPanelController(ViewMaker<LeaderboardInfoPanelView> createView,
                                                               const ContinentConfig& continents)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released), continents_(continents) {
  Subscribe<OpenLeaderboardInfoPanelCommand>([this] {
    Panel();
    OpenPanel();
  });
}

void LeaderBoardInfoPanelController::InitializeView() {
  // The list is explicit, so a continent left out of it is not passed to ShowContinent.
  for (const ContinentType continent : {ContinentType::Regular, ContinentType::Ice, ContinentType::Fire,
                                        ContinentType::Dawn, ContinentType::Dusk, ContinentType::Ancient}) {
    Panel().ShowContinent(continent, continents_.IsContinentEnabled(continent));
  }
}

FriendReferralRewardsPanelController::FriendReferralRewardsPanelController(
    ViewMaker<FriendReferralRewardsPanelView> createView, FriendReferralCollectionModel& collection,
    FriendReferralRewardsModel& rewards, const FriendReferralRewardImporter& tiers,
    const IConsumableItemModelPool& items, const IConsumableSpriteService& sprites,
    IViewFactory<FriendReferralRewardItemView>& rows)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released),
      collection_(collection),
      rewards_(rewards),
      tiers_(tiers),
      items_(items),
      sprites_(sprites),
      rowFactory_(rows) {
  Subscribe<OpenFriendReferralRewardsCommand>([this] {
    Panel();
    OpenPanel();
  });
}

void FriendReferralRewardsPanelController::InitializeView() {
  FriendReferralRewardsPanelView& view = Panel();
  view.DescriptionText.SetText(
      ScriptLocalization::Get("ReferralRewardsDescription", ToTmpColorTag(VTLColor::Orange), std::string("</color>")));
  view.InviteButton.OnClick().Subscribe(ViewDisposer(), [this] {
    Publish(InviteFriendsButtonClickedEvent{.Origin = FriendInvitationOrigin::SocialHubReferral});
  });
  // Rows are added in the order of Tiers(), and Fill pairs row and tier by that index, so the two
  // orders must stay the same. The collect callback keeps the tier's id by value instead of a
  // reference to the tier.
  for (const FriendReferralTier& tier : tiers_.Tiers()) {
    FriendReferralRewardItemView& row = rowFactory_.Instantiate(view.Rows, true);
    row.CollectButton.OnClick().Subscribe(ViewDisposer(), [this, id = tier.TierId] { rewards_.CollectReward(id); });
    row.LockedButton.OnClick().Subscribe(ViewDisposer(), [this] {
      Publish(OpenTextBannerEvent{.Text = ScriptLocalization::Get("ReferFriendPanelInviteMore")});
    });
    rows_.push_back(&row);
  }
  collection_.Changed().Subscribe(ViewDisposer(), [this] { Fill(); });
  Fill();
}

void FriendReferralRewardsPanelController::Fill() {
  Panel().SuccessfulInvitesText.SetText(
      ScriptLocalization::Get("ReferralRewardsSuccessfulInvites", collection_.ReferredFriends().Value()));
  const std::vector<FriendReferralTier>& tiers = tiers_.Tiers();
  // Bounded by both lengths, so a difference between them cannot read past either end.
  for (std::size_t i = 0; i < rows_.size() && i < tiers.size(); ++i) FillRow(*rows_[i], tiers[i].TierId);
}

// Two flags from the collection drive the row. A collected tier shows the check mark, a
// collectable one the collect button without the overlay, and one that is neither shows the locked
// button with the overlay.
void FriendReferralRewardsPanelController::FillRow(FriendReferralRewardItemView& row, int tierId) {
  const FriendReferralTier& tier = tiers_.Tier(tierId);
  const bool collected = collection_.HasCollected(tierId);
  const bool collectable = collection_.CanCollect(tierId);
  row.RewardIcon.SetSprite(sprites_.GetConsumableSprite(tier.ItemId));
  // A tier of 0 or 1 invites uses the singular text, which takes no number; a tier of 5 passes 5
  // into the other text.
  row.RewardName.SetText(tier.RequiredInvites <= 1
                             ? ScriptLocalization::Get("ReferralRewardsSingleFriend")
                             : ScriptLocalization::Get("ReferralRewardsFriends", tier.RequiredInvites));
  if (collected) {
    row.DescriptionText.SetText(ToTmpColorTag(VTLColor::LightGreen) + ScriptLocalization::Get("Collected") +
                                "</color>");
  } else {
    // The lookup can give null, and the description is then left empty.
    const IConsumableItem* item = items_.GetConsumableItem(tier.ItemId);
    row.DescriptionText.SetText(item ? ConsumableTexts::GetEventSeasonRewardDescription(item->Consumable(), tier.Amount)
                                     : "");
  }
  row.CollectButton.GetNode().SetActive(collectable);
  row.LockedButton.GetNode().SetActive(!collectable && !collected);
  row.DarkOverlay.SetActive(!collectable);
  row.CheckMark.SetActive(collected);
}

}  // namespace lw

namespace lw {

FriendReferralRewardsBubbleController::FriendReferralRewardsBubbleController(HudBubble& bubble,
                                                                             FriendReferralCollectionModel& collection,
                                                                             const ITutorialModel& tutorials,
                                                                             const InviteMoments& moments) {
  // Hidden ahead of the unlock check, so the bubble stays hidden while the feature is locked. The
  // check runs once, in this constructor, and a locked result leaves nothing subscribed.
  bubble.SetVisible(false);
  if (!tutorials.IsFriendsFeatureUnlocked()) return;
  collection.CollectableRewards().Subscribe(Disposer(), [&bubble](int collectable) {
    bubble.SetVisible(collectable > 0);
    bubble.SetNotification(collectable > 0);
  });
  // This strategy is separate from the one that drives the popup, and is kept in a member because
  // its callbacks capture its address.
  gameStart_ = moments.Make(InviteMoment::GameStartInviteIncentive);
  gameStart_->Trigger().Subscribe(Disposer(), [&bubble, &tutorials] {
    // The reminder changes visibility alone and leaves the notification as it is; a later count of
    // 0 from CollectableRewards hides the bubble again.
    if (tutorials.PlayWithFriendsTutorialCompleted().Value()) bubble.SetVisible(true);
  });
  bubble.Button().OnClick().Subscribe(Disposer(), [this, &bubble] {
    // Hidden at the click even if rewards remain; the next positive count from CollectableRewards
    // shows it again. The hub's command goes out before the one for the rewards panel.
    bubble.SetVisible(false);
    Publish(OpenSocialHubCommand{.Tab = SocialHubTabType::PlayWithFriends});
    Publish(OpenFriendReferralRewardsCommand{});
  });
}

}  // namespace lw
