#pragma once

#include <string>
#include <vector>

#include "engine/json/fields.h"
#include "engine/json/json.h"

namespace lw {

class StandInBackend;

// How the stand-in runs expeditions; the schedule's part "Expeditions" may change it. A player holds three tickets of
// a drawn rarity (common 30 min, rare 1 h, epic 2 h, legendary 4 h), each of 2 to 5 rewards of the given items; may
// start `MaxPerDay` expeditions a day and reroll the tickets once a day, both counted again from 00:00 UTC; and is
// given a tutorial ticket of `TutorialSeconds` once.
//
// A test stages what no good server would send: `Tickets`, raw ticket records served instead of the drawn ones;
// `ActiveExpedition`, a raw expedition served as the running one; `StartWithoutExpedition`, a start answered without
// its expedition; `Participants`, raw participant records of friends who joined the player's running expedition;
// `Answer`, members of the whole state sent as they are, in place of its own.
struct StandInExpeditionSchedule {
  int MaxPerDay = 5;
  int TutorialSeconds = 120;
  int QuickSeconds = 60;
  Json Tickets;
  Json ActiveExpedition;
  bool StartWithoutExpedition = false;
  Json Participants;
  Json Answer;
  LW_FIELDS(MaxPerDay, TutorialSeconds, QuickSeconds, Tickets, ActiveExpedition, StartWithoutExpedition, Participants,
            Answer)
};

// The expedition functions ("getExpeditionState", "startExpedition", "collectExpeditionRewards", ...), their state
// being the part "Expeditions", one record per player. `rewardItems` are the item ids that tickets may pay.
void HandleExpeditionCalls(StandInBackend& backend, std::vector<int> rewardItems);

}  // namespace lw
