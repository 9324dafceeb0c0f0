#pragma once

#include <string>

#include "engine/clock/date_time.h"
#include "features/events/rewards/event_rewards_events.h"

namespace lw {

class IEventRewardModel;
class IEventRewardModelContainer;

// A time from days down to seconds, in at most two units.
std::string EventDuration(TimeSpan time);

// The text of one reward line: the item's icon at `iconSize` and what the tier grants of it. Throws
// ArgumentOutOfRangeError for a kind that event rewards never carry.
std::string EventRewardDescription(const EventReward& reward, int iconSize);

// What the info button of a tier's card says: the event is complete, the tier waits for the end, the Elite tier's
// time, or what the tier asks. `tiers` is the event's container, or null.
std::string EventRewardInfoText(const IEventRewardModel& tier, const IEventRewardModelContainer* tiers);

}  // namespace lw
