#pragma once

#include "engine/core/enum.h"

// The event island on the map: its panels and the extra time of an ended event.

namespace lw {

// How far the player has come with the current event's rewards.
LW_ENUM(EventMineRewardState, NoRewards = 0, SomeUnlocked = 1, AllUnlocked = 2, Claimed = 3);

// Opens the confirmation of an hour more of event time.
struct EventExtraTimeConfirmPurchaseEvent {};

// An hour more of event time was bought: the event's end moved.
struct EventEndTimeExtendedEvent {};

// Opens the event's introduction panel.
struct OpenEventMineTutorialPanelEvent {};

// Opens the event-ended panel.
struct EndEventMineEvent {};

}  // namespace lw
