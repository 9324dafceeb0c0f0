#pragma once

#include "engine/clock/date_time.h"
#include "engine/json/fields.h"

namespace lw {

// A point in time as a savegame stores it: ticks, in UTC. A fresh one holds the minimum time.
struct SerializableTimestamp {
  bool IsSet() const { return Time != DateTime{}; }

  DateTime Time;
  LW_FIELDS(Keyed("___Serialized", Time))
};

// The same, for a field that holds the local wall clock. The file does not say which is which, and nothing converts.
using LocalTimestamp = SerializableTimestamp;

// When the current savegame was made, on the local clock. The savegame level binds it for those who count days of play.
struct AppFirstStartedTime {
  DateTime Local;
};

// When the player last left the game scene, in UTC, as the savegame keeps it; the savegame level binds it.
struct LastMineQuit {
  const SerializableTimestamp* Stamp = nullptr;
  DateTime Time() const { return Stamp ? Stamp->Time : DateTime{}; }
};

}  // namespace lw
