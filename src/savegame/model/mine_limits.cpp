/*
 * Mends the numbers of one stored mine in place. MendMineNumbers walks the mine's parts and hands
 * each value with its range to MineNumbers, which adds the mine's number to the name and passes
 * both on to StoredValueRepair. Some limits are constants and others come from the game's
 * parameters, so those must be loaded before a mine is mended.
 */
#include "savegame/model/mine_limits.h"

#include <fmt/core.h>

#include "framework/tables/abstract_importer.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/stored_value_repair.h"

namespace lw {
namespace {

// The stored name of one number, as the lines say it: "PrestigeCount of mine 3".
class MineNumbers {
 public:
  MineNumbers(int mineNumber, StoredValueRepair& repair) : mineNumber_(mineNumber), repair_(repair) {}

  void Within(int& value, int lowest, int highest, std::string_view what) {
    const std::string name = fmt::format("{} of mine {}", what, mineNumber_);
    // The lower limit is applied first, so the upper one has the last word if a parameter ever put
    // it below the lower.
    repair_.AtLeast(value, lowest, name);
    repair_.AtMost(value, highest, name);
  }

  template <NamedEnum State>
  void Known(State& state, State fallback, std::string_view what) {
    repair_.KnownOr(state, fallback, fmt::format("{} of mine {}", what, mineNumber_));
  }

  // The pointer to member picks which state of each entry is checked, so one function serves any
  // record type.
  template <class Record, NamedEnum State>
  void EachKnown(RecordList<Record>& list, State Record::*field, State fallback, std::string_view what) {
    repair_.EachKnownOr(list, field, fallback, fmt::format("{} of mine {}", what, mineNumber_));
  }

  template <class Record>
  void AtMostEntries(RecordList<Record>& list, int most, std::string_view what) {
    repair_.AtMostEntries(list, static_cast<size_t>(most), fmt::format("{} of mine {}", what, mineNumber_));
  }

 private:
  int mineNumber_;
  // Only borrowed, so the repair must outlive this helper.
  StoredValueRepair& repair_;
};

}  // namespace

int MineLimits::MostShafts() {
  return AbstractImporter::MiscParam("MaxCountTiers");
}

// The name is put together from the area: "Elevator" asks for "MaxElevatorLevel". Another spelling
// asks for another parameter.
int MineLimits::TopLevel(const std::string& area) {
  return AbstractImporter::MiscParam("Max" + area + "Level");
}

void MendMineNumbers(MineSavegame& mine, StoredValueRepair& repair) {
  using Limits = MineLimits;
  MineNumbers numbers(mine.MineNumber, repair);
  numbers.Within(mine.PrestigeCount, 0, Limits::HighestLevel, "PrestigeCount");
  numbers.Within(mine.MineRegion.CurrentOrder, 0, Limits::MostShafts(), "barrier's CurrentOrder");
  // The fallback is read from a fresh record, so a changed default in the record carries over to
  // the mending.
  numbers.Known(mine.MineRegion.UnlockState, MineRegionSavegame().UnlockState, "barrier's UnlockState");
  numbers.Within(mine.Elevator.Level, 1, Limits::TopLevel("Elevator"), "elevator's Level");
  // Negative tiers are within range here: with 30 shafts, -30 to 30 is left alone and -31 becomes
  // -30.
  numbers.Within(mine.Elevator.CurrentTier, -Limits::MostShafts(), Limits::MostShafts(), "elevator's CurrentTier");
  numbers.Known(mine.Elevator.ElevatorState, ElevatorSavegame().ElevatorState, "elevator's ElevatorState");
  numbers.Within(mine.Ground.Level, 1, Limits::TopLevel("Ground"), "ground's Level");
  numbers.Within(mine.Ground.NumberOfWorkers, 0, Limits::MostWorkers, "ground's NumberOfWorkers");
  numbers.AtMostEntries(mine.BuffCollection.Buffs, Limits::MostBoosts, "boosts");
  // Looked up once, as it is the same for every shaft.
  const int topShaftLevel = Limits::TopLevel("Corridor");
  for (const auto& corridor : mine.Tier.Corridors) {
    const std::string shaft = fmt::format("shaft {}'s", corridor->Tier);
    numbers.Within(corridor->Level, 1, topShaftLevel, shaft + " Level");
    numbers.Within(corridor->NumberOfWorkers, 0, Limits::MostWorkers, shaft + " NumberOfWorkers");
  }
  // Pointers, so that the mine's own areas are mended and not copies of them.
  for (auto* area : {&mine.ManagerPool.Corridor, &mine.ManagerPool.Elevator, &mine.ManagerPool.Ground}) {
    const std::string name = fmt::format("{} managers", EnumName(area->Area));
    // The list is cut before its states are checked, so managers that are dropped add no line
    // about their state.
    numbers.AtMostEntries(area->Managers, Limits::MostManagers, name);
    numbers.AtMostEntries(area->Assignments, Limits::MostAssignments, name + "' assignments");
    numbers.EachKnown(area->Managers, &ManagerSavegame::EffectState, ManagerSavegame().EffectState,
                      name + "' EffectStates");
  }
}

}  // namespace lw
