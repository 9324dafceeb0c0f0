#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "features/events/seasons/season_events.h"
#include "features/events/seasons/ui/season_reward_views.h"
#include "framework/contexts/view_context.h"
#include "framework/panels/panel_controller.h"
#include "ui/feedback/particle_targets.h"
#include "ui/feedback/pending_rewards.h"
#include "ui/widgets/vtl_button.h"

// The season's popups besides its overview: the missing-out panel after a free claim without the pass, the reminder
// of the season's last days, and the notice of the points that past events were worth.

namespace lw {

class EventSeasonOverviewPanelInstaller;
class ICustomLifecycle;
class IConsumableItemModelPool;
class IConsumableSpriteService;
class IEventBus;
class IEventSeasonInterstitialModel;
class IEventSeasonModel;
class IEventSeasonPersistence;
class IEventSeasonProxy;
class IEventSeasonRewardsModel;
class IPanelQueueService;
class IPurchaseInteractionTrackingService;
class ISeasonPassOfferDoor;
class IUpdateInfoModel;

// content/views/seasons/missing_out.xml.
class EventSeasonRewardMissingOutPanelView final : public PanelView {
 public:
  EventSeasonRewardShelfView& PremiumRewards = Attach<EventSeasonRewardShelfView>("PremiumRewards");
  Node& RewardsLayout = PremiumRewards.Tiles();
  VtlButton& CollectButton = Child<VtlButton>("CollectButton");
  VtlButton& UpgradeButton = Child<VtlButton>("UpgradeButton");

  void SetClaimedRewardImage(const Sprite& sprite) { claimedReward_.SetSprite(sprite); }
  // Where the reward's particles leave from.
  Node& ClaimedReward() { return claimedReward_.GetNode(); }
  void SetItemDescription(std::string text) { description_.SetText(std::move(text)); }
  // Fits the list to the premium rewards it shows; without any, neither it nor its line shows.
  void ShowPremiumRewards(std::size_t count);
  void ScrollToTop() { PremiumRewards.ScrollToTop(); }

 private:
  Image& claimedReward_ = Child<Image>("ClaimedRewardImage");
  Label& description_ = Child<Label>("ItemDescription");
  Node& body_ = Child("MissingOutBody");
};

// The purchase funnel of the missing-out panel, and its hand-off to the pass's offer.
class IEventSeasonRewardsMissingOutPanelModel {
 public:
  virtual ~IEventSeasonRewardsMissingOutPanelModel() = default;
  virtual void OpenSeasonPassOffer() = 0;
  virtual void OnClaimReward() = 0;
};

class EventSeasonRewardsMissingOutPanelModel final
    : public Implements<IEventSeasonRewardsMissingOutPanelModel, IInitializable> {
 public:
  LW_INJECT(EventSeasonRewardsMissingOutPanelModel(IPurchaseInteractionTrackingService& funnel,
                                                   ISeasonPassOfferDoor& passOffer, IEventBus& bus))
      : funnel_(funnel), passOffer_(passOffer), bus_(bus) {}

  void Initialize() override;
  void OpenSeasonPassOffer() override;
  void OnClaimReward() override;

 private:
  IPurchaseInteractionTrackingService& funnel_;
  ISeasonPassOfferDoor& passOffer_;
  IEventBus& bus_;
};

// The pass's rewards still to be had in a season, as tiles: what the popups hold up to a player without the pass.
class EventSeasonPremiumTiles {
 public:
  LW_INJECT(EventSeasonPremiumTiles(IEventSeasonRewardsModel& rewards, IEventSeasonRewardItemService& items,
                                    IConsumableItemModelPool& pool));

  std::vector<EventSeasonRewardItemView*> Spawn(const IEventSeasonPersistence& season, Node& parent) const;
  // Gives the tiles back, and forgets them.
  void Despawn(std::vector<EventSeasonRewardItemView*>& tiles) const;

 private:
  IEventSeasonRewardsModel& rewards_;
  IEventSeasonRewardItemService& items_;
  IConsumableItemModelPool& pool_;
};

// The missing-out panel's card of the reward just claimed: its picture and description. Super cash has a counter of
// its own: it is paid already, and the counter waits for it until its particles fly there at the claim.
class EventSeasonClaimedRewardCard {
 public:
  LW_INJECT(EventSeasonClaimedRewardCard(EventSeasonRewardMissingOutPanelView& view,
                                         const EventSeasonRewardCollectedDto& reward, IConsumableSpriteService& sprites,
                                         const RewardFlights& flights, PendingRewards& pending));

  void Show();
  void Launch();
  // The counter stops waiting, whether the reward flew or not.
  void Release() { withheld_.Dispose(); }

 private:
  void WithholdFlyingReward();

  EventSeasonRewardMissingOutPanelView& view_;
  EventSeasonRewardCollectedDto reward_;
  IConsumableSpriteService& sprites_;
  const RewardFlights& flights_;
  PendingRewards& pending_;
  std::optional<RewardFlights::Reward> flying_;
  Disposable withheld_;
};

// The free reward just granted, and the pass's rewards already reached: collect (the reward flies to its counter from
// here, with no popup after it) or upgrade (the pass's offer opens). Any other way out counts as collect.
class EventSeasonRewardsMissingOutPanelController final
    : public Implements<PanelController<EventSeasonRewardMissingOutPanelView>, IInitializable> {
 public:
  LW_INJECT(EventSeasonRewardsMissingOutPanelController(
      EventSeasonRewardMissingOutPanelView& view, IEventSeasonRewardsMissingOutPanelModel& model,
      IEventSeasonModel& season, const EventSeasonPremiumTiles& premium, EventSeasonClaimedRewardCard& claimed,
      ISeasonPassOfferDoor& passOffer, IEventBus& bus, IDisposer& disposer));

  void Initialize() override;

 private:
  void OnClaimReward();
  void OpenSeasonPassOfferPanel();
  void OnClosePanel();
  void OnBackButtonPressed() override { Panel().ClosePanelWithAnimation(); }

  EventSeasonRewardMissingOutPanelView& view_;
  IEventSeasonRewardsMissingOutPanelModel& model_;
  IEventSeasonModel& season_;
  const EventSeasonPremiumTiles& premium_;
  EventSeasonClaimedRewardCard& claimed_;
  ISeasonPassOfferDoor& passOffer_;
  IEventBus& bus_;
  IDisposer& disposer_;
  std::vector<EventSeasonRewardItemView*> spawned_;
  bool upgrading_ = false;
};

// Opened with the reward that was granted.
class EventSeasonRewardsMissingOutPanelInstaller final : public UiViewInstaller<EventSeasonRewardMissingOutPanelView> {
 public:
  using Arguments = TypeList<EventSeasonRewardCollectedDto>;

 private:
  void Install(Container& context) override;
};

// content/views/seasons/end_reminder.xml.
class EventSeasonInterstitialPanelView final : public PanelView {
 public:
  EventSeasonRewardShelfView& PremiumRewards = Attach<EventSeasonRewardShelfView>("PremiumRewards");
  Node& AdditionalRewardsParent = PremiumRewards.Tiles();
  VtlButton& CallToActionButton = Child<VtlButton>("CallToActionButton");

  // Without the pass, the rewards it would give; with it, the plain description.
  void SetIsPromotingOffer(bool promoting);
  void SetCallToActionButtonText(std::string text) { buttonText_.SetText(std::move(text)); }
  void ScrollToTop() { PremiumRewards.ScrollToTop(); }
  void SetTimeLeftText(std::string text) { timeLeft_.SetText(std::move(text)); }
  void SetHeaderSprite(const Sprite& sprite) { headerImage_.SetSprite(sprite); }

 private:
  Node& description_ = Child("Description");
  Node& bottomStripe_ = Child("BottomStripe");
  Node& offerPromotion_ = Child("OfferPromotion");
  Label& buttonText_ = Child<Label>("CallToActionButton/ButtonText");
  Label& timeLeft_ = Child<Label>("TimeLeft");
  Image& headerImage_ = Child<Image>("HeaderImage");
};

// The reminder of the season's last days, once per season: it lists the pass's rewards already reached and leads to
// the pass, or with the pass bought, back to the season.
class EventSeasonInterstitialPanelController final
    : public LegacyLazyPanelController<EventSeasonInterstitialPanelView> {
 public:
  LW_INJECT(EventSeasonInterstitialPanelController(ViewMaker<EventSeasonInterstitialPanelView> createView,
                                                   IViewContextFactory<EventSeasonOverviewPanelInstaller>& overview,
                                                   IEventSeasonModel& season,
                                                   IEventSeasonInterstitialModel& interstitials,
                                                   IEventSeasonProxy& proxy, const EventSeasonPremiumTiles& premium,
                                                   ISeasonPassOfferDoor& passOffer, IPanelQueueService& queue));

 private:
  void SchedulePanel();
  void OnOpenPanel();
  void InitializeView() override;
  void OnPanelClosed() override;
  void UpdateEventSeasonVisuals(IEventSeasonPersistence& season);
  void UpdateTimer(std::int64_t secondsLeft);
  void OpenEventSeasonOverview();
  void OpenSeasonPassOfferPanel();
  void DespawnRewards();

  IViewContextFactory<EventSeasonOverviewPanelInstaller>& overview_;
  IEventSeasonModel& season_;
  IEventSeasonInterstitialModel& interstitials_;
  IEventSeasonProxy& proxy_;
  const EventSeasonPremiumTiles& premium_;
  ISeasonPassOfferDoor& passOffer_;
  IPanelQueueService& queue_;
  ICustomLifecycle& lifecycle_;
  std::vector<EventSeasonRewardItemView*> spawned_;
};

// content/views/seasons/update_info.xml.
class UpdateInfoView final : public PanelView {
 public:
  Label& DisplayedText = Child<Label>("DisplayedText");
  VtlButton& ConfirmButton = Child<VtlButton>("ConfirmButton");
};

// At the first opening of the season overview after an update that credited past events, the points they were worth.
class UpdateInfoController final : public LegacyLazyPanelController<UpdateInfoView> {
 public:
  LW_INJECT(UpdateInfoController(ViewMaker<UpdateInfoView> createView, IUpdateInfoModel& model));

 private:
  void InitializeView() override;

  IUpdateInfoModel& model_;
};

}  // namespace lw
