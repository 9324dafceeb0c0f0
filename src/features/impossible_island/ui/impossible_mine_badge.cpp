/*
 * Turns the state of the running island mine into a stream of map badges. Notification() finds the
 * mine's model once, joins its barrier state with whether the island cash covers the next shaft,
 * and passes both through ImpossibleMineNotificationState(). Only a barrier in progress then adds
 * a countdown to the badge. The stream holds plain pointers and references to the mine and its
 * region, so a subscription must not outlive them.
 */
#include "features/impossible_island/ui/impossible_mine_badge.h"

#include "domain/cash_type.h"
#include "engine/core/errors.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "map/model/map_model.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/mine_models.h"
#include "mine/economy/mine_region.h"

namespace lw {

namespace {

// The running mine as a model of the map: a closed mine while the player is elsewhere, else the open one.
const UnlockedMineModel* RunningMine(int mineId, IActiveImpossibleMineProvider& active,
                                     IClosedMineModelsProvider& closed, ISelectedMineProvider& selected) {
  const IActiveImpossibleMineModel* running = active.CurrentActiveMine().Value();
  if (!running || running->MineId() != mineId) return nullptr;
  // The closed mines are searched first; the selected mine is the fallback, and its number is
  // checked too. A running mine found in neither place gives null, and with it an empty badge.
  for (const ClosedMineModel* closedMine : closed.ClosedMineModels()) {
    if (closedMine->MineNumber() == mineId) return closedMine;
  }
  const SelectedMineModel& open = selected.SelectedMine();
  return open.MineNumber() == mineId ? &open : nullptr;
}

}  // namespace

// Cash counts only in the first two barrier states. A running mine in NotPossibleNotEnoughTiers
// with canAfford true shows the shaft badge, while NotPossibleNoMoney shows none even then.
MapNotificationType ImpossibleMineNotificationState(bool running, UnlockState barrier, bool canAfford) {
  if (!running) return MapNotificationType::None;
  switch (barrier) {
    case UnlockState::NotPossibleNotEnoughTiers:
    case UnlockState::NotPossibleAllRegionsUnlocked:
      return canAfford ? MapNotificationType::MineShaftAvaliable : MapNotificationType::None;
    case UnlockState::NotPossibleNoMoney: return MapNotificationType::None;
    case UnlockState::Possible: return MapNotificationType::BarrierAvaliable;
    case UnlockState::Unlocking: return MapNotificationType::BarrierProgress;
    case UnlockState::Unlocked: return MapNotificationType::BarrierComplete;
  }
  throw ArgumentOutOfRangeError("unlockState");
}

Observable<MapNotification> MapImpossibleMineNotificationModel::Notification(int mineId) const {
  const UnlockedMineModel* mine = RunningMine(mineId, active_, closed_, selected_);
  if (!mine) return Observable<MapNotification>::Return({});
  const IMineRegionModel& region = mine->MineRegionModel();
  const Observable<bool> canAfford = cash_.GetCash(CashType::ImpossibleCash)
                                         .Select([mine](double balance) {
                                           // The cost is read anew for each balance. A negative
                                           // cost is never affordable; without that check a
                                           // balance of 0 would cover a cost of -1.
                                           const double cost = mine->GetNextCorridorCost();
                                           return cost >= 0 && balance >= cost;
                                         })
                                         .DistinctUntilChanged();
  return CombineLatest(region.UnlockState(), canAfford,
                       [](UnlockState barrier, bool affordable) {
                         return ImpossibleMineNotificationState(true, barrier, affordable);
                       })
      .SwitchMap([&region](MapNotificationType type) {
        // A new type replaces the inner stream, which ends a countdown once the barrier leaves
        // Unlocking. DistinctUntilChanged() above keeps mere changes of the balance from
        // restarting it.
        if (type != MapNotificationType::BarrierProgress) return Observable<MapNotification>::Return({type});
        return region.UnlockTimeLeft().Select([type](std::int64_t seconds) { return MapNotification{type, seconds}; });
      });
}

}  // namespace lw
