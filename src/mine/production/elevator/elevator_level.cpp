/*
 * Carries out the elevator's upgrades: a command from the upgradeable model leads to the
 * bookkeeping, the super cash bonus, the payment and finally the new level, which is then
 * announced.
 */
#include "mine/production/elevator/elevator_level.h"

#include "analytics/milestone_tracking.h"
#include "currency/super_cash.h"
#include "domain/mine_progression.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/economy_ledger.h"
#include "mine/production/elevator/elevator_events.h"
#include "mine/production/stored_level.h"
#include "savegame/model/mine_records.h"

namespace lw {

ElevatorLevelingModel::ElevatorLevelingModel(const AreaServices& services, const IElevatorData& data,
                                             IMilestoneTrackingService& milestones)
    : services_(services),
      milestones_(milestones),
      level_(StoredLevel(Disposer(), services.Mine.Elevator.Level, data.MaxLevel())),
      upgradeable_(services, level_, data) {
  upgradeable_.UpgradeCommand().Subscribe(Disposer(), [this] { TryUpgrade(); });
}

void ElevatorLevelingModel::TryUpgrade() {
  // At level 10 with 5 levels selected, the target is 15. With none selected it equals the current
  // level, and nothing is booked or paid.
  const int target = CurrentLevel() + upgradeable_.NumOfLevelsToUpgrade().Value();
  if (target == CurrentLevel()) return;

  milestones_.UpgradeLevel(ManagerArea::Elevator, CurrentLevel(), target, services_.Mine.PrestigeCount, std::nullopt);
  services_.Progression.UpdateElevator(target);
  // The bonus and the cost are read while the old level still stands, so they belong to this
  // upgrade; the level must change last.
  CheckSupercashBonus(target);
  services_.Cash.ActiveCash().Subtract(upgradeable_.CurrentUpgradeCost().Value());
  UpgradeElevator(target);
}

void ElevatorLevelingModel::CheckSupercashBonus(int level) {
  const double amount = upgradeable_.SuperCashGainAfterUpgrade().Value();
  // An upgrade without a bonus ends here, with neither an event nor a ledger entry.
  if (!services_.SuperCash.AddSuperCash(amount) || amount <= 0) return;
  Publish(ElevatorSuperCashGainedEvent{amount});
  services_.Ledger.ReportMilestone(amount, UpgradeMilestoneType::Elevator, level, services_.Mine);
}

void ElevatorLevelingModel::UpgradeElevator(int level) {
  // Set before the event, so that a listener that reads the level finds the new one.
  level_.Set(level);
  Publish(ElevatorLevelChangedEvent{level, services_.Mine.MineNumber});
}

}  // namespace lw
