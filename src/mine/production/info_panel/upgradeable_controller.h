#pragma once

#include "domain/cash_type.h"
#include "engine/core/disposable.h"

namespace lw {

class AbstractUpgradeableModel;
class MineStatsInfoPanelView;

// Connects the upgrade part of an info panel with one area, until the owner ends: the amount, the price, the way to the
// next milestone, and the button, which upgrades once for a tap and faster and faster while it is held.
class UpgradeableController {
 public:
  UpgradeableController(IDisposer& owner, MineStatsInfoPanelView& view, AbstractUpgradeableModel& model,
                        CashType cashType);

 private:
  void BindAmount(IDisposer& owner);
  void BindButton(IDisposer& owner);
  void BindMilestone(IDisposer& owner);

  void ExplainRefusal() const;
  void ShowNextBoost();

  MineStatsInfoPanelView& view_;
  AbstractUpgradeableModel& model_;
  CashType cashType_;
};

}  // namespace lw
