#include <string>

#include "analytics/purchase_interaction.h"
#include "currency/super_cash.h"
#include "engine/core/disposable.h"
#include "engine/files/files.h"
#include "framework/events/event_bus.h"
#include "savegame/model/player_records.h"
#include "shop/deliveries/daily_delivery_offer.h"
#include "shop/deliveries/delivery_tile.h"
#include "shop/deliveries/offer_popups.h"
#include "shop/shop_events.h"
#include "standins/store.h"
#include "support/game_test.h"

namespace lw {
namespace {

constexpr const char* DeliveryStoreId = "lodeworks.daily_super_cash";

// The game from a savegame with two mines and 20 super cash; the delivery offer sells 100 at once and 30 days of 50.
class DeliveryTest : public GameTest {
 protected:
  DeliveryTest() { UseSavegame("shop_two_mines.json"); }

  double SuperCash() { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); }
  // Looked up anew at each call, so it is still right after a Reload or Restart has rebuilt the
  // models. The cast to a reference throws if offer 90 is of another kind.
  ISuperCashDelivery& Delivery() {
    return dynamic_cast<DailyDeliveryOfferModel&>(*Resolve<IIapOfferModelProvider>().GetIapOffer(90))
        .InspectedDelivery();
  }
  // Only starts the purchase; its super cash and days are checked after a Wait.
  void Buy() { GameLevel().Resolve<StandInStore>().PurchaseStoreId(DeliveryStoreId); }
  InventorySavegame& Inventory() { return Resolve<InventorySavegame>(); }
  std::string Read(const char* file) { return files::Read(dataFolder_.File(file)); }
  void Write(const char* file, const std::string& content) { files::Replace(dataFolder_.File(file), content); }
};

TEST_F(DeliveryTest, EachPurchaseAddsItsDaysAndItsFirstItemAndKeepsTheLastCollection) {
  Play("ready\nwait 2");
  Buy();
  Buy();  // a second tap before the first purchase has come back
  Wait(3);
  // Both taps count: 20 + 2 * 100 = 220 super cash and 2 * 30 = 60 days, yet they share a single
  // delivery record.
  EXPECT_EQ(SuperCash(), 20 + 2 * 100);
  EXPECT_EQ(Delivery().RemainingDeliveries().Value(), 60);
  ASSERT_EQ(Inventory().DeliveryInventory.Deliveries.size(), 1u);
  EXPECT_TRUE(Delivery().CanCollect().Value());
  // The first-time item keeps no count of its own.
  EXPECT_EQ(Resolve<IConsumableItemModelPool>().GetConsumableItem(3001)->Consumable().StoredAmount().Value(), 0);

  // Uses one of the 60 days, so the purchase below brings 59 + 30 = 89. The date of this
  // collection must survive that purchase, or the same day would pay twice.
  Delivery().TryCollect();
  EXPECT_FALSE(Delivery().CanCollect().Value());
  Buy();
  Wait(3);
  EXPECT_EQ(Delivery().RemainingDeliveries().Value(), 89);
  EXPECT_FALSE(Delivery().CanCollect().Value()) << "a renewal gives no second collection on the same day";
}

TEST_F(DeliveryTest, MissedDaysArePaidTogetherButNeverMoreThanRemain) {
  Play("ready\nwait 2");
  Buy();
  Wait(3);
  Delivery().TryCollect();
  // 20 at the start, 100 from the purchase and 50 for the first day.
  EXPECT_EQ(SuperCash(), 170);
  Delivery().TryCollect();  // a second tap in the same frame
  EXPECT_EQ(SuperCash(), 170);
  EXPECT_EQ(Delivery().RemainingDeliveries().Value(), 29);
  // 432,000 seconds are 5 days, which pay 5 * 50 = 250 in one collection: 170 + 250 = 420, and 29
  // - 5 = 24 days stay.
  Play("away 432000\nwait 1");
  EXPECT_EQ(Delivery().PassedDaysSinceCollect().Value(), 5);
  EXPECT_EQ(Delivery().CollectableSuperCash().Value(), 250);
  Delivery().TryCollect();
  EXPECT_EQ(SuperCash(), 420);
  EXPECT_EQ(Delivery().RemainingDeliveries().Value(), 24);

  // 100 days away, but only 24 are left, so the passed days stop at 24 and pay 1,200. With the
  // last day gone the delivery counts as not bought and its record is removed.
  Play("away 8640000\nwait 1");
  EXPECT_EQ(Delivery().PassedDaysSinceCollect().Value(), 24);
  Delivery().TryCollect();
  EXPECT_EQ(SuperCash(), 420 + 24 * 50);
  EXPECT_FALSE(Delivery().HasBought().Value());
  EXPECT_TRUE(Inventory().DeliveryInventory.Deliveries.empty());
}

TEST_F(DeliveryTest, TheBubbleStandsForADeliveryWhileItCanBeCollected) {
  Play("ready\nwait 2");
  auto& offer = dynamic_cast<DailyDeliveryOfferModel&>(*Resolve<IIapOfferModelProvider>().GetIapOffer(90));
  CompositeDisposable owner;
  DailyDeliveryBubbleModel bubble({&offer}, Resolve<IPurchaseInteractionTrackingService>(), GlobalBus(), owner);
  EXPECT_FALSE(bubble.BubbleVisible().Value());
  Buy();
  Wait(3);
  EXPECT_TRUE(bubble.BubbleVisible().Value());
  EXPECT_EQ(bubble.CollectibleDeliveryOfferModel().Value(), &offer);
  Delivery().TryCollect();
  EXPECT_FALSE(bubble.BubbleVisible().Value());
  EXPECT_EQ(bubble.CollectibleDeliveryOfferModel().Value(), nullptr);
  // 25 hours, so the date has changed whatever the time of day was.
  Play("away 90000\nwait 1");
  EXPECT_TRUE(bubble.BubbleVisible().Value());

  bool opened = false;
  // Subscribed before the click, and true only if the shop is asked to open at the delivery's own
  // category.
  GlobalBus().OnEvent<OpenShopCommand>().Subscribe(owner, [&opened](const OpenShopCommand& command) {
    opened = command.ShopCategoryType == ShopCategoryType::DailyDelivery;
  });
  bubble.OnBubbleClicked();
  EXPECT_TRUE(opened);
}

// The tile counts what is left: today's super cash only while it waits, and after today what the days still bring.
TEST(DeliveryTile, TodayAndStillToComeCountWhatIsLeft) {
  const struct {
    const char* Case;
    bool CanCollect;
    double Collectable, TotalRemaining, Today, StillToCome;
  } cases[] = {
      {"a day waits", true, 50, 1500, 50, 1450},
      {"collected today", false, 50, 1450, 0, 1450},
      {"three days wait", true, 150, 1300, 150, 1150},
      {"the last days wait", true, 1300, 1300, 1300, 0},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.Case);
    // Today is the collectable amount, or 0 once collected, and the rest is the total less today:
    // 1300 - 150 = 1150 for three waiting days. After a collection the collectable amount may
    // still read 50, but nothing is taken off the 1450.
    const auto [today, toCome] =
        SuperCashDeliveryPackageController::TodayAndStillToCome(each.CanCollect, each.Collectable, each.TotalRemaining);
    EXPECT_EQ(today, each.Today);
    EXPECT_EQ(toCome, each.StillToCome);
  }
}

// A kill is a restart on the files of the last save: a collection made after it is not there, nor what it paid.
TEST_F(DeliveryTest, ACollectionThatTheGameDidNotSaveIsPaidOnceAfterAKill) {
  Play("ready\nwait 2");
  Buy();
  Wait(3);
  Restart();
  Play("ready\nwait 2");
  // The state to go back to: bought, with 120 super cash and the first day not yet collected.
  const std::string saved = Read("savegame.json");
  Delivery().TryCollect();
  EXPECT_EQ(SuperCash(), 170);
  Restart();
  // Written after the Restart, so nothing the ending run stores can replace it. The backup goes
  // too, leaving no copy with the collection in it to load.
  Write("savegame.json", saved);
  files::Remove(dataFolder_.File("savegame_bkp.json"));
  Play("ready\nwait 2");
  // The 50 has gone together with the record of its collection, so collecting again ends at 170
  // and not at 220.
  EXPECT_EQ(SuperCash(), 120);
  EXPECT_TRUE(Delivery().CanCollect().Value());
  Delivery().TryCollect();
  EXPECT_EQ(SuperCash(), 170);
  EXPECT_FALSE(Delivery().CanCollect().Value());
}

// Records as a damaged or hand-edited savegame may hold them: the delivery mends them and plays on.
TEST_F(DeliveryTest, DamagedDeliveryRecordsLoadAndPlay) {
  const struct {
    const char* Damage;
    int Days;
    int Records;  // for the delivery, with its id
    int RemainingAfter;
    bool Collectable;
  } cases[] = {
      {"days without a record", 5, 0, 5, true},
      {"a record without days", 0, 1, 0, false},
      {"a duplicate record", 5, 2, 5, false},
      {"a negative count", -3, 1, 0, false},
  };
  for (const auto& damage : cases) {
    SCOPED_TRACE(damage.Damage);
    Play("ready\nwait 1");
    auto& inventory = Inventory();
    inventory.DeliveryInventory.Deliveries.clear();
    for (int record = 0; record < damage.Records; ++record) {
      DeliverySavegame entry{.Id = -90};
      // Marks the day as already collected, which is why the case with two records cannot collect
      // after loading, while the one with days and no record can.
      entry.LastCollected.Time = Clock::LocalNow();
      inventory.DeliveryInventory.Deliveries.push_back(std::make_shared<DeliverySavegame>(entry));
    }
    // Every case also gets a null entry, which the load has to get past; the size check at the end
    // shows that it is gone.
    inventory.DeliveryInventory.Deliveries.push_back(nullptr);
    // The days left are the stored amount of item 3100, kept apart from the records, so the two
    // can disagree. A count of -3 reads as 0 after the reload.
    Resolve<IConsumableItemModelPool>().GetConsumableItem(3100)->Consumable().StoredAmount().Set(damage.Days);
    Reload();
    Play("wait 1");
    EXPECT_EQ(Delivery().RemainingDeliveries().Value(), damage.RemainingAfter);
    EXPECT_EQ(Delivery().CanCollect().Value(), damage.Collectable);
    // One record while days remain, whether it was missing or doubled before, and none once there
    // are no days.
    EXPECT_EQ(Inventory().DeliveryInventory.Deliveries.size(), damage.RemainingAfter > 0 ? 1u : 0u);
    Restart();
  }
}

}  // namespace
}  // namespace lw
