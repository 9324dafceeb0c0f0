#include "app/wiring.h"
#include "engine/container/container.h"
#include "features/platform/platform_sign_in.h"
#include "player_services/social_network/social_network_services.h"
#include "player_services/statistics/statistics_persistence.h"
#include "standins/platform_games.h"
#include "standins/social_network.h"

namespace lw {

// The platform's services: the social network, the player's statistics, the platform's game services and what the
// player is asked of the game.
void WirePlatform(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    project.BindSingle<StandInSocialNetwork>();
    project.BindSingle<FacebookInitializeService>();
    project.BindSingle<FacebookActivateAppService>();
    project.BindSingle<StandInPlatformGames>();
    project.BindSingle<SocialAuthenticationService>();
    project.BindSingle<SocialPlatformService>();
    project.BindSingle<SocialAuthenticationModel>();
  });
  wiring.Bind(Phase::Savegame, [](Container& savegame) { savegame.BindSingle<StatisticsPersistence>(); });
}

}  // namespace lw
