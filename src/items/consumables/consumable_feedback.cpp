#include "items/consumables/consumable_feedback.h"

#include <utility>

#include "items/consumables/consumable_texts.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "player_services/ab_test_features.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

ConsumableFeedbackStrategy::ConsumableFeedbackStrategy(ConsumableFeedback request,
                                                       const IConsumableSpriteService& sprites,
                                                       const ISuperCashReductionAbTestFeature& reduction,
                                                       const RewardFlights& flights, PendingRewards& pending,
                                                       const GenericFeedbackConfig& config)
    : FlyingRewardFeedbackStrategy(flights, pending, config),
      consumable_(request.Consumable),
      header_(std::move(request.Header)),
      amount_(request.Amount),
      onPopupClosed_(std::move(request.OnPopupClosed)),
      isDailyReward_(request.IsDailyReward),
      sprites_(sprites),
      reduction_(reduction) {
  // Super cash flies to its counter, what one item pays: the amount of the text may count several.
  if (consumable_.Counter() == HudResourceType::SuperCash)
    AddReward(HudResourceType::SuperCash, consumable_.Amount(), 20);
}

FeedbackVto ConsumableFeedbackStrategy::GetFeedbackVto() const {
  return {
      .Header = header_, .Footer = Footer(), .ItemSprite = Sprite::Named(SpriteName()), .ShowNextFeedbackAfterTime = 4};
}

// The popup's callers hand over the super cash that a reward pays in all, not a count of items.
std::string ConsumableFeedbackStrategy::Footer() const {
  if (consumable_.Type() != ConsumableType::SuperCash)
    return ConsumableTexts::GetGenericRewardPopupDescription(consumable_, amount_);
  return ConsumableTexts::GetSuperCashSumText(amount_);
}

void ConsumableFeedbackStrategy::CloseFeedback() {
  FlyingRewardFeedbackStrategy::CloseFeedback();
  if (onPopupClosed_) onPopupClosed_();
}

// The calendar has pictures of its own for its items, and others again while the super cash reduction test is on.
std::string ConsumableFeedbackStrategy::SpriteName() const {
  if (!isDailyReward_) return sprites_.GetConsumableSprite(consumable_.Id());
  return sprites_.GetDailyRewardConsumableSprite(consumable_.Id(), reduction_.IsSCReductionFeatureEnabled().Value());
}

}  // namespace lw
