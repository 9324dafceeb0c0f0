/*
 * Builds the texts shown for reward tiers: a line with icon and amount for each item, and one
 * sentence on where a tier stands. Both are worked out from the models at each call and change
 * nothing in them.
 */
#include "features/events/rewards/event_reward_texts.h"

#include <cstdint>

#include "engine/core/errors.h"
#include "features/events/rewards/event_rewards_interfaces.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"

namespace lw {

namespace {

// An amount of 3 gives "3x " before the text; 1 or less leaves the text bare.
std::string Counted(int amount, const std::string& text) {
  return amount > 1 ? Format("{0}x {1}", amount, text) : text;
}

}  // namespace

std::string EventDuration(TimeSpan time) {
  return NumberFormatter::ConvertTimeToString(time, TimeSuffix::d, TimeSuffix::s, 2);
}

std::string EventRewardDescription(const EventReward& reward, int iconSize) {
  const IConsumable& item = *reward.Consumable;
  const std::string icon = ConsumableTexts::GetInlineSprite(item, iconSize);
  switch (item.Type()) {
    // A line says what the tier grants in all, also of an item that it grants more than once.
    case ConsumableType::Boost:
      return Format("{0} {1}", icon, Counted(reward.Amount, ConsumableTexts::GetSimpleDescription(item)));
    case ConsumableType::SuperCash:
      // The amount goes into the text helper instead of standing in front as a factor.
      return Format("{0} {1}", icon, ConsumableTexts::GetShortSuperCashText(item, reward.Amount));
    case ConsumableType::InstantCash:
      return Format("{0} {1} {2}", icon, Counted(reward.Amount, ConsumableTexts::GetSimpleDescription(item)),
                    ScriptLocalization::Get("Instant Cash Item"));
    // The points, counted: a bare "10x" beside the flask reads as a factor.
    case ConsumableType::SkillPoint: {
      const auto points = static_cast<std::int64_t>(ConsumableTexts::GetGenericAmount(item, reward.Amount));
      return Format(
          "{0} {1}", icon,
          points == 1 ? ConsumableTexts::GetDescription(item) : ScriptLocalization::Get("SkillPointsAmount", points));
    }
    case ConsumableType::Chest: return Format("{0} {1}", icon, ScriptLocalization::Get("{0}x", reward.Amount));
    case ConsumableType::MysteryReward:
      return Format(" {0}{1}", icon, Counted(reward.Amount, ConsumableTexts::GetSimpleDescription(item)));
    // A kind without a case throws here, although TryGiveRewardsToPlayer would add it to the
    // stock, so a new kind in the tables needs its line first.
    default: throw ArgumentOutOfRangeError("An event reward of type " + EnumName(item.Type()));
  }
}

// The order of the checks decides the text: collected comes before unlocked, and unlocked before
// the Elite time limit, so a tier already won never reads as out of time. `tiers` may be null,
// which skips the first check.
std::string EventRewardInfoText(const IEventRewardModel& tier, const IEventRewardModelContainer* tiers) {
  if (tiers && tiers->Collected().Value()) return ScriptLocalization::Get("EventMineComplete");
  if (tier.IsRewardUnlocked().Value()) return ScriptLocalization::Get("Rewards can be claimed when Event finished");
  if (tier.Badge() == EventBadgeType::Elite) {
    // TimeRequirementsMet is also true without a limit, so the second test is needed before the
    // limit is dereferenced below.
    if (!tier.TimeRequirementsMet() || !tier.TimeToComplete()) return ScriptLocalization::Get("EliteBadgeTimesUp");
    return Format("{0} {1}", ScriptLocalization::Get("EliteBadgePopUp"),
                  ScriptLocalization::Get("EliteBadgeLessThanTimeAmount", EventDuration(*tier.TimeToComplete())));
  }
  if (tier.IsMaxEventReward()) return ScriptLocalization::Get("Max everything out to unlock Event Reward");
  // The level is named only above 1, as having the shaft at all means level 1: shaft 12 at level
  // 50 reads "12", the word for level, "50"; at level 1 just "12".
  const std::string shaft =
      tier.RequiredShaftLevel() > 1
          ? Format("{0} {1} {2}", tier.RequiredShaft(), ScriptLocalization::Get("Level"), tier.RequiredShaftLevel())
          : std::to_string(tier.RequiredShaft());
  return ScriptLocalization::Get("Reach Shaft to unlock Event Reward", shaft);
}

}  // namespace lw
