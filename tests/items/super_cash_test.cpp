/*
 * Checks that the super cash service writes to whichever savegame is current and announces
 * accepted changes with their sign.
 */
#include "items/super_cash.h"

#include <cmath>

#include "framework/events/event_bus.h"
#include "savegame/model/records.h"
#include "savegame/model/savegame_provider.h"
#include "support/recorder.h"
#include "support/test_support.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

TEST(SuperCash, WritesAndAnnouncesEachChangeOfTheCurrentSavegame) {
  SavegameService savegames;
  Logger logger;
  CompositeDisposable owner;
  SuperCashCurrencyService superCash(savegames, GlobalBus(), logger, owner);
  Recorder<double> changes(GlobalBus().OnEvent<SuperCashChangedEvent>().Select(
      [](const SuperCashChangedEvent& event) { return event.SuperCashChange; }));

  const auto first = std::make_shared<Savegame>();
  savegames.SetSavegame(first);
  EXPECT_TRUE(superCash.AddSuperCash(100));
  // Zero is accepted but announces nothing; negative and NaN amounts are refused and leave the
  // balance alone.
  EXPECT_TRUE(superCash.AddSuperCash(0));
  EXPECT_FALSE(superCash.AddSuperCash(-1));
  EXPECT_FALSE(superCash.SubtractSuperCash(NAN));
  EXPECT_TRUE(superCash.SubtractSuperCash(30));

  const auto second = std::make_shared<Savegame>();
  second->Resources->SuperCash = 5;
  // Switching savegames is not announced as a change. The new balance goes from 5 to 6, while the
  // first savegame keeps its 100 - 30 = 70.
  savegames.SetSavegame(second);
  superCash.AddSuperCash(1);
  EXPECT_EQ(superCash.SuperCash().Value(), 6);
  EXPECT_EQ(first->Resources->SuperCash, 70);
  EXPECT_EQ(changes.Values, (std::vector<double>{100, -30, 1}));
}

}  // namespace

}  // namespace lw
