#pragma once

#include <string>

namespace lw {

class StoredValueRepair;
struct MineSavegame;

// The most that play can give a stored mine. A mine beyond them was damaged: a number out of its range is mended into
// it, and what cannot be mended leaves the mine unplayable.
struct MineLimits {
  static constexpr int MostMines = 1000;
  static constexpr int MostWorkers = 100;
  // The managers' table holds at most 211 of an area, each hired once a mine; play runs a handful of boosts at once.
  static constexpr int MostManagers = 224;
  // One for each place that takes a manager: the shafts, the elevator and the ground.
  static constexpr int MostAssignments = 64;
  static constexpr int MostBoosts = 32;
  static constexpr int HighestLevel = 1'000'000;
  // From the game's table of shafts.
  static int MostShafts();
  // The levels that the area tables hold, from 1 to their top (`area`: "Corridor", "Elevator" or "Ground"). A stored
  // level outside them would be answered from the nearest row, with a critical line at every start.
  static int TopLevel(const std::string& area);
};

// Brings each number of the mine that lies outside its range into it, and an unknown state back to its default, with
// one line each; a list longer than a mine can hold keeps its first entries, with one line for the rest. So one
// damaged number costs that number, never the mine. The shafts' places (their tiers) are left as they are: which shaft
// a stored one was cannot be told from the others.
void MendMineNumbers(MineSavegame& mine, StoredValueRepair& repair);

}  // namespace lw
