/*
 * Describes the mainland's stored state: the super managers and where they are assigned, their
 * sales, the progress through the super mines, and the flags and rewards of the feature. The pools
 * hold the lists and the bounds on them, while the smaller records are their entries. An
 * assignment is a record of its own that names its manager by ManagerId, so the two lists have to
 * be read together.
 */
#pragma once

#include "domain/manager_types.h"
#include "savegame/model/record.h"

namespace lw {

struct SuperManagerSavegame {
  int Id = 0;
  EffectStateType EffectState = EffectStateType::Ready;
  // The braces give the enum its zero value; without them a new record would hold an indeterminate
  // area.
  ManagerArea Area{};
  int Level = 0;
  int Promotion = 0;
  bool UnlockedWithGems = false;
  SerializableTimestamp TimestampEffectStarted;
  SerializableTimestamp TimestampEffectEnded;
  SerializableTimestamp Hired;
  LW_FIELDS(Id, EffectState, Area, Level, Promotion, UnlockedWithGems, TimestampEffectStarted, TimestampEffectEnded,
            Hired)
};

struct SuperManagerAssignmentSavegame {
  int ManagerId = 0;
  int MineNumber = 0;
  ManagerArea Area{};
  int Tier = 0;
  LW_FIELDS(ManagerId, MineNumber, Area, Tier)
};

// Each list is cut on its own: 300 managers lose the oldest 44, while 300 assignments all stay. An
// assignment can therefore name a manager that is no longer in the list.
struct SuperManagerPoolSavegame {
  RecordList<SuperManagerSavegame> Managers;
  RecordList<SuperManagerAssignmentSavegame> Assignments;
  LW_FIELDS(Managers, Assignments)
  static constexpr FieldBound ListBounds[] = {{"Managers", 256}, {"Assignments", 512}};
};

struct SuperManagerSaleSavegame {
  int Id = 0;
  // A count of seconds and not a point in time, so it does not run down by itself while the game
  // is closed.
  int64_t SecondsRemainingToRegularSaleStart = 0;
  LW_FIELDS(Id, SecondsRemainingToRegularSaleStart)
};

struct SuperManagerSalePoolSavegame {
  RecordList<SuperManagerSaleSavegame> Sales;
  LW_FIELDS(Sales)
  static constexpr FieldBound ListBounds[] = {{"Sales", 256}};
};

struct SuperMineSystemStateSavegame {
  int ActiveSuperMineId = 0;  // 0: none
  int HighestUnlockedSuperMineId = 0;
  int HighestUnlockClickedSuperMineId = 0;  // only carried along
  bool WasLastUnlockedMineVisited = false;
  bool WasLastUnlockedMineCompleted = false;
  LW_FIELDS(ActiveSuperMineId, HighestUnlockedSuperMineId, HighestUnlockClickedSuperMineId, WasLastUnlockedMineVisited,
            WasLastUnlockedMineCompleted)
};

// The mainland's tutorial, reminders and collected rewards.
struct SuperFeatureSavegame {
  bool HasBoughtMainlandContinent = false;
  bool HasStartedSuperMine = false;
  bool HasCompletedSuperMine = false;
  bool HasEndedSuperMine = false;
  bool HasAssignedFirstSuperManager = false;
  bool HasSeenInfoPanel = false;
  bool ShowReengagementBubble = false;
  SerializableTimestamp LastEngagedTimestamp;
  SerializableTimestamp ReengagementPanelLastShownTimestamp;
  // Plain numbers are bounded like records: of 1'200 tiers, the 200 at the front are left out.
  std::vector<int> CollectedRewardTiers;
  std::vector<int> CollectedRewardsForBlockIds;
  LW_FIELDS(HasBoughtMainlandContinent, HasStartedSuperMine, HasCompletedSuperMine, HasEndedSuperMine,
            HasAssignedFirstSuperManager, HasSeenInfoPanel, ShowReengagementBubble, LastEngagedTimestamp,
            ReengagementPanelLastShownTimestamp, CollectedRewardTiers, CollectedRewardsForBlockIds)
  static constexpr FieldBound ListBounds[] = {{"CollectedRewardTiers", 1'000}, {"CollectedRewardsForBlockIds", 1'000}};
};

}  // namespace lw
