/*
 * Describes the island's stored state: forging in the key forge, the impossible mines and gates
 * with their progress, and the run in play. LW_FIELDS names what is stored of each record, and a
 * field left out of it is not kept. HasRunningProcess and HasActiveImpossibleMine decide whether
 * the record behind the pointer beside them counts, so a reader checks the flag first.
 */
#pragma once

#include "domain/island_types.h"
#include "savegame/model/record.h"

namespace lw {

struct ForgingProcessSavegame {
  KeyResourceType KeyType{};
  int64_t TotalDurationInSeconds = 0;
  SerializableTimestamp EndTime;
  LW_FIELDS(KeyType, TotalDurationInSeconds, EndTime)
};

struct KeyForgeSavegame {
  bool HasRunningProcess = false;
  std::shared_ptr<ForgingProcessSavegame> RunningProcess;  // counts only while the flag is set
  LW_FIELDS(HasRunningProcess, RunningProcess)
};

struct ImpossibleMineSavegame {
  int MineId = 0;
  int MedalsEarned = 0;
  ImpossibleMineState State = ImpossibleMineState::Hidden;
  int64_t BestTime = -1;  // -1: no finished run
  LW_FIELDS(MineId, MedalsEarned, State, BestTime)
  static constexpr const char* EntryId = "MineId";
};

struct ImpossibleGateSavegame {
  int GateId = 0;
  ImpossibleRewardState State = ImpossibleRewardState::Locked;
  LW_FIELDS(GateId, State)
  static constexpr const char* EntryId = "GateId";
};

// The run that is being played.
struct ActiveImpossibleMineSavegame {
  int MineId = 0;
  int64_t SecondsPassed = 0;
  SerializableTimestamp LastSyncTime;
  bool IsCompleted = false;
  LW_FIELDS(MineId, SecondsPassed, LastSyncTime, IsCompleted)
};

struct ImpossibleIslandSavegame {
  bool IsUnlocked = false;
  // ListBounds matches fields by their spelling, so a renamed list falls back to the general bound
  // of 10'000. Past 64 entries the front goes: 70 mines lose their first 6.
  RecordList<ImpossibleMineSavegame> ImpossibleMines;
  RecordList<ImpossibleGateSavegame> ImpossibleGates;
  bool HasActiveImpossibleMine = false;
  std::shared_ptr<ActiveImpossibleMineSavegame> ActiveMine;  // counts only while the flag is set
  LW_FIELDS(IsUnlocked, ImpossibleMines, ImpossibleGates, HasActiveImpossibleMine, ActiveMine)
  static constexpr FieldBound ListBounds[] = {{"ImpossibleMines", 64}, {"ImpossibleGates", 64}};
};

}  // namespace lw
