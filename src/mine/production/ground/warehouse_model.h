#pragma once

#include "engine/container/inject.h"
#include "mine/economy/boosts.h"
#include "mine/economy/cash_model.h"

namespace lw {

// The door through which the mine's running production becomes cash, and where its boosts multiply it.
class GroundWarehouseModel final {
 public:
  LW_INJECT(GroundWarehouseModel(ICashModel& cash, ICurrentProductionBoostProvider& boosts, IDisposer& disposer));

  // It keeps no amount of its own: this is the mine's cash.
  double GoldStored() const { return cash_.Value(); }
  // With a boost the money cap limits the increase; without one, the new balance.
  void Deliver(double amount) const;

  const ICurrentProductionBoostProvider& BoostManager() const { return boosts_; }
  ReadOnlyProperty<bool> AdBoostIsActive() const { return adBoostIsActive_; }

 private:
  CashBalance cash_;
  const ICurrentProductionBoostProvider& boosts_;
  ReadOnlyProperty<bool> adBoostIsActive_;
};

}  // namespace lw
