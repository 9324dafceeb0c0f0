#pragma once

#include <optional>
#include <string>

#include "engine/core/enum.h"
#include "engine/json/fields.h"

namespace lw {

class StandInBackend;
class StandInServerState;

// How the stand-in forges: as a server would; answering every call and the initial state without a forge state;
// forging a key of kind 4, which no game knows; or refusing every forge call.
LW_ENUM(StandInKeyForgeMode, Working, Stateless, UnknownKey, Failing);

// One player's forge as the stand-in keeps it: the keys, and the key being forged until its end.
struct StandInForgingProcess {
  int KeyType = 1;
  std::int64_t TotalDurationInSeconds = 0;
  std::string End;
  LW_FIELDS(KeyType, TotalDurationInSeconds, End)
};

struct StandInForge {
  std::int64_t BronzeKeys = 0;
  std::int64_t SilverKeys = 0;
  std::int64_t GoldKeys = 0;
  std::optional<StandInForgingProcess> Process;
  LW_FIELDS(BronzeKeys, SilverKeys, GoldKeys, Process)
};

// The forge's six calls and the initial state's "ForgingState", from the state's part "KeyForge" (one forge per
// player) on the game's clock. A start while forging, a finish before the end, a cancel or speed-up of nothing are
// refused with 409; a short "consumeKeys" answers the state with the failure {"NotEnoughKeys": true}. The preference
// "StandIn.KeyForge" holds the mode.
void HandleKeyForgeCalls(StandInBackend& backend, StandInServerState& serverState);

// The mode, stored for later runs too.
StandInKeyForgeMode KeyForgeMode();
void SetKeyForgeMode(StandInKeyForgeMode mode);

}  // namespace lw
