#pragma once

// The platform's buttons of the settings, and what the player is asked of the game.

namespace lw {

struct AchievementsButtonClickedEvent {};
struct LeaderBoardButtonClickedEvent {};
struct OpenStatisticButtonClickedEvent {};
// The settings' rate button: the prompt without reward.
struct ShowRateUsPanelCommand {};
// Asks the player whether they would tell the support what to improve.
struct ShowRequestFeedbackPanelEvent {};

}  // namespace lw
