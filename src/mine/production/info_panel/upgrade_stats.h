#pragma once

#include "engine/ui/view.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class AbstractUpgradeableModel;
class IStatValue;
class Label;
struct DisplayedStatEntry;

// One row of an info panel: a stat's name and icon, its value, and what the selected upgrade would add.
class UpgradeStatsView final : public View {
 public:
  UpgradeStatsView(const DisplayedStatEntry& entry, std::string_view background);

  void SetIncreasing(double current, double afterUpgrade);
  // A manager's boost colours the value, or replaces the numbers by the infinity symbol.
  void SetHasBonusValue(bool boosted);
  void SetHasInfinityBoost(bool boosted);
  // At the highest level the value has the row's height to itself.
  void SetIsMaxLevel(bool isMaxLevel);

 private:
  Node& numbers_;
  Label& current_;
  Label& increase_;
  Node& infinitySymbol_;
  bool showPerSecond_;
  bool showCashInlineSprite_;
};

// Keeps a row in step with one stat at a time. The row exists before its view, which its panel makes as it first
// opens; a stat is set only on an open panel.
class UpgradeStatsController final : public AbstractController {
 public:
  UpgradeStatsController() = default;

  void Show(UpgradeStatsView& view) { view_ = &view; }
  // Each replaces the stat shown so far. They differ in how a manager's boost shows.
  void SetToStat(const IStatValue& stat, const AbstractUpgradeableModel& upgrade);
  void SetToInfiniteStat(const IStatValue& stat, const AbstractUpgradeableModel& upgrade);
  void DisposeStat() { bindings_.Clear(); }

 private:
  void OnDispose() override { bindings_.Dispose(); }
  void BindValues(const IStatValue& stat, const AbstractUpgradeableModel& upgrade);

  UpgradeStatsView& View() const;

  UpgradeStatsView* view_ = nullptr;
  CompositeDisposable bindings_;
};

}  // namespace lw
