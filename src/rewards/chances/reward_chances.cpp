/*
 * Works out the order and texts of a reward table and fills its panel. The controller does all its
 * work in its constructor: it picks a display strategy by presentation type, writes the four group
 * headers, then adds one line for each reward in display order. One strategy puts summed chances
 * in the headers, the other puts rarity names there and the chance into each line. Groups are
 * counted from 0 and rarities from 1, and GroupOf converts between them.
 */
#include "rewards/chances/reward_chances.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/core.h>

#include "engine/container/container.h"
#include "engine/core/errors.h"
#include "engine/core/numeric.h"
#include "items/consumables/consumable_texts.h"
#include "localization/script_localization.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/colors.h"
#include "utility/text/text_helpers.h"

namespace lw {
namespace {

// The position is the group index, so the order must match GroupOf.
constexpr std::array<RewardChancesRarityType, 4> Rarities = {
    RewardChancesRarityType::Common, RewardChancesRarityType::Rare, RewardChancesRarityType::Epic,
    RewardChancesRarityType::Legendary};

// Turns rarity values 1 to 4 into indexes 0 to 3, so Legendary, 4, gives 3. The range check
// protects the four-element arrays that are indexed with the result.
int GroupOf(RewardChancesRarityType rarity) {
  const int index = static_cast<int>(rarity) - 1;
  if (index < 0 || index > 3) throw ArgumentOutOfRangeError("rarity");
  return index;
}

bool IsOfType(const RewardChancesPayload& reward, ConsumableType type) {
  return reward.Consumable->Type() == type;
}

std::string Describe(const RewardChancesPayload& reward) {
  const std::string description = reward.Consumable->Description();
  if (IsOfType(reward, ConsumableType::WarehouseDecoration))
    return ScriptLocalization::Get("ImpossibleIslandDecorationReward", description);
  return description;
}

}  // namespace

std::string GetLocalizedRarity(RewardChancesRarityType rarity) {
  switch (rarity) {
    case RewardChancesRarityType::Common: return ScriptLocalization::Get("RarityTypeCommon");
    case RewardChancesRarityType::Rare: return ScriptLocalization::Get("RarityTypeRare");
    case RewardChancesRarityType::Epic: return ScriptLocalization::Get("RarityTypeEpic");
    case RewardChancesRarityType::Legendary: return ScriptLocalization::Get("RarityTypeLegendary");
  }
  // Reached only by a value outside the enumerators, for instance one cast from an integer. With
  // no default case, the compiler can warn when a new rarity is left out.
  throw ArgumentOutOfRangeError("rarity");
}

std::vector<RewardChancesPayload> InDisplayOrder(std::vector<RewardChancesPayload> rewards) {
  const auto key = [](const RewardChancesPayload& reward) {
    // Tuples compare from left to right and false sorts before true, so each flag moves its kind
    // towards the end and outweighs everything after it. An uncollected item at 0.05 comes before
    // one at 0.2, but a boost at 0.01 follows both. The strength is negated to put the larger one
    // first.
    return std::tuple(reward.IsCollected, IsOfType(reward, ConsumableType::InstantCash),
                      IsOfType(reward, ConsumableType::MysteryReward), IsOfType(reward, ConsumableType::Boost),
                      reward.Probability, -ConsumableTexts::GetConsumableStrength(*reward.Consumable));
  };
  // Stability is what keeps rewards with equal keys in the caller's order.
  std::ranges::stable_sort(rewards, [&key](const auto& a, const auto& b) { return key(a) < key(b); });
  return rewards;
}

std::string AccumulatedChanceText(float sum) {
  // The chance is a fraction, so 0.25 is passed on as 25.
  return ScriptLocalization::Get("Chance", NumberFormatter::Percent(static_cast<double>(sum) * 100));
}

std::string IndividualChanceText(float probability) {
  return ScriptLocalization::Get("Chance", NumberFormatter::Percent(static_cast<double>(probability) * 100));
}

std::array<std::string, 4> AccumulatedRewardChanceDisplayStrategy::RarityHeaders(
    const std::vector<RewardChancesPayload>& rewards) const {
  std::array<float, 4> sums{};
  // Collected rewards count as well. Two Common rewards of 0.25 and 0.5 give 0.75 in group 0,
  // while a rarity without rewards stays at 0.
  for (const RewardChancesPayload& reward : rewards) sums[GroupOf(reward.ChancesRarity)] += reward.Probability;
  std::array<std::string, 4> headers;
  for (int group = 0; group < 4; ++group) headers[group] = AccumulatedChanceText(sums[group]);
  return headers;
}

std::string AccumulatedRewardChanceDisplayStrategy::GetRewardDescription(const RewardChancesPayload& reward) const {
  return Describe(reward);
}

std::array<std::string, 4> IndividualRewardChanceDisplayStrategy::RarityHeaders(
    const std::vector<RewardChancesPayload>&) const {
  std::array<std::string, 4> headers;
  for (int group = 0; group < 4; ++group) headers[group] = GetLocalizedRarity(Rarities[group]);
  return headers;
}

std::string IndividualRewardChanceDisplayStrategy::GetRewardDescription(const RewardChancesPayload& reward) const {
  // A collected reward shows the green word in place of its chance, on a second line under the
  // description.
  const std::string chance = reward.IsCollected
                                 ? RichTextStringHelper::Colorize(ScriptLocalization::Get("Collected"), VTLColor::Green)
                                 : IndividualChanceText(reward.Probability);
  return Describe(reward) + "\n" + chance;
}

void RewardChancesLineView::Show(const std::string& sprite, const std::string& description, bool collected) {
  picture_.SetSprite(sprite);
  picture_.SetColor(collected ? VTLColor::InactiveManagerEffectColor : VTLColor::White);
  description_.SetText(description);
}

RewardChancesPanelController::RewardChancesPanelController(RewardChancesPanelView& view,
                                                           const OpenRewardChancesPanelCommand& command,
                                                           IConsumableSpriteService& sprites, IDisposer& disposer) {
  const IRewardChanceDisplayStrategy& strategy = DisplayStrategyFor(command.PresentationType);
  CloseOnBackButton(disposer, view);
  view.Headline()->SetText(ScriptLocalization::Get("Reward Table"));
  // The headers are made from the whole list before any line exists, so their sums do not depend
  // on the display order.
  const std::array<std::string, 4> headers = strategy.RarityHeaders(command.Rewards);
  for (int group = 0; group < 4; ++group) {
    // Each group starts hidden and is shown again by its first line, so a rarity without rewards
    // leaves no empty header.
    view.Group(group).SetActive(false);
    // Group k shows rarity k + 1, and so takes that rarity's colour.
    view.Colour(group).SetColor(view.RarityColour(group + 1));
    view.Chance(group).SetText(headers[group]);
  }
  for (const RewardChancesPayload& reward : InDisplayOrder(command.Rewards)) {
    if (!reward.Consumable) continue;
    const int group = GroupOf(reward.ChancesRarity);
    auto& line = Instantiate<RewardChancesLineView>("reward_chances/line", view.Lines(group));
    // Ties the line to the panel's disposer, so that it goes when the panel does.
    line.GetNode().DestroyWith(disposer);
    line.Show(sprites.GetConsumableSprite(reward.Consumable->Id()), strategy.GetRewardDescription(reward),
              reward.IsCollected);
    view.Group(group).SetActive(true);
  }
  view.InfoBar.SetActive(strategy.ShouldDisplayInfoBar());
}

const IRewardChanceDisplayStrategy& DisplayStrategyFor(RewardChancePresentationType type) {
  // The strategies hold no state, so one shared instance of each is enough, and the returned
  // reference stays valid after the call.
  static const AccumulatedRewardChanceDisplayStrategy accumulated;
  static const IndividualRewardChanceDisplayStrategy individual;
  switch (type) {
    case RewardChancePresentationType::AccumulatedProbabilities: return accumulated;
    case RewardChancePresentationType::IndividualProbabilities: return individual;
  }
  throw ArgumentOutOfRangeError("presentationType");
}

void RewardChancesPanelInstaller::Install(Container& context) {
  // Creating the controller is enough to fill the panel, as it has no further method to call.
  context.Create<RewardChancesPanelController>();
}

}  // namespace lw
