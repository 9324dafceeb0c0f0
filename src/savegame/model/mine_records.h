#pragma once

#include <optional>

#include "domain/manager_types.h"
#include "domain/mine_states.h"
#include "savegame/model/mine_limits.h"
#include "savegame/model/record.h"

namespace lw {

// Worker records exist only while the game runs; the file keeps just their number.
struct CorridorWorkerSavegame {
  lw::CorridorWorkerState CorridorWorkerState = lw::CorridorWorkerState::Idle;
  SerializableTimestamp StateLastChanged;
};

struct GroundWorkerSavegame {
  double CurrentLoadGold = 0;
  lw::GroundWorkerState GroundWorkerState = lw::GroundWorkerState::Waiting;
  SerializableTimestamp StateLastChanged;
};

// One shaft.
struct CorridorSavegame {
  CorridorSavegame() = default;
  explicit CorridorSavegame(int tier) : Tier(tier) {}

  // Keeps NumberOfWorkers equal to the number of worker records.
  void AddWorker(std::shared_ptr<CorridorWorkerSavegame> worker);

  int Level = 1;
  double Gold = 0;  // waiting for the elevator
  double GoldMined = 0;
  int Tier = 0;  // counted from 1 at the top
  int NumberOfWorkers = 0;
  RecordList<CorridorWorkerSavegame> CorridorWorkers;  // not stored
  LW_FIELDS(Level, Gold, GoldMined, Tier, NumberOfWorkers)
};

// The shafts of a mine, in the order in which they were built.
struct TierSavegame {
  int GetMaxTier(int whenEmpty) const;

  RecordList<CorridorSavegame> Corridors;
  LW_FIELDS(Corridors)
  static constexpr FieldBound ListBounds[] = {{"Corridors", 64}};
};

struct ElevatorSavegame {
  int Id = 1;
  int Level = 1;
  double CurrentGoldLoaded = 0;
  lw::ElevatorState ElevatorState = lw::ElevatorState::WaitingOnTop;
  int CurrentTier = 0;
  LW_FIELDS(Id, Level, CurrentGoldLoaded, ElevatorState, CurrentTier)
};

// The surface area and its warehouse.
struct GroundSavegame {
  // Keeps NumberOfWorkers equal to the number of worker records.
  void AddWorker(std::shared_ptr<GroundWorkerSavegame> worker);

  int Id = 1;
  double GoldStored = 0;  // brought up, and not yet picked up by a worker
  int NumberOfWorkers = 1;
  int Level = 1;
  RecordList<GroundWorkerSavegame> GroundWorkers;  // not stored
  LW_FIELDS(Id, GoldStored, NumberOfWorkers, Level)
};

struct ManagerSavegame {
  int Id = 0;
  int BuyOrder = 0;
  EffectStateType EffectState = EffectStateType::Ready;
  SerializableTimestamp TimestampEffectStarted;
  SerializableTimestamp TimestampEffectEnded;
  LW_FIELDS(Id, BuyOrder, EffectState, TimestampEffectStarted, TimestampEffectEnded)
};

struct ManagerAssignmentSavegame {
  int ManagerId = 0;
  int Tier = 0;
  LW_FIELDS(ManagerId, Tier)
};

// The normal managers of one area of a mine.
struct ManagerAreaSavegame {
  ManagerArea Area = ManagerArea::Corridor;
  RecordList<ManagerSavegame> Managers;
  RecordList<ManagerAssignmentSavegame> Assignments;
  std::vector<int> SoldManagers;
  LW_FIELDS(Area, Managers, Assignments, SoldManagers)
  static constexpr FieldBound ListBounds[] = {{"Managers", MineLimits::MostManagers},
                                              {"Assignments", MineLimits::MostAssignments},
                                              {"SoldManagers", MineLimits::MostManagers}};
};

struct ManagerPoolSavegame {
  ManagerAreaSavegame Ground{ManagerArea::Ground};
  ManagerAreaSavegame Elevator{ManagerArea::Elevator};
  ManagerAreaSavegame Corridor{ManagerArea::Corridor};
  LW_FIELDS(Ground, Elevator, Corridor)
};

// The barrier before the next region of shafts.
struct MineRegionSavegame {
  SerializableTimestamp UnlockingStarted;
  int CurrentOrder = 0;
  int CurrentVideosWatchedCount = 0;
  lw::UnlockState UnlockState = lw::UnlockState::NotPossibleNotEnoughTiers;
  SerializableTimestamp LastVideoWatchedTimestamp;
  LW_FIELDS(UnlockingStarted, CurrentOrder, CurrentVideosWatchedCount, UnlockState, LastVideoWatchedTimestamp)
};

struct IdleSavegame {
  int64_t OfflineSeconds = 0;
  int64_t TempBuffActiveSeconds = 0;       // only carried along
  double IdleDollarWithouBuffsPerSec = 0;  // spelt as stored files have it
  double IdleDollarStored = 0;             // collected, and not yet paid out
  double PossibleIdleDollarWithoutBuffsPerSec = 0;
  double HighestIdleCash = 0;
  LW_FIELDS(OfflineSeconds, TempBuffActiveSeconds, IdleDollarWithouBuffsPerSec, IdleDollarStored,
            PossibleIdleDollarWithoutBuffsPerSec, HighestIdleCash)
};

struct TutorialSavegame {
  bool CorridorGoldChangedAtLeastOnce = false;
  bool GroundGoldChangedAtLeastOnce = false;
  bool GroundWorkerReturnedAtLeastOnce = false;
  bool FreeSuperCashPackageBought = false;
  bool AdBoostClickedAtLeastOnce = false;
  LW_FIELDS(CorridorGoldChangedAtLeastOnce, GroundGoldChangedAtLeastOnce, GroundWorkerReturnedAtLeastOnce,
            FreeSuperCashPackageBought, AdBoostClickedAtLeastOnce)
};

// One production boost.
struct BuffSavegame {
  // A boost that has not started stores the minimum time.

  SerializableTimestamp StartTimestamp;
  int64_t ActiveTime = 0;  // seconds
  double Factor = 0;
  BuffType Type = BuffType::Additive;
  BuffState State = BuffState::Passiv;
  LW_FIELDS(StartTimestamp, ActiveTime, Factor, Type, State)
};

struct BuffCollectionSavegame {
  RecordList<BuffSavegame> Buffs;
  LW_FIELDS(Buffs)
  static constexpr FieldBound ListBounds[] = {{"Buffs", MineLimits::MostBoosts}};
};

// One mine, of any kind. The defaults are those of a mine that has just been unlocked.
struct MineSavegame {
  bool HasPrestige() const { return PrestigeCount > 0; }
  bool HasReachedShaftLevel(int tier) const;

  ElevatorSavegame Elevator;
  GroundSavegame Ground;
  TierSavegame Tier;
  ManagerPoolSavegame ManagerPool;
  MineRegionSavegame MineRegion;
  lw::IdleSavegame IdleSavegame;
  TutorialSavegame Tutorial;
  BuffCollectionSavegame BuffCollection;
  int MineNumber = 0;
  int PrestigeCount = 0;
  bool Selected = false;  // this is the open mine
  double DollarPerSecondWhenClosed = 0;
  double DollarStored = 0;
  SerializableTimestamp LastDollarCollectTimestamp;  // when the mine was closed or, while open, last saved
  bool AfterPrestigeBeforeMineOpened = false;
  bool IsNewMineUnlocked = false;                   // its unlock popup is still due
  int NotificationDismissedForMineShaftNumber = 0;  // 0: never dismissed
  LW_FIELDS(Elevator, Ground, Tier, ManagerPool, MineRegion, IdleSavegame, Tutorial, BuffCollection, MineNumber,
            PrestigeCount, Selected, DollarPerSecondWhenClosed, DollarStored, LastDollarCollectTimestamp,
            AfterPrestigeBeforeMineOpened, IsNewMineUnlocked, NotificationDismissedForMineShaftNumber)
  static constexpr const char* EntryId = "MineNumber";
  static constexpr bool EntryIdIsMineNumber = true;
};

// The highest levels ever reached in a normal mine; they survive prestige.
struct MineProgressionSavegame {
  int MineId = 0;
  int ElevatorLevel = 0;
  int WarehouseLevel = 0;
  std::vector<int> CorridorLevels;
  LW_FIELDS(MineId, ElevatorLevel, WarehouseLevel, CorridorLevels)
  static constexpr FieldBound ListBounds[] = {{"CorridorLevels", 64}};
  static constexpr const char* EntryId = "MineId";
  static constexpr bool EntryIdIsMineNumber = true;
  static constexpr bool EntryIdIsNormalMine = true;
  static constexpr const char* PositionalLists = "CorridorLevels";  // a shaft's by its place
};

}  // namespace lw
