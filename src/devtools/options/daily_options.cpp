/*
 * Drives the daily features in three ways: deliveries through published events, the reward
 * calendar and its test through registered services, and the chances panel through a table
 * computed here. ShowBoostChances walks the items twice, because a chance is known only once all
 * weights are summed.
 */
#include "devtools/options/daily_options.h"

#include <optional>

#include "engine/clock/clock.h"
#include "items/items_interfaces.h"
#include "player_services/ab_test_features.h"
#include "player_services/ab_tests.h"
#include "rewards/rewards_interfaces.h"
#include "shop/deliveries/deliveries_events.h"

namespace lw {

DebugOptionsDailyFeaturesContainer::DebugOptionsDailyFeaturesContainer()
    : AbstractDebugOptionsContainer("Daily Delivery") {
  AddAction("SkipToLastDay", [] { Publish<SkipDeliveriesToLastDayCheatEvent>(); });
  AddAction("ToggleCanAlwaysCollect", [] { Publish<ToggleDailyDeliveryCheatEvent>(); });
  StartCategory("Daily Rewards");
  AddValue<bool>(
      "DailyRewardDebug", [this] { return dailyRewardDebug_; },
      [this](bool enabled) {
        // The page shows this flag of its own and doesn't read the state back from the service.
        dailyRewardDebug_ = enabled;
        GetRegisteredInstance<ICheatDailyReward>().CheatForceEnableCanClaim(enabled);
      });
  AddValue<int>(
      "DailyRewardPosition", [] { return GetRegisteredInstance<IDailyRewardModel>().CyclePosition().Value(); },
      [](int position) {
        // The rotation is dated two days back along with the chosen position: on the 10th it is
        // set as of the 8th, not as of today.
        GetRegisteredInstance<ICheatDailyReward>().SetRewardRotation(Clock::LocalNow().Date().AddDays(-2), position);
      })
      .Within(1, 30);
  AddValue<bool>(
      "SuperCashReductionAbTestEnabled",
      [] { return GetRegisteredInstance<ISuperCashReductionAbTestFeature>().IsSCReductionFeatureEnabled().Value(); },
      [](bool enabled) {
        auto& tests = GetRegisteredInstance<ICheatAbTestFeatureService>();
        // Returns at once, so that the deactivation below runs only for a switch turned off.
        if (enabled) return tests.ActivateFeature(AbTestFeatureType::SuperCashReduction, "");
        tests.DeactivateFeature(AbTestFeatureType::SuperCashReduction);
      });
  AddAction("ShowBoostChances", &ShowBoostChances);
}

void DebugOptionsDailyFeaturesContainer::ShowBoostChances() {
  OpenRewardChancesPanelCommand command;
  std::vector<std::pair<IConsumable*, double>> boosts;
  double total = 0;
  for (IConsumable* item : GetRegisteredInstance<IConsumableItemModelPool>().GetAllConsumables()) {
    const std::optional<double> factor = item->IncomeFactor();
    // An item without an income factor isn't a boost and stays out of both the table and the
    // total.
    if (!factor) continue;
    // Stronger and longer boosts come more rarely.
    const double weight = 1 / (*factor * static_cast<double>(item->Seconds().value_or(0)));
    // Kept as a raw weight for now. Factor 2 for 60 seconds weighs 1/120 and factor 4 for 60
    // seconds 1/240; if these were all, their chances would be 2/3 and 1/3.
    boosts.emplace_back(item, weight);
    total += weight;
  }
  for (const auto& [item, weight] : boosts) {
    const double factor = item->IncomeFactor().value_or(0);
    // The bands are tested from the top and include their lower bound: 10 is Legendary, 5 Epic, 3
    // Rare, and 2.9 Common.
    const auto rarity = factor >= 10  ? RewardChancesRarityType::Legendary
                        : factor >= 5 ? RewardChancesRarityType::Epic
                        : factor >= 3 ? RewardChancesRarityType::Rare
                                      : RewardChancesRarityType::Common;
    command.Rewards.push_back({item, static_cast<float>(weight / total), rarity});
  }
  Publish(command);
}

}  // namespace lw
