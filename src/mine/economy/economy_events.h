#pragma once

#include <cstdint>

#include "domain/mine_states.h"

namespace lw {

// The super mine being played has ended, and its record is gone. Published in the next game scene when it ended from
// inside the mine.
struct MainlandMineEndedEvent {
  int MineId = 0;
  bool IsFirstTimeCompletion = false;
};

// A super manager has come to a place, left it or grown stronger there (ISuperManagerPlaces): the idle rates count
// again.
struct SuperManagerPlacesChangedEvent {};

// Boosts of one group run one after the other; different groups run side by side.
struct BoostGroup {
  // Factors are compared with a tolerance, since a skill's factor is the result of a calculation.
  bool operator==(const BoostGroup& other) const;

  double Factor = 0;
  lw::BuffType BuffType = lw::BuffType::Additive;
};

struct ProductionIncreaseBoostAddedEvent {
  lw::BoostGroup BoostGroup;
};
struct ProductionIncreaseBoostExpiredEvent {
  lw::BoostGroup BoostGroup;
};
// Moves the boosts of one group to another, in every mine.
struct ProductionIncreaseBoostChangingEvent {
  BoostGroup OldValue;
  BoostGroup NewValue;
};

// The open mine has idle cash to be collected. It may come again, with larger figures, while the panel is open.
struct OpenIdleCashPanelCommand {
  double IdleCash = 0;
  std::int64_t OfflineSeconds = 0;
};

// IMineModelContainer can now be resolved. Whatever of ours is made before it waits for MineModelStates::Bound(), which
// works the same for one made later.
struct ModelMineDataBoundEvent {};

// The player is back.
struct OfflineTimerEvent {
  std::int64_t OfflineTimeInSeconds = 0;
  // The absence began while a rewarded video was playing.
  bool VideoWasStarted = false;
  // The absence ended with the loading of a savegame. Each mine knows best since when it has not been paid.
  bool SavegameWasLoaded = false;
};

// The price has been paid. The map answers by giving the mine a fresh record with the new count, and opening it.
struct OnPrestigeEvent {
  int MineNumber = 0;
  int PrestigeCount = 0;
};
// Published for each normal mine when the scene is built, and whenever the answer changes.
struct PrestigePossibilityChangedEvent {
  int MineId = 0;
  int CurrentPrestigeCount = 0;
  bool IsPossible = false;
};
struct OpenPrestigePanelEvent {
  int MineId = 0;
};

}  // namespace lw
