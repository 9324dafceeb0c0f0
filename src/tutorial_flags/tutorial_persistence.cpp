/*
 * Ties the flags of two save records to reactive properties, so that code which sets a property
 * changes the record as well. Both constructors only pair properties with fields, while StoredFlag
 * does the copying in and the writing back. The writes go to the record in memory, and nothing
 * here saves it.
 */
#include "tutorial_flags/tutorial_persistence.h"

#include "savegame/model/mine_records.h"
#include "savegame/model/tutorial_records.h"

namespace lw {

// The returned property is a copy of the one subscribed to below, so this relies on copies sharing
// one value.
ReactiveProperty<bool> StoredFlag(IDisposer& owner, bool& stored) {
  const ReactiveProperty<bool> flag(stored);
  // The handler keeps a reference to the record's own bool, so the record must stay in place until
  // the owner ends.
  flag.Subscribe(owner, [&stored](bool value) { stored = value; });
  return flag;
}

GeneralTutorialPersistence::GeneralTutorialPersistence(GeneralTutorialSavegame& record, IDisposer& disposer)
    : SeasonRewardCollectedAtLeastOnce(StoredFlag(disposer, record.SeasonRewardCollectedAtLeastOnce)),
      IsCorridorManagerHiringTutorialComplete(StoredFlag(disposer, record.IsCorridorManagerHiringTutorialComplete)),
      IsElevatorManagerHiringTutorialComplete(StoredFlag(disposer, record.IsElevatorManagerHiringTutorialComplete)),
      IsWarehouseManagerHiringTutorialComplete(StoredFlag(disposer, record.IsWarehouseManagerHiringTutorialComplete)),
      HasVisitedEventAtLeastOnce(StoredFlag(disposer, record.HasVisitedEventAtLeastOnce)),
      HasVisitedExpeditionAtLeastOnce(StoredFlag(disposer, record.HasVisitedExpeditionAtLeastOnce)),
      HasVisitedDailyRewardAtLeastOnce(StoredFlag(disposer, record.HasVisitedDailyRewardAtLeastOnce)),
      HasVisitedPrestigeAtLeastOnce(StoredFlag(disposer, record.HasVisitedPrestigeAtLeastOnce)),
      HasVisitedSkillPointsAtLeastOnce(StoredFlag(disposer, record.HasVisitedSkillPointsAtLeastOnce)),
      HasVisitedKeyForgeAtLeastOnce(StoredFlag(disposer, record.HasVisitedKeyForgeAtLeastOnce)) {}

// TutorialShopItemBought is the one flag stored under another name, FreeSuperCashPackageBought.
MineTutorialPersistence::MineTutorialPersistence(MineSavegame& mine, IDisposer& disposer)
    : CorridorGoldChangedAtLeastOnce(StoredFlag(disposer, mine.Tutorial.CorridorGoldChangedAtLeastOnce)),
      GroundGoldChangedAtLeastOnce(StoredFlag(disposer, mine.Tutorial.GroundGoldChangedAtLeastOnce)),
      GroundWorkerReturnedAtLeastOnce(StoredFlag(disposer, mine.Tutorial.GroundWorkerReturnedAtLeastOnce)),
      TutorialShopItemBought(StoredFlag(disposer, mine.Tutorial.FreeSuperCashPackageBought)),
      AdBoostClickedAtLeastOnce(StoredFlag(disposer, mine.Tutorial.AdBoostClickedAtLeastOnce)) {}

}  // namespace lw
