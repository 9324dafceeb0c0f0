/*
 * Tests the lucky draw from its tables up to the draw that the running game offers. The table
 * tests feed CSV texts to the importer and check prices and refused content. The model tests start
 * a game, build a LuckyDrawModel over a FakeWindow and these tables, and then watch the balance,
 * the collected slots and the events it publishes. The last test leaves the fakes aside and moves
 * the stored window of the game's own draw, to see when its model is current.
 */
#include "features/lucky_games/draw/lucky_draw_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/application.h"
#include "currency/super_cash.h"
#include "engine/clock/clock.h"
#include "engine/core/errors.h"
#include "engine/files/files.h"
#include "engine/json/config.h"
#include "engine/runtime/engine.h"
#include "engine/tables/table.h"
#include "features/lucky_games/draw/lucky_draw_config.h"
#include "features/lucky_games/draw/lucky_draw_provider.h"
#include "features/lucky_games/draw/lucky_draw_tables.h"
#include "features/lucky_games/lucky_games_interfaces.h"
#include "framework/events/event_bus.h"
#include "items/item_table.h"
#include "items/items_events.h"
#include "support/game_test.h"

namespace lw {
namespace {

// Draw 1: seven boosts, priced 50 for the first two purchases, 80 for the next three and 120 from the sixth on.
// Draw 2: three boosts of weights 10, 30 and 60.
constexpr const char* Content =
    "LuckyDrawID,SlotID,RarityID,ItemID,Amount,ItemType,Weight\n"
    "1,0,4,1,1,1,10\n1,1,3,2,1,1,10\n1,2,2,3,1,1,10\n1,3,1,5,1,1,10\n1,4,1,6,1,1,10\n1,5,1,7,1,1,10\n1,6,1,10,1,1,10\n"
    "2,0,1,1,1,1,10\n2,1,2,2,1,1,30\n2,2,3,3,1,1,60\n"
    "3,0,4,6003,1,7,1000\n3,1,1,1,1,1,1\n3,2,1,2,1,1,1\n";
// DrawID is the number of the purchase from which a cost holds. Draw 3 costs 10 and then 20. Its
// slot 0, item 6003, has a weight of 1000 against 1 and 1, so a draw that still counted that slot
// would pick it about 998 times in 1000.
constexpr const char* Costs = "LuckyDrawID,DrawID,Cost\n1,1,50\n1,3,80\n1,6,120\n2,1,10\n3,1,10\n3,2,20\n";

// Lists the given draws as enabled. An empty list enables none, which the importer accepts.
LuckyDrawConfig ConfigOf(std::vector<int> enabled) {
  LuckyDrawConfig config;
  config.TierToUnlockLuckyDraw = 0;
  for (const int id : enabled) config.DataMappings.push_back({.LuckyDrawId = id, .Enabled = true});
  return config;
}

// What the savegame keeps of a draw, held in memory.
class FakeWindow final : public Implements<ILuckyDrawPersistence> {
 public:
  explicit FakeWindow(int id, std::vector<int> collected = {}) : id_(id) {
    // Filled before a model is built over it, like the slots a savegame brings back from an
    // earlier session.
    for (const int slot : collected) collected_.Add(slot);
  }

  int Id() const override { return id_; }
  ReadOnlyCollection<int> CollectedRewards() const override { return collected_; }
  // Does nothing, because the tests set the time that is left directly through toEnd_.
  void UpdateTimerData(DateTime, DateTime) override {}
  void SetRewardCollected(int slotId) override { collected_.Add(slotId); }
  void DropCollectedReward(int slotId) override { collected_.Remove(slotId); }
  ReadOnlyProperty<bool> TutorialCompleted() const override { return tutorial_; }
  void MarkTutorialCompleted() override { tutorial_.Set(true); }
  ReadOnlyProperty<std::int64_t> SecondsRemainingToStart() const override { return toStart_; }
  ReadOnlyProperty<std::int64_t> SecondsRemainingToEnd() const override { return toEnd_; }
  DateTime InterstitialShownTime() const override { return interstitial_; }
  DateTime NotificationShownTime() const override { return notification_; }
  // Stamped with the game's clock, so a test that advances the virtual clock can bring the next
  // local day.
  void MarkInterstitialShown() override { interstitial_ = Clock::UtcNow(); }
  void MarkNotificationShown() override { notification_ = Clock::UtcNow(); }

  // Public so that a test can shorten or close the window. It starts with an hour left, which
  // makes a new window an open one.
  ReactiveProperty<std::int64_t> toEnd_{3600};

 private:
  int id_;
  ReactiveCollection<int> collected_;
  ReactiveProperty<bool> tutorial_{false};
  ReactiveProperty<std::int64_t> toStart_{0};
  DateTime interstitial_;
  DateTime notification_;
};

class LuckyDrawTables : public testing::Test {
 protected:
  // The game's own item table, against which the importer checks the item and the kind that a
  // prize names.
  ItemShopImporter items_;
};

TEST_F(LuckyDrawTables, ThePriceHoldsFromItsDrawNumberUntilTheNextRow) {
  const LuckyDrawRewardsImporter tables(Table("LuckyDrawContent.csv", Content), Table("LuckyDrawCost.csv", Costs),
                                        items_, ConfigOf({1, 2}));
  // The index is the number of prizes already drawn, so the price is that of the purchase after
  // it: with 2 drawn, the third costs 80. The last two entries go beyond the seven prizes and show
  // that the last row has no end.
  const std::vector<double> prices{50, 50, 80, 80, 80, 120, 120, 120, 120};
  for (int collected = 0; collected < static_cast<int>(prices.size()); ++collected) {
    EXPECT_DOUBLE_EQ(tables.GetLuckyDrawCost(1, collected), prices[collected]) << collected << " drawn";
  }
  // The size is asserted first, because the next check reads the third element.
  ASSERT_EQ(tables.GetRewards(2).size(), 3u);
  EXPECT_EQ(tables.GetRewards(2)[2].Weight, 60);
}

TEST_F(LuckyDrawTables, AnEnabledDrawThatCannotBePlayedToItsEndIsAContentError) {
  struct Case {
    const char* What;
    std::string Content;
    std::string Costs;
  };
  const std::string header = "LuckyDrawID,SlotID,RarityID,ItemID,Amount,ItemType,Weight\n";
  // A valid price for draw 3, shared by the cases whose fault lies in the content, so that a
  // missing price cannot be what makes them throw.
  const std::string price = "LuckyDrawID,DrawID,Cost\n3,1,10\n";
  for (const Case& test : {
           // Costs that start at purchase 2 leave the first purchase without a price.
           Case{"no first price", header + "3,0,1,1,1,1,10\n", "LuckyDrawID,DrawID,Cost\n3,2,10\n"},
           Case{"a weight of 0", header + "3,0,1,1,1,1,10\n3,1,1,2,1,1,0\n", price},
           Case{"no prizes", header, price},
           Case{"an unknown item", header + "3,0,1,99999,1,1,10\n", price},
           Case{"the wrong kind", header + "3,0,1,1,1,8,10\n", price},
           Case{"one slot twice", header + "3,0,1,1,1,1,10\n3,0,1,2,1,1,10\n", price},
           Case{"no such rarity", header + "3,0,7,1,1,1,10\n", price},
       }) {
    SCOPED_TRACE(test.What);
    // Draw 3 has to be enabled here, because the importer applies these checks to enabled draws.
    EXPECT_THROW(LuckyDrawRewardsImporter(Table("LuckyDrawContent.csv", test.Content),
                                          Table("LuckyDrawCost.csv", test.Costs), items_, ConfigOf({3})),
                 ContentError);
  }
  // The same weight of 0 in a draw that nothing enables is read.
  EXPECT_NO_THROW(LuckyDrawRewardsImporter(Table("LuckyDrawContent.csv", header + "3,0,1,1,1,1,0\n"),
                                           Table("LuckyDrawCost.csv", price), items_, ConfigOf({})));
}

TEST_F(LuckyDrawTables, TheGamesOwnDrawsCanBePlayedToTheirEnd) {
  const auto config = LoadConfig<LuckyDrawConfig>("lucky_draw");
  EXPECT_NO_THROW(config.Check());
  // Without tables passed in, the importer reads the game's own, so this test fails when shipped
  // content breaks a rule.
  const LuckyDrawRewardsImporter tables(items_, config);
  const auto prizes = tables.GetRewards(1);
  EXPECT_EQ(prizes.size(), 10u);
  EXPECT_EQ(std::ranges::count(prizes, ConsumableType::SuperManager, &LuckyDrawRewardData::Type), 1);
}

// Runs a real game level and replaces only the draw's stored window and its tables. Requests for
// more super cash are collected in offered_, where a test can count them or answer them.
class LuckyDrawGame : public GameTest {
 protected:
  void SetUp() override {
    // The stand-in opens its first draw for two weeks from the first login.
    files::Replace(dataFolder_.File("standin_backend.json"),
                   R"({"Schedule": {"LuckyGames": {"FirstWindowDays": 14}}})");
    Play("ready");
    // Built only now, because the item data comes from the level, which exists once the game is
    // ready. That is why tables_ is optional.
    tables_.emplace(Table("LuckyDrawContent.csv", Content), Table("LuckyDrawCost.csv", Costs),
                    GameLevel().Resolve<IItemShopData>(), config_);
    GameLevel().Resolve<IEventBus>().OnEvent<OpenNotEnoughSuperCashPanelEvent>().Subscribe(
        listening_, [this](const OpenNotEnoughSuperCashPanelEvent& event) { offered_.push_back(event); });
  }
  void TearDown() override {
    // The subscription captures this fixture and listens on the level's bus, so it ends before the
    // base class takes the game down.
    listening_.Dispose();
    GameTest::TearDown();
  }

  LuckyDrawModel& Model(FakeWindow& window) {
    auto& tracking = GameLevel().Instantiate<LuckyDrawInteractionTrackingModel>();
    // The casts pass the arguments as the interfaces, not as the concrete test types.
    return GameLevel().Instantiate<LuckyDrawModel>(static_cast<ILuckyDrawPersistence&>(window),
                                                   static_cast<const ILuckyDrawTables&>(*tables_), config_,
                                                   static_cast<ILuckyDrawInteractionTrackingModel&>(tracking));
  }
  double SuperCash() { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); }
  void SetSuperCash(double amount) { Resolve<ICheatPremiumCurrencySetter>().SetSuperCash(amount); }
  int Stored(int itemId) {
    return Resolve<IConsumableItemModelPool>().GetConsumableItem(itemId)->Consumable().StoredAmount().Value();
  }

  // Draw 3 is not enabled, so the importer does not hold it to the checks, but its rows are still
  // read and a test can play it through a window with id 3.
  LuckyDrawConfig config_ = ConfigOf({1, 2});
  std::optional<LuckyDrawRewardsImporter> tables_;
  CompositeDisposable listening_;
  std::vector<OpenNotEnoughSuperCashPanelEvent> offered_;
};

TEST_F(LuckyDrawGame, EveryPrizeComesOnceAtThePriceOfItsNumberAndTheLastEndsTheDraw) {
  SetSuperCash(1000);
  FakeWindow window(1);
  LuckyDrawModel& draw = Model(window);
  const int boosts = Stored(5);
  std::set<int> drawn;
  double paid = 0;
  for (int purchase = 1; purchase <= 7; ++purchase) {
    EXPECT_FALSE(draw.AllRewardsCollected().Value());
    // Read before the draw, since drawing a prize moves the cost on to the next purchase.
    const double price = draw.NextDrawCost().Value();
    ILuckyDrawRewardModel* prize = draw.DrawNextReward(purchase > 1);
    ASSERT_NE(prize, nullptr);
    // insert reports false for a slot that is already in the set, which would mean that a prize
    // came twice.
    EXPECT_TRUE(drawn.insert(prize->SlotId()).second) << "slot " << prize->SlotId() << " came twice";
    EXPECT_TRUE(prize->Collected().Value());
    paid += price;
    EXPECT_DOUBLE_EQ(SuperCash(), 1000 - paid);
  }
  // The sum is 580, which leaves 420 of the 1000.
  EXPECT_DOUBLE_EQ(paid, 50 + 50 + 80 + 80 + 80 + 120 + 120);
  EXPECT_EQ(window.CollectedRewards().Count(), 7);
  // Item 5 is the prize of slot 3 with an amount of 1. Once all seven slots are drawn it must have
  // come exactly once, whatever the order.
  EXPECT_EQ(Stored(5), boosts + 1);
  EXPECT_TRUE(draw.AllRewardsCollected().Value());
  EXPECT_FALSE(draw.ShouldShowWidget().Value());
  EXPECT_FALSE(draw.ShouldShowInterstitial().Value());

  // With nothing left to draw, the call returns null and takes no payment, although 420 would
  // cover the last price.
  EXPECT_EQ(draw.DrawNextReward(true), nullptr);
  EXPECT_DOUBLE_EQ(SuperCash(), 1000 - paid);
}

// The odds list and the prize's popup name a prize by its item's description, and colour it by the draw's rarity: no
// two prizes of a draw read alike, and a chest is as rare as its chest type.
TEST_F(LuckyDrawGame, TheGamesOwnPrizesReadApartAndAChestIsAsRareAsItsType) {
  const IItemShopData& items = GameLevel().Resolve<IItemShopData>();
  const LuckyDrawRewardsImporter shipped(items, LoadConfig<LuckyDrawConfig>("lucky_draw"));
  std::set<std::string> descriptions;
  for (const LuckyDrawRewardData& prize : shipped.GetRewards(1)) {
    const IConsumable& item = Resolve<IConsumableItemModelPool>().GetConsumableItem(prize.ConsumableId)->Consumable();
    EXPECT_TRUE(descriptions.insert(item.Description()).second) << item.Description() << " reads as another prize";
    if (prize.Type == ConsumableType::Chest) {
      // The rarity is compared as a number with the chest type, so the two scales have to stay
      // aligned.
      EXPECT_EQ(static_cast<int>(prize.Rarity), items.ChestType(prize.ConsumableId)) << "item " << prize.ConsumableId;
    }
  }
}

TEST_F(LuckyDrawGame, TheOddsShareTheWeightsOfThePrizesLeftAndADrawnOneReadsZero) {
  // Slot 2, with a weight of 60, is already collected. The weights left are 10 and 30, so the odds
  // are 10/40 and 30/40.
  FakeWindow window(2, {2});
  LuckyDrawModel& draw = Model(window);
  const auto& prizes = draw.RewardModels();
  EXPECT_FLOAT_EQ(draw.GetWeightedProbabilityForReward(*prizes[0]), 0.25f);
  EXPECT_FLOAT_EQ(draw.GetWeightedProbabilityForReward(*prizes[1]), 0.75f);
  EXPECT_FLOAT_EQ(draw.GetWeightedProbabilityForReward(*prizes[2]), 0);
}

TEST_F(LuckyDrawGame, AStoredSlotThatNoPrizeHasIsDroppedAndCountsForNothing) {
  // Slot 99 does not exist in draw 2. If it counted, slots 1 and 99 with one more prize would make
  // three, and the draw would seem finished with a prize still inside.
  FakeWindow window(2, {1, 99});
  LuckyDrawModel& draw = Model(window);
  // Building the model is enough to remove the unknown slot from the store; no draw has happened
  // yet.
  EXPECT_EQ(window.CollectedRewards().Items(), std::vector<int>{1});
  EXPECT_FALSE(draw.AllRewardsCollected().Value());
  SetSuperCash(100);
  ASSERT_NE(draw.DrawNextReward(false), nullptr);
  EXPECT_FALSE(draw.AllRewardsCollected().Value());
  ASSERT_NE(draw.DrawNextReward(true), nullptr);
  EXPECT_TRUE(draw.AllRewardsCollected().Value());
}

// Item 6003 is a super manager, owned once: the player who has it already, from the shop, a hire or another reward,
// is never charged for it. Its slot counts as drawn for free, whether it was owned before the draw opened or since.
TEST_F(LuckyDrawGame, APrizeOwnedAlreadyIsNeverPaidForAndItsSlotCountsAsDrawn) {
  IConsumable& superManager = Resolve<IConsumableItemModelPool>().GetConsumableItem(6003)->Consumable();
  // Received once, while the first draw is open; the second opens with it owned.
  for (const bool ownedBeforeTheDraw : {false, true}) {
    SCOPED_TRACE(ownedBeforeTheDraw ? "owned before the draw" : "owned since the draw opened");
    SetSuperCash(100);
    FakeWindow window(3);
    LuckyDrawModel& draw = Model(window);
    // Taken before the super manager arrives in the first round. The draw must charge the price
    // the player was shown, 10, even though slot 0 has dropped out since.
    const double price = draw.NextDrawCost().Value();
    if (!ownedBeforeTheDraw) superManager.Receive(ConsumableContext::LuckyDraw);

    ILuckyDrawRewardModel* prize = draw.DrawNextReward(false);
    ASSERT_NE(prize, nullptr);
    // Slot 0 holds nearly all of the weight, so getting another slot shows that it was left out
    // and not just missed by chance.
    EXPECT_NE(prize->SlotId(), 0);
    EXPECT_DOUBLE_EQ(SuperCash(), 100 - price);
    EXPECT_TRUE(draw.RewardModels()[0]->Collected().Value());
    EXPECT_FLOAT_EQ(draw.GetWeightedProbabilityForReward(*draw.RewardModels()[0]), 0);
    ASSERT_NE(draw.DrawNextReward(true), nullptr);
    // Two paid draws finish a draw of three slots, because the owned prize fills the third without
    // a payment.
    EXPECT_TRUE(draw.AllRewardsCollected().Value());
    EXPECT_DOUBLE_EQ(SuperCash(), 100 - price - 20);
  }
}

TEST_F(LuckyDrawGame, AShortBalanceDrawsNothingAndOffersSuperCash) {
  SetSuperCash(30);
  FakeWindow window(1);
  LuckyDrawModel& draw = Model(window);
  EXPECT_FALSE(draw.EnoughSuperCash());
  EXPECT_EQ(draw.DrawNextReward(false), nullptr);
  ASSERT_EQ(offered_.size(), 1u);
  // The event names the full price of 50, not the 20 that are missing from the balance.
  EXPECT_DOUBLE_EQ(offered_[0].RequiredSuperCash, 50);
  EXPECT_EQ(window.CollectedRewards().Count(), 0);
  EXPECT_DOUBLE_EQ(SuperCash(), 30);
}

TEST_F(LuckyDrawGame, AConfirmationIsNoPurchaseWhileTheFlowLeavesTheBalanceShort) {
  SetSuperCash(30);
  FakeWindow window(1);
  LuckyDrawModel& draw = Model(window);
  // Empty until the confirmation ends, so that no answer yet can be told from the answer false.
  std::optional<bool> answer;
  draw.ConfirmBuyLuckyDraw().Then(listening_, [&](bool confirmed) { answer = confirmed; });
  Play("wait 1\ntap \"Yes\"\nwait 1");
  // The flow says that super cash was bought, but the balance still lacks it.
  ASSERT_FALSE(offered_.empty());
  ASSERT_TRUE(offered_.back().Resolver.has_value());
  // Reports success to the waiting confirmation without adding any super cash. The confirmation
  // has to look at the balance again: 30 is still below 50, so the answer is false.
  offered_.back().Resolver->Resolve(true);
  Play("wait 1");
  EXPECT_EQ(answer, std::optional<bool>(false));
  EXPECT_EQ(draw.DrawNextReward(false), nullptr);
  EXPECT_EQ(window.CollectedRewards().Count(), 0);
  EXPECT_DOUBLE_EQ(SuperCash(), 30);

  SetSuperCash(60);
  // Cleared so that the answer of the first round cannot pass for that of the second. A balance of
  // 60 now covers the price of 50.
  answer.reset();
  draw.ConfirmBuyLuckyDraw().Then(listening_, [&](bool confirmed) { answer = confirmed; });
  Play("wait 1\ntap \"Yes\"\nwait 1");
  EXPECT_EQ(answer, std::optional<bool>(true));
}

TEST_F(LuckyDrawGame, TheInterstitialIsDueOncePerLocalDayEastOfUtc) {
  VirtualClock& clock = *App().GetEngine().GetVirtualClock();
  clock.SetUtcOffset(TimeSpan::FromHours(9));
  FakeWindow window(1);
  LuckyDrawModel& draw = Model(window);
  EXPECT_TRUE(draw.ShouldShowInterstitial().Value());
  EXPECT_TRUE(draw.ShouldShowNotification().Value());
  // Marks the interstitial alone; the notification has its own time and stays due.
  draw.MarkInterstitialShown();
  EXPECT_FALSE(draw.ShouldShowInterstitial().Value());
  EXPECT_TRUE(draw.ShouldShowNotification().Value());

  // The game starts at 10:00 UTC, 19:00 in the zone: the local day ends in five hours, the UTC day in fourteen.
  clock.Advance(TimeSpan::FromHours(4));
  // The clock now reads 23:00 in the zone, still the day of the showing. Setting a changed number
  // of seconds gives the model a new value to react to after the clock has moved.
  window.toEnd_.Set(window.toEnd_.Value() - 1);
  EXPECT_FALSE(draw.ShouldShowInterstitial().Value());
  // Six hours after the start it is 01:00 of the next day in the zone but 16:00 of the same day in
  // UTC, so counting UTC days would still read false here.
  clock.Advance(TimeSpan::FromHours(2));
  window.toEnd_.Set(window.toEnd_.Value() - 1);
  EXPECT_TRUE(draw.ShouldShowInterstitial().Value());

  // A window with no time left hides both the interstitial and the widget, although the new day
  // would allow the interstitial.
  window.toEnd_.Set(0);
  EXPECT_FALSE(draw.ShouldShowInterstitial().Value());
  EXPECT_FALSE(draw.ShouldShowWidget().Value());
}

TEST_F(LuckyDrawGame, TheServersOpenDrawIsCurrentUntilItsWindowEnds) {
  Play("wait 2");
  const auto current = Resolve<ILuckyDrawModelProvider>().CurrentLuckyDraw();
  ASSERT_NE(current.Value(), nullptr);
  EXPECT_EQ(current.Value()->Id(), 1);
  // Ten prizes are those of the game's own table; the test table has seven for draw 1.
  EXPECT_EQ(current.Value()->RewardModels().size(), 10u);

  // Kept to compare identity later: reopening the window must bring back this same model.
  ILuckyDrawModel* const first = current.Value();
  // Two seconds remain, so the draw is still current at once and gone after the wait of three.
  Resolve<ILuckyDrawsPersistence>().UpdatePersistence(1, Clock::UtcNow() - TimeSpan::FromHours(1),
                                                      Clock::UtcNow() + TimeSpan::FromSeconds(2));
  EXPECT_NE(current.Value(), nullptr);
  Play("wait 3");
  EXPECT_EQ(current.Value(), nullptr);
  // Open again, the window has its model back, rather than one more that the level would keep for good.
  Resolve<ILuckyDrawsPersistence>().UpdatePersistence(1, Clock::UtcNow() - TimeSpan::FromHours(1),
                                                      Clock::UtcNow() + TimeSpan::FromHours(1));
  Play("wait 2");
  EXPECT_EQ(current.Value(), first);
  // Draw 1 has to run out again first, otherwise its model would still be current when draw 7 is
  // checked.
  Resolve<ILuckyDrawsPersistence>().UpdatePersistence(1, Clock::UtcNow() - TimeSpan::FromHours(1),
                                                      Clock::UtcNow() + TimeSpan::FromSeconds(2));
  Play("wait 3");
  // A draw that the configuration does not enable never becomes current.
  Resolve<ILuckyDrawsPersistence>().UpdatePersistence(7, Clock::UtcNow() - TimeSpan::FromHours(1),
                                                      Clock::UtcNow() + TimeSpan::FromHours(1));
  EXPECT_EQ(current.Value(), nullptr);
}

}  // namespace
}  // namespace lw
