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

// Drives the tile for as long as the shop's view lives; a tap opens the calendar, also once today's reward is taken.
// The info button's tooltip stays inside the shop's list.
class DailyRewardShopController {
 public:
  LW_INJECT(DailyRewardShopController(DailyRewardShopView& view, const Node* tooltipBoundary, IDailyRewardModel& model,
                                      IDailyRewardConsumableProvider& provider,
                                      ISuperCashReductionAbTestFeature& reduction, ITutorialModel& tutorial,
                                      IConsumableSpriteService& sprites, IUiClockPool& clocks,
                                      IViewContextFactory<DailyRewardPanelInstaller>& panels, IEventBus& bus,
                                      IDisposer& disposer));
};

// The daily reward's tile, at the head of the shop's daily deals.
class DailyRewardShopSectionContent final : public Implements<IShopSectionContent> {
 public:
  LW_INJECT(DailyRewardShopSectionContent(
      Factory<DailyRewardShopController(DailyRewardShopView&, const Node*, IDisposer&)> controllers))
      : controllers_(std::move(controllers)) {}

  lw::ShopCategoryType Category() const override { return ShopCategoryType::DailyDeals; }
  Observable<bool> Fill(Node& section, Node& items, IDisposer& owner) override;

 private:
  Factory<DailyRewardShopController(DailyRewardShopView&, const Node*, IDisposer&)> controllers_;
};

}  // namespace lw
