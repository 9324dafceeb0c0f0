#pragma once

#include "engine/core/enum.h"

// Event seasons: a season pass beside the event mines, climbed with the experience of event reward tiers, with a free
// and a premium track of rewards on its levels.

namespace lw {

class IConsumable;

// Where a season stands by its four times. Never stored.
LW_ENUM(EventSeasonState, NoSeason = 0, Announcement = 1, SeasonActive = 2, SeasonFinished = 3);

// How a reward row was granted: by a tap, or by the collection after the season's end.
LW_ENUM(EventSeasonRewardClaimType, Manual = 0, Automatic = 1);

// The two tracks, as analytics names them.
LW_ENUM(SeasonPassType, Regular = 0, Premium = 1);

// The item popup of a claimed reward has closed: the rewards panel may now draw its check marks.
struct EventSeasonRewardCollectionFinishedCommand {};

// A free reward was claimed without the pass: opens the missing-out panel, which shows it beside the premium rewards
// that the pass would have given.
struct EventSeasonRewardCollectedDto {
  IConsumable* Consumable = nullptr;
  int Amount = 0;
  int UnlockLevel = 0;
};

}  // namespace lw
