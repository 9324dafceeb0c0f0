#pragma once

#include "engine/container/inject.h"
#include "engine/reactive/property.h"

namespace lw {

struct GeneralTutorialSavegame;
struct MineSavegame;

// A property that starts with the stored flag and writes every change back to it, until the owner ends.
ReactiveProperty<bool> StoredFlag(IDisposer& owner, bool& stored);

// The player-wide tutorial flags. A feature shows a marker until its panel has been visited.
struct GeneralTutorialPersistence {
  LW_INJECT(GeneralTutorialPersistence(GeneralTutorialSavegame& record, IDisposer& disposer));

  const ReactiveProperty<bool> SeasonRewardCollectedAtLeastOnce;
  const ReactiveProperty<bool> IsCorridorManagerHiringTutorialComplete;
  const ReactiveProperty<bool> IsElevatorManagerHiringTutorialComplete;
  const ReactiveProperty<bool> IsWarehouseManagerHiringTutorialComplete;
  const ReactiveProperty<bool> HasVisitedEventAtLeastOnce;
  const ReactiveProperty<bool> HasVisitedExpeditionAtLeastOnce;
  const ReactiveProperty<bool> HasVisitedDailyRewardAtLeastOnce;
  const ReactiveProperty<bool> HasVisitedPrestigeAtLeastOnce;
  const ReactiveProperty<bool> HasVisitedSkillPointsAtLeastOnce;
  const ReactiveProperty<bool> HasVisitedKeyForgeAtLeastOnce;
};

// The tutorial flags of the open mine.
struct MineTutorialPersistence {
  LW_INJECT(MineTutorialPersistence(MineSavegame& mine, IDisposer& disposer));

  const ReactiveProperty<bool> CorridorGoldChangedAtLeastOnce;
  const ReactiveProperty<bool> GroundGoldChangedAtLeastOnce;
  const ReactiveProperty<bool> GroundWorkerReturnedAtLeastOnce;
  const ReactiveProperty<bool> TutorialShopItemBought;
  const ReactiveProperty<bool> AdBoostClickedAtLeastOnce;
};

}  // namespace lw
