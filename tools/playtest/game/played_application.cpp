/*
 * Lets scripts and the random player drive the real application and look into its state. The two
 * queries here reach into the game's container, so both ask IsReady first and give a harmless
 * answer until then: not in play, and no balances.
 */
#include "playtest/game/played_application.h"

#include "app/dev/devtools.h"
#include "engine/container/container.h"
#include "engine/ui/screen_listing.h"
#include "framework/panels/open_panel_count.h"
#include "map/camera/camera_switch.h"
#include "playtest/target.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame.h"

namespace lw {

std::unique_ptr<IPlayedGame> PlayedApplication::Start(const EngineOptions& options) {
  return std::make_unique<PlayedApplication>(options);
}

// The developer tools are wired only for a development build; other builds pass a null pointer in
// their place.
PlayedApplication::PlayedApplication(const EngineOptions& options, std::optional<std::uint64_t> shuffledWiring)
    : application_(options, options.Build == BuildKind::Development ? &WireDevtools : nullptr, shuffledWiring) {}

// The counts alone would miss a stray backdrop, and the button alone a panel that is gone but still counted.
bool PlayedApplication::IsBackInPlay() {
  if (!IsReady()) return false;
  Container& game = *application_.GameContainer();
  // Being listed on screen is not enough, as something may lie over the button, so a press at its
  // centre is tried out as well. The test for a found button has to precede the use of its centre.
  const std::optional<Rect> settings = FindOnScreen("SettingsButton");
  return game.Resolve<IOpenPanelCountService>().OpenPanelCount().Value() == 0 &&
         game.Resolve<MineViewVisibilityModel>().ShouldShowMine().Value() && settings &&
         PressWouldReach(settings->Center(), "SettingsButton");
}

// From the records, since their JSON would show a NaN as 0.
std::vector<Balance> PlayedApplication::Balances() {
  if (!IsReady()) return {};
  const Savegame& savegame = application_.GameContainer()->Resolve<Savegame>();
  // Names the kind of balance and not its owner: three shafts give three entries called "the ore
  // in a shaft", so a failed check does not tell which one it was.
  std::vector<Balance> balances{{"super cash", savegame.Resources->SuperCash}};
  for (const auto& cash : savegame.Resources->MineCashSavegames) balances.push_back({"cash", cash->Cash});
  for (const auto& gems : savegame.Resources->Gems) balances.push_back({"gems", gems->GemAmount});
  for (const auto& keys : savegame.Resources->Keys) balances.push_back({"keys", static_cast<double>(keys->KeyAmount)});
  for (const std::int64_t points : savegame.Resources->WorldSkillpoints) {
    balances.push_back({"skill points", static_cast<double>(points)});
  }
  for (const double netWorth : savegame.Statistics->NetWorths) balances.push_back({"net worth", netWorth});
  for (const auto& mine : savegame.Mines) {
    balances.push_back({"a closed mine's cash", mine->DollarStored});
    balances.push_back({"idle cash", mine->IdleSavegame.IdleDollarStored});
    balances.push_back({"the idle rate", mine->IdleSavegame.IdleDollarWithouBuffsPerSec});
    balances.push_back({"the elevator's load", mine->Elevator.CurrentGoldLoaded});
    balances.push_back({"the ore on the surface", mine->Ground.GoldStored});
    for (const auto& shaft : mine->Tier.Corridors) balances.push_back({"the ore in a shaft", shaft->Gold});
  }
  return balances;
}

}  // namespace lw
