#pragma once

#include <optional>

#include <string>
#include <vector>

#include "ads/video_button.h"
#include "domain/collection_types.h"
#include "engine/container/inject.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/contexts/view_context.h"
#include "rewards/rewards_interfaces.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IGenericFeedbackFactory;
class IConsumableItemModelPool;
class IConsumableSpriteService;
class IRewardedVideoService;
class ISuperCashReductionAbTestFeature;
class IUiClockPool;

// One day of the calendar (content/views/daily_reward/day.xml). Its colours are the template's data.
class DailyRewardPreviewView final : public View {
 public:
  VtlButton& Unlock = Child<VtlButton>("Unlock");
  // Where the item tooltip's tail points.
  Node& TooltipArrowRoot = Child("TooltipArrow");

  // The item's picture and amount, the day's number, and whether it is one of the big days. A big day's chest lies on
  // the back of its rarity, and a legendary one says its name.
  void Show(int day, const std::string& sprite, const std::string& amount, bool big,
            std::optional<lw::ChestType> chest = std::nullopt);
  void SetState(DailyRewardPreviewState state);

 private:
  Image& background_ = Child<Image>("Unlock/Background");
  Image& picture_ = Child<Image>("Unlock/Picture");
  Label& amount_ = Child<Label>("Unlock/Amount");
  Label& day_ = Child<Label>("Unlock/Day");
  Image& bigBackground_ = Child<Image>("Unlock/BigBackground");
  Label& rewardDescription_ = Child<Label>("Unlock/RewardDescription");
  Node& highlight_ = Child("Unlock/Highlight");
  Node& collected_ = Child("Unlock/Collected");
  Color plain_;
};

// The calendar (content/views/daily_reward/panel.xml): every day, and today's collect and video buttons, or the time
// until the next day once today's reward is taken.
class DailyRewardView final : public PanelView {
 public:
  Node& Previews = Child("Previews");
  // The item tooltips of the days stay inside it.
  Node& TooltipBoundary = Child("TooltipBoundary");
  Node& CollectButtons = Child("CollectButtons");
  VtlButton& CollectTodaysReward = Child<VtlButton>("CollectButtons/Collect");
  VideoButtonView& VideoButton = Attach<VideoButtonView>("CollectButtons/Video");
  Node& RemainingTime = Child("RemainingTime");
  Button& RemainingTimeButton = Child<Button>("RemainingTime/Hit");
  Label& RemainingTimeText = Child<Label>("RemainingTime/Text");
  Node& ClockParent = Child("RemainingTime/Clock");
};

// Celebrates every claim: one popup, and a second for a doubled one. It belongs to the game level, so that the
// popups outlive the calendar, which a claim closes.
class DailyRewardFeedbackController {
 public:
  LW_INJECT(DailyRewardFeedbackController(IConsumableItemModelPool& items, IGenericFeedbackFactory& popups,
                                          IEventBus& bus, IDisposer& disposer));
};

// Fills the calendar when it opens, and closes it at a claim.
class DailyRewardController {
 public:
  static constexpr double VideoMultiplicationFactor = 2;

  LW_INJECT(DailyRewardController(DailyRewardView& view, IDailyRewardModel& model,
                                  IDailyRewardConsumableProvider& provider, IDailyRewardData& data,
                                  ISuperCashReductionAbTestFeature& reduction, IConsumableSpriteService& sprites,
                                  IUiClockPool& clocks, IRewardedVideoService& videos, IEventBus& bus,
                                  IDisposer& disposer));

 private:
  void AddPreview(int day);

  DailyRewardView& view_;
  IDailyRewardModel& model_;
  IDailyRewardConsumableProvider& provider_;
  IDailyRewardData& data_;
  ISuperCashReductionAbTestFeature& reduction_;
  IConsumableSpriteService& sprites_;
  IDisposer& disposer_;
};

class DailyRewardPanelInstaller final : public UiViewInstaller<DailyRewardView> {
  void Install(Container& context) override;
};

}  // namespace lw
