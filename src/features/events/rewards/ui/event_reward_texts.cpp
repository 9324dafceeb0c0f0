/*
 * Composes the localized wording for event rewards from a tier's values at the moment of the call,
 * so a caller has to ask again once the tier or its container changes.
 */
#include "features/events/rewards/ui/event_reward_texts.h"

#include <cstdint>

#include "engine/core/errors.h"
#include "features/events/rewards/event_rewards_interfaces.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"

namespace lw {

std::string EventDuration(TimeSpan time) {
  return NumberFormatter::ConvertTimeToString(time, TimeSuffix::d, TimeSuffix::s, 2);
}

std::string EventRewardDescription(const EventReward& reward, int iconSize) {
  const IConsumable& item = *reward.Consumable;
  return ConsumableTexts::GetRewardLine(item, reward.Amount, ConsumableTexts::GetInlineSprite(item, iconSize));
}

// The first case that holds wins. An unlocked Elite tier therefore reads as claimable even when
// its time has run out, and a null container only skips the completed case.
std::string EventRewardInfoText(const IEventRewardModel& tier, const IEventRewardModelContainer* tiers) {
  if (tiers && tiers->Collected().Value()) return ScriptLocalization::Get("EventMineComplete");
  if (tier.IsRewardUnlocked().Value()) return ScriptLocalization::Get("Rewards can be claimed when Event finished");
  if (tier.Badge() == EventBadgeType::Elite) {
    // The check for a missing time also guards the dereference in the return below.
    if (!tier.TimeRequirementsMet() || !tier.TimeToComplete()) return ScriptLocalization::Get("EliteBadgeTimesUp");
    return Format("{0} {1}", ScriptLocalization::Get("EliteBadgePopUp"),
                  ScriptLocalization::Get("EliteBadgeLessThanTimeAmount", EventDuration(*tier.TimeToComplete())));
  }
  if (tier.IsMaxEventReward()) return ScriptLocalization::Get("Max everything out to unlock Event Reward");
  // The level is named only above 1: shaft 5 at level 1 gives "5", at level 10 "5", the localized
  // word for level, then "10".
  const std::string shaft =
      tier.RequiredShaftLevel() > 1
          ? Format("{0} {1} {2}", tier.RequiredShaft(), ScriptLocalization::Get("Level"), tier.RequiredShaftLevel())
          : std::to_string(tier.RequiredShaft());
  return ScriptLocalization::Get("Reach Shaft to unlock Event Reward", shaft);
}

}  // namespace lw
