/*
 * Turns delivered ore into the mine's cash, multiplied by whatever boost is running.
 */
#include "mine/production/ground/warehouse_model.h"

namespace lw {

GroundWarehouseModel::GroundWarehouseModel(ICashModel& cash, ICurrentProductionBoostProvider& boosts,
                                           IDisposer& disposer)
    : cash_(cash.ActiveCash()),
      boosts_(boosts),
      adBoostIsActive_(boosts.AdBoostTimeLeft()
                           .Select([](std::int64_t seconds) { return seconds > 0; })
                           .ToReadOnlyProperty(disposer, false)) {}

void GroundWarehouseModel::Deliver(double amount) const {
  // A load of 20 at a factor of 3 adds 60. Without a boost, a balance of 100 is set to 120. An
  // amount of 0 takes the second way even during a boost.
  if (amount > 0 && boosts_.IsActive().Value()) {
    cash_.Add(MoneyCap::Cap(amount * boosts_.CurrentIncreaseFactor().Value()));
  } else {
    cash_.Set(MoneyCap::Cap(GoldStored() + amount));
  }
}

}  // namespace lw
