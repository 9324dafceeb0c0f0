#pragma once

namespace lw {

// The player has bought the island.
struct ImpossibleIslandUnlockedEvent {};

// A run of an impossible mine has started; the player may enter it.
struct ImpossibleMineStartedEvent {
  int MineId = 0;
};

// A start or an end has emptied the island's mines and set the island cash to what a run starts with.
struct ImpossibleMineStateWipedEvent {};

// A run has ended, completed or not.
struct ImpossibleMineEndedEvent {
  int MineId = 0;
  bool MineWasCompleted = false;
};

}  // namespace lw
