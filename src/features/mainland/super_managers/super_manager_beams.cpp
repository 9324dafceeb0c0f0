/*
 * Sends part of the ore past its usual way by wrapping each shaft's GoldStorageMethod. The wrapper
 * compares the new total with the shaft's stock: a rise beams a share of the new ore, a fall beams
 * a share of the elevator's load. Shares are read from the bonus tree at each call, so a changed
 * bonus counts from the next store.
 */
#include "features/mainland/super_managers/super_manager_beams.h"

#include <algorithm>

#include "features/mainland/super_managers/super_managers_events.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/elevator/elevator_model.h"
#include "mine/production/ground/ground_model.h"
#include "mine/production/tier/tier_events.h"
#include "mine/production/tier/tier_model.h"

namespace lw {

SuperManagerBeamPassives::SuperManagerBeamPassives(TierModel& tiers, ElevatorModel& elevator, GroundModel& ground,
                                                   IBonusTree& bonuses)
    : elevator_(elevator), ground_(ground), bonuses_(bonuses) {
  for (CorridorModel* shaft : tiers.CorridorModels()) Attach(*shaft);
  Subscribe<TierNewCorridorUnlockedEvent>([this, &tiers](const TierNewCorridorUnlockedEvent& unlocked) {
    for (CorridorModel* shaft : tiers.CorridorModels()) {
      if (shaft->Tier() == unlocked.UnlockedTier) Attach(*shaft);
    }
  });
}

double SuperManagerBeamPassives::Share(BonusNodeType beam) const {
  // A factor of 1.25 gives a share of 0.25; anything up to 1 gives 0, and anything from 2 up gives
  // 1.
  const double factor = bonuses_.CompleteFactor(beam);
  return std::clamp(factor - 1, 0.0, 1.0);
}

void SuperManagerBeamPassives::ToWarehouse(double amount) {
  if (amount <= 0) return;
  ground_.SetGoldStored(ground_.GoldStored() + amount);
  Publish(SuperManagerTeleportResourcesToWarehouseEvent{amount});
}

// The elevator has loaded what a shaft gives up before the shaft's stock falls, so its share comes off the load.
void SuperManagerBeamPassives::Attach(CorridorModel& shaft) {
  auto previous = shaft.GoldStorageMethod;
  shaft.GoldStorageMethod = [this, &shaft, previous](double total) {
    // The method takes the new total, not an increment. With 100 in stock, a total of 140 and a
    // share of 0.25, 10 is beamed and 130 stored.
    const double change = total - shaft.Gold();
    if (change > 0) {
      const double beamed = change * Share(BonusNodeType::MineShaftBeamPassive);
      previous(total - beamed);
      return ToWarehouse(beamed);
    }
    previous(total);
    // The change is negative or zero here, hence the sign; the minimum keeps the load from falling
    // below zero.
    const double beamed = std::min(-change * Share(BonusNodeType::ElevatorBeamPassive), elevator_.CurrentGoldLoaded());
    if (beamed <= 0) return;
    elevator_.SetCurrentGoldLoaded(elevator_.CurrentGoldLoaded() - beamed);
    ToWarehouse(beamed);
  };
  Disposer().OnDisposal([&shaft, previous] { shaft.GoldStorageMethod = previous; });
}

}  // namespace lw
