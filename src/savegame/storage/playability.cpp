/*
 * Checks a savegame's records against fixed limits and throws FormatError at the first value
 * outside them. RequirePlayable checks the whole savegame and hands each mine to
 * RequirePlayableMine, which checks the mine's own values, then its shafts and its three manager
 * areas. The checks only read the records, so a savegame that passes is left as it was. List
 * lengths are checked before the entries are walked.
 */
#include "savegame/storage/playability.h"

#include <fmt/core.h>

#include <algorithm>

#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "savegame/model/mine_limits.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame.h"

namespace lw {
namespace {

constexpr int MostMines = MineLimits::MostMines;
constexpr int MostWorkers = MineLimits::MostWorkers;
constexpr int MostManagers = MineLimits::MostManagers;
constexpr int MostBoosts = MineLimits::MostBoosts;
constexpr int HighestLevel = MineLimits::HighestLevel;

int MostShafts() {
  return MineLimits::MostShafts();
}

// Both bounds are inclusive. The value is 64 bits wide so that a list's length is compared whole,
// before anything narrows it to int.
void RequireWithin(const char* what, int64_t value, int lowest, int highest) {
  if (value < lowest || value > highest)
    throw FormatError(fmt::format("{} is {}, not between {} and {}", what, value, lowest, highest));
}

template <NamedEnum State>
void RequireKnown(const char* what, State state) {
  if (!IsDefined(state)) throw FormatError(fmt::format("{} has the unknown value {}", what, EnumName(state)));
}

// Shafts are dug one below the other, so a gap in their numbers would make the next one a duplicate.
void RequirePlayableShafts(const RecordList<CorridorSavegame>& corridors) {
  // This has to come first: it bounds the list that is searched once per shaft below, and makes
  // the cast of its size to int lossless. An empty list passes.
  RequireWithin("The number of shafts", std::ssize(corridors), 0, MostShafts());
  for (const auto& corridor : corridors) {
    // With N shafts, Tiers between 1 and N that all differ leave no gap. Of three shafts, 1, 2, 4
    // fails here since 4 is above 3, and 1, 2, 2 fails at the duplicate check.
    RequireWithin("A shaft's Tier", corridor->Tier, 1, static_cast<int>(corridors.size()));
    // The lookup by Tier must lead back to this same record; if it finds another, two shafts share
    // the number.
    if (FindRecord(corridors, &CorridorSavegame::Tier, corridor->Tier) != corridor) {
      throw FormatError(fmt::format("Two shafts have the Tier {}", corridor->Tier));
    }
    RequireWithin("A shaft's Level", corridor->Level, 0, HighestLevel);
    RequireWithin("A shaft's NumberOfWorkers", corridor->NumberOfWorkers, 0, MostWorkers);
  }
}

void RequirePlayableManagers(const ManagerAreaSavegame& area) {
  RequireWithin("The number of managers", std::ssize(area.Managers), 0, MostManagers);
  RequireWithin("The number of assignments", std::ssize(area.Assignments), 0, MineLimits::MostAssignments);
  for (const auto& manager : area.Managers) RequireKnown("EffectState", manager->EffectState);
}

}  // namespace

void RequirePlayableMine(const MineSavegame& mine) {
  RequireWithin("PrestigeCount", mine.PrestigeCount, 0, HighestLevel);
  RequireWithin("The barrier's CurrentOrder", mine.MineRegion.CurrentOrder, 0, MostShafts());
  RequireKnown("UnlockState", mine.MineRegion.UnlockState);
  RequireWithin("The elevator's Level", mine.Elevator.Level, 0, HighestLevel);
  // Unlike the other values, this one may be negative, down to the shaft limit with its sign
  // turned.
  RequireWithin("The elevator's CurrentTier", mine.Elevator.CurrentTier, -MostShafts(), MostShafts());
  RequireKnown("ElevatorState", mine.Elevator.ElevatorState);
  RequireWithin("The ground's Level", mine.Ground.Level, 0, HighestLevel);
  RequireWithin("The ground's NumberOfWorkers", mine.Ground.NumberOfWorkers, 0, MostWorkers);
  RequireWithin("The number of boosts", std::ssize(mine.BuffCollection.Buffs), 0, MostBoosts);
  RequirePlayableShafts(mine.Tier.Corridors);
  for (const auto* area : {&mine.ManagerPool.Corridor, &mine.ManagerPool.Elevator, &mine.ManagerPool.Ground})
    RequirePlayableManagers(*area);
}

void RequirePlayable(const Savegame& savegame, const IMineIdentifierData& identity) {
  RequireWithin("The number of mines", std::ssize(savegame.Mines), 0, MostMines);
  // An empty list passes the count above but fails here, since none_of holds for no entries.
  if (std::ranges::none_of(savegame.Mines, [&](const auto& mine) { return identity.IsNormalMine(mine->MineNumber); })) {
    throw FormatError("The savegame has no normal mine");
  }
  for (const auto& mine : savegame.Mines) RequirePlayableMine(*mine);
}

}  // namespace lw
