/*
 * Plays the game from a prepared savegame and checks mystery rewards, daily deals and the mystery
 * calendar from purchase to stored record. Play() runs short scripts of waits, taps and checks of
 * the screen; between them the tests call the resolved models directly and read the savegame's
 * records. Events are caught by recorders that must exist before the action they watch. Tests that
 * need another date set the clock in the options and choose the savegame again before their first
 * Play().
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "currency/super_cash.h"
#include "engine/clock/clock.h"
#include "framework/events/event_bus.h"
#include "savegame/model/offer_records.h"
#include "savegame/model/player_records.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/specials/mystery_calendar.h"
#include "shop/specials/specials_interfaces.h"
#include "standins/store.h"
#include "support/game_test.h"
#include "support/recorder.h"

namespace lw {
namespace {

// Two mines, 1000 super cash; after the calendar's week, so that it opens nothing by itself.
class SpecialsTest : public GameTest {
 protected:
  SpecialsTest() {
    UseSavegame("specials_rich.json");
    options_.EngineSetup.Now = DateTime::FromCivil(2026, 2, 2, 10);
  }

  double SuperCash() { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); }
  IapSavegame& Iaps() { return Resolve<IapSavegame>(); }
  IMysteryRewardShopItem& Mystery(int id) {
    // The cast is to a reference, so an id whose item is no mystery reward throws std::bad_cast
    // and fails the test at once.
    return dynamic_cast<IMysteryRewardShopItem&>(*Resolve<IConsumableItemModelPool>().GetConsumableItem(id));
  }
  int Stored(int id) {
    return Resolve<IConsumableItemModelPool>().GetConsumableItem(id)->Consumable().StoredAmount().Value();
  }
  int StoredBoosts() {
    int count = 0;
    for (const auto& item : Resolve<InventorySavegame>().ConsumableInventory.Consumables) {
      // 1001 and 1003 are mystery rewards kept in the same inventory, so they are left out of the
      // count of boosts.
      if (item->Id != 1001 && item->Id != 1003) count += item->Amount;
    }
    return count;
  }
};

TEST_F(SpecialsTest, AMysteryRewardIsChargedOnlyAfterItsDrawAndGrantsNothingWhenTheChargeIsRefused) {
  Play("ready\nwait 1");
  const Recorder<MysteryRewardUnlockedEvent> unlocked(GlobalBus().OnEvent<MysteryRewardUnlockedEvent>());
  auto& model = Resolve<IMysteryRewardModel>();
  int charges = 0;
  // GiveReward() draws first and then asks the callback to charge. When the callback returns
  // false, the result is null, and neither the inventory, the count of openings nor the event bus
  // shows anything of the draw.
  EXPECT_EQ(model.GiveReward(1001,
                             [&charges](const IConsumable& drawn) {
                               ++charges;
                               EXPECT_EQ(drawn.Type(), ConsumableType::Boost) << "the charge sees what was drawn";
                               return false;
                             }),
            nullptr);
  EXPECT_EQ(charges, 1);
  EXPECT_EQ(StoredBoosts(), 0);
  EXPECT_EQ(model.UsedTicketCount(1001), 0);
  EXPECT_TRUE(unlocked.Values.empty());

  // Without the super cash, the shop item's checked spend refuses, and nothing else happens.
  Resolve<ICheatPremiumCurrencySetter>().SetSuperCash(149);
  // An opening costs 150: with 149 nothing changes, and with 150 below the balance ends at exactly
  // 0.
  Mystery(1001).Buy("");
  EXPECT_EQ(SuperCash(), 149);
  EXPECT_EQ(StoredBoosts(), 0);
  EXPECT_EQ(model.UsedTicketCount(1001), 0);

  Resolve<ICheatPremiumCurrencySetter>().SetSuperCash(150);
  Mystery(1001).Buy("");
  EXPECT_EQ(SuperCash(), 0);
  EXPECT_EQ(StoredBoosts(), 1);
  EXPECT_EQ(model.UsedTicketCount(1001), 1);
  ASSERT_EQ(unlocked.Values.size(), 1u);
  // The event carries the shop item that was bought, not a copy of it, so the addresses are
  // compared.
  EXPECT_EQ(unlocked.Values[0].PurchasedShopItem, &Mystery(1001));
}

TEST_F(SpecialsTest, TheUnlockPopupTellsTheOffersThatWaitForItWhenItCloses) {
  Play("ready\nwait 1");
  const Recorder<MysteryRewardUnlockPopupClosedEvent> closed(
      GlobalBus().OnEvent<MysteryRewardUnlockPopupClosedEvent>());
  Mystery(1001).Buy("");
  Play("wait 3\nsee MysteryRewardUnlock");
  // The popup is on screen here, so an event by now would have come from its opening and not from
  // its closing.
  EXPECT_TRUE(closed.Values.empty());
  Play("back\nwait 1.5");
  EXPECT_EQ(closed.Values.size(), 1u);
}

TEST_F(SpecialsTest, ATicketOpensForFreeAndThePityNarrowsTheDrawAfterARunWithoutLuck) {
  Play("ready\nwait 1");
  auto& data = Resolve<IMysteryRewardData>();
  IMysteryRewardShopItem& mystery = Mystery(1003);
  // One ticket for each of the 120 openings, so the stock must end at 0 with the super cash
  // untouched.
  mystery.Consumable().StoredAmount().Set(120);
  EXPECT_EQ(mystery.Costs(), 1) << "a ticket is the price while one is held";
  const Recorder<MysteryRewardUnlockedEvent> unlocked(GlobalBus().OnEvent<MysteryRewardUnlockedEvent>());
  int narrowed = 0;
  for (int opening = 0; opening < 120; ++opening) {
    // The counts are read before the purchase, because the draw depends on the run up to it and
    // changes them. Before the first opening there may be no record, which counts as 0.
    const auto record = FindRecord(Iaps().MysteryRewardSavegameList, &MysteryRewardSavegame::MysteryId, 1003);
    const int low = record ? record->LowRollCount : 0;
    const int high = record ? record->HighRollCount : 0;
    mystery.Buy("");
    // The last event tells which item this opening drew, and the reward data gives that item's
    // rarity within 1003.
    const int rarity = data.GetRarity(unlocked.Values.back().UnlockedConsumable->Id(), 1003);
    // The high count is tested first because both limits can be reached together, and then the
    // stricter demand holds: rarity 4, not merely 3 or more.
    if (high >= 20) {
      EXPECT_EQ(rarity, 4) << "opening " << opening;
    } else if (low >= 4) {
      EXPECT_GE(rarity, 3) << "opening " << opening;
    }
    narrowed += high >= 20 || low >= 4;
  }
  // The draws are random, so without this the loop could pass without having tested the pity at
  // all.
  EXPECT_GT(narrowed, 0) << "the run met the pity";
  EXPECT_EQ(SuperCash(), 1000) << "tickets only";
  EXPECT_EQ(Stored(1003), 0);
  EXPECT_EQ(StoredBoosts(), 120);
  EXPECT_EQ(Resolve<IMysteryRewardModel>().UsedTicketCount(1003), 120);
  // Opened with no ticket left and too little super cash, it refuses.
  Resolve<ICheatPremiumCurrencySetter>().SetSuperCash(0);
  mystery.Buy("");
  EXPECT_EQ(unlocked.Values.size(), 120u);
}

TEST_F(SpecialsTest, ADealWhoseSlotWasDrawnAnewSinceItsConfirmationOpenedBuysNothing) {
  Play("ready\nwait 1");
  auto& deals = Resolve<IDailyDealModel>();
  // A copy of the offer, so it still describes the earlier draw after the slot has changed. Slots
  // count from 1 and the records from 0: slot 2 is DailyDeals[1].
  const DailyDealOffer seen = deals.Offer(2);
  ASSERT_NE(seen.ItemId, 0);
  // The confirmation opens, and midnight comes before the answer.
  Play(
      "tap IapShopButton\nwait 1.5\ntap Navigation/Boosts/Button\nwait 1.5\ndrag 270 250 270 750\nwait 1\ntap "
      "Deal2/BuyButton\nwait 1\nsee \"Buy for\"");
  // 50400 seconds are 14 hours, which takes the clock from a little after 10:00 past midnight
  // while the confirmation is open.
  Play("away 50400\nwait 2\ntap Confirm\nwait 1");
  EXPECT_EQ(SuperCash(), 1000);
  EXPECT_EQ(StoredBoosts(), 0);
  EXPECT_FALSE(Iaps().DailyDeals[1]->Bought);
  // The same outdated offer given straight to the model is refused too, so the refusal does not
  // depend on the popup.
  EXPECT_FALSE(deals.Buy(seen)) << "an offer of an earlier draw";
  EXPECT_EQ(SuperCash(), 1000);

  const DailyDealOffer today = deals.Offer(2);
  EXPECT_TRUE(deals.Buy(today));
  EXPECT_FALSE(deals.Buy(today)) << "each deal sells once";
  EXPECT_EQ(StoredBoosts(), 1);
  EXPECT_TRUE(deals.DailyDealShopItems().Contains(today.ItemId));
}

// Deals drawn while the clock was ten years ahead are drawn anew within a day once the clock is back, not in ten years.
TEST_F(SpecialsTest, DealsDrawnYearsAheadWaitNoMoreThanADayBackInRealTime) {
  Play("ready\nwait 1\naway 315532800\nwait 1");
  // 315532800 seconds are 3652 days, from 2 February 2026 to 2 February 2036. The assertion makes
  // sure that the deals were really drawn there before the clock goes back.
  ASSERT_GT(Iaps().LastTimeDailyDealsRefreshed.Time, DateTime::FromCivil(2036, 1, 1));
  Play("away -315532800\nwait 1");
  EXPECT_LE(Resolve<IDailyDealModel>().RefreshInSeconds().Value(), 86400);
  EXPECT_LE(Iaps().LastTimeDailyDealsRefreshed.Time, Clock::LocalNow());
}

TEST_F(SpecialsTest, StoredDealsThatAreNoBoostsOfThePoolAreDrawnAnewAndGoodOnesAreKept) {
  // The first pass spoils the stored deals and expects a new draw; the second leaves them alone
  // and expects the same ones after loading.
  for (const bool damaged : {true, false}) {
    Play("ready\nwait 1");
    auto& record = Iaps();
    if (damaged) {
      // Two ids that must not survive the loading, and a bought mark on the third deal that a new
      // draw has to clear.
      record.DailyDeals[0]->ItemId = 999;
      record.DailyDeals[1]->ItemId = 3001;
      record.DailyDeals[2]->Bought = true;
    }
    // The ids are copied before Reload(), to be compared with what the model holds afterwards.
    const std::vector<int> stored{record.DailyDeals[0]->ItemId, record.DailyDeals[1]->ItemId,
                                  record.DailyDeals[2]->ItemId};
    Reload();
    Play("wait 1");
    const std::vector<int> loaded = Resolve<IDailyDealModel>().Deals().Value();
    if (damaged) {
      EXPECT_NE(loaded, stored);
      for (const int id : loaded)
        EXPECT_EQ(Resolve<IConsumableItemModelPool>().GetConsumableItem(id)->Consumable().Type(),
                  ConsumableType::Boost);
      EXPECT_EQ(Resolve<IDailyDealModel>().DailyDealShopItems().Count(), 0) << "a new draw starts unbought";
    } else {
      EXPECT_EQ(loaded, stored);
    }
    Restart();
  }
}

TEST_F(SpecialsTest, TheCalendarCountsLocalDaysAndForgetsAMissedDay) {
  // One hour before midnight on the day before the calendar starts, in place of the February date
  // from the constructor.
  options_.EngineSetup.Now = DateTime::FromCivil(2026, 1, 4, 23);
  UseSavegame("specials_rich.json");
  Play("ready\nwait 1");
  // The calendar is found by any offer it holds, here 61, and the negative sign makes no
  // difference.
  IMysteryCalendarModel& calendar = *Resolve<IMysteryCalendarModelPool>().GetMysteryCalendarModel(-61);
  EXPECT_EQ(calendar.CurrentDay().Value(), 0);
  EXPECT_FALSE(calendar.CalendarIsActive().Value());
  EXPECT_EQ(calendar.GetCurrentOfferId(), 60) << "before the start, the first day's";
  IIapOffer& first = *Resolve<IIapOfferModelProvider>().GetIapOffer(60);
  EXPECT_FALSE(first.IsPurchasable().Value());

  // From shortly after 23:00, 3600 seconds lead past midnight while the game is running.
  Play("wait 3600\nback\nwait 1");
  EXPECT_EQ(calendar.CurrentDay().Value(), 1) << "the start timer moved it at midnight";
  EXPECT_TRUE(first.IsPurchasable().Value());
  // The offer is consumed as -60, but it is asked for and stored as 60.
  calendar.ConsumeOffer(-60);
  EXPECT_TRUE(calendar.IsOfferConsumed(60));
  EXPECT_EQ(Iaps().OfferCalendars[0]->ConsumedOfferIds, std::vector<int>{60});

  // Day 3 is the third offer, 60 + 2 = 62. Day 8, set further down, lies past the seven days and
  // so ends the calendar.
  GlobalBus().Publish(CalendarCheatStateChangedCommand{.EnableCheats = true, .CurrentDay = 3});
  EXPECT_EQ(calendar.GetCurrentOfferId(), 62);
  EXPECT_FALSE(first.IsPurchasable().Value()) << "a day that has passed";
  GlobalBus().Publish(CalendarCheatStateChangedCommand{.EnableCheats = true, .CurrentDay = 8});
  EXPECT_FALSE(calendar.CalendarIsActive().Value());
  EXPECT_EQ(calendar.GetCurrentOfferId(), 66) << "after the end, the last day's";
  EXPECT_FALSE(first.IsAlreadyBought().Value()) << "an ended calendar shows nothing as bought";
  EXPECT_EQ(calendar.CurrentOfferRemainingSeconds().Value(), 0);
}

TEST_F(SpecialsTest, ABoughtCalendarDayIsGrantedOnceAndStaysBoughtThroughARestart) {
  // The calendar's first day is 5 January, so this is its second day, with offer 61.
  options_.EngineSetup.Now = DateTime::FromCivil(2026, 1, 6, 10);
  UseSavegame("specials_rich.json");
  Play("ready\nwait 3\nsee \"$1.99\"");
  GameLevel().Resolve<StandInStore>().PurchaseStoreId("lodeworks.calendar_day_2");
  Wait(3);
  // The savegame's 1000 super cash and 500 from the purchase. The same sum after the restart shows
  // that nothing was granted again.
  EXPECT_EQ(SuperCash(), 1500);
  EXPECT_EQ(StoredBoosts(), 2);
  EXPECT_EQ(Iaps().OfferCalendars[0]->ConsumedOfferIds, std::vector<int>{61});
  EXPECT_TRUE(Resolve<IIapOfferModelProvider>().GetIapOffer(61)->IsAlreadyBought().Value());
  Play("see \"You bought:\"\ntap CollectButton\nwait 1\nsee \"Purchased\"");

  Restart();
  Play("ready\nwait 3");
  EXPECT_EQ(SuperCash(), 1500);
  EXPECT_EQ(StoredBoosts(), 2);
  EXPECT_TRUE(Resolve<IIapOfferModelProvider>().GetIapOffer(61)->IsAlreadyBought().Value());
  // With today's offer bought, the calendar does not open by itself after the restart, so the
  // script opens it from the carousel.
  Play("no \"Today's offer\"\ntap Carousel/Widget\nwait 1\nsee \"Purchased\"");
}

// The authored week fits one row that stands still; a look of three days a row, one row high, scrolls and opens at the
// row of today (the sixth day: the second row, not the third) and lets the player scroll on a moment later.
TEST_F(SpecialsTest, ACalendarGridThatCanScrollOpensAtTodaysRow) {
  options_.EngineSetup.Now = DateTime::FromCivil(2026, 1, 10, 10);
  UseSavegame("specials_rich.json");
  Play("ready\nwait 3\nsee \"Today's offer\"\nsee Day1/Button\nsee Day7/Button\nback\nwait 1");

  // A reference to the configuration that the game uses, so the changes reach the panel when it is
  // opened again below.
  MysteryCalendarConfig::MysteryCalendarData& look = Resolve<MysteryCalendarConfig>().Looks[0];
  look.DaysPerRow = 3;
  // Integer division makes this 133, the height of a single row.
  look.CalendarPreferredHeight = 400 / 3;
  look.CanScrollDays = true;
  // Offer 65 is the sixth day. Three days a row make the rows 1 to 3, 4 to 6 and 7, and day 6 lies
  // in row (6 - 1) / 3 = 1 counted from 0, so only days 4 to 6 may be visible.
  GlobalBus().Publish(OpenMysteryCalendarPanelCommand{65, InterstitialOpeningReason::Manually});
  Play("wait 1\nsee Day4/Button\nsee Day6/Button\nno Day3/Button\nno Day7/Button");

  const std::string screen = Play("screen");
  const auto cell = screen.find("Day5/Button on");
  ASSERT_NE(cell, std::string::npos);
  // Searches back from the name to the start of its entry and skips the seven characters of
  // "button ", which leaves the coordinates x and y to be read.
  std::istringstream line(screen.substr(screen.rfind("button ", cell) + 7));
  int x = 0, y = 0;
  line >> x >> y;
  // Dragging up by 200 from the middle cell must bring the row of day 7 into view and move day 4
  // out of it.
  Play("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x) + " " + std::to_string(y - 200) +
       "\nwait 1\nsee Day7/Button\nno Day4/Button");
}

}  // namespace
}  // namespace lw
