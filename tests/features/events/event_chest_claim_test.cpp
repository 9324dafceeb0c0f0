#include <gtest/gtest.h>

#include <string>

#include "engine/files/files.h"
#include "engine/json/json.h"
#include "support/game_test.h"
#include "support/source_path.h"

namespace lw {
namespace {

// An ended Candy event whose event mine reached tiers 0 to 5; tier 5 holds a Normal chest.
class EventChestClaim : public GameTest {
 protected:
  EventChestClaim() {
    options_.EngineSetup.Now = DateTime::FromCivil(2026, 1, 10, 6);
    Json savegame = Json::Parse(files::Read(SourcePath("tests/saves/events_ended_two_tiers.json")));
    // Six shafts at level 50 with the elevator and warehouse at 20 make 340 levels: tiers 0 to 5.
    Json& eventMine = savegame.At("Data").At("Mines").At(1);
    Json& shafts = eventMine.At("Tier").At("Corridors");
    for (int shaft = 1; shaft <= 6; ++shaft) {
      if (shaft > static_cast<int>(shafts.Size())) shafts.Append(Json::Parse(shafts.At(0).ToString()));
      shafts.At(shaft - 1).Set("Tier", shaft);
      shafts.At(shaft - 1).Set("Level", 50);
    }
    eventMine.At("Elevator").Set("Level", 20);
    eventMine.At("Ground").Set("Level", 20);
    Json& event = savegame.At("Data").At("Events").At(0);
    event.Set("UnlockedRewards", 6);
    event.Set("HighestUnlockedRewardTier", 5);
    files::Replace(dataFolder_.File("savegame.json"), savegame.ToString());
  }

  std::string Saved() { return files::Read(dataFolder_.File("savegame.json")); }

  // Normal chests held, as a savegame records them.
  static int NormalChests(const Json& savegame) {
    for (const Json& stack : savegame.At("Data").At("Chests").Elements()) {
      if (stack.At("Type").AsInt() == 1) return stack.At("Amount").AsInt();
    }
    return 0;
  }
  int NormalChestsInPlay() { return NormalChests(Json::Parse(Game().SavegameJson())); }
};

// The save that records the claim holds the chest on its stack: a kill before its popup is seen loses nothing.
TEST_F(EventChestClaim, AClaimedChestIsOnItsStackAfterAKillAndARestart) {
  Play("ready\nwait 2\ntap MapButton\nwait 5\ntap EventMine\nwait 2\ntap \"Claim\"\nwait 0.1");
  const std::string claimed = Saved();
  EXPECT_TRUE(Json::Parse(claimed).At("Data").At("Events").At(0).At("RewardsCollected").AsBool());
  EXPECT_EQ(NormalChests(Json::Parse(claimed)), 1);
  Restart();

  // The kill: what the claim saved, no later save, and no backup to fall back on.
  files::Replace(dataFolder_.File("savegame.json"), claimed);
  files::Remove(dataFolder_.File("savegame_bkp.json"));
  Play("ready\nwait 3");
  EXPECT_EQ(NormalChestsInPlay(), 1);
  Restart();
  Play("ready\nwait 3");
  EXPECT_EQ(NormalChestsInPlay(), 1);
}

}  // namespace
}  // namespace lw
