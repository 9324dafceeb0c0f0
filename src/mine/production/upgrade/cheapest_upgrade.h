#pragma once

#include "engine/container/inject.h"
#include "mine/economy/economy_interfaces.h"

namespace lw {

class ElevatorModel;
class ICorridorProvider;

// Looks over the open mine's shafts, its elevator and its warehouse for the cheapest next level.
class CheapestUpgrade final : public Implements<ICheapestUpgradePrice> {
 public:
  LW_INJECT(CheapestUpgrade(const ICorridorProvider& corridors, const ElevatorModel& elevator));

  std::optional<double> CheapestUpgradePrice() const override;

 private:
  const ICorridorProvider& corridors_;
  const ElevatorModel& elevator_;
};

}  // namespace lw
