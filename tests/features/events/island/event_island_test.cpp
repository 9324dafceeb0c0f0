/*
 * Checks the event island on the map from its pure state function up to the played game. The state
 * tests pass times and progress straight in. The island tests build the model over fake events and
 * fake reward tiers but take the other services from a running game, so signals, countdowns and
 * bus events drive it as in play. The extra time tests use the game's own service with a fake
 * event and watch the super cash balance. A last test covers the choice of the offer that is
 * shown.
 */
#include <gtest/gtest.h>

#include "currency/super_cash.h"
#include "domain/mine_identifier.h"
#include "engine/clock/clock.h"
#include "engine/scene/stage.h"
#include "engine/ui/image.h"
#include "features/events/island/event_extra_time.h"
#include "features/events/island/event_interstitial.h"
#include "features/events/island/event_island_model.h"
#include "features/events/island/event_island_state.h"
#include "features/events/island/fake_events.h"
#include "framework/events/event_bus.h"
#include "map/model/map_model.h"
#include "mine/production/tier/tier_events.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/player_records.h"
#include "support/game_test.h"

namespace lw {
namespace {

const DateTime Start = DateTime::FromCivil(2026, 1, 5, 0);
const DateTime End = Start.AddDays(4);

// Each row is checked with 10 tiers in total and a purchase window of 24 hours, counted from the
// original end.
TEST(EventIslandStateTest, FollowsTheEventsTimesAndProgress) {
  struct Case {
    const char* name;
    DateTime now;
    int unlocked = 0;
    bool collected = false;
    int64_t extraSeconds = 0;
    EventIslandState expected;
  };
  // The boundaries matter: at the start itself the island is still locked, at the end itself it is
  // already over, and at exactly 24 hours the window is closed. With 24.5 bought hours the event
  // still runs at 24.2 hours; at 24.6 it is over and so is the window, which leaves only the
  // reward.
  const Case cases[] = {
      {"at the start still announced", Start, 0, false, 0, EventIslandState::Locked},
      {"running", Start.AddSeconds(1), 0, false, 0, EventIslandState::Unlocked},
      {"at the end already over", End, 3, false, 0, EventIslandState::Extendable},
      {"over without a tier", End.AddHours(1), 0, false, 0, EventIslandState::Disabled},
      {"over, all tiers", End.AddHours(1), 10, false, 0, EventIslandState::Reward},
      {"window closed", End.AddHours(24), 3, false, 0, EventIslandState::Reward},
      {"window open", End.AddHours(23.9), 3, false, 0, EventIslandState::Extendable},
      {"collected", End.AddHours(1), 3, true, 0, EventIslandState::Disabled},
      {"bought time runs", End.AddHours(2), 3, false, 3 * 3600, EventIslandState::Unlocked},
      // Bought hours do not lengthen the window.
      {"bought time past the window", End.AddHours(24.2), 3, false, 24 * 3600 + 1800, EventIslandState::Unlocked},
      {"bought time over, window closed", End.AddHours(24.6), 3, false, 24 * 3600 + 1800, EventIslandState::Reward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeEvent event(2, Start, End);
    event.Record.TotalRewards = 10;
    event.Record.UnlockedRewards = c.unlocked;
    event.Record.RewardsCollected = c.collected;
    event.Record.ExtraSecondsPurchased = c.extraSeconds;
    EXPECT_EQ(EventIslandStateOf(&event, true, c.now, 24), c.expected);
    // The choice of the open mine reads the stored record, and comes to the same.
    EXPECT_EQ(EventIslandStateOf(ProgressOf(event.Record), true, c.now, 24), c.expected);
    // While event mines are not unlocked, every row comes out as Disabled, even those with a
    // reward waiting.
    EXPECT_EQ(EventIslandStateOf(&event, false, c.now, 24), EventIslandState::Disabled);
  }
  EXPECT_EQ(EventIslandStateOf(nullptr, true, Start, 24), EventIslandState::Disabled);
}

// Rounding up keeps a countdown above zero until the moment is really reached: 9.2 seconds show as
// 10. A moment that has passed gives 0, not a negative number.
TEST(EventIslandStateTest, SecondsRoundUpAndStopAtZero) {
  EXPECT_EQ(SecondsUntil(Start, Start.AddSeconds(10)), 10);
  EXPECT_EQ(SecondsUntil(Start, Start.AddSeconds(9.2)), 10);
  EXPECT_EQ(SecondsUntil(Start, Start.AddSeconds(-5)), 0);
}

class EventIslandTest : public GameTest {
 protected:
  void SetUp() override {
    UseSavegame("map_first_mine.json");
    Play("ready");
  }
  // The island was made from services of the running game, so it has to end before the base class
  // tears that game down.
  void TearDown() override {
    life_.Dispose();
    GameTest::TearDown();
  }

  // Called by each test itself, so that a test can change the savegame records before the model
  // reads them. Only the events and the reward tiers are fakes.
  EventIslandModel& MakeIsland() {
    return Make<EventIslandModel>(life_, events_, rewards_, Resolve<IEventExtraTimeService>(),
                                  Resolve<EventExtraTimeConfig>(), Resolve<IMineIdentifierData>(),
                                  Resolve<RecordList<MineSavegame>>(), Resolve<ResourcesSavegame>(),
                                  Resolve<MapModel>(), Resolve<IDispatcher>());
  }
  DateTime Now() { return Clock::UtcNow(); }

  FakeEventMineService events_;
  FakeRewardContainerFactory rewards_;
  CompositeDisposable life_;
};

TEST_F(EventIslandTest, AnEventThatArrivesUnlocksTheIslandWithItsOwnTiersAndCountdown) {
  EventIslandModel& island = MakeIsland();
  // Without an event the getters must still answer: disabled, no tiers, zero seconds and an empty
  // reward list.
  EXPECT_EQ(island.CurrentState().Value(), EventIslandState::Disabled);
  EXPECT_FALSE(island.CanEnter().Value());
  EXPECT_EQ(island.EventRewards().Value(), nullptr);
  EXPECT_EQ(island.RemainingFinishedSeconds().Value(), 0);
  EXPECT_TRUE(island.CollectRewardsIfNotAlreadyCollected(true).empty());

  FakeEvent& event = events_.Add(2, Now().AddHours(-1), Now().AddHours(2));
  EXPECT_EQ(island.CurrentState().Value(), EventIslandState::Unlocked);
  EXPECT_TRUE(island.CanEnter().Value());
  ASSERT_NE(island.EventRewards().Value(), nullptr);
  EXPECT_EQ(island.EventRewards().Value()->EventId(), 2);
  // The fake event starts without a total; the 10 comes from the tier container that was made for
  // it.
  EXPECT_EQ(event.TotalRewards(), 10);
  EXPECT_EQ(island.RemainingFinishedSeconds().Value(), 7200);
  Wait(3);
  // The countdown moves in whole seconds, so after three of them it may be one off from 7197.
  EXPECT_NEAR(island.RemainingFinishedSeconds().Value(), 7197, 1);

  // Another signal of the same event keeps its tiers; a server that stopped the event closes the mine.
  event.Record.ActiveOnServer = false;
  event.Signal();
  // The signal came from the event that already has a container, so no second one is made.
  EXPECT_EQ(rewards_.made, 1);
  EXPECT_FALSE(island.CanEnter().Value());

  // A newer event gets tiers of its own, and the old ones end.
  events_.Add(3, Now().AddHours(1), Now().AddHours(50));
  // Id 3 is higher than 2 and so becomes the current event. Its container is the second one made,
  // and the one of event 2 is the first to end.
  EXPECT_EQ(rewards_.made, 2);
  EXPECT_EQ(rewards_.ended, 1);
  EXPECT_EQ(island.EventRewards().Value()->EventId(), 3);
  EXPECT_EQ(island.CurrentState().Value(), EventIslandState::Locked);
  EXPECT_EQ(island.RemainingStartSeconds().Value(), 3600);
}

TEST_F(EventIslandTest, TheStartAndTheEndAreNoticedByTheCountdowns) {
  EventIslandModel& island = MakeIsland();
  // The waits straddle both moments: 2.5 seconds lie past the start at 1.5, and 5.5 seconds past
  // the end at 4.5.
  FakeEvent& event = events_.Add(2, Now().AddSeconds(1.5), Now().AddSeconds(4.5));
  EXPECT_EQ(island.CurrentState().Value(), EventIslandState::Locked);
  Wait(2.5);
  EXPECT_EQ(island.CurrentState().Value(), EventIslandState::Unlocked);
  EXPECT_EQ(events_.startsReached, 1);
  auto* tiers = static_cast<FakeRewardContainer*>(island.EventRewards().Value());
  tiers->unlocked = 3;
  // Written to the record without a signal, so the change to Extendable below has to come from the
  // countdown. The container and the record are set alike, because the reward state looks at the
  // tiers and the island state at the event.
  event.Record.UnlockedRewards = 3;
  Wait(3);
  EXPECT_EQ(island.CurrentState().Value(), EventIslandState::Extendable);
  EXPECT_EQ(island.RewardState(), EventMineRewardState::SomeUnlocked);

  // The number of tiers stays at 3, so the gold badge alone turns the reward state to AllUnlocked.
  tiers->badge = EventBadgeType::Gold;
  EXPECT_EQ(island.RewardState(), EventMineRewardState::AllUnlocked);
  // The fake container hands out one reward for each unlocked tier, and an empty list once they
  // are collected.
  EXPECT_EQ(island.CollectRewardsIfNotAlreadyCollected(false).size(), 3u);
  EXPECT_TRUE(island.CollectRewardsIfNotAlreadyCollected(false).empty());
  EXPECT_EQ(island.RewardState(), EventMineRewardState::Claimed);
  EXPECT_EQ(island.CurrentState().Value(), EventIslandState::Disabled);
}

TEST_F(EventIslandTest, EventMinesOpenWithTheFifthShaftOfTheFirstMine) {
  auto& mines = Resolve<RecordList<MineSavegame>>();
  auto& first = mines.front()->Tier.Corridors;
  // A copy, since the reference that back() returns would dangle after pop_back.
  const auto fifth = first.back();
  first.pop_back();
  EventIslandModel& island = MakeIsland();
  events_.Add(2, Now().AddHours(-1), Now().AddHours(2));
  EXPECT_EQ(island.CurrentState().Value(), EventIslandState::Disabled);
  // The shaft goes back into the record before the event is published, so that whoever handles the
  // event finds five shafts.
  first.push_back(fifth);
  GlobalBus().Publish(TierNewCorridorUnlockedEvent{1, 5});
  EXPECT_EQ(island.CurrentState().Value(), EventIslandState::Unlocked);
}

// A mine and cash left over from an earlier event must not carry over into a new one, while a
// later visit to the same event must keep both.
TEST_F(EventIslandTest, TheFirstEntryOfAnEventStartsAFreshMineOnce) {
  auto& mines = Resolve<RecordList<MineSavegame>>();
  auto& cash = Resolve<ResourcesSavegame>().MineCashSavegames;
  auto old = std::make_shared<MineSavegame>();
  old->MineNumber = Resolve<IMineIdentifierData>().EventMineId();
  mines.push_back(old);
  cash.push_back(std::make_shared<MineCashSavegame>(MineCashSavegame{CashType::Event, 5e9}));
  // A second record of the same kind, which must keep its 7: only the first one is reset.
  cash.push_back(std::make_shared<MineCashSavegame>(MineCashSavegame{CashType::Event, 7}));
  // An index rather than an iterator or pointer, so it still finds the record if the list grows or
  // the entry is replaced.
  const auto position =
      std::ranges::find_if(cash, [](const auto& record) { return record->CashId == CashType::Event; }) - cash.begin();
  // The first match may be a record that the savegame already had, so the large amount is written
  // to whichever was found.
  cash[position]->Cash = 5e9;

  EventIslandModel& island = MakeIsland();
  FakeEvent& event = events_.Add(2, Now().AddHours(-1), Now().AddHours(2));
  ASSERT_EQ(island.EventMineSavegame(), old);
  island.EnterEventMine();
  EXPECT_TRUE(event.EventMineEntered());
  EXPECT_EQ(cash[position]->CashId, CashType::Event);
  // The old 5e9 are gone and the fresh mine starts with 10.
  EXPECT_EQ(cash[position]->Cash, 10);
  // Compares pointers, so this asks for the old record itself and not for a mine with the same
  // number.
  EXPECT_EQ(std::ranges::count(mines, old), 0);
  EXPECT_EQ(cash.back()->Cash, 7);
  // The map made the event mine anew; a second entry keeps it and its cash.
  const auto fresh = island.EventMineSavegame();
  ASSERT_NE(fresh, nullptr);
  // An amount other than 10, so that a second reset would show.
  cash[position]->Cash = 500;
  island.EnterEventMine();
  EXPECT_EQ(island.EventMineSavegame(), fresh);
  EXPECT_EQ(cash[position]->Cash, 500);
}

// Inside the Candy mine the cash counter shows the event's own coin, the one its prices show.
TEST_F(EventIslandTest, TheEventCashCounterWearsTheEventsCoin) {
  Play(
      "wait 1\ntap MapButton\nwait 1.5\ntap EventMine/Icon/Zoom/OpenButton\nwait 1.5\ntap \"Enter Mine\"\nwait "
      "3\nready");
  const Node* icon = Stage::Get().Find("ActiveCash/Icon");
  // Stops here when the icon is missing, because the next line reads through the pointer.
  ASSERT_TRUE(icon);
  EXPECT_TRUE(icon->Get<Image>()->GetSprite().Name().starts_with("bundles/emcandy/"))
      << icon->Get<Image>()->GetSprite().Name();
}

// The island glows on the map while the player is inside the event mine, and not from the first mine.
TEST_F(EventIslandTest, TheIslandGlowsWhileThePlayerIsInsideTheEventMine) {
  // Uses EXPECT because a fatal assertion cannot stand in a lambda that returns a value; the null
  // check in the return then keeps a missing node from being read.
  const auto glowing = [] {
    const Node* outline = Stage::Get().Find("EventMine/SelectedOutline");
    EXPECT_TRUE(outline);
    return outline && outline->IsActiveInHierarchy();
  };
  Play("wait 1\ntap MapButton\nwait 1.5");
  EXPECT_FALSE(glowing());
  // The event mine's first visit shows its popup, which waits for the player's tap.
  Play(
      "tap EventMine/Icon/Zoom/OpenButton\nwait 1.5\ntap \"Enter Mine\"\nwait 3\nready\nwait 1\ntap Next\nwait 1\n"
      "tap MapButton\nwait 1.5");
  EXPECT_TRUE(glowing());
}

class EventExtraTimeTest : public GameTest {
 protected:
  void SetUp() override {
    UseSavegame("map_first_mine.json");
    Play("ready");
    // Made only after the game is ready, since the balance comes from a provider inside it.
    superCash_ = std::make_unique<CurrencyBalance<double>>(Resolve<IPremiumCurrencyProvider>().SuperCash());
  }
  EventExtraTimeService& Service() { return Resolve<EventExtraTimeService>(); }
  void GiveSuperCash(double amount) { Resolve<IPremiumCurrencyUpdater>().AddSuperCash(amount); }

  std::unique_ptr<CurrencyBalance<double>> superCash_;
};

TEST_F(EventExtraTimeTest, EachHourEndsAnHourAfterItsPurchaseAndCostsTwiceTheOneBefore) {
  const DateTime now = Clock::UtcNow();
  // The event ended half an hour ago with 3 of 10 tiers reached, which is the state in which time
  // can be bought.
  FakeEvent event(2, now.AddDays(-4), now.AddSeconds(-1800));
  event.Record.TotalRewards = 10;
  event.Record.UnlockedRewards = 3;
  event.Record.ExtraEventTimeOfferDismissed = true;
  Service().SetupWithEventData(&event, &event);
  GiveSuperCash(1000);
  const double before = superCash_->Value();

  EXPECT_EQ(Service().ExtraTimePrice(), 50);
  ASSERT_TRUE(Service().PurchaseExtraTime());
  // The bought hour counts from now and not from the end that has passed: 1800 seconds since the
  // end plus 3600 make 5400.
  EXPECT_EQ(event.ExtraSecondsPurchased(), 5400);
  EXPECT_EQ(event.NumberOfContinuesPurchased(), 1);
  // The offer was marked as dismissed above; buying clears the mark.
  EXPECT_FALSE(event.ExtraTimeOfferDismissedByUser());
  EXPECT_EQ(superCash_->Value(), before - 50);
  EXPECT_EQ(Service().ExtraTimePrice(), 100);

  // While the bought hour runs, nothing can be bought and nothing is charged.
  EXPECT_FALSE(Service().PurchaseExtraTime());
  EXPECT_EQ(superCash_->Value(), before - 50);

  // The bought hour ran out 600 seconds before the player is back, so time can be bought again.
  Play("away 4200");
  ASSERT_TRUE(Service().PurchaseExtraTime());
  // The second purchase adds the 600 seconds since the last end and a new hour, 4200 in all. The
  // charges so far are 50 + 100 = 150.
  EXPECT_EQ(event.ExtraSecondsPurchased(), 5400 + 4200);
  EXPECT_EQ(superCash_->Value(), before - 150);
  EXPECT_EQ(Service().ExtraTimePrice(), 200);
}

TEST_F(EventExtraTimeTest, NothingIsChargedOutsideTheExtendableState) {
  const DateTime now = Clock::UtcNow();
  GiveSuperCash(1000);
  // Read once before all cases, so the comparison at the end shows that none of them took
  // anything.
  const double before = superCash_->Value();
  struct Case {
    const char* name;
    DateTime end;
    int unlocked;
  };
  // Each case breaks one condition: the event still runs, the 24 hours are over, no tier is left
  // to reach, or none was reached. The balance covers the first price of 50, so it is not what
  // refuses.
  for (const Case& c : {Case{"running", now.AddHours(1), 3}, Case{"window closed", now.AddHours(-25), 3},
                        Case{"all tiers", now.AddHours(-1), 10}, Case{"no tier", now.AddHours(-1), 0}}) {
    SCOPED_TRACE(c.name);
    FakeEvent event(2, now.AddDays(-4), c.end);
    event.Record.TotalRewards = 10;
    event.Record.UnlockedRewards = c.unlocked;
    Service().SetupWithEventData(&event, &event);
    EXPECT_FALSE(Service().PurchaseExtraTime());
    EXPECT_EQ(event.ExtraSecondsPurchased(), 0);
  }
  // Without an event the purchase is refused in the same way.
  Service().SetupWithEventData(nullptr, nullptr);
  EXPECT_FALSE(Service().PurchaseExtraTime());
  EXPECT_EQ(superCash_->Value(), before);
}

TEST_F(EventExtraTimeTest, AShortBalanceBuysNothing) {
  const DateTime now = Clock::UtcNow();
  FakeEvent event(2, now.AddDays(-4), now.AddSeconds(-1800));
  event.Record.TotalRewards = 10;
  event.Record.UnlockedRewards = 3;
  // Twenty earlier purchases drive up the price; doubling from 50 each time would bring it to
  // 52,428,800. Apart from that the event is one for which time can be bought, so only the balance
  // stands in the way.
  event.Record.NumberOfContinuesPurchased = 20;
  Service().SetupWithEventData(&event, &event);
  EXPECT_FALSE(Service().EnoughSuperCashForExtraEventTime());
  const double before = superCash_->Value();
  EXPECT_FALSE(Service().PurchaseExtraTime());
  EXPECT_EQ(event.ExtraSecondsPurchased(), 0);
  EXPECT_EQ(superCash_->Value(), before);
}

}  // namespace
}  // namespace lw

namespace lw {
namespace {

// The choice starts at the event's own offer kind and goes on to larger ones. From the big offer
// on, 12 is bought, so 13 is chosen; 11 is unbought too but lies below the start.
TEST(EventInterstitialTest, OffersTheSmallestUnboughtOfferFromTheEventsKindOn) {
  FakeEvent event(2, Start, End);
  event.Record.SmallOfferId = 11;
  event.Record.BigOfferId = 12;
  event.Record.HugeOfferId = 13;
  event.Record.InterstitialOfferType = EventOfferType::BigOffer;
  event.Record.PurchasedSpecialOfferIds = {12};
  EXPECT_EQ(SmallestNonPurchasedEventOfferId(event), 13);
  // A purchase stored with the other sign counts too; with everything bought nothing opens.
  event.Record.PurchasedSpecialOfferIds = {12, -13};
  EXPECT_EQ(SmallestNonPurchasedEventOfferId(event), std::nullopt);
  event.Record.InterstitialOfferType = EventOfferType::SmallOffer;
  EXPECT_EQ(SmallestNonPurchasedEventOfferId(event), 11);
  // With no offer kind nothing opens, even though 11 is still unbought.
  event.Record.InterstitialOfferType = EventOfferType::NoOffer;
  EXPECT_EQ(SmallestNonPurchasedEventOfferId(event), std::nullopt);
}

}  // namespace
}  // namespace lw
