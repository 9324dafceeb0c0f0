#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "features/events/rewards/event_rewards_interfaces.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"
#include "ui/widgets/captioned_button.h"
#include "ui/widgets/reward_package_view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class EventRewardCards;
class IEventBadgesConfig;
class IEventBus;
class IEventIslandModel;
class IOfferToasterHost;

// content/views/events/reward_panel.xml: the event's main screen, with a card per tier, Enter Mine and Claim.
class EventMineRewardPanelView final : public PanelView {
 public:
  std::vector<std::type_index> ParentViewTypes() const override;

  CaptionedButton& EnterMineButton = Attach<CaptionedButton>("Buttons/EnterButton");
  CaptionedButton& ClaimRewardsButton = Attach<CaptionedButton>("Buttons/ClaimButton");
  Node& EnterTutorialArrow = Child("Buttons/EnterButton/Arrow");
  Node& CollectTutorialArrow = Child("Buttons/ClaimButton/Arrow");
  Node& RewardLayout = Child("Rewards");
  ScrollView& Scroll = Child<ScrollView>("Scroll");
  Label& DescriptionText = Child<Label>("Description");
  Label& TimeLeftText = Child<Label>("Timers/TimeLeft");
  Label& EliteTimeLeftText = Child<Label>("Timers/EliteTimeLeft");
  Image& EventMineIcon = Child<Image>("Head/MineIcon");
  Image& BadgeImage = Child<Image>("Head/Badge");
  Image& BadgeIconImage = Child<Image>("Head/Badge/Icon");

  // Shows the glow and the green background while the rewards can be claimed.
  void SetClaimable(bool claimable);
  void SetButtonsVisible(bool enter, bool claim);
  // The arrows point down at the buttons from room kept free above them while either shows.
  void SetTutorialArrows(bool enter, bool claim);
};

// Shows the current event's tiers and lets the player enter its mine and claim its rewards, by the island's state.
// From inside the event mine it opens without buttons, as an overview.
class EventMineRewardPanelController final : public LegacyLazyPanelController<EventMineRewardPanelView> {
 public:
  LW_INJECT(EventMineRewardPanelController(ViewMaker<EventMineRewardPanelView> createView, IEventIslandModel& island,
                                           EventRewardCards& cards, IEventMineProxyService& proxy,
                                           const IEventBadgesConfig& badges, IOfferToasterHost* toasters,
                                           IEventBus& bus));

  void Open(bool hideButtons);

 private:
  void InitializeView() override;
  void OnPanelClosed() override;
  void HandleState(EventIslandState state);
  void ApplyState(EventIslandState state);
  void HandleUnlocked(EventIslandState state);
  void HandleReward();
  void SetupOpenBannerCommand(bool finished);
  void SetupCollectRewardsAndCloseCommand();
  void RefreshRewards(IEventRewardModelContainer* tiers);
  void UpdateTime();
  void UpdateHeadline();
  std::string EliteBadgeText() const;
  Sprite BadgeSprite() const;
  void ScrollToLastReward();
  void Banner(const std::string& text);

  IEventIslandModel& island_;
  EventRewardCards& cards_;
  IEventMineProxyService& proxy_;
  const IEventBadgesConfig& badges_;
  IOfferToasterHost* toasters_;
  IEventBus& bus_;
  bool hideButtons_ = false;
  IEventRewardModel* eliteTier_ = nullptr;
  std::vector<RewardPackageView*> cardViews_;
  Subject<Unit> refresh_;
  CompositeDisposable& opening_;  // what one opening wires
  CompositeDisposable& buttons_;  // what one state wires
  CompositeDisposable& rewards_;  // the cards
  SerialDisposable& scroll_;
};

}  // namespace lw
