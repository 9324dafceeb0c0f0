/*
 * Shows one stat in a row and keeps it current. The view takes its fixed look from the entry when
 * it is constructed; the controller gets that view through Show and then feeds it the stat's
 * value, the effect of the selected upgrade and the manager's boost. These subscriptions share
 * bindings_, which is cleared before each new stat, so a row never follows two at once.
 */
#include "mine/production/info_panel/upgrade_stats.h"

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "localization/script_localization.h"
#include "mine/production/info_panel/info_panel_config.h"
#include "mine/production/upgrade/upgradeable_model.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

UpgradeStatsView::UpgradeStatsView(const DisplayedStatEntry& entry, std::string_view background)
    : numbers_(Child("Numbers")),
      current_(Child<Label>("Current")),
      increase_(Child<Label>("Increase")),
      infinitySymbol_(Child("Infinity")),
      showPerSecond_(entry.ShowPerSecond),
      showCashInlineSprite_(entry.ShowCashInlineSprite) {
  GetNode().SetName(entry.Stat);
  Child<Image>("").SetSprite(background);
  Child<Image>("Icon").SetSprite(entry.Icon);
  Child<Label>("Name").SetTerm(entry.LocaKey);
}

void UpgradeStatsView::SetIncreasing(double current, double afterUpgrade) {
  std::string value =
      showCashInlineSprite_ ? NumberFormatter::MoneyMinifyFormat(current) : NumberFormatter::MinifyFormat(current);
  if (showPerSecond_) value += "/" + ScriptLocalization::Second();
  current_.SetText(std::move(value));
  // A longer shaft can lower the total a little.
  const double change = afterUpgrade - current;
  // The sign is written by hand and the formatter gets the magnitude: 100 to 95 shows a minus and
  // 5, 100 to 120 a plus and 20. No change counts as a plus.
  increase_.SetText(change < 0 ? "-" + NumberFormatter::MinifyFormat(-change)
                               : "+" + NumberFormatter::MinifyFormat(change));
}

void UpgradeStatsView::SetHasBonusValue(bool boosted) {
  current_.SetColor(Data().Colour(boosted ? "effect-color" : "default-color"));
}

void UpgradeStatsView::SetHasInfinityBoost(bool boosted) {
  // The hidden numbers are still updated, so they are right as soon as the boost ends.
  numbers_.SetActive(!boosted);
  infinitySymbol_.SetActive(boosted);
}

void UpgradeStatsView::SetIsMaxLevel(bool isMaxLevel) {
  increase_.GetNode().SetActive(!isMaxLevel);
}

UpgradeStatsView& UpgradeStatsController::View() const {
  // A stat is set on an open panel, whose rows all have their views.
  return *view_;
}

void UpgradeStatsController::SetToStat(const IStatValue& stat, const AbstractUpgradeableModel& upgrade) {
  // Has to come first: it clears bindings_, and would otherwise remove the boost subscription made
  // below.
  BindValues(stat, upgrade);
  stat.IsBoostedByManager().Subscribe(bindings_, [this](bool boosted) { View().SetHasBonusValue(boosted); });
}

// Drives only the infinity symbol, as SetToStat drives only the colour. A row that switched
// between the two would keep what the other had last set.
void UpgradeStatsController::SetToInfiniteStat(const IStatValue& stat, const AbstractUpgradeableModel& upgrade) {
  BindValues(stat, upgrade);
  stat.IsBoostedByManager().Subscribe(bindings_, [this](bool boosted) { View().SetHasInfinityBoost(boosted); });
}

void UpgradeStatsController::BindValues(const IStatValue& stat, const AbstractUpgradeableModel& upgrade) {
  DisposeStat();
  const ReadOnlyProperty<int> targetLevel = upgrade.LevelAfterSelectedUpgrade();
  // Runs when the stat changes and when another amount or level moves the target. The merged
  // signal carries no value, so both are read afresh. The stat is captured by reference and must
  // live until the bindings are cleared.
  MergeAsUnit(stat.CurrentValue(), targetLevel).Subscribe(bindings_, [this, &stat, targetLevel] {
    View().SetIncreasing(stat.CurrentValue().Value(), stat.ValueAtLevel(targetLevel.Value()));
  });
  upgrade.IsMaxLvlRxReadonly().Subscribe(bindings_, [this](bool isMaxLevel) { View().SetIsMaxLevel(isMaxLevel); });
}

}  // namespace lw
