#pragma once

#include "framework/lifetime/base_classes.h"
#include "mine/bonus/bonus_node_type.h"

namespace lw {

class CorridorModel;
class ElevatorModel;
class GroundModel;
class IBonusTree;
class TierModel;

// The beam passives: the share by which the node MineShaftBeamPassive exceeds 1 of each shaft's new ore, and the
// share by which ElevatorBeamPassive exceeds 1 of each load that the elevator takes, go straight to the warehouse.
// It takes its place in the shafts before any effect does, so that an effect that ends hands back to it.
class SuperManagerBeamPassives final : public AbstractController {
 public:
  LW_INJECT(SuperManagerBeamPassives(TierModel& tiers, ElevatorModel& elevator, GroundModel& ground,
                                     IBonusTree& bonuses));

 private:
  void Attach(CorridorModel& shaft);
  double Share(BonusNodeType beam) const;
  void ToWarehouse(double amount);

  ElevatorModel& elevator_;
  GroundModel& ground_;
  const IBonusTree& bonuses_;
};

}  // namespace lw
