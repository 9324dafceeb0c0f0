#pragma once

#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "savegame/model/event_records.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame.h"
#include "support/game_test.h"

namespace lw {

// The real game, with its first mine arranged by the test.
class ArrangedMineTest : public GameTest {
 protected:
  // Gives the mine that many shafts, lets `change` edit its record, and builds the scene anew.
  template <class Change>
  void Arrange(int shafts, Change change) {
    Play("ready");
    MineSavegame& mine = Mine();
    mine.Tier.Corridors.clear();
    for (int tier = 1; tier <= shafts; ++tier) AddRecord(mine.Tier.Corridors, tier)->NumberOfWorkers = 1;
    change(mine);
    // The arranged mine unlocks the season's start announcement, which would open over what the test looks at.
    for (const auto& season : Resolve<Savegame>().EventSeasons) season->ShowedSeasonAnnouncementInterstitial = true;
    Reload();
  }
  void Arrange(int shafts) {
    Arrange(shafts, [](MineSavegame&) {});
  }

  MineSavegame& Mine() { return Resolve<MineSavegame>(); }
};

}  // namespace lw
