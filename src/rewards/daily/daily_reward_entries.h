#pragma once

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/contexts/view_context.h"
#include "rewards/rewards_interfaces.h"
#include "shop/shop_interfaces.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class DailyRewardPanelInstaller;
class HudBubble;
class IConsumableSpriteService;
class ISuperCashReductionAbTestFeature;
class ITutorialModel;
class IUiClockPool;

// The HUD's bubble: shown while a reward waits, with a dot until it has been followed once. It leads to the shop.
class DailyRewardBubbleController {
 public:
  LW_INJECT(DailyRewardBubbleController(HudBubble& bubble, IDailyRewardModel& model, IDisposer& disposer));
};

// The first tile of the shop's daily deals (content/views/daily_reward/shop_entry.xml): today's item, and once it is
// taken, the time until the next one.
class DailyRewardShopView final : public View {
 public:
  VtlButton& Button = Child<VtlButton>("Button");
  VtlButton& RewardInfoButton = Child<VtlButton>("Info");
  Image& RewardImage = Child<Image>("Button/Picture");
  Node& RegularButtonContent = Child("Button/Regular");
  Node& ClaimedButtonContent = Child("Button/Claimed");
  Node& ClaimedCheckMark = Child("Button/CheckMark");
  Node& ClockParent = Child("Button/Claimed/Clock");
  Label& TimerText = Child<Label>("Button/Claimed/Timer");
  // Where the item tooltip's tail points.
  Node& InfoPanelArrowParent = Child("InfoArrow");
};

// The daily reward's tile, at the head of the shop's daily deals. Each filling of the shop makes one, driven for as
// long as the shop's view lives: a tap opens the calendar, also once today's reward is taken. The info button's tooltip
// stays inside the shop's list.
class DailyRewardShopSectionContent final : public Implements<IShopSectionContent> {
 public:
  LW_INJECT(DailyRewardShopSectionContent(IDailyRewardModel& model, IDailyRewardConsumableProvider& provider,
                                          ISuperCashReductionAbTestFeature& reduction, ITutorialModel& tutorial,
                                          IConsumableSpriteService& sprites, IUiClockPool& clocks,
                                          IViewContextFactory<DailyRewardPanelInstaller>& panels, IEventBus& bus))
      : model_(model),
        provider_(provider),
        reduction_(reduction),
        tutorial_(tutorial),
        sprites_(sprites),
        clocks_(clocks),
        panels_(panels),
        bus_(bus) {}

  lw::ShopCategoryType Category() const override { return ShopCategoryType::DailyDeals; }
  Observable<bool> Fill(Node& section, Node& items, IDisposer& owner) override;

 private:
  // What drives a tile ends with `owner`, so that nothing stays with the level from one filling to the next.
  void Drive(DailyRewardShopView& view, const Node* tooltipBoundary, IDisposer& owner);

  IDailyRewardModel& model_;
  IDailyRewardConsumableProvider& provider_;
  ISuperCashReductionAbTestFeature& reduction_;
  ITutorialModel& tutorial_;
  IConsumableSpriteService& sprites_;
  IUiClockPool& clocks_;
  IViewContextFactory<DailyRewardPanelInstaller>& panels_;
  IEventBus& bus_;
};

}  // namespace lw
