#pragma once

#include <string>

#include "engine/container/inject.h"
#include "ui/feedback/feedback_strategies.h"
#include "ui/feedback/generic_feedback.h"

namespace lw {

class IConsumable;
class IConsumableSpriteService;
class ISuperCashReductionAbTestFeature;

// The popup of an item that was granted or bought: the header, the item's picture and what it brings. Super cash
// flies to its counter when the popup shows it.
class ConsumableFeedbackStrategy final : public FlyingRewardFeedbackStrategy {
 public:
  LW_INJECT(ConsumableFeedbackStrategy(ConsumableFeedback request, const IConsumableSpriteService& sprites,
                                       const ISuperCashReductionAbTestFeature& reduction, const RewardFlights& flights,
                                       PendingRewards& pending, const GenericFeedbackConfig& config));

  FeedbackVto GetFeedbackVto() const override;
  void CloseFeedback() override;

 private:
  std::string SpriteName() const;
  std::string Footer() const;

  IConsumable& consumable_;
  std::string header_;
  int amount_;
  Action onPopupClosed_;
  bool isDailyReward_;
  const IConsumableSpriteService& sprites_;
  const ISuperCashReductionAbTestFeature& reduction_;
};

}  // namespace lw
