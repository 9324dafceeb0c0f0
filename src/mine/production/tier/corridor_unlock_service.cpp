/*
 * Appends a savegame record for the next shaft, adds its progression entry, has the factory build
 * the model from the record, and reports the milestone.
 */
#include "mine/production/tier/corridor_unlock_service.h"

#include "analytics/milestone_tracking.h"
#include "domain/mine_progression.h"
#include "engine/core/errors.h"
#include "mine/economy/area_data.h"
#include "savegame/model/mine_records.h"
#include "utility/text/format.h"

namespace lw {

CorridorModel& CorridorUnlockService::CreateCorridor(bool unlockedWithSuperCash) {
  const int count = static_cast<int>(mine_.Tier.Corridors.size());
  if (count >= tiers_.MaxCountTiers())
    throw Error(Format("There are already {0} Corridors. Max Number: {1}", count, tiers_.MaxCountTiers()));

  // Tiers count from 1: with three records the new shaft is tier 4.
  const int tier = count + 1;
  // The record comes first because the factory builds the model on it.
  const std::shared_ptr<CorridorSavegame> record = AddRecord(mine_.Tier.Corridors, tier);
  progression_.AddCorridorProgressionSavegame(tier);
  CorridorModel& model = factory_.CreateCorridor(record);
  milestones_.UnlockShaft(tier, unlockedWithSuperCash);
  return model;
}

}  // namespace lw
