/*
 * Plays stored games until they are ready and checks which event and which mine they open with,
 * reading the results from services resolved out of the running game.
 */
#include <gtest/gtest.h>

#include "features/events/events_interfaces.h"
#include "savegame/model/mine_records.h"
#include "support/game_test.h"

namespace lw {
namespace {

class EventMineOpening : public GameTest {};

TEST_F(EventMineOpening, TheCurrentEventsContentArrivesWithTheServerState) {
  UseSavegame("events_five_shafts.json");
  Play("ready\nwait 10");
  const auto& proxy = Resolve<IEventMineProxyService>();
  EXPECT_EQ(proxy.EventId(), 2);
  EXPECT_EQ(proxy.AssetBundleKey(), "emcandy");
  // This has to stop the test when no config has arrived, because the next line dereferences the
  // value.
  ASSERT_TRUE(proxy.EventMineConfig().Value());
  EXPECT_EQ(proxy.EventMineConfig().Value()->BundleKey(), "emcandy");
  EXPECT_TRUE(proxy.GetEventIslandSprite());
  EXPECT_TRUE(Resolve<IEventMinesStateService>().EventMinesAreUnlocked().Value());
}

TEST_F(EventMineOpening, AStartInsideTheEventMineWithoutItsBundleOpensTheFirstMine) {
  UseSavegame("events_inside_mine.json");
  Play("ready");
  EXPECT_EQ(Resolve<MineSavegame>().MineNumber, 1);
}

}  // namespace
}  // namespace lw
