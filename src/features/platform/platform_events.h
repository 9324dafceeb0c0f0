#pragma once

// The platform's buttons of the settings, and what the player is asked of the game and invited to.

#include "framework/events/ui_events.h"

namespace lw {

struct AchievementsButtonClickedEvent {};
struct LeaderBoardButtonClickedEvent {};
// The settings' rate button: the prompt without reward.
struct ShowRateUsPanelCommand {};
// The statistics panel's opener and the question for feedback are the framework's, since other features ask for
// them too (framework/events/ui_events.h).

// The game's social pages: a page liked for the first time, and one about to open, first as its own event and then as
// LikingUsEvent (framework/events/ui_events.h), after which the player is away on the page.
struct LikedUsEvent {};
struct FacebookButtonClickedEvent {};
struct InstagramButtonClickedEvent {};

}  // namespace lw
