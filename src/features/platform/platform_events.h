#pragma once

// The platform's buttons of the settings.

namespace lw {

struct AchievementsButtonClickedEvent {};
struct LeaderBoardButtonClickedEvent {};

}  // namespace lw
